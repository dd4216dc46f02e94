// The search in the real window: the dictionary at start-up, a double click
// on a slot, a click on a found word, patterns typed in the search box, and
// the dictionary question at exit.
#include "testmain.h"
#include "uitest.h"
#include "ui/statusbar.h"
#include "ui/workarea.h"
#include "words/dictionary.h"

#include <QAction>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QStringListModel>
#include <QMenu>
#include <QtTest>

using namespace tessaro;

// Each test runs on its own program folder and main window: QtTest calls init before every test
// function and cleanup after it, so a word deleted or added in one test never reaches the next.
class TestSearchFlow : public QObject
{
    Q_OBJECT
private:
    // The temporary program folder that the window loads its dictionary from; cleanup drops it
    // only after the window is gone.
    std::unique_ptr<test::ProgramFolder> folder_;
    std::unique_ptr<FrmMain> w_;

    // Takes 1-based row and column and returns the pixel centre of that cell, counted from the
    // picture's origin in the work area. For example, with a cell width W of 20, column 2 lies
    // (2-1)*20 + 10 = 30 pixels right of the origin.
    QPoint cellCentre(int r, int c) const
    {
        const GridGeometry g = w_->editor()->geometry();
        return w_->workArea()->pictureOrigin() + QPoint((c - 1) * g.W + g.W / 2, (r - 1) * g.H + g.H / 2);
    }
    // Returns what the search panel's word list shows now, including single message entries such
    // as Msg(1036).
    QStringList words() const { return w_->search()->wordModel()->stringList(); }

private Q_SLOTS:
    void init();
    void cleanup();
    void dictionaryLoadedAtStart();
    void doubleClickOnSlotListsWordsAndClickWritesOne();
    void typedPatternsAndErrors();
    void deletedWordIsSavedAtExit();
    void newTermsAreListedAndAdded();
};

void TestSearchFlow::init()
{
    // The fixture dictionary is copied into the folder's Dizionari subfolder before the window
    // starts, because dictionaryLoadedAtStart expects it to be loaded already at start-up.
    folder_ = std::make_unique<test::ProgramFolder>();
    QFile src(QStringLiteral(TESSARO_FIXTURES "/words/dizionario.txt"));
    QVERIFY(src.open(QIODevice::ReadOnly));
    folder_->writeFile(QStringLiteral("Dizionari/dizionario.txt"), src.readAll());
    // dictionaryState() is shared by the whole process. Resetting it keeps an earlier test's word
    // count or changed flag from leaking into this one.
    dictionaryState() = DictionaryState();
    w_.reset(test::startMain());
    // Waits until the window is exposed, so clicks at computed cell positions land on painted
    // widgets.
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
}

void TestSearchFlow::cleanup()
{
    // Both flags are cleared because closing with a changed dictionary asks Msg(1058), as
    // deletedWordIsSavedAtExit shows, and nothing here would answer that question.
    w_->editor()->setDirty(false);
    dictionaryState().DictionaryChanged = false;
    w_->close();
    w_.reset();
    folder_.reset();
}

void TestSearchFlow::dictionaryLoadedAtStart()
{
    QVERIFY(w_->search()->dictionaryReady());
    QVERIFY(w_->statusPanes()->pane(1).endsWith(QStringLiteral("voci nel dizionario: [ dizionario.txt ]")));
    QVERIFY(w_->action(Cmd::ToolFind)->isEnabled());
    QVERIFY(w_->action(Cmd::FindWord)->isEnabled());
}

void TestSearchFlow::doubleClickOnSlotListsWordsAndClickWritesOne()
{
    PuzzleEditor *e = w_->editor();
    e->newDefaultPuzzle(4, 4);
    w_->action(Cmd::ProtectClues)->setChecked(false);
    e->doc().AcrossClues[0] = QStringLiteral("Abitazione");
    e->doc().AcrossList[0] = QStringLiteral("1. Abitazione");
    e->MuoviPunto(0, 0, Direction::Across, 1);
    e->doc().CellGrid.at(1, 1) = QStringLiteral("C");
    e->renumber(true);
    QTest::mouseDClick(w_->workArea()->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(1, 2));
    QCOMPARE(w_->search()->searchBox()->text(), QStringLiteral("C???"));
    QCOMPARE(words(), QStringList({"casa", "case", "cast", "cosa", "cose"}));
    QCOMPARE(w_->statusMessage(), QStringLiteral("5 termini"));
    // A click on a word writes it into the slot; the clues stay.
    const QModelIndex cosa = w_->search()->wordModel()->index(3);
    w_->search()->wordList()->scrollTo(cosa);
    QTest::mouseClick(w_->search()->wordList()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      w_->search()->wordList()->visualRect(cosa).center());
    QCOMPARE(test::gridText(e->doc().CellGrid).first(), QStringLiteral("COSA"));
    QCOMPARE(e->doc().AcrossList.first(), QStringLiteral("1. Abitazione"));
    QVERIFY(e->history().canUndo());
}

void TestSearchFlow::typedPatternsAndErrors()
{
    QLineEdit *box = w_->search()->searchBox();
    box->clear();
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("c@s@"));
    QCOMPARE(box->text(), QStringLiteral("C@S@")); // letters become capitals as typed
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(words(), QStringList({"casa", "case", "cosa", "cose"}));
    // Without any wildcard, "cas" still finds longer words that begin with it, such as casale and
    // cassapanca.
    box->setText(QStringLiteral("cas"));
    w_->search()->pressRun();
    QVERIFY(words().contains(QStringLiteral("casale")));
    QVERIFY(words().contains(QStringLiteral("cassapanca")));
    QString text;
    test::answerNextMessageBox(QMessageBox::Ok, &text);
    // An unclosed bracket gives message 1017, and a number inside the pattern gives 1063.
    box->setText(QStringLiteral("ca["));
    w_->search()->pressRun();
    QCOMPARE(text, Msg(1017));
    QVERIFY(words().contains(QStringLiteral("casale"))); // the list keeps what it had
    test::answerNextMessageBox(QMessageBox::Ok, &text);
    box->setText(QStringLiteral("cas60"));
    w_->search()->pressRun();
    QCOMPARE(text, Msg(1063));
    // When nothing matches, the list holds the single entry Msg(1036) rather than being empty.
    box->setText(QStringLiteral("zzz"));
    w_->search()->pressRun();
    QCOMPARE(words(), QStringList{Msg(1036)});
}

void TestSearchFlow::deletedWordIsSavedAtExit()
{
    w_->search()->searchBox()->setText(QStringLiteral("zebra"));
    w_->search()->pressRun();
    QCOMPARE(words(), QStringList{QStringLiteral("zebra")});
    w_->search()->wordList()->setCurrentIndex(w_->search()->wordModel()->index(0));
    // Arms the pop-up named mnLW so that its first entry is chosen. The menu itself opens only
    // when the context-menu signal on the next line is emitted.
    test::triggerNextPopup(QStringLiteral("mnLW(0)")); // "Elimina dal dizionario"
    Q_EMIT w_->search()->wordList()->customContextMenuRequested(w_->search()->wordList()->visualRect(w_->search()->wordModel()->index(0)).center());
    QTRY_VERIFY(w_->search()->wordModel()->rowCount() == 0);
    QVERIFY(dictionaryState().DictionaryChanged);
    QString asked;
    // Answering Yes to the dictionary question at close is what rewrites the dictionary file
    // checked below.
    test::answerNextMessageBox(QMessageBox::Yes, &asked);
    QVERIFY(w_->close());
    QCOMPARE(asked, Msg(1058));
    // DictionaryFolder is joined to the file name without a separator, so it must already end in
    // one.
    QFile f(appPaths().DictionaryFolder + QStringLiteral("dizionario.txt"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray saved = f.readAll();
    QVERIFY(!saved.contains("zebra"));
    // The rewritten file keeps the other entries, with CRLF line ends.
    QVERIFY(saved.contains("casale\r\n"));
}

void TestSearchFlow::newTermsAreListedAndAdded()
{
    PuzzleEditor *e = w_->editor();
    e->newDefaultPuzzle(5, 3);
    // The across words are CASA and QUIZZ, and '#' marks blocks. Only QUIZZ is missing from the
    // fixture dictionary.
    e->doc().CellGrid = test::gridFrom({"CASA#", "#####", "QUIZZ"});
    e->renumber(false);
    w_->action(Cmd::NewTerms)->trigger();
    QListWidget *list = w_->search()->newWordList();
    QVERIFY(list->isVisible());
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), QStringLiteral("QUIZZ"));
    QCOMPARE(w_->statusMessage(), QStringLiteral("1 nuovi termini"));
    const qint64 before = dictionaryState().WordCount;
    // Adding the listed word raises the count by exactly one, sets the changed flag and empties
    // the new-terms list.
    w_->search()->addNewWords(false);
    QCOMPARE(dictionaryState().WordCount, before + 1);
    QVERIFY(dictionaryState().DictionaryChanged);
    QCOMPARE(list->count(), 0);
    // The added word is found by a "*" search before the dictionary is saved.
    w_->search()->searchBox()->setText(QStringLiteral("qui*"));
    w_->search()->pressRun();
    QVERIFY(words().contains(QStringLiteral("quizz")));
    // Every word known: the single entry "Nessun termine nuovo".
    e->doc().CellGrid = test::gridFrom({"CASA#", "#####", "#####"});
    w_->action(Cmd::NewTerms)->trigger();
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), Msg(1005));
}

TESSARO_TEST_MAIN(TestSearchFlow)
#include "tst_searchflow.moc"
