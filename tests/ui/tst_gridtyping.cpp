// Typing, navigation, mouse edits and undo on the real main window.
#include "testmain.h"
#include "testutil.h"
#include "grid/editor.h"
#include "ui/frmmain.h"
#include "ui/startup.h"
#include "ui/workarea.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QtTest>

using namespace tessaro;

namespace {
// Types any text, accented letters included, as key presses with text.
void typeText(QWidget *w, const QString &text)
{
    // For ASCII letters the key code is the upper-case letter, since Qt::Key_A to Key_Z equal 'A'
    // to 'Z'; for example 'a' is sent as Qt::Key_A with text "a". Other characters, such as 'é',
    // go as Key_unknown with only their text, so the grid must act on the event text.
    for (QChar ch : text) {
        const Qt::Key key = ch.isLetter() && ch.unicode() < 128 ? Qt::Key(ch.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, w, key, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, key, QString(ch), Qt::NoModifier);
    }
}
} // namespace

// init and cleanup give each test a fresh program folder and window. e_ and area_ point into w_
// and are valid only until cleanup resets it.
class TestGridTyping : public QObject
{
    Q_OBJECT
private:
    // Members are destroyed in reverse order, so declaring this before w_ means the window always
    // dies before its folder.
    std::unique_ptr<test::ProgramFolder> folder_;
    std::unique_ptr<FrmMain> w_;
    PuzzleEditor *e_ = nullptr;
    WorkArea *area_ = nullptr;

    // MuoviPunto takes zero-based x and y. Focus goes to the work area so that key clicks reach
    // the grid.
    void fresh(int cols, int rows)
    {
        e_->newDefaultPuzzle(cols, rows);
        e_->cursor = GridCursor();
        e_->MuoviPunto(0, 0, Direction::Across, 1);
        area_->setFocus();
    }
    // r and c count from 1. For example, if W is 20, column 3 lies 2*20+10 = 50 pixels right of
    // the picture origin.
    QPoint cellCentre(int r, int c) const
    {
        const GridGeometry g = e_->geometry();
        return area_->pictureOrigin() + QPoint((c - 1) * g.W + g.W / 2, (r - 1) * g.H + g.H / 2);
    }
    // In the returned text, '.' is an empty cell and '#' a black square, as the comparisons below
    // use them.
    QString row(int r) const { return test::gridText(e_->doc().CellGrid).at(r - 1); }

private Q_SLOTS:
    void init();
    void cleanup();
    void typingNormalisesAndFollowsTheSlot();
    void autoreverseAndWrapping();
    void shiftSkipsOneCellAndBackspace();
    void shiftClickBlackWithSymmetryAndUndo();
    void clickDirectionsAndOutsideClicks();
    void copyAndPasteWord();
    void rowsAndColumnsFromKeys();
    void biletteraleCommitsTwoLetters();
    void escapeReleaseClosesOnlyAfterItsPress();
};

void TestGridTyping::init()
{
    folder_ = std::make_unique<test::ProgramFolder>();
    StartupOptions o;
    o.programFolder = folder_->path();
    o.showMessages = false;
    w_.reset(Main(o));
    // This stays off so a close leaves the object alive. w_ owns the window, and the Escape test
    // reads isVisible after the window has closed.
    w_->setAttribute(Qt::WA_DeleteOnClose, false);
    e_ = w_->editor();
    area_ = w_->workArea();
    // Key and mouse events need an exposed window.
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
}

void TestGridTyping::cleanup()
{
    // Clearing dirty stops close() from asking a save question that no test answers.
    e_->setDirty(false);
    w_->close();
    w_.reset();
    folder_.reset();
}

void TestGridTyping::typingNormalisesAndFollowsTheSlot()
{
    fresh(6, 4);
    // A black square at (1,4) splits row 1 into a 3-cell slot and a 2-cell slot.
    e_->doc().CellGrid.at(1, 4) = BlackCell;
    e_->renumber(false);
    typeText(area_, QString::fromUtf8("aé"));
    QTest::keyClick(area_, Qt::Key_N, Qt::NoModifier);
    typeText(area_, QString::fromUtf8("ñ")); // refused
    // Lower case is upper-cased and 'é' is stored as E. The refused 'ñ' leaves the cells as they
    // were.
    QCOMPARE(row(1), QStringLiteral("AEN#.."));
    // The cursor skipped the black square onto the next cell.
    QCOMPARE(e_->cursor.x, 4);
    QCOMPARE(e_->cursor.y, 0);
    QVERIFY(e_->dirty());
    // Row 1 has 2 slots and rows 2 to 4 have 1 each: 2+3 = 5.
    QCOMPARE(e_->doc().AcrossList.size(), 5); // letters keep the lists
    // The cursor at x=4 lies in the 2-cell slot made of columns 5 and 6.
    QCOMPARE(e_->wordStatus(), QStringLiteral("2 lettere orizzontali"));
}

void TestGridTyping::autoreverseAndWrapping()
{
    // The black square at (1,1) is zero-based cell x=0, y=0.
    fresh(5, 5);
    e_->doc().CellGrid.at(1, 1) = BlackCell;
    options().Autoreverse = true;
    e_->MuoviPunto(4, 4, Direction::Down, 1); // last cell, down
    QTest::keyClick(area_, Qt::Key_Right);
    // With Autoreverse, an arrow across the current direction first turns the cursor without
    // moving it.
    QCOMPARE(e_->cursor.dir, Direction::Across); // only turned
    QCOMPARE(e_->cursor.x, 4);
    QTest::keyClick(area_, Qt::Key_Right);
    // From the last cell of the last row to row 1, skipping the black square.
    QCOMPARE(e_->cursor.x, 1);
    QCOMPARE(e_->cursor.y, 0);
    QTest::keyClick(area_, Qt::Key_Up);
    QCOMPARE(e_->cursor.dir, Direction::Down);
    // From x=1, y=0 going down, Up wraps to column 0, row 4.
    QTest::keyClick(area_, Qt::Key_Up); // wraps to the last row of the previous column
    QCOMPARE(e_->cursor.x, 0);
    QCOMPARE(e_->cursor.y, 4);
    QTest::keyClick(area_, Qt::Key_Home);
    QCOMPARE(e_->cursor.x, 0);
    QTest::keyClick(area_, Qt::Key_End);
    QCOMPARE(e_->cursor.x, 4);
    QTest::keyClick(area_, Qt::Key_PageUp);
    QCOMPARE(e_->cursor.y, 0);
    QTest::keyClick(area_, Qt::Key_Insert);
    QCOMPARE(e_->cursor.dir, Direction::Across);
    // A grid of black squares stops after one full round.
    e_->doc().CellGrid.fill(BlackCell);
    QTest::keyClick(area_, Qt::Key_Right);
    QVERIFY(e_->cursor.x >= 0 && e_->cursor.x < 5);
}

void TestGridTyping::shiftSkipsOneCellAndBackspace()
{
    fresh(5, 3);
    e_->doc().CellGrid.at(1, 2) = BlackCell;
    QTest::keyClick(area_, Qt::Key_Right, Qt::ShiftModifier);
    // With Shift the cursor moves exactly one cell, even onto a black square.
    QCOMPARE(e_->cursor.x, 1); // onto the black square
    e_->MuoviPunto(2, 0, Direction::Across, 1);
    QTest::keyClicks(area_, QStringLiteral("OK"));
    QCOMPARE(row(1), QStringLiteral(".#OK."));
    QTest::keyClick(area_, Qt::Key_Backspace);
    QTest::keyClick(area_, Qt::Key_Backspace);
    QCOMPARE(row(1), QStringLiteral(".#O.."));
    // The two Backspaces clear only K and leave the cursor on O at x=2.
    QCOMPARE(e_->cursor.x, 2);
    QCOMPARE(e_->cursor.dir, Direction::Across);
}

void TestGridTyping::shiftClickBlackWithSymmetryAndUndo()
{
    fresh(15, 15);
    w_->action(Cmd::Symmetry, 1)->trigger(); // Normale
    e_->setDirty(false);
    const int undoBefore = e_->history().undoCount();
    QTest::mouseClick(area_->viewport(), Qt::LeftButton, Qt::ShiftModifier, cellCentre(1, 3));
    QCOMPARE(e_->doc().CellGrid.at(1, 3), BlackCell);
    // Normale mirrors through the centre. On 15 by 15, (r,c) maps to (16-r,16-c), so (1,3) pairs
    // with (15,13).
    QCOMPARE(e_->doc().CellGrid.at(15, 13), BlackCell);
    // Both squares form a single undo step, so one Ctrl+Z clears both.
    QCOMPARE(e_->history().undoCount(), undoBefore + 1);
    QVERIFY(w_->action(Cmd::Undo)->isEnabled());
    // The keys go to the main window so its shortcuts fire: Ctrl+Z undoes and Ctrl+W redoes.
    QTest::keyClick(w_.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(e_->doc().CellGrid.at(1, 3), EmptyCell);
    QCOMPARE(e_->doc().CellGrid.at(15, 13), EmptyCell);
    QVERIFY(w_->action(Cmd::Redo)->isEnabled());
    QTest::keyClick(w_.get(), Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(e_->doc().CellGrid.at(15, 13), BlackCell);
    // Space toggles at the cursor, keeping the direction.
    e_->MuoviPunto(4, 4, Direction::Down, 1);
    QTest::keyClick(area_, Qt::Key_Space);
    // Zero-based (4,4) is cell (5,5), and its mirror is (16-5,16-5) = (11,11).
    QCOMPARE(e_->doc().CellGrid.at(5, 5), BlackCell);
    QCOMPARE(e_->doc().CellGrid.at(11, 11), BlackCell);
    QCOMPARE(e_->cursor.dir, Direction::Down);
}

void TestGridTyping::clickDirectionsAndOutsideClicks()
{
    fresh(6, 6);
    QTest::mouseClick(area_->viewport(), Qt::RightButton, Qt::NoModifier, cellCentre(3, 4));
    QCOMPARE(e_->cursor.x, 3);
    QCOMPARE(e_->cursor.y, 2);
    // A right click selects the cell and sets the direction to down; a left click sets it to
    // across.
    QCOMPARE(e_->cursor.dir, Direction::Down);
    QTest::mouseClick(area_->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(6, 6));
    QCOMPARE(e_->cursor.dir, Direction::Across);
    // A click on the background beside the grid changes nothing.
    const CellLayer before = e_->doc().CellGrid;
    QTest::mouseClick(area_->viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(2, 2));
    QCOMPARE(e_->doc().CellGrid, before);
    // The cursor stays at x=5 from the click on cell (6,6).
    QCOMPARE(e_->cursor.x, 5);
}

void TestGridTyping::copyAndPasteWord()
{
    fresh(8, 4);
    QGuiApplication::clipboard()->setText(QStringLiteral("casa"));
    QTest::keyClick(area_, Qt::Key_V, Qt::ControlModifier);
    // The pasted text is upper-cased and fills the word from the cursor.
    QCOMPARE(row(1), QStringLiteral("CASA...."));
    // Longer than the row: cut into rows.
    e_->MuoviPunto(0, 1, Direction::Across, 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("ABCDEFGHIJ"));
    QTest::keyClick(area_, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(row(2), QStringLiteral("ABCDEFGH"));
    // Ten letters in an 8-column row: 8 go on row 2 and the last 2 continue on row 3.
    QCOMPARE(row(3), QStringLiteral("IJ......"));
    e_->MuoviPunto(2, 0, Direction::Across, 1);
    QTest::keyClick(area_, Qt::Key_C, Qt::ControlModifier);
    // Copy takes the whole 8-cell across word, with empty cells as '?'.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("CASA????"));
}

void TestGridTyping::rowsAndColumnsFromKeys()
{
    fresh(5, 5);
    // The held C or R key decides whether Ctrl with keypad plus or minus acts on columns or rows.
    // It is released afterwards so no held state leaks into the next step.
    QTest::keyPress(area_, Qt::Key_C);
    QTest::keyClick(area_, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    QTest::keyRelease(area_, Qt::Key_C);
    QCOMPARE(e_->doc().ColCount, 6);
    QTest::keyPress(area_, Qt::Key_R);
    QTest::keyClick(area_, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    QTest::keyRelease(area_, Qt::Key_R);
    QCOMPARE(e_->doc().RowCount, 4);
    w_->action(Cmd::AddRow)->trigger();
    QCOMPARE(e_->doc().RowCount, 5);
}

void TestGridTyping::biletteraleCommitsTwoLetters()
{
    fresh(4, 4);
    w_->action(Cmd::ConvertTo, 5)->trigger();
    QCOMPARE(e_->doc().PuzzleType, Variant::Biletterale);
    e_->MuoviPunto(0, 0, Direction::Across, 1);
    // Each of the 4 cells holds two letters, so the across word has 4*2 = 8.
    QCOMPARE(e_->wordStatus(), QStringLiteral("8 lettere orizzontali"));
    QVERIFY(area_->cellEditBox()->isVisible());
    QTest::keyClicks(area_->cellEditBox(), QStringLiteral("ca"));
    // Typing two letters in the edit box commits them as one cell and advances the cursor by one
    // cell.
    QCOMPARE(e_->doc().CellGrid.at(1, 1), QStringLiteral("CA"));
    QCOMPARE(e_->cursor.x, 1);
    QCOMPARE(e_->wordStatus(), QStringLiteral("8 lettere orizzontali"));
}

void TestGridTyping::escapeReleaseClosesOnlyAfterItsPress()
{
    // The release of the Esc that closed a dialog reaches the grid alone.
    QTest::keyRelease(area_, Qt::Key_Escape);
    QVERIFY(w_->isVisible());
    e_->setDirty(false);
    // Press and release together close the window. The puzzle is clean, so no question is asked,
    // and QTRY_VERIFY waits while the event loop carries out the close.
    QTest::keyClick(area_, Qt::Key_Escape);
    QTRY_VERIFY(!w_->isVisible());
}

TESSARO_TEST_MAIN(TestGridTyping)
#include "tst_gridtyping.moc"
