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

// An XDG base folder: the variable when it holds an absolute path, else
// the default under the home folder.
QString xdgFolder(const char *variable, const char *fallback)
{
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return WithSlash(QDir::cleanPath(value));
    return WithSlash(QDir::homePath()) + QLatin1String(fallback);
}

// Copies the files of from into to, subfolders included, where to has no
// file of that name yet. With refresh, a shipped file newer than its copy
// (a program update) replaces it; the copy takes the time of the shipped
// file, so a copy the user changed afterwards is the newer one and stays.
void seedFolder(const QString &from, const QString &to, const QStringList &patterns, bool refresh)
{
    const QDir src(from);
    if (!src.exists())
        return;
    QDir().mkpath(to);
    for (const QFileInfo &fi : src.entryInfoList(patterns, QDir::Files)) {
        const QString target = WithSlash(to) + fi.fileName();
        const QFileInfo existing(target);
        if (existing.exists()) {
            if (!refresh || existing.lastModified() >= fi.lastModified())
                continue;
            QFile::remove(target);
        }
        if (!QFile::copy(fi.filePath(), target))
            continue;
        QFile copy(target);
        copy.setPermissions(copy.permissions() | QFileDevice::WriteOwner);
        if (copy.open(QIODevice::ReadWrite))
            copy.setFileTime(fi.lastModified(), QFileDevice::FileModificationTime);
    }
    for (const QString &sub : src.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        seedFolder(src.filePath(sub), WithSlash(to) + sub, patterns, refresh);
}
} // namespace

QString AppPaths::userDataFolder()
{
    return xdgFolder("XDG_DATA_HOME", ".local/share/") + QStringLiteral("Tessaro/");
}

QString AppPaths::userConfigFolder()
{
    return xdgFolder("XDG_CONFIG_HOME", ".config/") + QStringLiteral("Tessaro/");
}

QString AppPaths::installedDataFolder(const QString &executableFolder)
{
    const QDir bin(executableFolder);
    if (bin.dirName() != QLatin1String("bin"))
        return QString();
    const QString shared = QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("../share/tessaro")));
    return QFileInfo(shared).isDir() ? WithSlash(shared) : QString();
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
    const QString shared = installedDataFolder(executableFolder);
    if (shared.isEmpty() && folderWritable(executableFolder))
        return forFolder(executableFolder);
    AppPaths p = forFolder(userDataFolder());
    QDir().mkpath(p.programFolder);
    QDir().mkpath(userConfigFolder());
    p.iniPath = userConfigFolder() + QStringLiteral("Tessaro.ini");
    QDir().mkpath(p.LanguageFolder);
    if (!shared.isEmpty()) {
        // Installed: the shipped files are copied to the user's folders,
        // where they can be changed; the help pages are read in place.
        p.sharedDataFolder = shared;
        p.helpFolder = shared + QStringLiteral("help/");
        seedFolder(shared + QStringLiteral("Lang"), p.LanguageFolder, {QStringLiteral("*.lng")}, true);
        seedFolder(shared + QStringLiteral("Dizionari"), p.DictionaryFolder,
                   {QStringLiteral("*.txt"), QStringLiteral("*.scores")}, false);
        return p;
    }
    // Shipped language files are copied to the user's folder once.
    seedFolder(WithSlash(executableFolder) + QStringLiteral("Lang"), p.LanguageFolder, {QStringLiteral("*.lng")},
               false);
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
