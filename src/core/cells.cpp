#include "cells.h"

namespace tessaro {

bool isLetterOrNumberCell(const QString &c)
{
    if (c.isEmpty())
        return false;
    const QChar f = c[0].toUpper();
    if (f >= QLatin1Char('A') && f <= QLatin1Char('Z'))
        return true;
    bool ok = false;
    c.trimmed().toDouble(&ok);
    return ok && !c.trimmed().isEmpty();
}

} // namespace tessaro
