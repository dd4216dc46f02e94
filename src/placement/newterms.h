#pragma once
// The new-terms scan: the complete words of the grid that the dictionary
// does not hold, for the new-words list of the side panel, from which they
// are added to the dictionary.

#include "words/workhooks.h"

#include <QStringList>

namespace tessaro {

class WordStore;

// The grid words (in collection order) that the dictionary lacks, each
// listed once (case ignored). Without a dictionary every word is new.
// A stop through the hooks ends the scan with what was found so far.
QStringList ScanForNewWord(const QStringList &gridWords, const WordStore *dictionary, const WorkHooks &hooks = {});

} // namespace tessaro
