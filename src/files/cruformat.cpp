/*
 * Converts between a puzzle document and the line-based cru text. cruRows turns the grid into one
 * string per row; SalvaCru writes those rows followed by numbered across and down clue lines under
 * their headings; ImportaCru parses the same layout back. checkWrite decides whether a document
 * can be saved by writing it with SalvaCru, reading the bytes back with ImportaCru and comparing
 * the rows, so any grid the format would alter is refused. Headings are matched after trimming and
 * upper-casing.
 */
#include "cruformat.h"
#include "scmformat.h"
#include "textlines.h"
#include "core/puzzledocument.h"
#include "core/textutil.h"

namespace tessaro {

namespace {
const QString kAcrossHeading = QStringLiteral("ORIZZONTALI:");
const QString kDownHeading = QStringLiteral("VERTICALI:");

bool isHeading(const QString &line, const QString &heading)
{
    return line.trimmed().toUpper() == heading;
}

// Takes the next clue in order and advances next even when the clues have run out, in which case
// the line carries an empty clue.
QString clueLine(int cellNumber, const QStringList &clues, int &next)
{
    QString clue = next < clues.size() ? clues.at(next) : QString();
    ++next;
    // A clue is one line of the file: a line break inside it would start a
    // new entry (or a heading) when the file is read.
    clue.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // For example, cell 15 with the clue "Fiume" gives "15: Fiume".
    return QString::number(cellNumber) + QStringLiteral(": ") + clue;
}
} // namespace

bool cruRows(const PuzzleDocument &doc, QStringList &rows)
{
    rows.clear();
    for (int r = 1; r <= doc.RowCount; ++r) {
        QString line;
        for (int c = 1; c <= doc.ColCount; ++c) {
            const QString &cell = doc.CellGrid.value(r, c);
            // Deleted cells are written as spaces; an empty cell makes the whole grid unwritable.
            if (isDeletedCell(cell))
                line += QLatin1Char(' ');
            else if (isEmptyCell(cell))
                return false;
            else
                line += cell;
        }
        // A cell of more than one character makes the row longer than ColCount, so syllabic
        // content is refused here.
        if (line.size() != doc.ColCount)
            return false;
        rows << line;
    }
    return true;
}

int CruFormat::checkWrite(const PuzzleDocument &doc) const
{
    if (doc.PuzzleType != Variant::Classico || doc.hasPicture())
        return 1024;
    if (doc.RowCount > kCruMaxRows || doc.ColCount > kCruMaxCols)
        return 1025;
    QStringList rows;
    if (!cruRows(doc, rows))
        return 1016;
    // The format has no escapes: a grid whose rows would read back as
    // something else (a row that spells the across heading, control
    // characters, text that reads as another encoding) cannot be written
    // faithfully, and is refused like any other grid the format cannot hold.
    PuzzleDocument back;
    QStringList again;
    // The round trip catches rows that cruRows accepts but the reader sees differently, such as a
    // row reading "ORIZZONTALI:", which would end the grid early.
    if (!ImportaCru(SalvaCru(doc), back).ok || !cruRows(back, again) || again.size() != rows.size())
        return 1024;
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (again.at(i) != fromAnsi(toAnsi(rows.at(i))))
            return 1024;
    return 0;
}

QByteArray SalvaCru(const PuzzleDocument &doc)
{
    QStringList rows;
    // rows is used as cruRows leaves it; the grid is expected to have passed cruRows through
    // checkWrite.
    cruRows(doc, rows);
    const int nRows = int(rows.size());
    const int cols = doc.ColCount;
    // rows is indexed from 0 here, while CellGrid is indexed from 1.
    auto blank = [&](int r, int c) { return rows.at(r).at(c) == QLatin1Char(' '); };

    QStringList lines = rows;
    lines << QString() << kAcrossHeading;
    int next = 0;
    for (int r = 0; r < nRows; ++r) {
        int c = 0;
        while (c < cols) {
            if (blank(r, c)) {
                ++c;
                continue;
            }
            const int start = c;
            while (c < cols && !blank(r, c))
                ++c;
            // Only runs of two or more letters get a clue; a single letter between blanks gets
            // none.
            if (c - start >= 2)
                lines << clueLine(r * cols + start + 1, doc.AcrossClues, next);
        }
    }
    lines << QString() << kDownHeading;
    next = 0;
    for (int r = 0; r < nRows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // A cell starts a down word only when the cell above it is blank or it lies in the
            // first row.
            if (blank(r, c) || (r > 0 && !blank(r - 1, c)))
                continue;
            int end = r;
            while (end + 1 < nRows && !blank(end + 1, c))
                ++end;
            // end > r means the run has at least two letters.
            if (end > r)
                lines << clueLine(r * cols + c + 1, doc.DownClues, next);
        }
    }
    return ansiLines(lines);
}

ReadOutcome ImportaCru(const QByteArray &data, PuzzleDocument &doc)
{
    const QStringList lines = textLines(data);
    const qsizetype n = lines.size();
    qsizetype i = 0;
    QStringList grid;
    // Empty lines before the across heading are skipped, and more than kMaxGridSize grid lines
    // fail.
    for (; i < n && !isHeading(lines.at(i), kAcrossHeading); ++i) {
        if (!lines.at(i).isEmpty())
            grid << lines.at(i);
        if (grid.size() > kMaxGridSize)
            return ReadOutcome::failure();
    }
    // A file without the across heading is not a cru file.
    if (i == n)
        return ReadOutcome::failure();
    QStringList across, down;
    for (++i; i < n && !isHeading(lines.at(i), kDownHeading); ++i)
        if (!lines.at(i).trimmed().isEmpty())
            across << clueOfLine(lines.at(i));
    if (i == n)
        return ReadOutcome::failure();
    for (++i; i < n; ++i)
        if (!lines.at(i).trimmed().isEmpty() && !isHeading(lines.at(i), kDownHeading))
            down << clueOfLine(lines.at(i));

    if (grid.isEmpty())
        return ReadOutcome::failure();
    // The width comes from the first line; later cells past a shorter line keep what createLayers
    // set, and characters past cols are ignored.
    const int cols = int(grid.first().size());
    const int rows = int(grid.size());
    if (cols < kMinGridSize || cols > kMaxGridSize || rows < kMinGridSize)
        return ReadOutcome::failure();
    doc.ColCount = cols;
    doc.RowCount = rows;
    doc.createLayers();
    for (int r = 1; r <= rows; ++r) {
        const QString &line = grid.at(r - 1);
        for (int c = 1; c <= cols && c <= line.size(); ++c) {
            const QChar ch = line.at(c - 1);
            doc.CellGrid.at(r, c) = ch == QLatin1Char(' ') ? BlackCell : QString(ch);
        }
    }
    // An empty clue list becomes one empty entry, so the arrays are never empty.
    doc.AcrossClues = across.isEmpty() ? QStringList{QString()} : across;
    doc.DownClues = down.isEmpty() ? QStringList{QString()} : down;
    doc.PuzzleType = Variant::Classico;
    return ReadOutcome::success();
}

ReadOutcome CruFormat::readBytes(const QByteArray &data, PuzzleDocument &doc) const
{
    return ImportaCru(data, doc);
}

QByteArray CruFormat::writeBytes(const PuzzleDocument &doc) const
{
    return SalvaCru(doc);
}

} // namespace tessaro
