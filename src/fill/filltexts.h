#pragma once
// The texts of the autofill that the program builds at run time. The
// Italian texts are built in; a language file replaces them in its section
// [Fill] (key "Text(N)"). "%" marks are filled in order by fillTextWith.

#include <QString>
#include <QStringList>

namespace tessaro {

enum class FillText {
    Unsupported = 0,   // the variant has no slots to fill
    NoDictionary = 1,  // the dictionary is not in memory
    NoOpenSlot = 2,
    Impossible = 3,    // % = slot name
    NoWordOfLength = 4,// % = slot name
    LettersFitNoWord = 5, // % = slot name
    Filled = 6,        // % = mean score, % = weakest entries
    Stopped = 7,       // % = slots filled, % = slots to fill
    TimedOut = 8,      // % = slots filled, % = slots to fill
    ScoresMissing = 9,
    ScoresMalformed = 10, // % = file, % = line
    BanMissing = 11,   // % = file
    BanMalformed = 12, // % = file, % = line
    Unreadable = 13,   // % = file
    DeadEnds = 14,     // % = slot names
    Across = 15,
    Down = 16,
    CellName = 17,     // % = row, % = column
    Running = 18,
    NoSlotAtCursor = 19,
    EmptyRegion = 20,
    NotFilled = 21,    // % = slot names
    Duration = 22,     // % = seconds
    UndoHint = 23,
    Progress = 24,     // % = slots decided so far, % = slots to fill, % = moves, % = seconds
    Suggested = 25,    // % = the word and its slot
    FilledOf = 26,     // % = slots filled, % = slots to fill
    PossibleWords = 27, // % = words of the list that leave every crossing a word
    SortByRoom = 28,   // the word list's pop-up item
    StuckDead = 29,    // % = slot name: no word fits it any more
    StuckOn = 30,      // % = slot name, % = words left for it
    LastTierUsed = 31, // % = words outside the Italian tiers
    Count
};

QString fillText(FillText id);
// The text with each "%" replaced by the next value.
QString fillTextWith(FillText id, const QStringList &values);

} // namespace tessaro
