#pragma once
// The Kakuro combination search: what the search box answers in a Kakuro
// puzzle. It lists digit combinations from the sum-combination table by
// sum ("10"), by number of digits ("3=", with its sums), by number of
// digits holding given digits ("3=|15") and the combinations that are the
// only ones of their length for their sum ("3?"). Shift held asks for the
// unique ones, Ctrl held for those of a length. The word-function menu's
// Kakuro commands and the double click on a run compose such texts.

#include <QString>
#include <QStringList>

namespace tessaro {

enum class KakuroSearchMode { Sum, Length, Unique };

struct KakuroSearchResult
{
    enum Outcome {
        Listed,       // items and status hold the list
        InvalidRange, // not a number or out of range: message 1063, the
                      // status and the search box are emptied
        NoTable,      // the sum-combination table is missing or damaged
    };
    Outcome outcome = InvalidRange;
    KakuroSearchMode mode = KakuroSearchMode::Sum;
    QStringList items;
    int count = 0;   // the status count
    QString status;  // "9  Combinazioni"
};

KakuroSearchResult KakuroSearch(const QString &text, bool shiftHeld = false, bool ctrlHeld = false);

} // namespace tessaro
