// Typing, keys and mouse of the grid editor.

#include "editor.h"
#include "edittexts.h"
#include "structure.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/tables.h"
#include "core/textutil.h"
#include "placement/typingaids.h"
#include "puzzles/kakuro.h"
#include "puzzles/numbering.h"
#include "puzzles/sudoku.h"
#include "puzzles/variants.h"
#include "words/normalise.h"

namespace tessaro {

namespace {

} // namespace

// Refuses anything outside Latin-1. Lowercase letters and Latin-1 accented vowels are folded to
// plain capitals: 'a' (97) becomes 65 'A', and 'è' (232) becomes 200, which maps to 'E'.
QChar PuzzleEditor::normaliseGridChar(QChar ch)
{
    int code = ch.unicode();
    if (code > 255)
        return QChar();
    // Subtracting 32 turns a lowercase code into its capital, including the Latin-1 accented ones,
    // before the ranges below fold the vowels.
    if (code > 90)
        code -= 32;
    if (code >= 192 && code <= 197)
        code = 'A';
    else if (code >= 200 && code <= 203)
        code = 'E';
    else if (code >= 204 && code <= 207)
        code = 'I';
    else if (code >= 210 && code <= 214)
        code = 'O';
    else if (code >= 217 && code <= 220)
        code = 'U';
    return QChar(char16_t(code));
}

void PuzzleEditor::writeCell(int r, int c, const QString &value)
{
    // Rows and columns here are from 1, so callers add 1 to the cursor's 0-based x and y.
    if (!doc_.CellGrid.inside(r, c))
        return;
    doc_.CellGrid.at(r, c) = value;
    // In Quadrato magico the transposed cell gets the same text, keeping row r's word equal to
    // column r's word.
    if (doc_.PuzzleType == Variant::QuadratoMagico && doc_.CellGrid.inside(c, r))
        doc_.CellGrid.at(c, r) = value;
}

void PuzzleEditor::fillEqual(const QString &letter)
{
    // The cursor's position is passed 1-based, together with both grids, so FillEqual can reach
    // the cells sharing a cipher number.
    FillEqual(doc_.CellGrid, doc_.CipherGrid, cursor.y + 1, cursor.x + 1, letter);
}

bool PuzzleEditor::kakuroDigitRepeated(QChar digit) const
{
    const QString d(digit);
    // Both the across and the down run through the cursor cell are searched for the digit.
    for (Direction dir : kBothDirections) {
        for (const QPoint &p : slotCells(doc_.CellGrid, dir, cursor.x + 1, cursor.y + 1))
            if (doc_.CellGrid.at(p.y(), p.x()) == d)
                return true;
    }
    return false;
}

bool PuzzleEditor::kakuroRunMismatch(int r, int c, Direction dir) const
{
    const QVector<QPoint> cells = slotCells(doc_.CellGrid, dir, c, r);
    // A run of one cell or none has no sum to check.
    if (cells.size() <= 1)
        return false;
    QString word;
    for (const QPoint &p : cells) {
        const QString &cell = doc_.CellGrid.at(p.y(), p.x());
        // Any empty cell means the run is not finished, so it is never reported as wrong.
        if (isEmptyCell(cell))
            return false;
        word += cell;
    }
    int expected = 0;
    if (look_.kakuroSumMode) {
        // GetNumber takes 0-based coordinates, hence c - 1 and r - 1. MirrorGrid is used only once
        // its row count matches the grid.
        const int n = GetNumber(doc_.MirrorGrid.rows() == doc_.RowCount ? doc_.MirrorGrid : doc_.CellGrid,
                                doc_.NumberGrid, Variant::Kakuro, c - 1, r - 1, dir);
        const QStringList &list = dir == Direction::Across ? doc_.AcrossList : doc_.DownList;
        const int i = findEntry(list, n);
        // A clue that is no sum (text, a huge number) matches no run.
        const double clue = i >= 0 ? leadingNumber(entryClue(list[i])) : 0;
        // Only clues from 1 to 45, the largest sum of distinct digits 1–9, count; anything else
        // makes expected 0.
        expected = clue > 0 && clue <= 45 ? int(clue) : 0;
    } else {
        // Without sum mode the expected total is the digit sum of the same run in the solution.
        expected = digitSum(GetWord(doc_.SolutionGrid, dir, c, r));
    }
    return digitSum(word) != expected;
}

void PuzzleEditor::typeChar(QChar raw)
{
    const QChar ch = normaliseGridChar(raw);
    if (ch.isNull())
        return;
    const Variant type = doc_.PuzzleType;
    const char16_t u = ch.unicode();
    // Digit-only variants accept a space and 1–9, and non-9-column Sudoku also A–G; every other
    // key is ignored.
    if (traitsOf(type).digitsOnly) {
        bool ok = u == ' ' || (u >= '1' && u <= '9');
        if (type == Variant::Sudoku && doc_.ColCount != 9 && u >= 'A' && u <= 'G')
            ok = true;
        if (!ok)
            return;
    }
    // A space writes nothing; it advances the cursor one cell along its direction.
    if (u == ' ') {
        const int n = stepCursor(cursor.dir, 1, false);
        MuoviPunto(cursor.x, cursor.y, options().Autoreverse ? DirectionChoice(cursor.dir) : kKeepDirection, n);
        return;
    }
    const bool letter = (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
    if (!letter)
        return;
    const QString s(ch);
    const int r = cursor.y + 1, c = cursor.x + 1;
    // In word-search play a letter moves the cursor to the next solution cell holding it, and no
    // cell is written.
    if (doc_.PlayMode && traitsOf(type).wordSearch) {
        // Jump to the next cell of the solution that holds this letter.
        const QPoint next = MoveNext(doc_.SolutionGrid, cursor.y + 1, cursor.x + 1, s);
        if (!next.isNull())
            MuoviPunto(next.x() - 1, next.y() - 1, kKeepDirection, 1);
        return;
    }
    // A digit already present in either run, or one Sudoku forbids, only beeps and leaves the grid
    // alone.
    if (type == Variant::Kakuro && kakuroDigitRepeated(ch)) {
        Q_EMIT beep(500, 100);
        return;
    }
    if (type == Variant::Sudoku && !sudokuAllows(doc_.CellGrid, r, c, ch)) {
        Q_EMIT beep(500, 100);
        return;
    }
    // With the cipher help on, cells of the same cipher number are filled before the cursor cell
    // is written.
    if (doc_.PlayMode && type == Variant::Cifrato && cifratoHelp_)
        fillEqual(s);
    writeCell(r, c, s);
    const int n = stepCursor(cursor.dir, 1, false);
    // Renumbering keeps the clue lists, since a letter changes no slot. The step is recorded after
    // it, so the undo step includes the numbering.
    renumber(true);
    recordChange(editText(EditText::Letter));
    MuoviPunto(cursor.x, cursor.y, options().Autoreverse ? DirectionChoice(cursor.dir) : kKeepDirection, n);
    if (doc_.PlayMode && type == Variant::Kakuro) {
        for (Direction dir : kBothDirections) {
            // The step was recorded before this check, so Undo removes exactly this letter. The
            // cursor is then put back on the typed cell, facing the run that failed.
            if (kakuroRunMismatch(r, c, dir)) {
                Q_EMIT beep(500, 200);
                Undo();
                MuoviPunto(c - 1, r - 1, dir, 1);
                break;
            }
        }
    }
    setDirty(true);
    Q_EMIT emptyCellsChanged(CaselleVuote(doc_.CellGrid));
}

void PuzzleEditor::commitCellText(const QString &text)
{
    const int r = cursor.y + 1, c = cursor.x + 1;
    if (!doc_.CellGrid.inside(r, c))
        return;
    QString t;
    for (QChar ch : text) {
        // Characters that normaliseGridChar refuses are dropped, not the whole text.
        const QChar n = normaliseGridChar(ch);
        if (!n.isNull())
            t += n;
    }
    const QString old = doc_.CellGrid.at(r, c);
    const bool blackChange = t == BlackCell || old == BlackCell;
    // An empty commit on a black square keeps it black; emptying the box cannot remove a black
    // square.
    if (t.isEmpty() && old == BlackCell)
        t = old;
    writeCell(r, c, t);
    const int n = stepCursor(cursor.dir, 1, false);
    if (!sameText(t, old)) {
        // Adding or removing a black square changes the slots, so the lists are rebuilt (keepLists
        // false); a letter change keeps them.
        renumber(!blackChange);
        recordChange(editText(blackChange ? EditText::BlackSquare : EditText::Letter));
        setDirty(true);
    }
    // The cursor advances even when the text did not change.
    MuoviPunto(cursor.x, cursor.y, options().Autoreverse ? DirectionChoice(cursor.dir) : kKeepDirection, n);
}

void PuzzleEditor::deleteAtCursor(bool ctrl)
{
    const Variant type = doc_.PuzzleType;
    const int r = cursor.y + 1, c = cursor.x + 1;
    const QString before = doc_.CellGrid.value(r, c);
    bool changed = false;
    // Syllabic variants clear only letter cells, directly. The others go through the eraser logic,
    // with the drag flag cleared afterwards because a key press is no drag.
    if (isSyllabicType(type)) {
        if (isLetterCell(before)) {
            doc_.CellGrid.at(r, c) = EmptyCell;
            renumber(true);
            changed = true;
        }
    } else {
        changed = eraseStroke(r, c, ctrl);
        erasedSinceRelease_ = false;
    }
    if (doc_.PlayMode && type == Variant::Cifrato && cifratoHelp_ && doc_.CipherGrid.inside(r, c)) {
        const int n = doc_.CipherGrid.at(r, c);
        // A cipher number of 0 has no partner cells, so nothing more is cleared for it.
        if (n != 0) {
            for (int rr = 1; rr <= doc_.RowCount; ++rr)
                for (int cc = 1; cc <= doc_.ColCount; ++cc)
                    if (doc_.CipherGrid.at(rr, cc) == n && isLetterCell(doc_.CellGrid.at(rr, cc))) {
                        doc_.CellGrid.at(rr, cc) = EmptyCell;
                        changed = true;
                    }
            renumber(true);
        }
    }
    if (changed) {
        recordChange(editText(EditText::Erase));
        setDirty(true);
        // Something was just emptied, so empty cells certainly exist now.
        Q_EMIT emptyCellsChanged(true);
    }
    MuoviPunto(cursor.x, cursor.y, kKeepDirection, 1);
}

void PuzzleEditor::backspace(bool shift)
{
    deleteAtCursor(false);
    // With shift the step back is single, landing on black and deleted cells instead of skipping
    // them.
    const int n = stepCursor(cursor.dir, -1, shift);
    MuoviPunto(cursor.x, cursor.y, kKeepDirection, n);
}

bool PuzzleEditor::SetWord(const QString &input)
{
    if (doc_.PuzzleType == Variant::Sillabico)
        return false;
    // The copy detects a word that leaves the grid unchanged, which returns true with no
    // renumbering and no step.
    const CellLayer backup = doc_.CellGrid;
    if (isBlackCell(cursorCell())) {
        Q_EMIT information(1065);
        return false;
    }
    QString word = normalisedWord(input).toUpper();
    static const QString separator(109, QLatin1Char('-'));
    // A line of 109 dashes and the text of message 1036 are refused as words.
    if (word == separator || sameText(word, Msg(1036)))
        return false;
    // Everything from the first '[' on is dropped before the word is written.
    const qsizetype br = word.indexOf(QLatin1Char('['));
    if (br >= 0)
        word = word.left(br);
    if (!isNumeric(word))
        word = strippedLetters(word, false).toUpper();
    if (word.isEmpty())
        return false;
    const QVector<QPoint> cells = slotCells(doc_.CellGrid, cursor.dir, cursor.x + 1, cursor.y + 1);
    const int per = lettersPerCell(doc_.PuzzleType);
    int pos = 0;
    for (const QPoint &p : cells) {
        if (pos >= word.size())
            break;
        // Each cell takes lettersPerCell characters. With 2 per cell, "CASA" in a three-cell slot
        // gives "CA" and "SA"; the third cell keeps its content, and letters beyond the slot are
        // dropped.
        doc_.CellGrid.at(p.y(), p.x()) = word.mid(pos, per);
        pos += per;
    }
    if (doc_.CellGrid == backup)
        return true;
    renumber(true);
    setDirty(true);
    MuoviPunto(cursor.x, cursor.y, kKeepDirection, 1);
    Q_EMIT emptyCellsChanged(CaselleVuote(doc_.CellGrid));
    recordChange(editText(EditText::Word));
    return true;
}

void PuzzleEditor::pasteText(const QString &text)
{
    if (text.isEmpty())
        return;
    const GridCursor saved = cursor;
    QString t = text;
    // CRLF and lone CR both become LF, so text from any platform splits the same way.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList parts;
    const bool across = cursor.dir != Direction::Down;
    if (t.contains(QLatin1Char('\n'))) {
        parts = t.split(QLatin1Char('\n'));
        // Extra lines are dropped beyond the larger of the row and column counts.
        const int maxParts = std::max(doc_.RowCount, doc_.ColCount);
        while (parts.size() > maxParts)
            parts.removeLast();
    } else {
        const int len = across ? doc_.ColCount : doc_.RowCount;
        // A single line longer than the grid is cut into grid-wide pieces. For example, 23 letters
        // across on 10 columns give 10, 10 and 3, one piece per row.
        if (t.size() > len) {
            for (int i = 0; i < t.size(); i += len)
                parts << t.mid(i, len);
        } else {
            parts << t;
        }
    }
    // The whole paste is one step.
    ++quietSteps_;
    for (const QString &part : parts) {
        // The paste stops at the last row (across) or column (down). A blank line still advances
        // to the next one.
        if (across ? cursor.y >= doc_.RowCount : cursor.x >= doc_.ColCount)
            break;
        const QString w = part.trimmed();
        if (!w.isEmpty())
            SetWord(w);
        if (across)
            ++cursor.y;
        else
            ++cursor.x;
    }
    --quietSteps_;
    // The cursor returns to where the paste started; only the grid keeps the result.
    cursor = saved;
    MuoviPunto(cursor.x, cursor.y, kKeepDirection, 1);
    recordChange(editText(EditText::Paste));
}

QString PuzzleEditor::copyWord() const
{
    // Reads the word of the cursor's slot from the player's grid, with the cursor converted to
    // 1-based coordinates.
    return GetWord(doc_.CellGrid, cursor.dir, cursor.x + 1, cursor.y + 1);
}

} // namespace tessaro
