// Variants on the real main window: "&Converti a schema", "Caselle schema",
// the Kakuro aids and search, the Sudoku fill with Ctrl+Enter, and
// "Statistiche".
#include "testmain.h"
#include "uitest.h"
#include "core/messages.h"
#include "core/tables.h"
#include "ui/frmnewgrid.h"
#include "ui/frmstat.h"
#include "ui/workarea.h"

#include <QAction>
#include <QChartView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QStringListModel>
#include <QToolButton>
#include <QtTest>
#include <functional>

using namespace tessaro;

namespace {
// Runs check on the next dialog of type T that shows, then closes it the
// way the check leaves it (accept or reject).
template <typename T>
void onNextDialog(std::function<void(T *)> check, int tries = 250)
{
    QTimer::singleShot(20, [check, tries] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *d = qobject_cast<T *>(w); d && d->isVisible()) {
                check(d);
                if (d->isVisible())
                    d->reject();
                return;
            }
        }
        if (tries > 0)
            onNextDialog<T>(check, tries - 1);
    });
}

const QStringList kSolved{"534678912", "672195348", "198342567", "859761423", "426853791",
                          "713924856", "961537284", "287419635", "345286179"};
} // namespace

class TestVariantsUi : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<test::ProgramFolder> folder_;
    std::unique_ptr<FrmMain> w_;
    PuzzleEditor *e_ = nullptr;
    WorkArea *area_ = nullptr;

    void fresh(int cols, int rows, int position = 0)
    {
        e_->newDefaultPuzzle(cols, rows);
        w_->action(Cmd::ConvertTo, position)->trigger();
        e_->setDirty(false);
        area_->setFocus();
    }
    QStringList wordList() const { return w_->search()->wordModel()->stringList(); }
    QPoint cellCentre(int r, int c) const
    {
        const GridGeometry g = e_->geometry();
        return area_->pictureOrigin() + QPoint((c - 1) * g.W + g.W / 2, (r - 1) * g.H + g.H / 2);
    }

private Q_SLOTS:
    void init();
    void cleanup();
    void convertFromTheMenu();
    void magicSquareRefusedWithTheSystemText();
    void newGridDialog();
    void kakuroAidsAndSearch();
    void sudokuFillWithCtrlEnter();
    void statisticsWindow();
};

void TestVariantsUi::init()
{
    folder_ = std::make_unique<test::ProgramFolder>();
    w_.reset(test::startMain());
    e_ = w_->editor();
    area_ = w_->workArea();
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
}

void TestVariantsUi::cleanup()
{
    e_->setDirty(false);
    w_->close();
    w_.reset();
    folder_.reset();
}

void TestVariantsUi::convertFromTheMenu()
{
    fresh(6, 5);
    e_->doc().CellGrid.at(1, 2) = QStringLiteral("A");
    w_->action(Cmd::ConvertTo, 12)->trigger();
    QCOMPARE(e_->doc().PuzzleType, Variant::Kakuro);
    QCOMPARE(e_->doc().CellGrid.at(1, 2), BlackCell);
    QVERIFY(e_->dirty());
    QVERIFY(w_->action(Cmd::ConvertTo, 12)->isChecked());
    QVERIFY(w_->action(Cmd::AutoSum)->isChecked()); // "Auto Somma"
    QVERIFY(QFontInfo(w_->search()->wordList()->font()).fixedPitch());
    QVERIFY(!w_->action(Cmd::NewTerms)->isEnabled());
    QVERIFY(!w_->action(Cmd::ToolNewTerms)->isEnabled());
    // "Auto Somma" is offered in Kakuro; switching it numbers the runs.
    w_->menu(Cmd::MenuSchema)->aboutToShow();
    QVERIFY(w_->action(Cmd::AutoSum)->isEnabled());
    w_->action(Cmd::AutoSum)->trigger();
    QVERIFY(e_->appearance().kakuroSumMode);
    QVERIFY(!w_->action(Cmd::AutoSum)->isChecked());
    QCOMPARE(e_->doc().AcrossList.size(), 4);

    // Back to Classico: the user's list font, the find commands again.
    w_->action(Cmd::ConvertTo, 0)->trigger();
    QVERIFY(!w_->search()->wordList()->property("digitFont").toBool());
    QVERIFY(wordList().isEmpty());
    QVERIFY(w_->action(Cmd::NewTerms)->isEnabled());
    w_->menu(Cmd::MenuSchema)->aboutToShow();
    QVERIFY(!w_->action(Cmd::AutoSum)->isEnabled());

    // Sudoku has no play mode; its new grid asks to save the changed one
    // first. A word search shows its item page.
    test::answerNextMessageBox(QMessageBox::No);
    w_->action(Cmd::ConvertTo, 13)->trigger();
    QCOMPARE(e_->doc().RowCount, 9);
    QVERIFY(!w_->menu(Cmd::MenuMode)->menuAction()->isEnabled());
    w_->action(Cmd::ConvertTo, 10)->trigger();
    QVERIFY(w_->menu(Cmd::MenuMode)->menuAction()->isEnabled());
    QVERIFY(w_->action(Cmd::ToggleSidePage)->isChecked());
    QVERIFY(w_->action(Cmd::WriteReversed)->isChecked());
    QVERIFY(w_->action(Cmd::WriteDiagonal)->isChecked());
}

void TestVariantsUi::magicSquareRefusedWithTheSystemText()
{
    fresh(15, 13);
    const CellLayer before = e_->doc().CellGrid;
    QString text;
    test::answerNextMessageBox(QMessageBox::Ok, &text);
    w_->action(Cmd::ConvertTo, 11)->trigger();
    QVERIFY(!text.isEmpty());
    QCOMPARE(e_->doc().PuzzleType, Variant::Classico);
    QCOMPARE(e_->doc().CellGrid, before);
    QVERIFY(w_->action(Cmd::ConvertTo, 0)->isChecked());
    QVERIFY(!e_->dirty());
}

void TestVariantsUi::newGridDialog()
{
    fresh(10, 10);
    bool checked = false;
    onNextDialog<FrmNewGrid>([&](FrmNewGrid *d) {
        // The captions of the variant menu, Ok with the focus.
        QCOMPARE(d->findChild<QRadioButton *>(QStringLiteral("OptType(7)"))->text(),
                 w_->action(Cmd::ConvertTo, 7)->text());
        QVERIFY(d->helpButton(0)->isVisible());
        d->findChild<QRadioButton *>(QStringLiteral("OptType(13)"))->click();
        QVERIFY(d->helpButton(13)->isVisible());
        QVERIFY(!d->helpButton(0)->isVisible());
        QCOMPARE(d->columnsBox()->value(), 3);
        // A box size typed too large becomes 4.
        QLineEdit *edit = d->columnsBox()->findChild<QLineEdit *>();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("7"));
        QCOMPARE(d->columnsBox()->value(), 4);
        QCOMPARE(d->rowsBox()->value(), 4);
        QTest::keyClicks(edit, QStringLiteral("x"));
        QCOMPARE(edit->text(), QStringLiteral("4"));
        QCOMPARE(d->columns(), 16);
        checked = true;
        d->accept();
    });
    w_->action(Cmd::New)->trigger();
    QVERIFY(checked);
    QCOMPARE(e_->doc().PuzzleType, Variant::Sudoku);
    QCOMPARE(e_->doc().RowCount, 16);
    QCOMPARE(e_->doc().ColCount, 16);
    QVERIFY(w_->action(Cmd::ConvertTo, 13)->isChecked());
    QVERIFY(!e_->dirty());

    // Every variant from the dialog, Quadrato magico square.
    for (int position = 0; position < kVariantCount; ++position) {
        onNextDialog<FrmNewGrid>([&](FrmNewGrid *d) {
            d->setVariantPosition(position);
            d->columnsBox()->setValue(position == 13 ? 3 : 7);
            d->rowsBox()->setValue(position == 13 ? 3 : 5);
            d->accept();
        });
        w_->action(Cmd::New)->trigger();
        QCOMPARE(e_->doc().PuzzleType, variantAt(position).variant);
        QCOMPARE(e_->doc().ColCount, position == 13 ? 9 : 7);
        QCOMPARE(e_->doc().RowCount, position == 13 ? 9 : position == 11 ? 7 : 5);
    }
}

void TestVariantsUi::kakuroAidsAndSearch()
{
    fresh(5, 4, 12);
    PuzzleDocument &d = e_->doc();
    d.CellGrid.at(2, 2) = QStringLiteral("7");
    d.CellGrid.at(2, 3) = QStringLiteral("9");
    e_->renumber(true);
    // A click on the run lists its combinations, the status counts them.
    QTest::mouseClick(area_->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(2, 3));
    QCOMPARE(wordList().mid(0, 2), (QStringList{"16/4", ""}));
    QCOMPARE(wordList().size(), 2 + 8);
    QCOMPARE(w_->statusMessage(), QStringLiteral("8  Combinazioni"));

    // The search box answers sums, lengths and unique combinations, with
    // no dictionary needed.
    QLineEdit *box = w_->search()->searchBox();
    box->setText(QStringLiteral("3=|15"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(wordList().first(), QStringLiteral(" ** 3\\9->7\\84 **"));
    QCOMPARE(w_->statusMessage(), QStringLiteral("7  Combinazioni"));
    box->setText(QStringLiteral("46"));
    QString text;
    test::answerNextMessageBox(QMessageBox::Ok, &text);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(text, Msg(1063));
    QVERIFY(box->text().isEmpty());
    QVERIFY(wordList().isEmpty());

    // A double click on a run searches its length with its digits; the
    // cursor's list does not replace the answer.
    QTest::mouseDClick(area_->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(2, 3));
    QCOMPARE(box->text(), QStringLiteral("4=|79"));
    QCOMPARE(wordList().first(), QStringLiteral(" ** 4\\9->21\\126 **"));

    // Typing a digit already in the run beeps and changes nothing.
    e_->MuoviPunto(3, 1, Direction::Across, 1);
    QTest::keyClick(area_, Qt::Key_7);
    QCOMPARE(d.CellGrid.at(2, 4), QString());

    // A damaged table turns the aids off with a message, never a wrong list.
    QVERIFY(!LoadKakuroTable("3\t12\r\n"));
    box->setText(QStringLiteral("10"));
    test::answerNextMessageBox(QMessageBox::Ok, &text);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(text, kakuroTableMessage());
    QVERIFY(wordList().isEmpty());
    QTest::mouseClick(area_->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(3, 2));
    QVERIFY(wordList().isEmpty());
    QVERIFY(LoadKakuroTable(QByteArray()));
}

void TestVariantsUi::sudokuFillWithCtrlEnter()
{
    fresh(9, 9, 13);
    PuzzleDocument &d = e_->doc();
    QStringList rows = kSolved;
    for (const QPoint &p : {QPoint(1, 1), QPoint(2, 1), QPoint(5, 5), QPoint(9, 9)})
        rows[p.y() - 1][p.x() - 1] = QLatin1Char('.');
    d.CellGrid = test::gridFrom(rows);
    e_->renumber(true);
    e_->recordChange(QStringLiteral("lettera"));
    e_->MuoviPunto(4, 4, Direction::Across, 1);
    // Ctrl is down for the whole fill.
    QTest::keyPress(area_, Qt::Key_Control, Qt::ControlModifier);
    QString text;
    test::answerNextMessageBox(QMessageBox::Ok, &text);
    QTest::keyClick(area_, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(text, Msg(1100));
    QCOMPARE(test::gridText(d.CellGrid), kSolved);
    QVERIFY(e_->dirty());
    QCOMPARE(e_->cursor.x, 4); // the cursor comes back
    // Undo takes the whole fill back.
    w_->action(Cmd::Undo)->trigger();
    QCOMPARE(d.CellGrid.at(9, 9), QString());

    // An empty grid has nothing forced.
    d.CellGrid = CellLayer(9, 9);
    e_->renumber(true);
    test::answerNextMessageBox(QMessageBox::Ok, &text);
    QTest::keyClick(area_, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(text, Msg(1098));
    QTest::keyRelease(area_, Qt::Key_Control, Qt::NoModifier);

    // A cell with no possible symbol stops the fill there, with the cursor.
    rows = QStringList(9, QStringLiteral("........."));
    rows[4] = QStringLiteral("..23456.."); // row 5 lacks 1, 7, 8, 9
    rows[0][0] = QLatin1Char('7'); // and column 1 holds 7, 8, 9 and 1
    rows[1][0] = QLatin1Char('8');
    rows[2][0] = QLatin1Char('9');
    rows[8][0] = QLatin1Char('1');
    d.CellGrid = test::gridFrom(rows);
    e_->renumber(true);
    QTest::keyPress(area_, Qt::Key_Control, Qt::ControlModifier);
    test::answerNextMessageBox(QMessageBox::Ok, &text);
    QTest::keyClick(area_, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyRelease(area_, Qt::Key_Control, Qt::NoModifier);
    QCOMPARE(text, Msg(1097) + QStringLiteral("\nX= 1\nY= 5"));
    QCOMPARE(e_->cursor.x, 0);
    QCOMPARE(e_->cursor.y, 4);
}

void TestVariantsUi::statisticsWindow()
{
    fresh(5, 3);
    PuzzleDocument &d = e_->doc();
    d.CellGrid = test::gridFrom({"CASA#", "A#LE#", "SALE#"});
    e_->renumber(false);
    bool checked = false;
    onNextDialog<FrmStat>([&](FrmStat *s) {
        QCOMPARE(s->valueLabel(0)->text(), QStringLiteral("3")); // Orizzontali
        QCOMPARE(s->valueLabel(3)->text(), QStringLiteral("4")); // Caselle nere
        QCOMPARE(s->unusedLettersLabel()->text().size(), 21); // all but A, C, E, L, S
        QVERIFY(s->letterChart()->isVisible());
        s->findChild<QToolButton *>(QStringLiteral("CmdPage(1)"))->click();
        QCOMPARE(s->page(), 1);
        QVERIFY(s->lengthChart()->isVisible());
        QListWidget *freq = s->frequencyList();
        QCOMPARE(freq->count(), 3);
        // A length selects its words; a word selects its length.
        const QRect three = freq->visualItemRect(freq->item(1));
        QTest::mouseClick(freq->viewport(), Qt::LeftButton, Qt::NoModifier, three.center());
        QStringList selected;
        for (QListWidgetItem *i : s->wordList()->selectedItems())
            selected << i->text();
        QCOMPARE(selected, (QStringList{"aee", "cas", "sll"}));
        QListWidget *words = s->wordList();
        const QList<QListWidgetItem *> le = words->findItems(QStringLiteral("le"), Qt::MatchExactly);
        QCOMPARE(le.size(), 1);
        QTest::mouseClick(words->viewport(), Qt::LeftButton, Qt::NoModifier, words->visualItemRect(le.first()).center());
        QCOMPARE(freq->currentRow(), 0); // "le" has two letters
        s->percentButton()->click();
        QCOMPARE(s->percentButton()->text(), QStringLiteral("%"));
        QVERIFY(freq->item(0)->text().endsWith(QLatin1Char('%')));
        checked = true;
        s->accept();
    });
    w_->action(Cmd::Statistics)->trigger();
    QVERIFY(checked);
}

TESSARO_TEST_MAIN(TestVariantsUi)
#include "tst_variantsui.moc"
