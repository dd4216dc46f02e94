#include "editor.h"
#include "structure.h"
#include "clues/cluelists.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/tables.h"
#include "core/textutil.h"
#include "core/wrini.h"
#include "puzzles/numbering.h"
#include "puzzles/variants.h"

#include <cmath>

namespace tessaro {

PuzzleEditor::PuzzleEditor(QObject *parent)
    : QObject(parent)
{
    doc_.RowCount = options().VertSquares;
    doc_.ColCount = options().OrizSquares;
    doc_.createLayers();
    look_.updateCellSize(doc_.PuzzleType);
    undo_.setCapacity(options().nUndoRedo);
}

void PuzzleEditor::setDirty(bool d)
{
    const bool changed = doc_.Dirty != d;
    doc_.Dirty = d;
    if (changed || d)
        Q_EMIT dirtyChanged(d);
}

void PuzzleEditor::setSymmetryMode(int mode)
{
    if (mode < 0 || mode > 5)
        mode = 0;
    look_.symmetry = mode;
}

// ---------------------------------------------------------------------------
// Document life cycle

void PuzzleEditor::Nuovo(bool keepContent)
{
    undo_.setCapacity(options().nUndoRedo);
    undo_.Clear(doc_.CellGrid);
    eraseMode = false;
    erasing_ = false;
    doc_.ClueProtection = false;
    statusMessage.clear();
    doc_.FoundWords = QStringList{QString()};
    if (!keepContent) {
        doc_.clearContent();
        doc_.AcrossList.clear();
        doc_.DownList.clear();
        doc_.PlayMode = 0;
        LoadPrintDefault(true);
        PicResize();
        doc_.CurrentFileName.clear();
        AddUndo();
    }
    Q_EMIT documentReset();
    if (mainLoaded) {
        if (!doc_.PlayMode)
            renumber(keepContent);
        cursor.x = 0;
        cursor.y = 0;
        MuoviPunto(0, 0, 0, 1);
        statusMessage.clear();
        setDirty(false);
    }
    Q_EMIT undoStateChanged();
    Q_EMIT statusChanged();
}

void PuzzleEditor::newDefaultPuzzle(int cols, int rows)
{
    doc_.ColCount = cols;
    doc_.RowCount = rows;
    doc_.createLayers();
    doc_.AcrossList.clear();
    doc_.DownList.clear();
    PuzzleDocument::resetClues(doc_.AcrossClues);
    PuzzleDocument::resetClues(doc_.DownClues);
    LoadPrintDefault(true);
    PicResize();
    renumber(false);
    undo_.setCapacity(options().nUndoRedo);
    ClearHistory();
    doc_.CurrentFileName = Msg(1011);
    cursor = GridCursor();
    PosizionaCursore();
}

void PuzzleEditor::LoadPrintDefault(bool onLoad)
{
    const int symmetry = look_.symmetry;
    look_ = LoadAppearance(doc_, WRini::instance());
    if (!onLoad)
        look_.symmetry = symmetry;
    doc_.GraphicsChanged = false;
}

void PuzzleEditor::PicResize()
{
    look_.updateCellSize(doc_.PuzzleType);
    const GridGeometry g = geometry();
    tessaro::PicResize(picture_, g);
    if (doc_.PuzzleType == SenzaSchema)
        drawNumberStrip(strip_, doc_, look_, g.pictureSize());
    else
        strip_ = NumberStrip{QImage(), 0, strip_.bold};
    Q_EMIT sizeChanged();
}

bool PuzzleEditor::applyVariant(int type)
{
    if (type < 0 || type > kMaxPuzzleType)
        return false;
    if (type == QuadratoMagico && doc_.RowCount != doc_.ColCount)
        return false;
    if (type == Sudoku && !((doc_.RowCount == 9 && doc_.ColCount == 9) || (doc_.RowCount == 16 && doc_.ColCount == 16))) {
        doc_.RowCount = doc_.ColCount = 9;
        doc_.createLayers();
    }
    doc_.PuzzleType = type;
    LoadPrintDefault(false);
    PicResize();
    CellLayer &g = doc_.CellGrid;
    switch (type) {
    case CruciForma:
    case Linotipia:
    case Intarsio:
    case QuadratoMagico:
    case Kakuro:
        ArrReplace(g, BlankMark, EmptyCell);
        ArrReplace(g, FillerCell, EmptyCell);
        break;
    case CruciPuzzle:
        ArrReplace(g, EmptyCell, FillerCell);
        ArrReplace(g, BlankMark, FillerCell);
        ArrReplace(g, DeletedCell, FillerCell);
        break;
    default:
        ArrReplace(g, FillerCell, EmptyCell);
        ArrReplace(g, DeletedCell, EmptyCell);
        break;
    }
    if (type == Cifrato)
        doc_.CipherGrid.reset(doc_.RowCount, doc_.ColCount, 0);
    if (type == QuadratoMagico)
        look_.symmetry = Normale;
    if (type == Kakuro) {
        // The sums show in the light colour on the clue cells, computed
        // from the digits; row 1 and column 1 are the first clue cells.
        if (doc_.GraphicSettings[gs::InvertNumbers].isEmpty())
            look_.invertNumbers = true;
        for (int r = 1; r <= doc_.RowCount; ++r)
            g.at(r, 1) = BlackCell;
        for (int c = 1; c <= doc_.ColCount; ++c)
            g.at(1, c) = BlackCell;
    }
    if (mainLoaded)
        AddUndo();
    renumber(false);
    MuoviPunto(cursor.x, cursor.y, 0, 1);
    return true;
}

// ---------------------------------------------------------------------------
// Numbering

void PuzzleEditor::drawNumbers(const NumberingResult &res)
{
    if (hidesNumbers(doc_.PuzzleType))
        return;
    QVector<QPoint> cells;
    QVector<int> numbers;
    cells.reserve(res.cells.size());
    numbers.reserve(res.cells.size());
    for (const NumberedCell &n : res.cells) {
        cells << QPoint(n.col, n.row);
        numbers << n.number;
    }
    drawCellNumbers(picture_, look_, geometry(), cells, numbers);
}

void PuzzleEditor::SchemaNumera(int Num, int &x, int &y, bool bLettere, bool bCaselle, bool bTrasparente,
                                bool skip, bool Stampa)
{
    const int type = doc_.PuzzleType;
    const GridGeometry g = geometry();
    if (picture_.size() != g.pictureSize())
        PicResize();

    if (Num != 0) {
        const CellLayer &scan = type == CruciForma ? doc_.MirrorGrid : doc_.CellGrid;
        if (x != 0 || y != 0) {
            drawCellNumber(picture_, look_, g, y, x, Num);
        } else {
            const QPoint p = locateNumber(scan, type, Num);
            x = p.x();
            y = p.y();
            if (Stampa && x > 0) {
                SchemaAggiorna(picture_, doc_, look_, bLettere, bCaselle, bTrasparente);
                drawCellNumber(picture_, look_, g, y, x, Num);
            }
        }
        Q_EMIT pictureChanged();
        return;
    }

    if (!isNumberedType(type, look_.kakuroSumMode)) {
        SchemaAggiorna(picture_, doc_, look_, bLettere, bCaselle, bTrasparente);
        doc_.NumberGrid.reset(doc_.RowCount, doc_.ColCount, 0);
        if (type == SenzaSchema)
            drawNumberStrip(strip_, doc_, look_, g.pictureSize());
        Q_EMIT pictureChanged();
        return;
    }

    doc_.NumberGrid.reset(doc_.RowCount, doc_.ColCount, 0);
    SchemaAggiorna(picture_, doc_, look_, bLettere, bCaselle, bTrasparente);
    const bool rebuild = !doc_.PlayMode && !doc_.ClueProtection && !skip;
    if (rebuild) {
        doc_.AcrossList.clear();
        doc_.DownList.clear();
    }
    const CellLayer &scan = type == CruciForma ? doc_.MirrorGrid : doc_.CellGrid;
    const NumberingResult res = computeNumbering(scan, type, look_.kakuroSumMode);
    if (rebuild) {
        for (int n : res.acrossNumbers)
            doc_.AcrossList << clueEntry(n);
        for (int n : res.downNumbers)
            doc_.DownList << clueEntry(n);
    }
    if (bCaselle) {
        doc_.NumberGrid = res.numbers;
        drawNumbers(res);
    }
    if (type == Cifrato) {
        const CellLayer &src = doc_.PlayMode ? doc_.SolutionGrid : doc_.CellGrid;
        doc_.CipherGrid.reset(doc_.RowCount, doc_.ColCount, 0);
        QVector<QPoint> cells;
        QVector<int> numbers;
        for (int r = 1; r <= doc_.RowCount; ++r) {
            for (int c = 1; c <= doc_.ColCount; ++c) {
                const int n = cipherNumber(src.value(r, c));
                doc_.CipherGrid.at(r, c) = qint16(n);
                if (n != 0) {
                    cells << QPoint(c, r);
                    numbers << n;
                }
            }
        }
        drawCellNumbers(picture_, look_, g, cells, numbers);
    }
    if (rebuild && !listGuard) {
        if (!doc_.AcrossList.isEmpty())
            doc_.AcrossClues = QStringList(doc_.AcrossList.size(), QString());
        if (!doc_.DownList.isEmpty())
            doc_.DownClues = QStringList(doc_.DownList.size(), QString());
    }
    if (type == SenzaSchema)
        drawNumberStrip(strip_, doc_, look_, g.pictureSize());
    if (type == Kakuro && look_.kakuroSumMode) {
        // The sums come from the lists just rebuilt.
        SchemaAggiorna(picture_, doc_, look_, bLettere, bCaselle, bTrasparente);
        drawNumbers(res);
    }
    if (rebuild) {
        selectedAcross = selectedDown = -1;
        Q_EMIT cluesChanged();
    }
    Q_EMIT pictureChanged();
}

void PuzzleEditor::renumber(bool keepLists)
{
    int x = 0, y = 0;
    SchemaNumera(0, x, y, true, true, false, keepLists);
}

void PuzzleEditor::AddDefin()
{
    if (doc_.PuzzleType == CruciPuzzle)
        return; // the word list carries these (item list)
    auto merge = [](QStringList &entries, QStringList &clues) {
        if (entries.isEmpty())
            return;
        if (clues.size() != entries.size()) {
            while (clues.size() < entries.size())
                clues << QString();
            while (clues.size() > entries.size())
                clues.removeLast();
        }
        for (int p = 0; p < entries.size(); ++p) {
            clues[p] = clues[p].trimmed();
            entries[p] += clues[p];
        }
    };
    merge(doc_.AcrossList, doc_.AcrossClues);
    merge(doc_.DownList, doc_.DownClues);
    Q_EMIT cluesChanged();
}

bool PuzzleEditor::FilledDefin() const
{
    return tessaro::FilledDefin(doc_);
}

// ---------------------------------------------------------------------------
// Cursor

QString PuzzleEditor::cursorCell() const
{
    return doc_.CellGrid.value(cursor.y + 1, cursor.x + 1);
}

const CellLayer &PuzzleEditor::wordSource() const
{
    const int t = doc_.PuzzleType;
    if ((t == CruciForma || t == Linotipia) && !doc_.PlayMode && doc_.MirrorGrid.rows() == doc_.RowCount &&
        doc_.MirrorGrid.cols() == doc_.ColCount)
        return doc_.MirrorGrid;
    return doc_.CellGrid;
}

QString PuzzleEditor::currentWord() const
{
    return GetWord(wordSource(), cursor.dir, cursor.x + 1, cursor.y + 1);
}

int PuzzleEditor::currentNumber(int dir) const
{
    const int t = doc_.PuzzleType;
    const CellLayer &arr = (t == CruciForma || t == Kakuro) && doc_.MirrorGrid.rows() == doc_.RowCount
                               ? doc_.MirrorGrid
                               : doc_.CellGrid;
    return GetNumber(arr, doc_.NumberGrid, t, cursor.x, cursor.y, dir == 0 ? cursor.dir : dir);
}

QString PuzzleEditor::MuoviPunto(int xO, int yV, int Button, int nr)
{
    if (Button == 0 || Button == 1 || Button == 2) {
        cursor.x = std::clamp(xO, 0, std::max(0, doc_.ColCount - 1));
        cursor.y = std::clamp(yV, 0, std::max(0, doc_.RowCount - 1));
        if (Button == 1 || Button == 2)
            cursor.dir = Button;
    }
    const QString word = currentWord();
    wordLength = int(word.size());
    const int type = doc_.PuzzleType;

    // Status text of the word.
    if (statusWordMode) {
        QString w = word;
        w.replace(QChar(8), QLatin1Char('?'));
        wordStatus = w;
    } else if (type == Kakuro) {
        const CellLayer &sol = doc_.PlayMode ? doc_.SolutionGrid : doc_.CellGrid;
        const int now = digitSum(GetWord(doc_.CellGrid, cursor.dir, cursor.x + 1, cursor.y + 1));
        const int want = digitSum(GetWord(sol, cursor.dir, cursor.x + 1, cursor.y + 1));
        QString t = QStringLiteral("  ") + Msg(1096) + QStringLiteral(" = ") + QString::number(now) + QStringLiteral("  ");
        const int diff = now - want;
        if (diff > 0)
            t += QLatin1Char('+');
        if (diff != 0)
            t += QString::number(diff);
        wordStatus = t;
    } else if (type == Sudoku) {
        wordStatus = sudokuPossible(cursor.y + 1, cursor.x + 1);
    } else {
        int letters = 0;
        const QVector<QPoint> cells = slotCells(wordSource(), cursor.dir, cursor.x + 1, cursor.y + 1);
        for (const QPoint &p : cells) {
            const QString &c = wordSource().at(p.y(), p.x());
            if (isEmptyCell(c))
                letters += type == Biletterale ? 2 : type == Triletterale ? 3 : 1;
            else
                letters += int(c.size());
        }
        wordStatus = QString::number(letters) + QLatin1Char(' ') + Msg(cursor.dir == 2 ? 1010 : 1009);
    }
    if (type != Kakuro && type != Sudoku && word.size() < 2)
        wordStatus.clear();

    // The clue lists follow the cursor.
    if (options().ScrollList && !(doc_.PlayMode && type == Segreto)) {
        const int n = currentNumber();
        const bool guard = listGuard;
        listGuard = true;
        if (cursor.dir == 2 && type != QuadratoMagico) {
            selectedDown = findEntry(doc_.DownList, n);
            selectedAcross = -1;
        } else {
            selectedAcross = findEntry(doc_.AcrossList, n);
            selectedDown = -1;
        }
        Q_EMIT clueSelectionChanged();
        listGuard = guard;
    }
    Q_EMIT statusChanged();
    Q_EMIT cursorChanged(nr);
    return word;
}

int PuzzleEditor::stepCursor(int axis, int delta, bool single)
{
    const int R = doc_.RowCount, C = doc_.ColCount;
    int x = cursor.x, y = cursor.y;
    int steps = 0;
    const int limit = R * C;
    do {
        if (axis == 1) {
            x += delta;
            if (x >= C) {
                x = 0;
                y = y + 1 >= R ? 0 : y + 1;
            } else if (x < 0) {
                x = C - 1;
                y = y - 1 < 0 ? R - 1 : y - 1;
            }
        } else {
            y += delta;
            if (y >= R) {
                y = 0;
                x = x + 1 >= C ? 0 : x + 1;
            } else if (y < 0) {
                y = R - 1;
                x = x - 1 < 0 ? C - 1 : x - 1;
            }
        }
        ++steps;
        if (single)
            break;
    } while (isBlockOrDeleted(doc_.CellGrid.value(y + 1, x + 1)) && steps < limit);
    cursor.x = x;
    cursor.y = y;
    return steps;
}

void PuzzleEditor::PosizionaCursore()
{
    if (!doc_.AcrossList.isEmpty()) {
        selectClueEntry(0, 0);
        return;
    }
    const QString cell = cursorCell();
    if (isBlackCell(cell) || isEmptyCell(cell)) {
        const int n = stepCursor(1, 1, false);
        MuoviPunto(cursor.x, cursor.y, options().Autoreverse ? 1 : 0, n);
        return;
    }
    MuoviPunto(cursor.x, cursor.y, 0, 1);
}

void PuzzleEditor::selectClueEntry(int list, int index)
{
    if (listGuard)
        return;
    const QStringList &entries = list == 0 ? doc_.AcrossList : doc_.DownList;
    if (index < 0 || index >= entries.size())
        return;
    listGuard = true;
    if (list == 0) {
        selectedAcross = index;
        selectedDown = -1;
    } else {
        selectedDown = index;
        selectedAcross = -1;
    }
    Q_EMIT clueSelectionChanged();
    listGuard = false;
    if (doc_.PlayMode && doc_.PuzzleType == Segreto)
        return;
    const int n = entryNumber(entries[index]);
    if (doc_.PuzzleType == SenzaSchema) {
        listGuard = true;
        if (list == 0)
            MuoviPunto(cursor.x, n - 1, 1, 1);
        else
            MuoviPunto(n - 1, cursor.y, 2, 1);
        listGuard = false;
        return;
    }
    const QPoint p = GetPrimo(doc_.NumberGrid, n);
    if (p.x() == 0)
        return;
    const bool guard = listGuard;
    listGuard = true;
    if (doc_.PuzzleType == QuadratoMagico)
        MuoviPunto(p.y() - 1, p.x() - 1, 1, 1);
    else
        MuoviPunto(p.x() - 1, p.y() - 1, list == 0 ? 1 : 2, 1);
    listGuard = guard;
    // Keep the entry the user chose selected.
    if (list == 0) {
        selectedAcross = index;
        selectedDown = -1;
    } else {
        selectedDown = index;
        selectedAcross = -1;
    }
    Q_EMIT clueSelectionChanged();
}

// ---------------------------------------------------------------------------
// Undo

void PuzzleEditor::AddUndo()
{
    undo_.setCapacity(options().nUndoRedo);
    undo_.AddUndo(doc_.CellGrid);
    Q_EMIT undoStateChanged();
}

void PuzzleEditor::Undo()
{
    stepHistory(false);
}

void PuzzleEditor::Redo()
{
    stepHistory(true);
}

void PuzzleEditor::stepHistory(bool forward)
{
    // The clue texts stay: only the cells come from the history.
    if (forward ? undo_.Redo(doc_.CellGrid) : undo_.Undo(doc_.CellGrid)) {
        renumber(true);
        MuoviPunto(cursor.x, cursor.y, 0, 1);
        setDirty(true);
    }
    Q_EMIT undoStateChanged();
}

void PuzzleEditor::ClearHistory()
{
    undo_.setCapacity(options().nUndoRedo);
    undo_.Clear(doc_.CellGrid);
    Q_EMIT undoStateChanged();
}

// ---------------------------------------------------------------------------
// Structure edits

void PuzzleEditor::refreshAfterStructureEdit(bool keepLists)
{
    renumber(keepLists);
    MuoviPunto(cursor.x, cursor.y, 0, 1);
    Q_EMIT emptyCellsChanged(CaselleVuote(doc_.CellGrid));
}

void PuzzleEditor::toggleBlackAt(int r, int c)
{
    const int type = doc_.PuzzleType;
    if (type == Sudoku || !doc_.CellGrid.inside(r, c))
        return;
    const QString &cell = doc_.CellGrid.at(r, c);
    QString value;
    if (type == CruciPuzzle)
        value = cell == BlackCell ? FillerCell : BlackCell;
    else
        value = cell == BlackCell ? EmptyCell : BlackCell;
    SetSimmetria(doc_.CellGrid, type == CruciPuzzle ? 0 : look_.symmetry, value, c, r);
    AddUndo();
    setDirty(true);
    refreshAfterStructureEdit(doc_.PlayMode != 0);
}

void PuzzleEditor::toggleDeletedAt(int r, int c)
{
    const int type = doc_.PuzzleType;
    if (doc_.PlayMode || !(type == CruciForma || type == Linotipia || type == QuadratoMagico || type == Kakuro))
        return;
    if (!doc_.CellGrid.inside(r, c))
        return;
    const QString value = doc_.CellGrid.at(r, c) == DeletedCell ? EmptyCell : DeletedCell;
    SetSimmetria(doc_.CellGrid, look_.symmetry, value, c, r);
    AddUndo();
    setDirty(true);
    refreshAfterStructureEdit(false);
}

bool PuzzleEditor::eraseStroke(int r, int c, bool ctrl)
{
    const int type = doc_.PuzzleType;
    if (doc_.PlayMode && type == CruciPuzzle)
        return false;
    if (!doc_.CellGrid.inside(r, c))
        return false;
    QString &cell = doc_.CellGrid.at(r, c);
    const bool blockLike = cell == BlackCell || cell == FillerCell;
    if (!blockLike || !ctrl) {
        if (cell == FillerCell || !isLetterOrNumberCell(cell))
            return false;
        cell = type == CruciPuzzle ? FillerCell : EmptyCell;
        if (type == QuadratoMagico && doc_.CellGrid.inside(c, r) && isLetterOrNumberCell(doc_.CellGrid.at(c, r)))
            doc_.CellGrid.at(c, r) = EmptyCell;
        renumber(true);
        erasedSinceRelease_ = true;
        return true;
    }
    if (doc_.PlayMode && type != Segreto)
        return false;
    if (type == CruciPuzzle) {
        if (cell != BlackCell)
            return false;
        cell = FillerCell;
    } else {
        if (cell != BlackCell)
            return false;
        SetSimmetria(doc_.CellGrid, look_.symmetry, EmptyCell, c, r);
    }
    cursor.x = c - 1;
    cursor.y = r - 1;
    renumber(doc_.PlayMode != 0);
    erasedSinceRelease_ = true;
    return true;
}

void PuzzleEditor::eraseRelease()
{
    if (!erasedSinceRelease_)
        return;
    erasedSinceRelease_ = false;
    AddUndo();
    setDirty(true);
    MuoviPunto(cursor.x, cursor.y, 0, 1);
    Q_EMIT emptyCellsChanged(CaselleVuote(doc_.CellGrid));
}

bool PuzzleEditor::RiempieVuote(bool fill)
{
    if (!fill)
        return CaselleVuote(doc_.CellGrid);
    if (doc_.PuzzleType == CruciPuzzle)
        return false;
    if (!fillEmpties(doc_.CellGrid))
        return false;
    AddUndo();
    setDirty(true);
    refreshAfterStructureEdit(doc_.PuzzleType == SenzaSchema);
    return true;
}

bool PuzzleEditor::CancellaVuote()
{
    if (!eraseEmpties(doc_.CellGrid))
        return false;
    renumber(true);
    AddUndo();
    setDirty(true);
    MuoviPunto(cursor.x, cursor.y, 0, 1);
    Q_EMIT emptyCellsChanged(CaselleVuote(doc_.CellGrid));
    return true;
}

bool PuzzleEditor::CancellaLettere()
{
    if (!eraseLetters(doc_.CellGrid, doc_.PuzzleType))
        return false;
    AddUndo();
    const bool protection = doc_.ClueProtection;
    doc_.ClueProtection = true;
    renumber(false);
    doc_.ClueProtection = protection;
    setDirty(true);
    MuoviPunto(cursor.x, cursor.y, 0, 1);
    Q_EMIT emptyCellsChanged(CaselleVuote(doc_.CellGrid));
    return true;
}

bool PuzzleEditor::CancellaNere()
{
    if (!eraseBlacks(doc_.CellGrid, doc_.PuzzleType))
        return false;
    // Cells under the picture stay black while the picture is in place.
    if (doc_.hasPicture() && !doc_.pictureRect.isEmpty()) {
        const PictureRect &p = doc_.pictureRect;
        for (int r = p.top + 1; r <= p.top + p.height; ++r)
            for (int c = p.left + 1; c <= p.left + p.width; ++c)
                if (doc_.CellGrid.inside(r, c))
                    doc_.CellGrid.at(r, c) = BlackCell;
    }
    AddUndo();
    setDirty(true);
    refreshAfterStructureEdit(doc_.PlayMode != 0);
    return true;
}

bool PuzzleEditor::addColumn(int delta)
{
    return resizeGrid(false, delta);
}

bool PuzzleEditor::addRow(int delta)
{
    return resizeGrid(true, delta);
}

bool PuzzleEditor::resizeGrid(bool rows, int delta)
{
    if (doc_.PuzzleType == Sudoku || !(rows ? changeRows(doc_, delta) : changeCols(doc_, delta)))
        return false;
    ClearHistory();
    PicResize();
    cursor.x = std::min(cursor.x, doc_.ColCount - 1);
    cursor.y = std::min(cursor.y, doc_.RowCount - 1);
    setDirty(true);
    refreshAfterStructureEdit(false);
    return true;
}

// ---------------------------------------------------------------------------
// Sudoku symbols (the rules themselves)

QString PuzzleEditor::sudokuSymbols() const
{
    if (doc_.RowCount == 9 && doc_.ColCount == 9)
        return QStringLiteral("123456789");
    if (doc_.RowCount == 16 && doc_.ColCount == 16)
        return QStringLiteral("123456789ABCDEFG");
    return QString();
}

bool PuzzleEditor::sudokuAllows(int r, int c, QChar symbol) const
{
    const QString symbols = sudokuSymbols();
    if (symbols.isEmpty() || !symbols.contains(symbol.toUpper()))
        return false;
    const int n = doc_.RowCount;
    const int b = n == 16 ? 4 : 3;
    const QString s(symbol.toUpper());
    for (int i = 1; i <= n; ++i) {
        if (sameText(doc_.CellGrid.at(r, i), s) || sameText(doc_.CellGrid.at(i, c), s))
            return false;
    }
    const int r0 = (r - 1) / b * b + 1, c0 = (c - 1) / b * b + 1;
    for (int rr = r0; rr < r0 + b; ++rr)
        for (int cc = c0; cc < c0 + b; ++cc)
            if (sameText(doc_.CellGrid.at(rr, cc), s))
                return false;
    return true;
}

QString PuzzleEditor::sudokuPossible(int r, int c) const
{
    const QString symbols = sudokuSymbols();
    if (symbols.isEmpty() || !doc_.CellGrid.inside(r, c))
        return QString();
    QString possible;
    for (QChar s : symbols)
        if (sudokuAllows(r, c, s))
            possible += s;
    const QString cell = doc_.CellGrid.at(r, c);
    if (isEmptyCell(cell) && possible.isEmpty())
        return Msg(1097);
    QString spaced(2 * possible.size() + 1, QLatin1Char(' '));
    for (int i = 0; i < possible.size(); ++i)
        spaced[2 * i] = possible[i];
    QString t = QStringLiteral("Possibili : ") + spaced;
    if (!isEmptyCell(cell))
        t += QStringLiteral(" -") + cell;
    return t;
}

} // namespace tessaro
