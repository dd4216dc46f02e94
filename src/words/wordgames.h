#pragma once
// The word games of the "Funzioni" menu: arrangements of a word, phrase
// anagrams, one-letter changes, palindromes, words with all or none of the
// vowels, and the classes of anagrams, antipodes and reversals, with the
// letter utilities they share. Every game reads the theme store first
// (its words marked "»" where the game marks them) and then, unless only
// the theme is wanted, the dictionary; every long loop reports progress,
// lets the window run and honours the stop button through WorkHooks.
//
// Most games are reached through cerca (search.h), which recognises their
// texts; the anagram classes are a menu command of their own.

#include "words/search.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace tessaro {

class WordStore;

// ---- letter utilities -----------------------------------------------------

// The letters of the longer text (b when both are as long) that the other
// text does not use up, in the longer text's order: SubtractLetters("casa",
// "casale") is "le".
QString SubtractLetters(QStringView a, QStringView b);
// The characters in the order of their 8-bit codes, leading spaces dropped.
QString SortLetters(QStringView word);
QString ReverseText(QStringView text);
// The letters cut into words by the lengths written in the notes ("(5,3)"
// or "(5-3)", read from the second character on), each followed by a
// space; letters beyond the last length are dropped.
QString MakeFrase(QStringView letters, QStringView notes);

// ---- the games ------------------------------------------------------------

// Distinct arrangements of the characters: n! over m! for each character
// met m times; 0 when the number does not fit in 32 bits.
qint32 CountArrangements(QStringView word);
// Longest text whose arrangements are listed; a longer one is refused.
inline constexpr int kMaxArrangedLength = 99;

// The games reached through cerca. Each fills result (items, count, the
// stop and limit flags, and an error box for the arrangements).
void ListArrangements(const QString &word, const SearchContext &context, SearchResult &result);
// The phrases (one word, two words the longer first, or one word and a
// leftover letter) made of the given letters, from candidates: the words
// the contained search found in them.
void AnaFrase(const QString &given, QStringList candidates, const SearchContext &context, SearchResult &result);
qint64 OneLetterChanges(const QString &word, const SearchContext &context, SearchResult &result);
qint64 ListPalindromes(const SearchContext &context, SearchResult &result);
// all: words of more than five letters holding a, e, i, o and u; otherwise
// words holding none of them.
qint64 ListVowelWords(bool all, const SearchContext &context, SearchResult &result);

// The modes of AnagramClasses and the captions of their menu commands.
enum class ClassMode {
    Anagrams,  // "Anagrammi 2...": the classes of words made of the same letters
    Antipodes, // "Antipodi": tagged pairs, D/CD on the first letter, I/CI on the last
    Reversals, // "Bifronti...": pairs of words that read as each other backwards
};

// One run over one store: appends to result.items. text is the search box
// text: its letters, when it has any, are tried first against the words of
// their length, and then only that length is grouped; otherwise length
// chooses the one length to group (0: every length from 3 on). Classes are
// found by sorting the words of a length on their sorted letters. False
// when a search was running already (nothing listed).
bool AnagramClasses(const WordStore &store, ClassMode mode, int length, const QString &text,
                    const SearchContext &context, SearchResult &result);
// The menu command: the length is the text's value as a number; the theme
// is run first when it holds words, then the dictionary unless only the
// theme is wanted. The status reads the entry count and the caption.
SearchResult runAnagramClasses(ClassMode mode, const QString &text, const SearchContext &context,
                               const QString &caption);
// "   12 Anagrammi 2...": the count right-aligned in five places.
QString anagramClassesStatus(qint64 count, const QString &caption);

// The texts cerca recognises as games run the game into result.
void runWordGame(const SearchQuery &query, const SearchContext &context, SearchResult &result);

} // namespace tessaro
