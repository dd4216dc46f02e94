/*
 * Splits decoded text into lines, joins lines as ANSI text ended by CRLF, and strips a clue line's
 * leading number.
 */
#include "textlines.h"
#include "core/textutil.h"

#include <cmath>

namespace tessaro {

QStringList textLines(const QByteArray &data)
{
    const QString text = decodeText(data);
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    // CR, LF and CRLF each end one line, CRLF counting once; "a\r\nb\r\n" gives "a" and "b" with
    // no empty last line, while "a\r\r" gives "a" and "".
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text.at(i);
        if (ch != QLatin1Char('\r') && ch != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        if (ch == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // A last line without a terminator is still kept.
    if (start < n)
        lines << text.mid(start);
    return lines;
}

QByteArray ansiLines(const QStringList &lines)
{
    QByteArray out;
    for (const QString &line : lines) {
        out += toAnsi(line);
        out += "\r\n";
    }
    return out;
}

namespace {
// A number as it is written in plain form: whole numbers without a
// fraction, others with their digits.
QString plainNumber(double v)
{
    // The limit of 1e15 keeps the cast to qint64 exact; other values use up to 15 significant
    // digits.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}
} // namespace

QString clueOfLine(const QString &line)
{
    // The number is written again in plain form to measure how many characters to skip, plus one
    // for the separator: for "12 Capitale" that is 3, leaving "Capitale".
    const qsizetype skip = plainNumber(leadingNumber(line)).size() + 1;
    return line.mid(skip).trimmed();
}

} // namespace tessaro
