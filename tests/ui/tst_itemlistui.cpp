// The item list in the real window: a word search's word list typed,
// deleted, imported, saved and read back; the grid's words in Intarsio.
#include "testmain.h"
#include "uitest.h"
#include "ui/frmrange.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QtTest>

using namespace tessaro;

namespace {
QStringList entries(QListWidget *l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}
} // namespace

class TestItemListUi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wordSearchList();
    void intarsioGroupsTheGridWords();
};

void TestItemListUi::wordSearchList()
{
    test::ProgramFolder folder;
    std::unique_ptr<FrmMain> w(test::startMain());
    w->action(Cmd::ConvertTo, 10)->trigger(); // Cruci Puzzle
    QCOMPARE(w->editor()->doc().PuzzleType, Variant::CruciPuzzle);
    QLineEdit *box = w->items()->itemEntry();
    QListWidget *list = w->items()->itemList();
    QVERIFY(box->isVisible());
    QVERIFY(list->isVisible());
    for (const char *word : {"casale", "mare", "ape"}) {
        box->setFocus();
        QTest::keyClicks(box, QString::fromLatin1(word));
        QTest::keyClick(box, Qt::Key_Return);
    }
    QCOMPARE(entries(list), QStringList({"APE", "CASALE", "MARE"}));
    QTest::keyClicks(box, QStringLiteral("casa"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(list->currentItem()->text(), QStringLiteral("CASALE")); // contained: selected, not added
    QCOMPARE(list->count(), 3);
    QCOMPARE(w->editor()->doc().AcrossClues, QStringList({"APE", "CASALE", "MARE"}));
    // Delete removes the selected word.
    list->setCurrentRow(0);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(entries(list), QStringList({"CASALE", "MARE"}));

    // Import from a file through the range dialog.
    folder.writeFile(QStringLiteral("parole.txt"), "sole luna stella, cometa\r\npianeta");
    test::scriptDialogs(w.get())->answer<FrmRange>([](FrmRange &dlg) {
        dlg.minBox()->setValue(4);
        dlg.maxBox()->setValue(7);
        dlg.accept();
        return true;
    });
    QVERIFY(w->items()->importItems(0, folder.file(QStringLiteral("parole.txt"))));
    QCOMPARE(entries(list), QStringList({"PIANETA", "COMETA", "STELLA", "LUNA", "SOLE"}));

    // Saved and read back with the puzzle.
    const QString path = folder.file(QStringLiteral("parole.scm"));
    QVERIFY(w->files()->SalvaFile(path, false));
    w->action(Cmd::ConvertTo, 0)->trigger();
    w->editor()->setDirty(false);
    QVERIFY(w->files()->Carica(path));
    QCOMPARE(w->editor()->doc().PuzzleType, Variant::CruciPuzzle);
    QCOMPARE(entries(list), QStringList({"COMETA", "LUNA", "PIANETA", "SOLE", "STELLA"}));
    w->editor()->setDirty(false);
    w->close();
}

void TestItemListUi::intarsioGroupsTheGridWords()
{
    test::ProgramFolder folder;
    std::unique_ptr<FrmMain> w(test::startMain());
    PuzzleEditor *e = w->editor();
    e->newDefaultPuzzle(5, 3);
    e->doc().CellGrid = test::gridFrom({"CASA#", "A#.R#", "SOLE#"});
    w->action(Cmd::ConvertTo, 8)->trigger(); // Intarsio
    w->action(Cmd::SwitchSidePage)->trigger(); // the side panel's second page
    QListWidget *list = w->items()->itemList();
    QCOMPARE(entries(list), QStringList({"2 lettere", "\t?R", "3 lettere", "\tARE", "\tCAS", "\tS?L", "4 lettere",
                                         "\tCASA", "\tSOLE"}));
    // A click on a word moves the cursor onto it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(8)).center());
    QCOMPARE(e->cursor.y, 2);
    QCOMPARE(e->cursor.x, 0);
    QCOMPARE(e->cursor.dir, Direction::Across);
    // Typing a letter regroups the list.
    e->MuoviPunto(2, 1, Direction::Across, 1);
    e->typeChar(QLatin1Char('e'));
    QVERIFY(entries(list).contains(QStringLiteral("\tER")));
    e->setDirty(false);
    w->close();
}

TESSARO_TEST_MAIN(TestItemListUi)
#include "tst_itemlistui.moc"
