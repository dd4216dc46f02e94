// tessaro: the desktop program.
#include "ui/frmmain.h"
#include "ui/icons.h"
#include "ui/startup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessaro"));
    QApplication::setOrganizationName(QStringLiteral("Tessaro"));
    // The desktop matches the windows to the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(TESSARO_APP_ID));
    QApplication::setWindowIcon(tessaro::toolIcon(QStringLiteral("app")));
    QStringList args = app.arguments();
    args.removeFirst();
    tessaro::StartupOptions opts;
    opts.programFolder = QCoreApplication::applicationDirPath();
    opts.commandLine = args.join(QLatin1Char(' '));
    tessaro::Main(opts);
    return app.exec();
}
