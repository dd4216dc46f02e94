#include "cluedatabase.h"

#include <QSqlDatabase>

namespace tessaro {

bool ClueDatabaseAvailable()
{
    return QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"));
}

} // namespace tessaro
