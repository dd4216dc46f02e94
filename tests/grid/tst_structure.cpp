// Black squares, symmetry, bulk commands, rows and columns, and the history:
// every edit undone exactly, clues that follow their words.
#include "testmain.h"
#include "testutil.h"
#include "clues/cluelists.h"
#include "core/options.h"
#include "files/puzzlefiles.h"
#include "grid/editor.h"
#include "grid/edittexts.h"
#include "grid/gridrenderer.h"
#include "grid/structure.h"
#include "puzzles/docnumbering.h"
#include "puzzles/numbering.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace tessaro;

namespace {
// Formats points as "x,y" joined by spaces. The symmetry data read these as (row,col), so
// symmetryCells puts the row in x.
QString cells(const QVector<QPoint> &v)
{
    QStringList s;
    for (const QPoint &p : v)
        s << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
    return s.join(QLatin1Char(' '));
}
// Every clue names the word it was written for ("A 2 5": across from row 2,
// column 5), so a clue on another word shows.
QString ownClue(Direction dir, QPoint start)
{
    return QStringLiteral("%1 %2 %3").arg(dir == Direction::Across ? u'A' : u'D').arg(start.y()).arg(start.x());
}

// Finds where an entry's word starts: entryNumber takes the number from the list entry, and
// GetPrimo looks it up in NumberGrid.
QPoint startOf(const PuzzleDocument &d, const QString &entry)
{
    return GetPrimo(d.NumberGrid, entryNumber(entry));
}

// Gives every across and down entry the clue that names its own start. The clue arrays are resized
// to the lists, and each list entry is rebuilt from its number and new text, so arrays and lists
// agree.
void writeOwnClues(PuzzleDocument &d)
{
    for (Direction dir : kBothDirections) {
        QStringList &entries = dir == Direction::Across ? d.AcrossList : d.DownList;
        QStringList &texts = dir == Direction::Across ? d.AcrossClues : d.DownClues;
        texts = QStringList(entries.size(), QString());
        for (int k = 0; k < entries.size(); ++k) {
            texts[k] = ownClue(dir, startOf(d, entries[k]));
            entries[k] = clueEntry(entryNumber(entries[k]), texts[k]);
        }
    }
}

// The slots (direction and start) that have clues.
QSet<QString> cluedSlots(const PuzzleDocument &d)
{
    QSet<QString> out;
    // Called right after writeOwnClues, when every entry has a clue, this collects the slot of
    // every word.
    for (Direction dir : kBothDirections)
        for (const QString &e : dir == Direction::Across ? d.AcrossList : d.DownList)
            out << ownClue(dir, startOf(d, e));
    return out;
}

// One structural edit for the clue test. steps is how many undo steps run records, so the test can
// undo exactly that many.
struct Edit
{
    const char *name;
    int steps;
    std::function<void(PuzzleEditor &)> run;
};

// Each edit runs on the same 7 by 7 grid. The last is two variant changes that end where they
// began, so the grid itself does not change.
const Edit kEdits[] = {
    {"black square on", 1, [](PuzzleEditor &e) { e.toggleBlackAt(2, 3); }},
    {"black square off", 1, [](PuzzleEditor &e) { e.toggleBlackAt(1, 5); }},
    {"row added", 1, [](PuzzleEditor &e) { e.addRow(1); }},
    {"row removed", 1, [](PuzzleEditor &e) { e.addRow(-1); }},
    {"column added", 1, [](PuzzleEditor &e) { e.addColumn(1); }},
    {"column removed", 1, [](PuzzleEditor &e) { e.addColumn(-1); }},
    {"Riempie vuote", 1, [](PuzzleEditor &e) { e.RiempieVuote(true); }},
    {"Cancella nere", 1, [](PuzzleEditor &e) { e.CancellaNere(); }},
    {"Classico, Cruci forma, Classico", 2,
     [](PuzzleEditor &e) {
         e.applyVariant(Variant::CruciForma);
         e.applyVariant(Variant::Classico);
     }},
};

QByteArray savedBytes(const PuzzleEditor &e, const QString &path)
{
    PuzzleDocument copy = e.doc(); // saving prepares the arrays: the puzzle itself stays
    // The callback accepts every question. Any failure returns an empty array.
    if (!savePuzzleDocument(copy, e.appearance(), path, [](int, const QString &) { return true; }).ok)
        return {};
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestStructure : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void symmetry_data();
    void symmetry();
    void shiftClickTogglesWithPartners();
    void blackSquareOverLetterAndBack();
    void bulkCommands();
    void rowsAndColumnsWithinLimits();
    void undoCapacityAndRedo();
    void structureEditsKeepTheirClues_data();
    void structureEditsKeepTheirClues();
    void longSessionUndoneAndRedone();
};

void TestStructure::symmetry_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("c");
    QTest::addColumn<QString>("expected"); // (row,col) pairs
    // Mode numbers 0 to 5 are the modes named in the row labels. Each result lists the clicked
    // cell first, then its partners, each cell only once.
    QTest::newRow("none") << 0 << 9 << 9 << 2 << 3 << "2,3";
    // Normale mirrors through the centre: (r, c) goes to (rows+1-r, cols+1-c), so (1,3) in 15 by
    // 15 gives (15,13).
    QTest::newRow("normale 15x15") << 1 << 15 << 15 << 1 << 3 << "1,3 15,13";
    // In an even grid the centre cell (5,5) has a distinct partner, (6,6). In an odd grid (5,5) is
    // its own partner and appears once.
    QTest::newRow("normale even centre pair") << 1 << 10 << 10 << 5 << 5 << "5,5 6,6";
    QTest::newRow("normale odd centre") << 1 << 9 << 9 << 5 << 5 << "5,5";
    // Doppia adds the quarter turns: (2,3) in 13 by 13 also gives (14-3, 2) = (11,2) and (3, 14-2)
    // = (3,12), besides (12,11) from the half turn.
    QTest::newRow("doppia 13x13") << 2 << 13 << 13 << 2 << 3 << "2,3 12,11 11,2 3,12";
    QTest::newRow("doppia odd centre") << 2 << 13 << 13 << 7 << 7 << "7,7";
    QTest::newRow("doppia even") << 2 << 10 << 10 << 1 << 1 << "1,1 10,10 10,1 1,10";
    // Speculare mirrors across both middle lines. In 9 rows and 11 columns, (2,3) gives column
    // 12-3 = 9 and row 10-2 = 8.
    QTest::newRow("speculare 9x11") << 3 << 9 << 11 << 2 << 3 << "2,3 2,9 8,3 8,9";
    QTest::newRow("speculare even") << 3 << 10 << 10 << 5 << 5 << "5,5 5,6 6,5 6,6";
    // Destra/sinistra mirrors columns only and alto/basso rows only. A cell on the middle line is
    // its own partner.
    QTest::newRow("destra/sinistra") << 4 << 9 << 11 << 2 << 3 << "2,3 2,9";
    QTest::newRow("destra/sinistra odd middle") << 4 << 9 << 11 << 2 << 6 << "2,6";
    QTest::newRow("alto/basso") << 5 << 9 << 11 << 2 << 3 << "2,3 8,3";
    QTest::newRow("alto/basso even") << 5 << 10 << 10 << 5 << 1 << "5,1 6,1";
}

void TestStructure::symmetry()
{
    QFETCH(int, mode);
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, r);
    QFETCH(int, c);
    QTEST(cells(symmetryCells(mode, rows, cols, r, c)), "expected");
}

void TestStructure::shiftClickTogglesWithPartners()
{
    test::ProgramFolder folder;
    PuzzleEditor e;
    e.newDefaultPuzzle(15, 15);
    e.setMainLoaded(true);
    e.setSymmetryMode(Normale);
    // With Normale on, a click on (1,3) also blackens (15,13). Clicking that partner then clears
    // both, so a toggle always acts on the whole group.
    e.toggleBlackAt(1, 3);
    QCOMPARE(e.doc().CellGrid.at(1, 3), BlackCell);
    QCOMPARE(e.doc().CellGrid.at(15, 13), BlackCell);
    QCOMPARE(ContaNere(e.doc().CellGrid, BlackCell), 2);
    e.toggleBlackAt(15, 13);
    QCOMPARE(ContaNere(e.doc().CellGrid, BlackCell), 0);
    QVERIFY(e.dirty());
    QVERIFY(e.history().canUndo());
}

void TestStructure::blackSquareOverLetterAndBack()
{
    test::ProgramFolder folder;
    PuzzleEditor e;
    e.newDefaultPuzzle(5, 5);
    e.doc().CellGrid.at(2, 2) = QStringLiteral("A");
    // The letter is dropped when the square turns black, so toggling back gives an empty cell.
    e.toggleBlackAt(2, 2);
    QCOMPARE(e.doc().CellGrid.at(2, 2), BlackCell);
    e.toggleBlackAt(2, 2);
    QCOMPARE(e.doc().CellGrid.at(2, 2), EmptyCell); // not the old letter
}

void TestStructure::bulkCommands()
{
    test::ProgramFolder folder;
    PuzzleEditor e;
    e.newDefaultPuzzle(4, 4);
    PuzzleDocument &d = e.doc();
    d.CellGrid = test::gridFrom({"AB#.", "C_..", "#...", "...."});
    e.renumber(false);
    d.AcrossClues[0] = QStringLiteral("Prima");
    d.AcrossList[0] = QStringLiteral("1. Prima");

    // Cancella lettere keeps the clues.
    QVERIFY(e.CancellaLettere());
    // Letters and the '_' cell are cleared, while the black squares stay.
    QCOMPARE(test::gridText(d.CellGrid), QStringList({"..#.", "....", "#...", "...."}));
    QCOMPARE(d.AcrossList[0], QStringLiteral("1. Prima"));
    QVERIFY(!e.CancellaLettere()); // nothing left: no change, no undo step

    // Riempie vuote: blank-marked cells count as empty.
    d.CellGrid.at(2, 2) = BlankMark;
    const int undoBefore = e.history().undoCount();
    // Every empty cell turns black. That is all 16 cells, since the letters were cleared above. A
    // second call changes nothing and adds no step.
    QVERIFY(e.RiempieVuote(true));
    QCOMPARE(ContaNere(d.CellGrid, BlackCell), 16);
    QCOMPARE(e.history().undoCount(), undoBefore + 1);
    QVERIFY(!e.RiempieVuote(true));
    QCOMPARE(e.history().undoCount(), undoBefore + 1);

    // Cancella nere, then Cancella vuote.
    QVERIFY(e.CancellaNere());
    QCOMPARE(ContaNere(d.CellGrid, BlackCell), 0);
    // CancellaVuote turns every remaining cell into a deleted cell, all 16.
    QVERIFY(e.CancellaVuote());
    QCOMPARE(ContaNere(d.CellGrid, DeletedCell), 16);

    // ArrReplace on a grid without empty cells changes nothing.
    QVERIFY(!ArrReplace(d.CellGrid, EmptyCell, BlankMark));
}

void TestStructure::rowsAndColumnsWithinLimits()
{
    test::ProgramFolder folder;
    PuzzleEditor e;
    e.newDefaultPuzzle(3, 3);
    e.doc().CellGrid.at(3, 3) = QStringLiteral("Z");
    QVERIFY(!e.addRow(-1)); // 3 rows: nothing
    QCOMPARE(e.doc().RowCount, 3);
    QVERIFY(e.addColumn(1));
    QCOMPARE(e.doc().ColCount, 4);
    QCOMPARE(e.doc().CellGrid.at(3, 3), QStringLiteral("Z"));
    QCOMPARE(e.doc().CellGrid.at(3, 4), EmptyCell);
    // The rendered width grows with the new column: 4W + 3 pixels for four columns.
    QCOMPARE(GridRenderer(&e).picture().width(), 4 * e.geometry().W + 3);
    // A new size is a step like any other.
    QVERIFY(e.history().canUndo());
    e.Undo();
    QCOMPARE(e.doc().ColCount, 3);
    e.Redo();
    QCOMPARE(e.doc().ColCount, 4);
    QCOMPARE(e.doc().CellGrid.at(3, 4), EmptyCell);
    // This grid has 4 rows, since one removal brings it to 3. addColumn is refused on it.
    e.newDefaultPuzzle(50, 4);
    QVERIFY(!e.addColumn(1));
    QVERIFY(e.addRow(-1));
    QCOMPARE(e.doc().RowCount, 3);
    // NumberGrid shrinks along with the cells.
    QCOMPARE(e.doc().NumberGrid.rows(), 3);
}

void TestStructure::undoCapacityAndRedo()
{
    test::ProgramFolder folder;
    options().nUndoRedo = 3;
    PuzzleEditor e;
    e.newDefaultPuzzle(5, 5);
    for (int i = 1; i <= 4; ++i) {
        e.doc().CellGrid.at(1, i) = QString(QChar(u'A' + i - 1));
        e.recordChange(QStringLiteral("lettera"));
    }
    // Three steps are kept: the oldest went.
    QCOMPARE(e.history().undoCount(), 4);
    e.Undo();
    e.Undo();
    e.Undo();
    QCOMPARE(test::gridText(e.doc().CellGrid).first(), QStringLiteral("A...."));
    QVERIFY(!e.history().canUndo());
    QVERIFY(e.history().canRedo());
    e.Redo();
    QCOMPARE(test::gridText(e.doc().CellGrid).first(), QStringLiteral("AB..."));
    // A new change empties the redo stack; nothing changed records nothing.
    e.doc().CellGrid.at(5, 5) = QStringLiteral("Z");
    e.recordChange(QStringLiteral("lettera"));
    QVERIFY(!e.history().canRedo());
    const int steps = e.history().undoCount();
    e.recordChange(QStringLiteral("lettera"));
    QCOMPARE(e.history().undoCount(), steps);
}

void TestStructure::structureEditsKeepTheirClues_data()
{
    QTest::addColumn<int>("edit");
    for (int i = 0; i < int(std::size(kEdits)); ++i)
        QTest::newRow(kEdits[i].name) << i;
}

void TestStructure::structureEditsKeepTheirClues()
{
    QFETCH(int, edit);
    test::ProgramFolder folder;
    // With this option on, clues move with their words through structural edits.
    options().CluesFollowWords = true;
    PuzzleEditor e;
    e.setMainLoaded(true);
    e.newDefaultPuzzle(7, 7);
    // Symmetry is off so each toggle changes a single cell: (2,3) holds a letter and (1,5) a black
    // square.
    e.setSymmetryMode(0);
    PuzzleDocument &d = e.doc();
    d.CellGrid = test::gridFrom({"CASA#RE", "ARTE#AL", "SOLE#MA", "A.ORO#R", "#PANE#E", "MARE#TA", "ENTE#OR"});
    e.renumber(false);
    writeOwnClues(d);
    // The history is cleared after the clues are written, so undoCount below is the edit's steps
    // plus the base state.
    e.ClearHistory();
    const PuzzleDocument before = d;
    const QSet<QString> slotsBefore = cluedSlots(d);

    kEdits[edit].run(e);
    // Every edit must change the grid or the type, except index 8, the round trip through Cruci
    // forma.
    QVERIFY(!(d.CellGrid == before.CellGrid && d.PuzzleType == before.PuzzleType) || edit == 8);
    // Each clue is on its own word, under its new number; a word whose start
    // cell and direction stayed keeps its clue, the others' clues are gone.
    int kept = 0;
    for (Direction dir : kBothDirections) {
        const QStringList &entries = dir == Direction::Across ? d.AcrossList : d.DownList;
        const QStringList &texts = dir == Direction::Across ? d.AcrossClues : d.DownClues;
        QCOMPARE(texts.size(), entries.size());
        for (int k = 0; k < entries.size(); ++k) {
            const QString own = ownClue(dir, startOf(d, entries[k]));
            // A word keeps a clue only if a word with the same direction and start had one before.
            // A clue found under another slot would show it had moved to the wrong word.
            const QString expected = slotsBefore.contains(own) ? own : QString();
            QCOMPARE(texts[k], expected);
            QCOMPARE(entryClue(entries[k]), expected);
            kept += !expected.isEmpty();
        }
    }
    // At least one clue must survive, so that dropping every clue cannot pass the check.
    QVERIFY(kept > 0);

    // Undo gives back exactly what was there; redo the edit again.
    const PuzzleDocument after = d;
    QCOMPARE(e.history().undoCount(), kEdits[edit].steps + 1);
    for (int i = 0; i < kEdits[edit].steps; ++i)
        e.Undo();
    QCOMPARE(d.RowCount, before.RowCount);
    QCOMPARE(d.ColCount, before.ColCount);
    QCOMPARE(d.PuzzleType, before.PuzzleType);
    QVERIFY(d.CellGrid == before.CellGrid);
    QCOMPARE(d.AcrossList, before.AcrossList);
    QCOMPARE(d.DownList, before.DownList);
    QCOMPARE(d.AcrossClues, before.AcrossClues);
    QCOMPARE(d.DownClues, before.DownClues);
    for (int i = 0; i < kEdits[edit].steps; ++i)
        e.Redo();
    QVERIFY(d.CellGrid == after.CellGrid);
    QCOMPARE(d.AcrossList, after.AcrossList);
    QCOMPARE(d.DownClues, after.DownClues);
}

void TestStructure::longSessionUndoneAndRedone()
{
    // A few hundred edits of every kind on a clued 15 x 15, undone to the
    // start and redone to the end: the file saved each time is the file
    // saved then, byte for byte, and the modified flag follows.
    test::ProgramFolder folder;
    // A capacity of 999 is above the 300 edits, so no step is dropped and undo can reach the very
    // start.
    options().nUndoRedo = 999;
    QTemporaryDir dir;
    PuzzleEditor e;
    e.setMainLoaded(true);
    e.newDefaultPuzzle(15, 15);
    PuzzleDocument &d = e.doc();
    // A fixed seed makes every run the same.
    QRandomGenerator random(20261213);
    for (int r = 1; r <= 15; ++r)
        for (int c = 1; c <= 15; ++c)
            d.CellGrid.at(r, c) = random.bounded(7) == 0 ? BlackCell : QString(QChar(u'A' + random.bounded(26)));
    e.renumber(false);
    writeOwnClues(d);
    e.ClearHistory();
    // The document starts clean, so the undone state can be checked against the first save.
    e.setDirty(false);
    const QByteArray start = savedBytes(e, dir.filePath("start.scm"));
    QVERIFY(!start.isEmpty());

    int steps = 0;
    for (int i = 0; i < 300; ++i) {
        const int r = 1 + random.bounded(d.RowCount), c = 1 + random.bounded(d.ColCount);
        // Some edits change nothing and record no step. Summing the change in undoCount gives the
        // exact number of steps to undo.
        const int before = e.history().undoCount();
        switch (random.bounded(10)) {
        case 0: case 1: case 2:
            // MuoviPunto is given the 0-based column, then the row, and a direction before the
            // letter is typed.
            e.MuoviPunto(c - 1, r - 1, random.bounded(2) ? Direction::Across : Direction::Down, 1);
            e.typeChar(QChar(u'A' + random.bounded(26)));
            break;
        case 3:
            e.toggleBlackAt(r, c);
            break;
        case 4: {
            const Direction list = random.bounded(2) ? Direction::Across : Direction::Down;
            const int n = int(entryList(d, list).size());
            // An empty list has no clue to set, so nothing is recorded.
            if (n == 0)
                break;
            const int k = random.bounded(n);
            storeClue(d, list, k, QStringLiteral("Definizione %1").arg(i));
            e.recordChange(clueStepText(entryNumber(entryList(d, list).at(k)), list == Direction::Across));
            break;
        }
        case 5:
            d.PuzzleInfo[1] = QStringLiteral("Titolo %1").arg(i);
            e.recordChange(editText(EditText::Info));
            break;
        case 6:
            if (random.bounded(2))
                e.addRow(d.RowCount > 12 ? -1 : 1);
            else
                e.addColumn(d.ColCount > 12 ? -1 : 1);
            break;
        case 7:
            e.applyVariant(d.PuzzleType == Variant::Classico ? Variant::CruciForma : Variant::Classico);
            break;
        case 8:
            e.RiempieVuote(true);
            break;
        default:
            e.CancellaNere();
            break;
        }
        steps += e.history().undoCount() - before;
    }
    QVERIFY(steps > 200);
    QCOMPARE(e.history().undoCount(), steps + 1);
    const QByteArray end = savedBytes(e, dir.filePath("end.scm"));
    QVERIFY(e.dirty());

    while (e.history().canUndo())
        e.Undo();
    // Undoing everything gives back the first save byte for byte and clears the dirty flag.
    QCOMPARE(savedBytes(e, dir.filePath("undone.scm")), start);
    QVERIFY(!e.dirty()); // back where it was saved
    while (e.history().canRedo())
        e.Redo();
    QCOMPARE(savedBytes(e, dir.filePath("redone.scm")), end);
    QVERIFY(e.dirty());
    // What is saved is what is shown: the arrays and the lists agree.
    for (Direction dir : kBothDirections) {
        const QStringList &entries = dir == Direction::Across ? d.AcrossList : d.DownList;
        const QStringList &texts = dir == Direction::Across ? d.AcrossClues : d.DownClues;
        for (int k = 0; k < entries.size(); ++k)
            QCOMPARE(entryClue(entries[k]), texts.value(k));
    }
}

TESSARO_TEST_MAIN(TestStructure)
#include "tst_structure.moc"
