#pragma once
// Fixed tables made at start-up: the Kakuro sum-combination table (one line
// per sum 3..45: the sum, then the digit combinations, tab-separated) and the
// cipher key of the ciphered crossword (a-z in an order drawn once per run).

#include <QString>
#include <QStringList>

namespace tessaro {

const QStringList &KakuroTable();
// Combinations listed for sum (empty for a sum outside 3..45).
QStringList kakuroCombinations(int sum);

const QString &CipherKey();
// A new key from the given seed (the program seeds it from the clock).
QString makeCipherKey(unsigned seed);
// 1-based position of the letter in the key (case ignored), 0 for none.
int cipherNumber(const QString &cell);

} // namespace tessaro
