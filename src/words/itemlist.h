#pragma once
// The item list of the side panel: the words to hide in a word search
// (Cruci Puzzle) and the grid's words grouped by length in Intarsio and
// Linotipia. The rules that fill, import, tidy and check it live here; the
// window shows the entries.

#include <QString>
#include <QStringList>

namespace tessaro {

class WordStore;

// The word range dialog's values, kept for the run.
struct ItemRange
{
    int count = 100;
    int minLen = 3;
    int maxLen = 0; // 0: the larger grid dimension
    bool allowSpaces = false;
    bool confirmed = false;
};

// Letters of an entry (non-letters removed).
int itemLetterCount(const QString &text);

struct TypedWordResult
{
    enum Kind { Ignored, Refused, Duplicate, Added };
    Kind kind = Ignored;
    int index = -1;   // the entry selected (Duplicate) or inserted (Added)
    QString word;     // the word in capitals
};
// Enter in the entry box: adds the word to the list in text order, unless
// it has fewer than 3 letters or more than maxDimension (Refused, a beep),
// or an entry contains it or is contained in it (Duplicate). The word is
// appended to wordSearchText unless protect is on or it is already there.
TypedWordResult addTypedItem(QStringList &items, const QString &typed, int maxDimension, bool protect,
                             QString &wordSearchText);

// Removes the entries (from the last, up to the first holding a tab) whose
// letters outnumber maxDimension; returns how many were removed.
int LenListControl(QStringList &items, int maxDimension);

// Removes a word's line from wordSearchText; true when it was there.
bool removeSearchTextLine(QString &wordSearchText, const QString &word);

// The import of an item list from a text (file or clipboard): words
// extracted (or lines cut into phrases with allowSpaces), sorted longest
// first, duplicates removed, a random choice of range.count words when
// there are more, kept when their length is within minLen..maxLen.
QStringList importItemsFromText(const QString &text, const ItemRange &range);
// The import from the dictionary: range.count distinct words of minLen..maxLen
// drawn at random (all of them when there are no more), in capitals.
QStringList pickFromDictionary(const WordStore &dictionary, const ItemRange &range);

// The pieces of the import (exposed for tests).
QStringList ExtractWords(const QString &text);
QStringList SplitPhrases(const QStringList &lines, int minLen, int maxLen);

// The tidying of the item window's text: blank lines dropped, tabs to
// spaces, lines sorted; of two lines where one contains the other (3 letters
// or more) the one met second is dropped and the pair reported
// ("ORO  ~  TESORO"): a word that hides inside another is ambiguous.
QString tidyWordList(const QString &text, QString *report = nullptr);

// Intarsio and Linotipia: the grid's words grouped by length, each group
// under a header "5 lettere" (header entries start with no tab, words with one).
QStringList groupWordsByLength(QStringList words);

} // namespace tessaro
