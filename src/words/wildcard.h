#pragma once
// The wildcard matcher of the search: "?" one character, "*" any run,
// "[list]" and "[!list]" one character in or out of the list, with ranges
// such as "a-e" taken in the program's text order. Letters are compared
// without regard to case, accents count. The pattern is compiled once and
// then tested against many words, so matching allocates nothing.

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <array>
#include <vector>

namespace tessaro {

// Letters of the program's alphabet get a small code (a..z are 0..25, the
// accented letters follow); the search index is organised by these codes.
inline constexpr int kLetterCodes = 54;
namespace detail {
constexpr std::array<qint8, 256> makeLetterCodes()
{
    std::array<qint8, 256> codes{};
    for (qint8 &c : codes)
        c = -1;
    for (int c = 'a'; c <= 'z'; ++c)
        codes[size_t(c)] = qint8(c - 'a');
    const char16_t accented[] = u"àáâãäåçèéêëìíîïðñòóôõöùúûüýÿ";
    for (int i = 0; accented[i]; ++i)
        codes[accented[i]] = qint8(26 + i);
    return codes;
}
inline constexpr std::array<qint8, 256> kLetterCodeTable = makeLetterCodes();
} // namespace detail

// Code of a lower-case character, or -1 when it is not an alphabet letter.
inline int letterCode(char16_t c)
{
    return c < 256 ? detail::kLetterCodeTable[c] : -1;
}
// The lower-case character of a code.
char16_t letterOfCode(int code);
// Mask with every letter code set.
inline constexpr quint64 kAllLetterCodes = (quint64(1) << kLetterCodes) - 1;

// A compiled wildcard pattern (see the top of this file).
class WildcardPattern
{
public:
    WildcardPattern() = default;
    explicit WildcardPattern(QStringView pattern) { compile(pattern); }

    // False when the pattern is malformed (a "[" without "]", a range
    // whose ends are reversed); the pattern then matches nothing.
    bool compile(QStringView pattern);
    bool isValid() const { return valid_; }

    // Whether the whole of text matches. text is expected in lower case
    // (the search keys are); the pattern was lower-cased by compile.
    bool matches(QStringView text) const;

    bool hasStar() const { return hasStar_; }
    // Number of characters a matching text has when there is no "*".
    int fixedLength() const { return fixedLength_; }
    // Letter codes accepted at position i of a pattern without "*".
    quint64 positionMask(int i) const;
    // True when every character of the pattern is a "?", "*" or a class
    // that accepts every letter.
    bool isAnyText() const;

private:
    enum Kind : quint8 { Literal, Any, Star, Class };
    struct Token
    {
        Kind kind;
        char16_t ch; // Literal
        int cls;     // Class: index into classes_
    };
    struct CharClass
    {
        bool negated = false;
        QString chars;
        std::vector<std::pair<QString, QString>> ranges;
        quint64 codeMask = 0; // the answer for every letter code
        bool slowTest(char16_t c) const;
        quint64 maskOfLetters() const;
    };

    struct Segment
    {
        int first; // index of the first token
        int count; // tokens, none of them a "*"
    };
    bool tokenMatches(const Token &t, char16_t c) const;
    bool segmentMatches(const Segment &seg, const char16_t *s) const;

    std::vector<Token> tokens_;
    std::vector<CharClass> classes_;
    std::vector<Segment> segments_;
    bool valid_ = false;
    bool hasStar_ = false;
    int fixedLength_ = 0;
};

} // namespace tessaro
