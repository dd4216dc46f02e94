#pragma once
// Fixed tables made at start-up: the Kakuro sum-combination table (one line
// per sum 3..45: the sum, then the digit combinations, tab-separated) and the
// cipher key of the ciphered crossword (a-z in an order drawn once per run).

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tessaro {

// The lines of the sum-combination table, read once from the program's
// resource. Empty when the resource could not be read.
const QStringList &KakuroTable();
// True when the table read holds, for every sum 3..45, exactly the digit
// combinations that make it. A missing or damaged table is never used: the
// Kakuro aids stay off and tell the user so.
bool KakuroTableUsable();
// Replaces the table with the text of another copy (CR LF lines) and
// answers whether it is usable; an empty array reads the resource again.
bool LoadKakuroTable(const QByteArray &text);
// Combinations listed for sum (empty for a sum outside 3..45 or an
// unusable table).
QStringList kakuroCombinations(int sum);
// The text shown when the Kakuro aids are off for want of a usable table.
QString kakuroTableMessage();

const QString &CipherKey();
// A new key from the given seed (the program seeds it from the clock).
QString makeCipherKey(unsigned seed);
// 1-based position of the letter in the key (case ignored), 0 for none.
int cipherNumber(const QString &cell);

} // namespace tessaro
