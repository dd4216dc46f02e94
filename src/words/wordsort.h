#pragma once
// The sorts of the word engine, shared by many parts of the program: by
// length (SortByLength), by text order (SortText: Italian, case ignored,
// accented letters next to their base letters), the dictionary order of
// both together (SortWords), and the removal of adjacent duplicates.
// Text sorts compare collation sort keys, computed once per element.

#include "words/workhooks.h"

#include <QList>
#include <QStringList>
#include <QStringView>

namespace tessaro {

class WordStore;

// Positions first..last by rising length, or falling when descending.
// Words of equal length keep their relative order.
void SortByLength(QStringList &words, qsizetype first, qsizetype last, bool descending);
// Positions first..last in rising text order.
void SortText(QStringList &values, qsizetype first, qsizetype last, const WorkHooks &hooks = {});
// Numbers (character codes and the like) sort numerically.
void SortText(QList<int> &values, qsizetype first, qsizetype last);
// By length (rising, or falling when descending), then each run of one
// length in text order.
void SortWords(QStringList &words, bool descending, const WorkHooks &hooks = {});
// The same over a store; its length index is rebuilt from the new order.
void SortWords(WordStore &store, bool descending, const WorkHooks &hooks = {});

// Equality in text order (case ignored, accents count), without calling
// the collator when the texts plainly differ.
bool wordsEqual(QStringView a, QStringView b);

// Blanks every entry that equals the next one in text order, so that a run
// of k equal words leaves k-1 empty entries and the last copy; adds their
// number to count.
void RemoveAdjacentDuplicates(QStringList &words, qint64 &count);
void RemoveAdjacentDuplicates(WordStore &store, qint64 &count, const WorkHooks &hooks = {});

} // namespace tessaro
