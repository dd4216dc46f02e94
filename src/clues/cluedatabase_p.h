#pragma once
// Helpers shared by the two engines of ClueDatabase.

#include <QString>

namespace tessaro {

// A word of 1 to 50 characters and a clue of 1 to 150.
bool validPair(const QString &word, const QString &clue);

} // namespace tessaro
