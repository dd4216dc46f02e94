#pragma once
// Where the program keeps its files: the program folder (the executable's
// folder when it is writable, else the user's data folder) with its
// Dizionari/, Dizionari/temi/, Schemi/ and Lang/ folders and Tessaro.ini.

#include <QString>

namespace tessaro {

struct AppPaths
{
    QString programFolder; // always ends with '/'
    // The shipped data of an installed program (<prefix>/share/tessaro/),
    // empty when it runs from a folder of its own.
    QString sharedDataFolder;
    QString DictionaryFolder;
    QString ThemesFolder;
    QString PuzzlesFolder;
    QString LanguageFolder;
    QString iniPath;
    QString helpFolder;

    // TESSARO_HOME, when set, is the program folder (tests and portable use).
    // An installed program (<prefix>/bin beside <prefix>/share/tessaro/)
    // keeps its user's files in the XDG folders and copies the shipped
    // language files, dictionary and themes there when they are missing.
    // Otherwise the executable's folder is the program folder when it can
    // be written, else the XDG folders.
    static AppPaths resolve(const QString &executableFolder);
    static AppPaths forFolder(const QString &folder);
    // The shipped data folder of an installed executable, or "".
    static QString installedDataFolder(const QString &executableFolder);
    static QString userDataFolder();   // $XDG_DATA_HOME/Tessaro/, ~/.local/share/Tessaro/
    static QString userConfigFolder(); // $XDG_CONFIG_HOME/Tessaro/, ~/.config/Tessaro/

    // Creates the three data folders when missing; false when one failed.
    bool createFolders() const;
};

AppPaths &appPaths();
void setAppPaths(const AppPaths &paths);

} // namespace tessaro
