#include "statistics.h"
#include "core/cells.h"
#include "core/messages.h"
#include "core/puzzledocument.h"
#include "core/textutil.h"
#include "puzzles/gridwords.h"

#include <algorithm>

namespace tessaro {

namespace {

// A clue entry still to be written: "12. " and the like, whose text is
// less than three characters longer than its number.
bool clueToWrite(const QString &entry)
{
    const QString number = QString::number(qlonglong(leadingNumber(entry)));
    return entry.size() - number.size() < 3;
}

} // namespace

PuzzleStatistics computeStatistics(const PuzzleDocument &doc)
{
    PuzzleStatistics s;
    const CellLayer &g = doc.CellGrid;
    s.syllabic = doc.PuzzleType == Variant::Sillabico;
    s.across = int(doc.AcrossList.size());
    s.down = int(doc.DownList.size());
    s.total = s.across + s.down;
    s.cells = g.rows() * g.cols();

    // Cells, and the letters they use (a letter used only in lower case is
    // used too).
    for (const QString &cell : g.cells()) {
        if (cell == BlackCell) {
            ++s.blacks;
        } else if (cell.isEmpty() || cell == BlankMark || cell == FillerCell) {
            ++s.empties;
        } else if (cell != DeletedCell) {
            ++s.letters;
            for (QChar ch : cell) {
                ch = ch.toUpper();
                if (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'))
                    ++s.letterCounts[ch.unicode() - 'A'];
            }
        }
    }
    for (int i = 0; i < 26; ++i)
        if (s.letterCounts[i] == 0)
            s.unusedLetters += QChar(u'A' + i);

    // The words of the grid, incomplete ones included, sorted. Every slot
    // with an empty cell is an incomplete word; among the complete words, one
    // equal to its predecessor (case ignored) is an extra occurrence. An
    // incomplete word repeats nothing, but the words page lists it once.
    QStringList runs = gridWords(g, true);
    auto incomplete = [](const QString &w) { return w.contains(QLatin1Char(' ')); };
    for (const QString &w : std::as_const(runs))
        if (w.size() > 1 && incomplete(w))
            ++s.incomplete;
    std::stable_sort(runs.begin(), runs.end(), [](const QString &a, const QString &b) { return textLess(a, b); });
    for (qsizetype i = runs.size() - 1; i > 0; --i) {
        if (sameText(runs.at(i), runs.at(i - 1))) {
            if (runs.at(i).size() > 1 && !incomplete(runs.at(i)))
                ++s.repeated;
            runs.removeAt(i);
        }
    }
    qint64 letters = 0;
    for (QString w : std::as_const(runs)) {
        if (w.size() <= 1)
            continue;
        w.replace(QLatin1Char(' '), QLatin1Char('?'));
        if (traitsOf(doc.PuzzleType).wordSearch)
            w.replace(FillerCell, QStringLiteral("?"));
        s.words << w.toLower();
        letters += w.size();
        if (w.size() == 2)
            ++s.twoLetter;
        if (w.size() <= 150)
            ++s.lengths[int(w.size())];
    }
    std::stable_sort(s.words.begin(), s.words.end(), [](const QString &a, const QString &b) { return textLess(a, b); });
    s.meanLength = s.words.isEmpty() ? 0.0 : roundHalfUp(double(letters) / double(s.words.size()), 2);

    for (const QStringList *list : {&doc.AcrossList, &doc.DownList})
        for (const QString &entry : *list)
            if (clueToWrite(entry))
                ++s.cluesToWrite;
    return s;
}

QString percentText(double fraction, const QLocale &locale)
{
    return locale.toString(fraction * 100.0, 'f', 2) + QLatin1Char('%');
}

QList<StatisticsLine> generalLines(const PuzzleStatistics &s, const QLocale &locale)
{
    auto n = [&](int v) { return locale.toString(v); };
    const double black = s.cells > 0 ? double(s.blacks) / double(s.cells) : 0.0;
    QList<StatisticsLine> out;
    out << StatisticsLine{QStringLiteral("Orizzontali"), n(s.across)}
        << StatisticsLine{QStringLiteral("Verticali"), n(s.down)}
        << StatisticsLine{QStringLiteral("Totali"), n(s.total)}
        << StatisticsLine{QStringLiteral("Caselle nere"), n(s.blacks)}
        << StatisticsLine{s.syllabic ? Msg(1081) : QStringLiteral("Lettere"), n(s.letters)}
        << StatisticsLine{QStringLiteral("Vuote"), n(s.empties)}
        << StatisticsLine{QStringLiteral("% caselle nere"), percentText(black, locale)}
        << StatisticsLine{QStringLiteral("Parole incomplete"), n(s.incomplete)}
        << StatisticsLine{QStringLiteral("Parole ripetute"), n(s.repeated), s.repeated > 0}
        << StatisticsLine{QStringLiteral("Definizioni da scrivere"), n(s.cluesToWrite)}
        << StatisticsLine{QStringLiteral("Media parole"), locale.toString(s.meanLength, 'f', QLocale::FloatingPointShortest)}
        << StatisticsLine{QStringLiteral("Parole di due lettere"), n(s.twoLetter)}
        << StatisticsLine{QStringLiteral("Lettere non usate"), s.unusedLetters};
    return out;
}

QStringList frequencyLines(const PuzzleStatistics &s, bool percent, const QLocale &locale)
{
    // Percentages are of "Totali"; a puzzle without clue lists (a word
    // search, a Kakuro with computed sums) takes its number of words.
    const int base = s.total > 0 ? s.total : int(s.words.size());
    QStringList out;
    for (auto it = s.lengths.cbegin(); it != s.lengths.cend(); ++it) {
        if (it.key() < 2)
            continue;
        const QString value = percent ? percentText(base > 0 ? double(it.value()) / double(base) : 0.0, locale)
                                      : locale.toString(it.value());
        out << QString::number(it.key()) + QLatin1Char(' ') + Msg(1007) + QStringLiteral(" =\t") + value;
    }
    return out;
}

int frequencyLineLength(const QString &line)
{
    return int(leadingNumber(line));
}

} // namespace tessaro
