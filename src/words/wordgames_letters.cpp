// The letter utilities of the word games and the count of arrangements.

#include "wordgames.h"
#include "core/textutil.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace tessaro {

namespace {
// The 8-bit code of a character, for ordering letters as the code page does.
int byteOf(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c; // the code page agrees with Latin-1 here
    return ansiByte(QChar(c));
}
} // namespace

QString SubtractLetters(QStringView a, QStringView b)
{
    const QStringView longer = a.size() > b.size() ? a : b;
    const QStringView shorter = a.size() > b.size() ? b : a;
    std::u16string left(shorter.utf16(), size_t(shorter.size()));
    for (char16_t &c : left)
        c = QChar(c).toLower().unicode();
    QString rest;
    for (QChar ch : longer) {
        const char16_t c = ch.toLower().unicode();
        const size_t at = left.find(c);
        if (at != std::u16string::npos)
            left.erase(at, 1);
        else
            rest += ch;
    }
    return rest;
}

QString SortLetters(QStringView word)
{
    std::u16string s(word.utf16(), size_t(word.size()));
    std::stable_sort(s.begin(), s.end(), [](char16_t x, char16_t y) {
        const int bx = byteOf(x), by = byteOf(y);
        return bx != by ? bx < by : x < y;
    });
    size_t lead = 0;
    while (lead < s.size() && s[lead] == u' ')
        ++lead;
    return QString::fromUtf16(s.data() + lead, qsizetype(s.size() - lead));
}

QString ReverseText(QStringView text)
{
    QString r = text.toString();
    std::reverse(r.begin(), r.end());
    return r;
}

QString MakeFrase(QStringView letters, QStringView notes)
{
    QString rest = letters.toString();
    QString result;
    auto digit = [&notes](qsizetype i) { return notes[i].unicode() >= '0' && notes[i].unicode() <= '9'; };
    qsizetype i = 1; // the notes open with "(" or the like; "-" and "," only separate
    while (i < notes.size()) {
        if (!digit(i)) {
            ++i;
            continue;
        }
        qint64 n = 0;
        while (i < notes.size() && digit(i)) {
            n = std::min<qint64>(n * 10 + (notes[i].unicode() - '0'), 1000000);
            ++i;
        }
        const qsizetype take = qsizetype(std::min<qint64>(n, rest.size()));
        result += rest.left(take);
        result += QLatin1Char(' ');
        rest.remove(0, take);
    }
    return result;
}

qint32 CountArrangements(QStringView word)
{
    // n! / (m1! m2! ...) as a product of binomials: every partial product is
    // itself a count of arrangements, so none exceeds the final value and the
    // first one past 32 bits settles it.
    std::u16string s(word.utf16(), size_t(word.size()));
    std::sort(s.begin(), s.end());
    double value = 1;
    double placed = 0;
    for (size_t i = 0; i < s.size();) {
        size_t j = i;
        while (j < s.size() && s[j] == s[i])
            ++j;
        for (size_t k = 1; k <= j - i; ++k) {
            placed += 1;
            value = std::round(value * placed / double(k));
            if (value > double(std::numeric_limits<qint32>::max()))
                return 0;
        }
        i = j;
    }
    return qint32(value);
}

} // namespace tessaro
