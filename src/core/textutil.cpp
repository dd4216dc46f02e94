/*
 * Converts between QString and Windows-1252 one character per byte, guesses whether a text file is
 * UTF-8, orders texts through one shared Italian collator, and offers path, rounding,
 * capitalisation and number-reading helpers. The code-page functions share the 32-entry table for
 * bytes 0x80-0x9F, and every other byte maps to the code point of the same value. The collator is
 * built on first use and reused by every comparison, so each ordering agrees with textSortKey.
 */
#include "textutil.h"

#include <QCollator>
#include <QFileInfo>
#include <QLocale>
#include <cmath>

namespace tessaro {

namespace {
// Code points of bytes 0x80..0x9F in Windows-1252 (0 where undefined).
const char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QCollator &collator()
{
    // Built once on first use; punctuation counts, and digits compare as characters, not as
    // numbers.
    static QCollator c = [] {
        QCollator col{QLocale(QLocale::Italian, QLocale::Italy)};
        col.setCaseSensitivity(Qt::CaseInsensitive);
        col.setNumericMode(false);
        col.setIgnorePunctuation(false);
        return col;
    }();
    return c;
}
} // namespace

QChar ansiChar(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F)
        return QChar(kHigh[b - 0x80]);
    return QChar(char16_t(b));
}

unsigned char ansiByte(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<unsigned char>(u);
    // Reverse lookup by a linear scan of the 32 entries; any other character, each half of a
    // surrogate pair included, gives '?'.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u)
            return static_cast<unsigned char>(0x80 + i);
    return '?';
}

QString fromAnsi(const QByteArray &bytes)
{
    QString out;
    // One QChar per byte, so the string has exactly as many characters as the input has bytes.
    out.resize(bytes.size());
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = ansiChar(static_cast<unsigned char>(bytes[i]));
    return out;
}

QByteArray toAnsi(const QString &text)
{
    QByteArray out;
    out.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = static_cast<char>(ansiByte(text[i]));
    return out;
}

bool looksLikeUtf8(const QByteArray &bytes)
{
    bool nonAscii = false;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        nonAscii = true;
        int len = 0;
        // C0 and C1 are refused as two-byte leads, and leads above F4 as four-byte ones. Example:
        // C3 A8 is a valid pair, while a Windows-1252 è (E8) followed by an ASCII letter fails the
        // continuation check and sends the file to fromAnsi.
        if ((c & 0xE0) == 0xC0 && c >= 0xC2)
            len = 2;
        else if ((c & 0xF0) == 0xE0)
            len = 3;
        else if ((c & 0xF8) == 0xF0 && c <= 0xF4)
            len = 4;
        else
            return false;
        // A sequence cut off by the end of the data makes the whole text not UTF-8.
        if (i + len > n)
            return false;
        for (int k = 1; k < len; ++k)
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
        i += len;
    }
    // Pure ASCII answers false, which loses nothing since fromAnsi decodes ASCII the same way.
    return nonAscii;
}

QString decodeText(const QByteArray &bytes)
{
    // The byte order mark is dropped so it does not become the first character.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (looksLikeUtf8(bytes))
        return QString::fromUtf8(bytes);
    return fromAnsi(bytes);
}

int textCompare(const QString &a, const QString &b)
{
    return collator().compare(a, b);
}

bool textEqual(const QString &a, const QString &b)
{
    // A case-insensitive exact match is accepted before the collator is asked.
    if (a.compare(b, Qt::CaseInsensitive) == 0)
        return true;
    return collator().compare(a, b) == 0;
}

bool textLess(const QString &a, const QString &b)
{
    return collator().compare(a, b) < 0;
}

QCollatorSortKey textSortKey(const QString &s)
{
    return collator().sortKey(s);
}

QString PathPart(const QString &path, PathSelector which)
{
    const QFileInfo fi(path);
    switch (which) {
    case PathSelector::Folder:
        // fi.path() has no trailing slash ("." for a bare file name), so one is added.
        return WithSlash(fi.path());
    case PathSelector::BaseName:
        return fi.completeBaseName();
    case PathSelector::Extension:
        return fi.suffix();
    case PathSelector::FileName:
        return fi.fileName();
    case PathSelector::WithoutExtension: {
        const QString suffix = fi.suffix();
        // Only the last suffix and its dot come off the path as given: for "a/b.tar.gz" BaseName
        // is "b.tar", Extension "gz" and WithoutExtension "a/b.tar".
        return suffix.isEmpty() ? path : path.left(path.size() - suffix.size() - 1);
    }
    }
    // Reached only for a value outside the enumerators.
    return path;
}

QString WithSlash(const QString &folder)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

bool FileExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

double roundHalfUp(double x, int decimals)
{
    const double p = std::pow(10.0, decimals);
    // Halves go toward plus infinity: 1.25 to 1 decimal gives floor(12.5+0.5)/10 = 1.3, and -1.25
    // gives floor(-12.5+0.5)/10 = -1.2.
    return std::floor(x * p + 0.5) / p;
}

long roundHalfEven(double x)
{
    // Under the default round-to-nearest mode, 2.5 gives 2 and 3.5 gives 4.
    return std::lrint(std::nearbyint(x));
}

QString properCase(const QString &s)
{
    QString out = s.toLower();
    bool start = true;
    for (QChar &c : out) {
        if (c.isLetter()) {
            if (start)
                c = c.toUpper();
            start = false;
        } else {
            // Only a space starts a new word; after an apostrophe or a digit the next letter stays
            // lower case, so "l'ape 3d" becomes "L'ape 3d".
            start = c.isSpace();
        }
    }
    return out;
}

double parseLocaleNumber(const QString &text, bool *ok)
{
    QString t = text.trimmed();
    // Both separators read as the decimal point, so "1,5" gives 1.5, but "1.000,5" becomes
    // "1.000.5" and fails with 0.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool good = false;
    const double v = t.toDouble(&good);
    if (ok)
        *ok = good;
    return good ? v : 0.0;
}

double leadingNumber(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    const qsizetype digitsStart = i;
    // Only ASCII digits and a '.' point count, so "1,5" gives 1 and ".5" gives 0.5; a lone sign
    // gives 0.
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128)
        ++i;
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        ++i;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128)
            ++i;
    }
    if (i == digitsStart)
        return 0.0;
    return t.left(i).toDouble();
}

bool isNumeric(const QString &text)
{
    bool ok = false;
    parseLocaleNumber(text, &ok);
    return ok && !text.trimmed().isEmpty();
}

} // namespace tessaro
