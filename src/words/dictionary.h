#pragma once
// The program's two word stores (the dictionary and the theme) and the
// dictionary's state, with the operations that load, edit and save them.
// They are process-wide because the search box, the word games, the grid
// filling aids and the dictionaries dialog all work on the same dictionary;
// the search engine itself takes the stores as arguments (search.h).

#include "words/wordfile.h"
#include "words/wordstore.h"

#include <QString>

namespace tessaro {

// What the status bar, the menus and the dialogs need to know about the
// dictionary in use and the theme; filled by the operations below.
struct DictionaryState
{
    QString path;        // the file the dictionary is read from and saved to
    QString displayName; // the path shown to the user (the imported file after an import)
    QString shortName;   // file name of displayName, for the status bar
    qint64 WordCount = 0;
    bool DictionaryLoading = false;
    bool DictionaryChanged = false;
    bool NewLoadDict = false; // a dictionary is in memory; searching is possible
    QString ThemePath;        // the theme in the theme store; empty: no theme
    bool OnlyTheme = false;   // searches scan the theme only

    // Sets displayName and shortName together.
    void setDisplayName(const QString &name);
};

WordStore &dictionaryStore();
WordStore &themeStore();
DictionaryState &dictionaryState();

// Reads a word file into store (the dictionary path when path is empty).
// Without normalise, silent and sortInput the file is read in the fast mode
// (it must be sorted by length, as the program writes it); with silent or
// sortInput it is cleaned, sorted and indexed, and normalised. Unless
// silent (themes) the dictionary state is updated: WordCount, and
// DictionaryChanged off. True when the file was read.
bool LoadWordFile(WordStore &store, const QString &path, bool normalise, bool silent, bool sortInput,
                  const WorkHooks &hooks = {}, WordFileReport *report = nullptr);

// Start-up: the dictionary of the settings (options().Dictionary and
// DisplayName), else Dizionari/dizionario.txt; false, with an empty
// dictionary and NewLoadDict off, when neither exists or can be read.
bool LoadStartupDictionary(const WorkHooks &hooks = {});

// Appends a word to the dictionary (not to its length groups: fixed-length
// searches see it after the next save and load). The caller counts it in
// WordCount and sets DictionaryChanged.
void AddWord(const QString &word);
// Blanks the first entry equal to word in text order; false when none.
bool DeleteWord(const QString &word);

// Outcome of a save, with the error text for the "Save" error box.
struct DictionarySaveResult
{
    bool ok = false;
    QString error; // the reason, for an error box titled "Save"
};

// Writes the dictionary to its path, or to Dizionari/Custom.dat (which then
// becomes the path) when toCustom; resort sorts it first. A failed save
// changes neither the file on disk nor the words in memory.
DictionarySaveResult SaveDictionary(bool toCustom, bool resort, const WorkHooks &hooks = {});

// True when the dictionary has unsaved changes and the user must be asked
// (message 1058) whether to save them.
bool AskSaveDictionary();
// The "Yes" answer: saves re-sorted to the dictionary path and clears
// DictionaryChanged when the save succeeded.
DictionarySaveResult SaveChangedDictionary(const WorkHooks &hooks = {});

// Outcome of an import: whether the new words are in use, and their save.
struct ReplaceResult
{
    bool loaded = false;
    DictionarySaveResult saved;
    WordFileReport report;
};
// Imports file as the new dictionary: read in the sorting mode (cleaned,
// normalised, duplicates removed) and saved as Custom.dat, which start-up
// then reads in the fast mode; the display name stays file. The caller
// asks about unsaved changes first (AskSaveDictionary).
ReplaceResult ReplaceDictionary(const QString &file, const WorkHooks &hooks = {});

// The theme dialog's "OK" with a theme chosen: reads path into the theme
// store (sorting mode, normalised) and makes it ThemePath. When the file
// cannot be read there is no theme afterwards.
bool LoadTheme(const QString &path, const WorkHooks &hooks = {});
// "Nessun tema": no theme words, no ThemePath, OnlyTheme off.
void DiscardTheme();

// Middle field of the status bar: "Loading...[ name ]" while loading, else
// "48213  voci nel dizionario: [ dizionario.txt ]".
QString dictionaryStatusText();

} // namespace tessaro
