/*
 * Answers the Kakuro search box. The text is parsed into a number and a mode, with Shift or Ctrl
 * able to override the mode, and the number's range is checked before the table. Lines of the
 * sum-combination table are then listed by sum, by length (optionally filtered by required
 * digits), or as the sole combination of a length for each sum. Every listing ends with a
 * count-based status.
 */
#include "kakurosearch.h"
#include "wordsort.h"
#include "core/messages.h"
#include "core/tables.h"

namespace tessaro {

namespace {

QString spaced(const QString &digits)
{
    QString out;
    for (QChar c : digits) {
        out += c;
        out += QLatin1Char(' ');
    }
    return out;
}

int digitTotal(const QString &digits)
{
    int total = 0;
    for (QChar c : digits)
        total += c.digitValue();
    return total;
}

// A number written with digits only; false for anything else.
bool parseNumber(const QString &text, int *value)
{
    // Up to four ASCII digits and nothing else, so signs and spaces fail.
    if (text.isEmpty() || text.size() > 4)
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    *value = text.toInt();
    return true;
}

QString statusOf(int count)
{
    return QString::number(count) + QStringLiteral("  ") + Msg(1101);
}

} // namespace

KakuroSearchResult KakuroSearch(const QString &input, bool shiftHeld, bool ctrlHeld)
{
    KakuroSearchResult res;
    QString text = input.trimmed();
    QString filter;
    KakuroSearchMode mode = KakuroSearchMode::Sum;
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    if (bar >= 0) {
        // "3=|15": the digits after the bar; the number before the
        // character that precedes it.
        filter = text.mid(bar + 1);
        filter.remove(QLatin1Char(' '));
        text = text.left(std::max<qsizetype>(0, bar - 1)).trimmed();
        mode = KakuroSearchMode::Length;
    } else if (const qsizetype eq = text.indexOf(QLatin1Char('=')); eq >= 0) {
        text = text.left(eq).trimmed();
        mode = KakuroSearchMode::Length;
    }
    // A trailing '?' asks for unique combinations, even after '=' or a bar.
    if (text.endsWith(QLatin1Char('?'))) {
        text.chop(1);
        text = text.trimmed();
        mode = KakuroSearchMode::Unique;
    }
    // The modifier keys override the text, and Shift wins over Ctrl.
    if (shiftHeld)
        mode = KakuroSearchMode::Unique;
    else if (ctrlHeld)
        mode = KakuroSearchMode::Length;
    res.mode = mode;

    int n = 0;
    // Sums run from 3 to 45; combination lengths from 2 to 9.
    const bool inRange = parseNumber(text, &n) && (mode == KakuroSearchMode::Sum ? n >= 3 && n <= 45 : n >= 2 && n <= 9);
    if (!inRange) {
        res.outcome = KakuroSearchResult::InvalidRange;
        return res;
    }
    // Checked after the range, so bad input reports InvalidRange even when the table is missing.
    if (!KakuroTableUsable()) {
        res.outcome = KakuroSearchResult::NoTable;
        return res;
    }
    res.outcome = KakuroSearchResult::Listed;
    const QStringList &table = KakuroTable();

    switch (mode) {
    case KakuroSearchMode::Sum:
        for (const QString &combo : kakuroCombinations(n))
            res.items << spaced(combo);
        res.count = int(res.items.size());
        break;
    case KakuroSearchMode::Length: {
        QStringList combos;
        for (const QString &line : table) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            // Field 0 of a table line is the sum and the rest are combinations; collection stops
            // at 130.
            for (qsizetype i = 1; i < fields.size() && combos.size() < 130; ++i)
                if (fields.at(i).size() == n)
                    combos << fields.at(i);
        }
        if (!combos.isEmpty())
            SortText(combos, 0, combos.size() - 1);
        // Two slots are reserved at the top: the first is overwritten with the counts and the
        // second stays blank, hence the minus 2 below.
        res.items << QString() << QString();
        for (const QString &combo : std::as_const(combos)) {
            if (!filter.isEmpty()) {
                // With a filter, only combinations holding every filter digit are listed: "159"
                // passes for "15", "234" does not.
                if (std::all_of(filter.cbegin(), filter.cend(), [&](QChar d) { return combo.contains(d); }))
                    res.items << spaced(combo);
            } else {
                res.items << spaced(combo) + QStringLiteral(" =") + QString::number(digitTotal(combo));
            }
        }
        res.count = int(res.items.size()) - 2;
        const QString counts = QString::number(n) + QStringLiteral("\\9->") + QString::number(res.count);
        // With n 3, 12 listed and 30 found, this gives "3\9->12"; with a filter it gives " **
        // 3\9->12\30 **".
        res.items[0] = filter.isEmpty()
                           ? counts
                           : QStringLiteral(" ** ") + counts + QLatin1Char('\\') + QString::number(combos.size()) +
                                 QStringLiteral(" **");
        break;
    }
    case KakuroSearchMode::Unique:
        for (const QString &line : table) {
            QStringList fields = line.split(QLatin1Char('\t'));
            const QString sum = fields.takeFirst();
            QString only;
            int ofLength = 0;
            for (const QString &combo : std::as_const(fields)) {
                if (combo.size() == n) {
                    ++ofLength;
                    only = combo;
                }
            }
            // Lists a sum only when exactly one of its combinations has length n.
            if (ofLength == 1)
                res.items << sum + QStringLiteral(" = [ ") + spaced(only) + QLatin1Char(']');
        }
        res.count = int(res.items.size());
        break;
    }
    res.status = statusOf(res.count);
    return res;
}

} // namespace tessaro
