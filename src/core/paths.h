#pragma once
// Where the program keeps its files: the program folder (the executable's
// folder when it is writable, else the user's data folder) with its
// Dizionari/, Dizionari/temi/, Schemi/ and Lang/ folders and Tessaro.ini.

#include <QString>

namespace tessaro {

struct AppPaths
{
    QString programFolder; // always ends with '/'
    QString DictionaryFolder;
    QString ThemesFolder;
    QString PuzzlesFolder;
    QString LanguageFolder;
    QString iniPath;
    QString helpFolder;

    // TESSARO_HOME, when set, is the program folder (tests and portable use).
    static AppPaths resolve(const QString &executableFolder);
    static AppPaths forFolder(const QString &folder);
    static QString userDataFolder();   // ~/.local/share/Tessaro/
    static QString userConfigFolder(); // ~/.config/Tessaro/

    // Creates the three data folders when missing; false when one failed.
    bool createFolders() const;
};

AppPaths &appPaths();
void setAppPaths(const AppPaths &paths);

} // namespace tessaro
