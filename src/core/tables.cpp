/*
 * Loads the Kakuro sum table from the program's resource on first use, checks it against
 * combinations computed from scratch, and answers lookups only when that check passed. The lines
 * and their verdict live in one function-local static that LoadKakuroTable may overwrite, so the
 * reference KakuroTable returns follows a replacement. The cipher key is drawn once per run by a
 * clock-seeded shuffle of a-z, and cipherNumber maps a letter to its 1-based place in it.
 */
#include "tables.h"
#include "messages.h"

#include <QDateTime>
#include <QFile>
#include <QSet>
#include <bit>
#include <random>

namespace tessaro {

namespace {

// Table lines with the result of the completeness check; by default empty and unusable.
struct KakuroTableState
{
    QStringList lines;
    bool usable = false;
};

QByteArray resourceTable()
{
    QFile f(QStringLiteral(":/tabella.txt"));
    // An unreadable resource gives an empty array, which readTable turns into an empty, unusable
    // table.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every set of two or more distinct digits 1-9 whose total is sum, each
// written with its digits ascending.
QSet<QString> combinationsOf(int sum)
{
    QSet<QString> out;
    // Each of the 511 nonzero 9-bit masks is a subset of the digits, bit d-1 standing for digit d,
    // and digits are appended ascending. Example: sum 4 gives only "13", sum 45 only "123456789".
    for (int mask = 1; mask < (1 << 9); ++mask) {
        if (std::popcount(unsigned(mask)) < 2)
            continue;
        int total = 0;
        QString digits;
        for (int d = 1; d <= 9; ++d) {
            if (mask & (1 << (d - 1))) {
                total += d;
                digits += QChar(u'0' + d);
            }
        }
        if (total == sum)
            out.insert(digits);
    }
    return out;
}

bool tableIsComplete(const QStringList &lines)
{
    // Sums 3 through 45 make 43 lines, line i holding sum i+3.
    if (lines.size() != 43)
        return false;
    for (int i = 0; i < lines.size(); ++i) {
        const int sum = i + 3;
        QStringList fields = lines.at(i).split(QLatin1Char('\t'));
        if (fields.takeFirst() != QString::number(sum))
            return false;
        const QSet<QString> listed(fields.cbegin(), fields.cend());
        // A repeated combination makes the set smaller than the field count and fails, as does any
        // missing or extra one.
        if (listed.size() != fields.size() || listed != combinationsOf(sum))
            return false;
    }
    return true;
}

KakuroTableState readTable(const QByteArray &bytes)
{
    KakuroTableState s;
    if (bytes.isEmpty())
        return s;
    // Lines are separated by CR LF; the last one has none.
    const QString text = QString::fromLatin1(bytes) + QStringLiteral("\r\n");
    // The appended CR LF lets the last line split off and leaves one empty tail to remove; a text
    // that already ends in CR LF keeps an empty last line and so fails the 43-line check.
    s.lines = text.split(QStringLiteral("\r\n"));
    s.lines.removeLast();
    s.usable = tableIsComplete(s.lines);
    return s;
}

KakuroTableState &kakuroState()
{
    // Read and checked once, on the first call of any function below.
    static KakuroTableState state = readTable(resourceTable());
    return state;
}

} // namespace

const QStringList &KakuroTable()
{
    return kakuroState().lines;
}

bool KakuroTableUsable()
{
    return kakuroState().usable;
}

bool LoadKakuroTable(const QByteArray &text)
{
    // Assigning into the static replaces lines and verdict together, even when the new text is
    // unusable.
    kakuroState() = readTable(text.isEmpty() ? resourceTable() : text);
    return kakuroState().usable;
}

QStringList kakuroCombinations(int sum)
{
    const KakuroTableState &s = kakuroState();
    const int i = sum - 3;
    if (!s.usable || i < 0 || i >= s.lines.size())
        return {};
    QStringList parts = s.lines.at(i).split(QLatin1Char('\t'));
    parts.removeFirst();
    return parts;
}

QString kakuroTableMessage()
{
    // The table is a file of the program that cannot be read as it should.
    return QStringLiteral("Kakuro: TABELLA\n") + Msg(1022);
}

QString makeCipherKey(unsigned seed)
{
    QString key = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> r(0.0, 1.0);
    // Every position 0..25 is swapped with a position j, which lies in 1..25 because r stays below
    // 1.
    for (int i = 0; i <= 25; ++i) {
        const int j = int(r(gen) * 25 + 1);
        std::swap(key[i], key[j]);
    }
    return key;
}

const QString &CipherKey()
{
    // Drawn on first use and kept for the run, so every cipher number in a session comes from one
    // key.
    static const QString key = makeCipherKey(unsigned(QDateTime::currentMSecsSinceEpoch()));
    return key;
}

int cipherNumber(const QString &cell)
{
    if (cell.size() != 1)
        return 0;
    // Only a single character counts; lowering the case first gives A and a the same number.
    const QChar c = cell[0].toLower();
    if (c < QLatin1Char('a') || c > QLatin1Char('z'))
        return 0;
    return int(CipherKey().indexOf(c)) + 1;
}

} // namespace tessaro
