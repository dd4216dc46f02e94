#pragma once
// Word clean-up shared by the dictionary, the search and the word writer:
// the letter alphabet, NormaliseWord (lower case, accents folded,
// apostrophes to spaces) and StripNonLetters.

#include <QString>

namespace tessaro {

// The letters the program knows, accented ones included.
const QString &letterAlphabet();
bool isAlphabetLetter(QChar c);

// Lower-cases word and folds the accented vowels of the 8-bit code page;
// apostrophes become spaces. Adds the special characters met to count.
void NormaliseWord(QString &word, int &count);
QString normalisedWord(const QString &word);
// The same over characters already in lower case, in place (the length
// never changes); returns the number of special characters met.
int normaliseLowerChars(QChar *data, qsizetype length);

// Removes every character that is not a letter (spaces stay when keepSpaces).
QString StripNonLetters(QString &word, bool keepSpaces);
QString strippedLetters(const QString &word, bool keepSpaces);

} // namespace tessaro
