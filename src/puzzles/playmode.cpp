/*
 * Switches a document between design and play and checks the solver's work. On entry the design
 * moves into SolutionGrid and the CellGrid becomes the solver's grid, either blank or from the
 * grid kept by the last play when the saved play flag is set. Leaving swaps them back, keeping the
 * solver's grid only under that flag. PlaySession records the dirty flag at entry so leaving can
 * hand it back, and each switch returns a PlaySwitch describing the commands and panes that apply.
 */
#include "playmode.h"
#include "numbering.h"
#include "variants.h"
#include "core/messages.h"
#include "core/puzzledocument.h"
#include "core/textutil.h"
#include "words/wordgames.h"
#include "words/wordsort.h"

#include <algorithm>

namespace tessaro {

namespace {

bool savedPlayState(const PuzzleDocument &doc)
{
    return doc.GraphicSettings[gs::PlayFlag] == QLatin1String("1");
}

// The two empty markers are the same empty cell.
bool sameCell(const QString &a, const QString &b)
{
    if (isEmptyCell(a) && isEmptyCell(b))
        return true;
    return sameText(a, b);
}

} // namespace

bool gridHasLetters(const CellLayer &grid)
{
    for (const QString &c : grid.cells())
        if (isLetterCell(c))
            return true;
    return false;
}

QPoint firstNumberedCell(const CellLayer &grid, Variant type)
{
    // Numbers with kakuro sums off, and returns a null point when no cell carries 1, as for
    // variants that are not numbered.
    const NumberingResult res = computeNumbering(grid, type, false);
    for (const NumberedCell &n : res.cells)
        if (n.number == 1)
            return QPoint(n.col, n.row);
    return QPoint();
}

void enterPlayGrids(PuzzleDocument &doc)
{
    const Variant type = doc.PuzzleType;
    const int R = doc.RowCount, C = doc.ColCount;
    const bool saved = savedPlayState(doc);
    // The solver's grid of the last play, when it was kept, and the shape
    // of the shaped variants (the MirrorGrid of the last redraw of the
    // design, or the design itself).
    const CellLayer kept = doc.SolutionGrid;
    const CellLayer design = doc.CellGrid;
    const bool mirrorUsable = doc.MirrorGrid.rows() == R && doc.MirrorGrid.cols() == C;
    const CellLayer &shape = mirrorUsable && isShapedType(type) ? doc.MirrorGrid : design;
    const bool keptHasLetters = saved && gridHasLetters(kept);

    doc.SolutionGrid = design;
    CellLayer solver(R, C);
    for (int r = 1; r <= R; ++r) {
        for (int c = 1; c <= C; ++c) {
            const QString &cell = design.at(r, c);
            QString &out = solver.at(r, c);
            // A kept grid comes back as saved, with two exceptions. A Segreto grid with no letters
            // loses its black squares, and a shaped design forces its own blocks and deleted
            // cells.
            if (saved) {
                out = kept.value(r, c);
                if (type == Variant::Segreto && !keptHasLetters && isBlackCell(out))
                    out = EmptyCell;
                if (isShapedType(type) && isBlockOrDeleted(shape.at(r, c)))
                    out = shape.at(r, c);
                continue;
            }
            // A fresh grid depends on the variant. Word search shows every letter and hidden
            // blocks show nothing. Shaped designs keep the shape's blocks, then the design's.
            // playKeepsBlocks keeps black squares but not deleted cells, and the rest keep both.
            if (traitsOf(type).wordSearch)
                out = cell;
            else if (traitsOf(type).hiddenBlocks)
                out = EmptyCell;
            else if (isShapedType(type))
                out = isBlockOrDeleted(shape.at(r, c)) ? shape.at(r, c)
                      : isBlockOrDeleted(cell)         ? cell
                                                       : EmptyCell;
            else if (traitsOf(type).playKeepsBlocks)
                out = isBlackCell(cell) ? cell : EmptyCell;
            else
                out = isBlockOrDeleted(cell) ? cell : EmptyCell;
        }
    }
    // In Segreto the cells under a grid picture stay black (a kept grid of
    // the solver had them black when it was first prepared: it comes back
    // as it was saved).
    if (!saved && type == Variant::Segreto && doc.hasPicture() && !doc.pictureRect.isEmpty()) {
        const PictureRect &p = doc.pictureRect;
        // The picture rectangle is 0-based, hence the +1 at both ends; cells outside the grid are
        // skipped.
        for (int r = p.top + 1; r <= p.top + p.height; ++r)
            for (int c = p.left + 1; c <= p.left + p.width; ++c)
                if (solver.inside(r, c))
                    solver.at(r, c) = BlackCell;
    }
    doc.CellGrid = std::move(solver);
    doc.PlayMode = 1;
    // One empty string: the open slot addFoundWord fills next.
    doc.FoundWords = QStringList{QString()};
}

PlaySwitch playWindowState(const PuzzleDocument &doc, bool play)
{
    const Variant t = doc.PuzzleType;
    PlaySwitch s;
    s.play = play;
    s.designCommands = !play;
    s.wordSearch = play && traitsOf(t).wordSearch;
    s.kakuroHint = play && t == Variant::Kakuro;
    s.findAndNewTerms = !play && traitsOf(t).dictionaryWords;
    s.highlightCommand = !play && traitsOf(t).wordSearch;
    s.wordInputBox = !play && traitsOf(t).wordSearch;
    if (play && traitsOf(t).playWordPage)
        s.sidePage = 1;
    return s;
}

PlaySwitch PlaySession::enter(PuzzleDocument &doc, QPoint cursor, Direction direction)
{
    // Refused when the variant has no play mode or play is already on. The document is untouched,
    // and the state returned is the current one.
    if (!traitsOf(doc.PuzzleType).playMode || doc.PlayMode) {
        PlaySwitch s = playWindowState(doc, doc.PlayMode != 0);
        s.refused = true;
        return s;
    }
    dirtyOnEntry_ = doc.Dirty;
    entered_ = true;
    enterPlayGrids(doc);
    PlaySwitch s = playWindowState(doc, true);

    // Cifrato and Linotipia start with the cursor's word of the solution.
    const Variant t = doc.PuzzleType;
    // The hint is given only when the solver's grid has no letters, so a kept play with letters is
    // not overwritten. Cifrato also writes the letters into that grid; other variants only report
    // them.
    if (traitsOf(t).playStartsWithWord && !gridHasLetters(doc.CellGrid)) {
        for (const QPoint &p : slotCells(doc.SolutionGrid, direction, cursor.x(), cursor.y())) {
            const QString &letter = doc.SolutionGrid.at(p.y(), p.x());
            if (!isLetterCell(letter))
                continue;
            s.hintCells << p;
            s.hintTexts << letter;
            s.hintLetters += letter;
            if (t == Variant::Cifrato)
                doc.CellGrid.at(p.y(), p.x()) = letter;
        }
    }
    return s;
}

PlaySwitch PlaySession::leave(PuzzleDocument &doc)
{
    if (!doc.PlayMode) {
        PlaySwitch s = playWindowState(doc, false);
        s.refused = true;
        return s;
    }
    const bool saved = savedPlayState(doc);
    const int R = doc.RowCount, C = doc.ColCount;
    CellLayer design(R, C);
    CellLayer keep(R, C);
    for (int r = 1; r <= R; ++r) {
        for (int c = 1; c <= C; ++c) {
            // A solution side that lost its size gives back what the
            // solver's grid holds rather than nothing.
            design.at(r, c) = doc.SolutionGrid.inside(r, c) ? doc.SolutionGrid.at(r, c) : doc.CellGrid.value(r, c);
            keep.at(r, c) = doc.CellGrid.value(r, c);
        }
    }
    doc.CellGrid = std::move(design);
    // Without the saved play flag, the solver's grid is dropped and replaced by an empty layer of
    // the document's size.
    doc.SolutionGrid = saved ? std::move(keep) : CellLayer(R, C);
    doc.PlayMode = 0;
    doc.FoundWords = QStringList{QString()};
    entered_ = false;
    PlaySwitch s = playWindowState(doc, false);
    s.restoreDirty = true;
    // s.dirty carries the flag recorded on entry, and restoreDirty tells the caller to apply it.
    s.dirty = dirtyOnEntry_;
    return s;
}

void PlaySession::adoptOpened(const PuzzleDocument &doc)
{
    dirtyOnEntry_ = doc.Dirty;
    entered_ = doc.PlayMode != 0;
}

// ---------------------------------------------------------------------------
// The check

SolutionCheck VerificaSoluzione(const PuzzleDocument &doc)
{
    SolutionCheck k;
    const CellLayer &s = doc.CellGrid;
    const CellLayer &t = doc.SolutionGrid;
    const int R = doc.RowCount, C = doc.ColCount;
    bool allMatch = true;
    int lettersToWrite = 0;
    for (int r = 1; r <= R; ++r) {
        for (int c = 1; c <= C; ++c) {
            const QString player = s.value(r, c);
            const QString solution = t.value(r, c);
            const bool match = sameCell(player, solution);
            allMatch = allMatch && match;
            // The player's black squares and wrong letters go into wrongCells as (column, row).
            // Empty cells are only counted, and deleted cells never are.
            if (isBlackCell(player)) {
                ++k.blackPlaced;
                if (!match) {
                    ++k.blackWrong;
                    k.wrongCells.append(QPoint(c, r));
                }
            } else if (isEmptyCell(player)) {
                ++k.emptyCells;
            } else if (!isDeletedCell(player) && !match) {
                ++k.lettersWrong;
                k.wrongCells.append(QPoint(c, r));
            }
            if (isBlackCell(solution))
                ++k.blackSolution;
            else if (isEmptyCell(solution))
                ++k.emptySolution;
            else if (isDeletedCell(solution))
                ++k.deletedSolution;
        }
    }
    // Cells the player left empty or made black, less the solution's black squares, are the
    // letters still to write. Example: 3 black in the solution, 2 placed and 5 left empty gives 2
    // + 5 - 3 = 4.
    lettersToWrite = k.blackPlaced + k.emptyCells - k.blackSolution;
    if (allMatch && k.emptySolution == 0) {
        k.solved = true;
        k.text = Msg(1071);
        return k;
    }
    const int cells = R * C;
    // A solution with no letters at all, whether or not deleted cells are counted, gets its own
    // message instead of a report.
    if (k.emptySolution == cells - k.deletedSolution - k.blackSolution || k.emptySolution == cells - k.blackSolution) {
        k.text = Msg(1018);
        return k;
    }
    auto counted = [](int message, int count) {
        // Each message's "%" becomes the count in brackets, as in "[ 4 ]".
        return ReplaceText(Msg(message), QStringLiteral("%"), QStringLiteral("[ %1 ]").arg(count));
    };
    QString text;
    if (k.emptySolution > 0)
        text += Msg(1031) + QLatin1Char('\n');
    if (k.blackPlaced < k.blackSolution)
        text += counted(1072, k.blackSolution - k.blackPlaced) + QStringLiteral("\n\n");
    else if (k.blackPlaced > k.blackSolution)
        text += counted(1073, k.blackPlaced - k.blackSolution) + QStringLiteral("\n\n");
    if (k.blackWrong > 0)
        text += counted(1074, k.blackWrong) + QStringLiteral("\n\n");
    // Letters written where black squares belong would make the count
    // negative: no fewer than none are missing.
    if (k.emptyCells > 0)
        text += counted(1075, std::max(0, lettersToWrite)) + QStringLiteral("\n\n");
    if (k.lettersWrong > 0)
        text += counted(1076, k.lettersWrong);
    k.text = text;
    return k;
}

QString wordSearchSolutionText(const QString &letters, const QString &notes)
{
    QString l = letters;
    l.remove(FillerCell);
    // Without a '#' in the notes, only the leftover letters are returned. With one, the notes,
    // with '-' read as ',', shape the phrase appended after a blank line.
    if (!notes.contains(QLatin1Char('#')))
        return l;
    QString pattern = notes;
    pattern.replace(QLatin1Char('-'), QLatin1Char(','));
    return notes + QStringLiteral("\n\n") + MakeFrase(l, pattern);
}

QString Spunta(const CellLayer &grid, const QStringList &wordList, QPoint from, QPoint to)
{
    if (!grid.inside(from.y(), from.x()) || !grid.inside(to.y(), to.x()))
        return QString();
    const int dc = to.x() - from.x(), dr = to.y() - from.y();
    // A selection counts only along a row, a column or a diagonal, where either column minus row
    // or column plus row is equal. Example: (2,5) to (5,2) share the sum 7, giving sc = 1, sr = -1
    // and n = 4 cells.
    const bool straight = dc == 0 || dr == 0 || from.x() - from.y() == to.x() - to.y() ||
                          from.x() + from.y() == to.x() + to.y();
    if (!straight)
        return QString();
    const int sc = (dc > 0) - (dc < 0), sr = (dr > 0) - (dr < 0);
    const int n = std::max(std::abs(dc), std::abs(dr)) + 1;
    // Selections of one or two cells never match.
    if (n <= 2)
        return QString();
    QString text;
    for (int i = 0; i < n; ++i)
        text += grid.at(from.y() + i * sr, from.x() + i * sc);
    QString back = text;
    std::reverse(back.begin(), back.end());
    for (const QString &entry : wordList) {
        // Spaces in a list entry are ignored, and the grid text may read either way; the entry is
        // returned as listed.
        const QString w = QString(entry).remove(QLatin1Char(' '));
        if (w.isEmpty())
            continue;
        if (sameText(w, text) || sameText(w, back))
            return entry;
    }
    return QString();
}

bool addFoundWord(QStringList &foundWords, const QString &word, int listSize)
{
    if (word.isEmpty())
        return false;
    // The last element is kept as the open slot: a new word fills it, and a fresh slot is added
    // while the list is shorter than listSize. Example with listSize 3: [""], ["A",""],
    // ["A","B",""], then ["A","B","C"] with no slot left, which allWordsFound detects.
    for (const QString &f : foundWords)
        if (sameText(f, word))
            return false;
    if (foundWords.isEmpty())
        foundWords << QString();
    foundWords.last() = word;
    if (foundWords.size() < listSize)
        foundWords << QString();
    return true;
}

bool allWordsFound(const QStringList &foundWords, int listSize)
{
    return listSize > 0 && foundWords.size() == listSize && !foundWords.last().isEmpty();
}

QStringList playWordList(const QString &wordSearchText)
{
    QString text = wordSearchText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList words;
    // Lines are trimmed and blank ones dropped; SortText is then given the first and last index,
    // both inclusive.
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            words << line.trimmed();
    if (!words.isEmpty())
        SortText(words, 0, words.size() - 1);
    return words;
}

} // namespace tessaro
