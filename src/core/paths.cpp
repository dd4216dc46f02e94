#include "paths.h"
#include "textutil.h"
#include "wrini.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace tessaro {

namespace {
bool folderWritable(const QString &folder)
{
    QTemporaryFile probe(WithSlash(folder) + QStringLiteral(".tessaro-probe-XXXXXX"));
    return probe.open();
}

AppPaths &globalPaths()
{
    static AppPaths p = AppPaths::forFolder(QDir::currentPath());
    return p;
}
} // namespace

QString AppPaths::userDataFolder()
{
    return WithSlash(QDir::homePath()) + QStringLiteral(".local/share/Tessaro/");
}

QString AppPaths::userConfigFolder()
{
    return WithSlash(QDir::homePath()) + QStringLiteral(".config/Tessaro/");
}

AppPaths AppPaths::forFolder(const QString &folder)
{
    AppPaths p;
    p.programFolder = WithSlash(QDir::cleanPath(folder));
    p.DictionaryFolder = p.programFolder + QStringLiteral("Dizionari/");
    p.ThemesFolder = p.DictionaryFolder + QStringLiteral("temi/");
    p.PuzzlesFolder = p.programFolder + QStringLiteral("Schemi/");
    p.LanguageFolder = p.programFolder + QStringLiteral("Lang/");
    p.iniPath = p.programFolder + QStringLiteral("Tessaro.ini");
    p.helpFolder = p.programFolder + QStringLiteral("help/");
    return p;
}

AppPaths AppPaths::resolve(const QString &executableFolder)
{
    const QString home = qEnvironmentVariable("TESSARO_HOME");
    if (!home.isEmpty()) {
        QDir().mkpath(home);
        return forFolder(home);
    }
    if (folderWritable(executableFolder))
        return forFolder(executableFolder);
    AppPaths p = forFolder(userDataFolder());
    QDir().mkpath(p.programFolder);
    QDir().mkpath(userConfigFolder());
    p.iniPath = userConfigFolder() + QStringLiteral("Tessaro.ini");
    // Shipped language files are copied to the user's folder once.
    QDir().mkpath(p.LanguageFolder);
    for (const QString &src : {WithSlash(executableFolder) + QStringLiteral("Lang/"),
                               WithSlash(executableFolder) + QStringLiteral("../share/tessaro/Lang/")}) {
        const QDir d(src);
        for (const QString &name : d.entryList({QStringLiteral("*.lng")}, QDir::Files)) {
            const QString target = p.LanguageFolder + name;
            if (!QFileInfo::exists(target))
                QFile::copy(d.filePath(name), target);
        }
    }
    return p;
}

bool AppPaths::createFolders() const
{
    bool ok = true;
    for (const QString &f : {DictionaryFolder, ThemesFolder, PuzzlesFolder})
        if (!QFileInfo::exists(f))
            ok = QDir().mkpath(f) && ok;
    return ok;
}

AppPaths &appPaths()
{
    return globalPaths();
}

void setAppPaths(const AppPaths &paths)
{
    globalPaths() = paths;
    WRini::instance().setIniPath(paths.iniPath);
}

} // namespace tessaro
