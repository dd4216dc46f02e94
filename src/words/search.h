#pragma once
// The search of the side panel (cerca) as an engine: it takes a search box
// text and the stores, scans the theme first and then the dictionary, and
// returns the word list and the status text; the window only shows them.
// Slot patterns of one length are answered from the group index
// (searchindex.h); patterns with "*", contained and containing words are
// scanned over the length groups FindLengthRange selects. Either way the
// list is in dictionary order within each store. The word-game texts
// ("!", "=", "<>", "&palindromi&"...) run the games of wordgames.h.

#include "core/variant.h"
#include "words/searchpattern.h"
#include "words/workhooks.h"

#include <QString>
#include <QStringList>

namespace tessaro {

class WordStore;

// What one search reads: the stores, the theme choice, the result limit and
// the puzzle type, and the hooks that keep the window alive.
struct SearchContext
{
    const WordStore *dictionary = nullptr;
    const WordStore *theme = nullptr;
    bool themeLoaded = false; // ThemePath is set: the theme is scanned first
    bool onlyTheme = false;   // only the theme, and its words without the marker
    int maxItems = 32767;     // MaxItem
    Variant puzzleType = Variant::Classico;
    WorkHooks hooks;

    // The program's stores, dictionary state and options.
    static SearchContext fromProgram();
};

enum class SearchOutcome {
    Listed,         // items holds the list (message 1036 alone when nothing matched)
    InvalidPattern, // message 1017: the list keeps what it had
    InvalidRange,   // message 1063: the list keeps what it had
    Kakuro,         // a Kakuro puzzle: the pattern belongs to the combination search
    NotRun,         // empty text, Sudoku, or a search already running
};

// What the window shows after a search: the word list and the status text,
// or the reason nothing was listed.
struct SearchResult
{
    SearchOutcome outcome = SearchOutcome::NotRun;
    QStringList items;
    qint64 count = 0;           // words listed (the separator line not counted)
    QString status;             // status-bar text, or the message of a failure
    bool stopped = false;       // the stop flag ended the scan
    bool limitReached = false;  // the scan stopped at maxItems
    bool listCleared = false;   // the word list is to be cleared even on failure
    WordGame game = WordGame::None; // the word game that made the list
    // An error box to show once the list is in place ("Err. N° 6 ..." of
    // the arrangements); empty when there is none. An empty title means
    // the program's title.
    QString errorTitle;
    QString errorText;
};

// Runs one search. While it runs searchBusy() is true and a nested call
// (from a yield hook) returns NotRun at once.
SearchResult cerca(const QString &pattern, const SearchContext &context);
bool searchBusy();

// SearchBusy for the word games that do not go through cerca: acquired()
// is false when a search was running already, and then nothing may start.
class SearchBusyScope
{
public:
    SearchBusyScope();
    ~SearchBusyScope();
    SearchBusyScope(const SearchBusyScope &) = delete;
    SearchBusyScope &operator=(const SearchBusyScope &) = delete;
    bool acquired() const { return acquired_; }

private:
    bool acquired_;
};

// "1.234 termini": the count with thousands grouped + " " + message 1037.
QString searchCountText(qint64 count);

// Whether the run button is enabled for a search box text.
bool runButtonAvailable(const QString &text);

} // namespace tessaro
