#pragma once
// Small puzzles of every variant for the print tests, built through the
// steps a setter takes: a grid, the variant applied, the clue texts.

#include "testutil.h"
#include "puzzles/puzzledraft.h"
#include "puzzles/numbering.h"

#include <QProcess>
#include <memory>

namespace tessaro::test {

struct PuzzleRecipe
{
    Variant type = Variant::Classico;
    QStringList rows;          // as gridFrom reads them
    QStringList across;        // clue texts in list order
    QStringList down;
    QString title, author, notes;
    QString wordSearch;        // Cruci Puzzle's word list, one per line
};

inline std::unique_ptr<PuzzleDraft> makePuzzle(const PuzzleRecipe &recipe)
{
    const CellLayer grid = gridFrom(recipe.rows);
    auto e = std::make_unique<PuzzleDraft>(grid.cols(), grid.rows());
    PuzzleDocument &d = e->doc();
    d.CellGrid = grid;
    e->applyVariant(recipe.type);
    if (recipe.type == Variant::Kakuro) {
        // The conversion blackens row 1 and column 1: the digits go back.
        for (int r = 1; r <= grid.rows(); ++r)
            for (int c = 1; c <= grid.cols(); ++c)
                d.CellGrid.at(r, c) = grid.at(r, c);
        e->renumber(false);
    }
    auto fill = [](QStringList &entries, QStringList &arr, const QStringList &clues) {
        arr = QStringList(std::max<qsizetype>(1, entries.size()), QString());
        for (int k = 0; k < entries.size() && k < clues.size(); ++k) {
            entries[k] = clueEntry(entryNumber(entries[k]), clues[k]);
            arr[k] = clues[k];
        }
    };
    fill(d.AcrossList, d.AcrossClues, recipe.across);
    fill(d.DownList, d.DownClues, recipe.down);
    if (recipe.type == Variant::CruciPuzzle) {
        d.WordSearchText = recipe.wordSearch;
        d.AcrossClues = recipe.wordSearch.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    d.PuzzleInfo[0] = recipe.author;
    d.PuzzleInfo[1] = recipe.title;
    d.PuzzleInfo[2] = recipe.notes;
    d.Dirty = false;
    return e;
}

// A 7 x 7 Classico with every clue written.
inline PuzzleRecipe classico()
{
    PuzzleRecipe s;
    s.rows = QStringList{"CASA#RE", "ARTE#AL", "SOLE#MA", "A#ORO#R", "#PANE#E", "MARE#TA", "ENTE#OR"};
    s.title = QStringLiteral("Cruciverba n. 1");
    s.author = QStringLiteral("Anna Rossi");
    s.notes = QStringLiteral("Le soluzioni nel prossimo numero.");
    return s;
}

// Clue texts for every entry of the lists of a puzzle.
inline void writeClues(PuzzleDraft &e, const QString &prefix = QStringLiteral("Definizione"))
{
    PuzzleDocument &d = e.doc();
    auto fill = [&](QStringList &entries, QStringList &arr, const QString &dir) {
        arr = QStringList(std::max<qsizetype>(1, entries.size()), QString());
        for (int k = 0; k < entries.size(); ++k) {
            const int n = entryNumber(entries[k]);
            const QString clue = prefix + QLatin1Char(' ') + dir + QString::number(n);
            entries[k] = clueEntry(n, clue);
            arr[k] = clue;
        }
    };
    fill(d.AcrossList, d.AcrossClues, QStringLiteral("orizz"));
    fill(d.DownList, d.DownClues, QStringLiteral("vert"));
}

// The texts in order appear in the haystack one after the other.
inline bool inOrder(const QString &haystack, const QStringList &needles, QString *missing)
{
    qsizetype at = 0;
    for (const QString &n : needles) {
        const qsizetype i = haystack.indexOf(n, at);
        if (i < 0) {
            *missing = n;
            return false;
        }
        at = i + n.size();
    }
    return true;
}

// The text pdftotext finds in a PDF, and its page count.
inline QString pdfText(const QString &pdf, bool layout = false)
{
    QProcess p;
    QStringList args;
    if (layout)
        args << QStringLiteral("-layout");
    args << pdf << QStringLiteral("-");
    p.start(QStringLiteral("pdftotext"), args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int pdfPages(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// Page n (from 1) of a PDF as an image at dpi.
inline QImage pdfPage(const QString &pdf, int n, int dpi)
{
    QTemporaryDir dir;
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                         QStringLiteral("-f"), QString::number(n), QStringLiteral("-l"),
                                         QString::number(n), QStringLiteral("-singlefile"), pdf,
                                         dir.filePath(QStringLiteral("page"))});
    p.waitForFinished(60000);
    return QImage(dir.filePath(QStringLiteral("page.png")));
}

} // namespace tessaro::test
