#pragma once
// The search box language: prepareSearch checks a typed pattern and turns
// it into what the scan needs (a wildcard pattern or the given letters, the
// mode, the length bounds), or says why it cannot be searched. The special
// texts that belong to the word games are recognised here too.

#include "words/wordstore.h"

#include <QString>

namespace tessaro {

enum class SearchMode {
    Ordinary,   // words matching the wildcard pattern
    Contained,  // "_": words made only of the given letters
    Containing, // "§": words holding all the given letters
};

enum class WordGame {
    None,
    Arrangements,    // "!" first or last: every arrangement of the letters
    PhraseAnagrams,  // "=" first or last: phrases made of the letters
    OneLetterChange, // "<>word": words one letter away
    Palindromes,     // "&palindromi&"
    AllVowels,       // "&panvocali&"
    NoVowels,        // "&<panvocali&"
};

// A search box text after checking: either a reason it cannot be searched,
// a word game it belongs to, or what the scan needs.
struct SearchQuery
{
    enum Status { Ok, InvalidPattern, InvalidRange, Game };
    Status status = Ok;
    SearchMode mode = SearchMode::Ordinary;
    WordGame game = WordGame::None;
    QString gameText;      // what the word game works on
    QString pattern;       // wildcard pattern (ordinary) or the given letters
    QString lengthPattern; // the pattern before "@" and "#" were spelled out
    qint32 MinLength = 2;
    qint32 MaxLength = 99;
    bool showLeftovers = false; // "__" and "§§"
    bool listCleared = false;   // an "=" pattern clears the word list even when invalid

    // The length selection of the scan (the same for theme and dictionary).
    LengthFilter filter() const;
};

// Checks and rewrites a search box text (already trimmed or not).
SearchQuery prepareSearch(const QString &text);

// The separator between theme and dictionary results: 109 hyphens.
const QString &searchSeparatorLine();
// The mark after every theme result.
inline constexpr char16_t kThemeMarker = u'»';

} // namespace tessaro
