/*
 * Writes and reads the plain-text exchange form. SalvaTesto draws each row of CellGrid with the
 * options' block character, adds a section chosen by puzzle type, and joins everything into ANSI
 * lines ended by CRLF. ImportaTxt looks for the across heading or the word-list marker, takes the
 * non-empty lines above it as grid candidates and the lines below it as clues or words. Both sides
 * depend on the current options, so a file written with one block character or heading reads back
 * only with the same options.
 */
#include "textformat.h"
#include "scmformat.h"
#include "textlines.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/puzzledocument.h"
#include "core/textutil.h"
#include "puzzles/gridwords.h"
#include "puzzles/numbering.h"
#include "words/itemlist.h"

namespace tessaro {

namespace {

QString wordListMarker()
{
    // The marker is Msg(1037) in proper case between '=' signs, so it follows the message text.
    return QLatin1Char('=') + properCase(Msg(1037)) + QLatin1Char('=');
}

void appendClueList(QStringList &lines, const QStringList &entries)
{
    for (const QString &entry : entries) {
        if (entry.isEmpty())
            continue;
        // Empty entries are dropped, and an entry without a clue gets the options' NoDefin text
        // appended.
        if (entryClue(entry).trimmed().isEmpty())
            lines << entry + options().NoDefin;
        else
            lines << entry;
    }
}

// The item list of Intarsio and Linotipia as the side panel shows it.
QStringList gridWordItems(const PuzzleDocument &doc)
{
    // The grid the words are read from, as the editor reads them: the shape
    // of a Linotipia in design mode.
    const bool shaped = doc.PuzzleType == Variant::Linotipia && !doc.PlayMode && doc.MirrorGrid.rows() == doc.RowCount &&
                        doc.MirrorGrid.cols() == doc.ColCount;
    return groupWordsByLength(gridWords(shaped ? doc.MirrorGrid : doc.CellGrid, true));
}

} // namespace

QByteArray SalvaTesto(const PuzzleDocument &doc)
{
    const QString block = options().BlocChar;
    QStringList lines;
    for (int r = 1; r <= doc.RowCount; ++r) {
        QString line;
        for (int c = 1; c <= doc.ColCount; ++c) {
            const QString &cell = doc.CellGrid.value(r, c);
            // Blocks, deleted cells and BlankMark all become the block character and an empty cell
            // becomes a space, so a row stays as wide as the grid when each cell holds one
            // character.
            if (isBlockOrDeleted(cell) || cell == BlankMark)
                line += block;
            else if (cell.isEmpty())
                line += QLatin1Char(' ');
            else
                line += cell;
        }
        lines << line;
    }
    // The empty line separates the grid from the lists.
    lines << QString();
    switch (doc.PuzzleType) {
    case Variant::Intarsio:
    case Variant::Linotipia:
        lines << gridWordItems(doc);
        break;
    case Variant::CruciPuzzle:
        lines << wordListMarker();
        if (!doc.WordSearchText.isEmpty())
            lines << doc.WordSearchText.split(QStringLiteral("\r\n"));
        break;
    default:
        lines << options().DefAcross;
        appendClueList(lines, doc.AcrossList);
        lines << QString() << options().DefDown;
        appendClueList(lines, doc.DownList);
        break;
    }
    return ansiLines(lines);
}

ReadOutcome ImportaTxt(const QByteArray &data, PuzzleDocument &doc)
{
    const QStringList lines = textLines(data);
    const qsizetype n = lines.size();
    const QString acrossHeading = options().DefAcross.trimmed();
    const QString downHeading = options().DefDown.trimmed();
    const QString marker = wordListMarker();

    QStringList candidates;
    bool wordSearch = false;
    qsizetype i = 0;
    // Stops at the first across heading or marker line, case and surrounding spaces ignored; the
    // non-empty lines before it are grid candidates.
    for (; i < n; ++i) {
        const QString t = lines.at(i).trimmed();
        if (sameText(t, acrossHeading))
            break;
        if (sameText(t, marker)) {
            wordSearch = true;
            break;
        }
        if (!lines.at(i).isEmpty())
            candidates << lines.at(i);
        // More than kTextMaxCandidateRows candidates fail at once, which also limits the work on a
        // file that is not a puzzle.
        if (candidates.size() > kTextMaxCandidateRows)
            return ReadOutcome::failure();
    }
    // Neither a heading nor a marker: the file is not read as a puzzle.
    if (i == n)
        return ReadOutcome::failure();

    // Grid rows: a candidate as long as the next one; the last candidate
    // when as long as the first row taken. Title lines drop out.
    QStringList rows;
    // Candidates of lengths 20, 5, 5, 5 (a title, then three rows): the title differs from the
    // next line and drops out, the two middle lines match their successors, and the last matches
    // rows.first(), so three rows are taken.
    for (qsizetype k = 0; k < candidates.size(); ++k) {
        const qsizetype len = candidates.at(k).size();
        if (k + 1 < candidates.size() ? len == candidates.at(k + 1).size()
                                      : !rows.isEmpty() && len == rows.first().size())
            rows << candidates.at(k);
    }
    if (rows.isEmpty())
        return ReadOutcome::failure();
    const int cols = int(rows.first().size());
    // In a word search ragged rows are allowed; cells past the end of a short row stay empty.
    if (!wordSearch) {
        for (const QString &row : rows)
            if (row.size() != cols)
                return ReadOutcome::failure();
    }
    // Rows are checked here only against the minimum.
    if (cols < kMinGridSize || cols > kMaxGridSize || rows.size() < kMinGridSize)
        return ReadOutcome::failure();

    QStringList across, down;
    QString words;
    if (wordSearch) {
        // Every line after the marker, empty ones included, goes into WordSearchText with CRLF.
        for (++i; i < n; ++i)
            words += lines.at(i) + QStringLiteral("\r\n");
    } else {
        bool inDown = false;
        for (++i; i < n; ++i) {
            const QString &line = lines.at(i);
            // Only the first down heading switches lists; blank lines are skipped and each other
            // line loses its leading number through clueOfLine.
            if (!inDown && sameText(line.trimmed(), downHeading)) {
                inDown = true;
                continue;
            }
            if (line.trimmed().isEmpty())
                continue;
            (inDown ? down : across) << clueOfLine(line);
        }
    }

    doc.ColCount = cols;
    doc.RowCount = int(rows.size());
    doc.createLayers();
    const QString block = options().BlocChar;
    for (int r = 1; r <= doc.RowCount; ++r) {
        const QString &row = rows.at(r - 1);
        for (int c = 1; c <= cols && c <= row.size(); ++c) {
            const QChar ch = row.at(c - 1);
            // The block character becomes BlackCell and ASCII letters and digits are kept; any
            // other character, the space of an empty cell included, leaves the cell as
            // createLayers made it.
            if (block == QString(ch))
                doc.CellGrid.at(r, c) = BlackCell;
            else if ((ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) ||
                     (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) ||
                     (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')))
                doc.CellGrid.at(r, c) = QString(ch);
        }
    }
    // An empty list becomes one empty string, the same shape scmFileBytes gives an absent array.
    doc.AcrossClues = across.isEmpty() ? QStringList{QString()} : across;
    doc.DownClues = down.isEmpty() ? QStringList{QString()} : down;
    doc.WordSearchText = words;
    // Only two types come back: CruciPuzzle when the marker was found, Classico otherwise.
    doc.PuzzleType = wordSearch ? Variant::CruciPuzzle : Variant::Classico;
    return ReadOutcome::success();
}

ReadOutcome TextFormat::readBytes(const QByteArray &data, PuzzleDocument &doc) const
{
    return ImportaTxt(data, doc);
}

QByteArray TextFormat::writeBytes(const PuzzleDocument &doc) const
{
    return SalvaTesto(doc);
}

} // namespace tessaro
