#pragma once
// Themes: small word lists on one subject, kept as text files in the themes
// folder and its subfolders. This is the engine of the dictionaries dialog:
// the list of theme files, a theme file's text for showing, and the
// statistics of a word store (length groups and letter frequencies) that
// the dialog prints and charts. Loading a theme into the theme store is
// LoadTheme of dictionary.h.

#include <QList>
#include <QString>
#include <array>

namespace tessaro {

class WordStore;

struct ThemeFile
{
    QString name; // the folder relative to the themes folder, "/", the file name without extension
    QString path; // the full path
};

// Most subfolders followed in one folder.
inline constexpr int kMaxThemeSubfolders = 513;

// The ".txt" files of folder and, with subFolders, of every folder below it
// (each folder's subfolders are listed before any of them is explored;
// names in text order within one folder). Folders that cannot be read are
// passed over; a folder reached twice (through a link) is listed once.
QList<ThemeFile> listThemeFiles(const QString &folder, bool subFolders);

// A theme file's text as the dialog shows it.
struct ThemeText
{
    bool ok = false;
    QString error;
    QString text;        // UTF-8 or Windows-1252, line breaks as "\n"; at most kMaxShownBytes of the file
    qint64 lines = 0;    // lines of the whole file (a final line break starts no line)
    qint64 shownLines = 0;
};
inline constexpr qint64 kMaxShownThemeBytes = 4 * 1024 * 1024;
ThemeText readThemeText(const QString &path, qint64 maxBytes = kMaxShownThemeBytes);

// The statistics text of a store and the letter counts of its file.
struct WordStatistics
{
    bool ok = false;
    QString text;                      // header, one line per length group, the letter table
    std::array<qint64, 26> letters{}; // a..z counted over the bytes of the file
    qint64 total = 0;                  // sum of letters
};
WordStatistics ShowWordStatistics(const WordStore &store, const QString &filePath);

} // namespace tessaro
