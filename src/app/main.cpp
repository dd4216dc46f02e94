// tessaro: the desktop program.
#include "ui/frmmain.h"
#include "ui/startup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessaro"));
    QApplication::setOrganizationName(QStringLiteral("Tessaro"));
    QStringList args = app.arguments();
    args.removeFirst();
    tessaro::StartupOptions opts;
    opts.programFolder = QCoreApplication::applicationDirPath();
    opts.commandLine = args.join(QLatin1Char(' '));
    tessaro::Main(opts);
    return app.exec();
}
