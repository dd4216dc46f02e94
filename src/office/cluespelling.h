#pragma once
// The spelling check of a puzzle's clues, apart from any window: the words
// of a text as an Italian reader takes them, the misspelled words of the
// clues, the text the correction window shows (headings, then one line per
// entry with its number and clue) and the way that text, once corrected,
// goes back into the clue lists.

#include "core/variant.h"
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace tessaro {

struct PuzzleDocument;
class WordServices;

// A word of a text: where it starts and how long it is.
struct TextWord
{
    int start = 0;
    int length = 0;
    QString text;
};

// The words to check in a text: runs of letters, elisions joined to the
// word that follows ("dell'anno") and a final apostrophe kept ("po'")
// unless it closes a quote ('casa');
// a run touching a digit ("3D", "A4") and single letters are not words
// to check.
QVector<TextWord> wordsToCheck(const QString &text);

// The misspelled words of some texts, in text order without repeats
// (a word is checked once whatever its count).
QStringList misspelledWords(const QStringList &texts, const std::function<bool(const QString &)> &check);
QStringList misspelledWords(const QStringList &texts, const WordServices &services);

// The clue texts of both lists, in list order (no numbers, no headings).
QStringList clueTextsOf(const PuzzleDocument &doc);

// The variants whose clues are spell-checked (0, 2-6, 10, 11).
bool typeHasSpellCheck(Variant type);

// The text of the correction window: the across heading in capitals, one
// line per across entry ("12. clue", only the number when it has none), an
// empty line, the down heading and the down entries. Lines end with "\n".
QString spellingTextOf(const PuzzleDocument &doc);

// The first whole-word occurrence of word in text at or after from, with
// regard to case; -1 when none. A word inside a longer word is passed over.
int findWord(const QString &text, const QString &word, int from = 0);
// Every whole-word occurrence replaced; *count receives their number.
QString replaceWord(const QString &text, const QString &word, const QString &replacement, int *count = nullptr);

struct SpellingApply
{
    bool ok = false;   // false: the text lost or gained lines, nothing stored
    int changed = 0;   // clues that changed
};
// Puts the corrected text back into the clue lists. The text must have as
// many lines as original; each entry line that differs from the original
// line gives its entry a new clue (the entry's number stays the grid's).
// An emptied line empties that entry's clue.
SpellingApply applySpellingText(PuzzleDocument &doc, const QString &original, const QString &edited);

} // namespace tessaro
