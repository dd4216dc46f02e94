// The clues in the real main window: the in-place box of the clue lists
// with its keys, protection and "Cancella definizioni", the definitions
// editor, and a puzzle's clues going to the clue database and coming back
// for the next puzzle.

#include "testmain.h"
#include "uitest.h"
#include "grid/edittexts.h"
#include "core/options.h"
#include "ui/clueselection.h"
#include "clues/cluedatabase.h"
#include "clues/cluelists.h"
#include "puzzles/numbering.h"
#include "ui/frmdata.h"
#include "ui/frmdefin.h"
#include "ui/frmmain.h"
#include "ui/startup.h"
#include "ui/workarea.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>
#include <QtTest>

#include "pgtestserver.h"
#include "clues/clueserver.h"

using namespace tessaro;

namespace {

// Sends a press and a release for each character. ASCII letters and digits carry the key code of
// their upper-case form with the real character as text, so 'a' gives Key_A with text "a"; any
// other character, such as '÷' or a space, carries Key_unknown with only its text.
void typeText(QWidget *w, const QString &text)
{
    for (QChar ch : text) {
        const Qt::Key key = ch.isLetterOrNumber() && ch.unicode() < 128 ? Qt::Key(ch.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, w, key, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, key, QString(ch), Qt::NoModifier);
    }
}

} // namespace

class TestClueFlows : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::ProgramFolder> folder_;
    // The main window is made again for every test function in init and deleted in cleanup.
    std::unique_ptr<FrmMain> w_;
    PuzzleEditor *e_ = nullptr;
    // Started once in initTestCase; serverDatabases_ numbers the databases so each server run gets
    // a new one.
    test::PgTestServer pg_;
    QString pgWhy_;
    int serverDatabases_ = 0;

    // List 0 is the across list and list 1 the down list, as the headings checked below show.
    QListWidget *list(int i) const { return w_->clues()->clueList(directionOfList(i)); }
    PuzzleDocument &doc() const { return e_->doc(); }

    // A 5 x 5 Classico with its words written in:
    //   CASA#      across 1 CASA, 5 ORA, 6 ..., down 1 CORTE ...
    void puzzle(const QStringList &rows)
    {
        // The width comes from the length of the first row and the height from the row count, in
        // that order.
        e_->newDefaultPuzzle(int(rows.first().size()), int(rows.size()));
        doc().CellGrid = test::gridFrom(rows);
        e_->renumber(false);
        e_->PosizionaCursore();
        // The action switches the side page, so a second trigger is needed when the first one
        // moved away from the clue lists.
        w_->action(Cmd::SwitchSidePage)->trigger(); // the clue lists
        if (!list(0)->isVisible())
            w_->action(Cmd::SwitchSidePage)->trigger();
        QVERIFY(list(0)->isVisible());
    }
    // Press and release are sent separately at the centre of the given row's item; this is what
    // opens the in-place box.
    void rightClick(int l, int row)
    {
        QListWidget *w = list(l);
        const QPoint p = w->visualItemRect(w->item(row)).center();
        QTest::mousePress(w->viewport(), Qt::RightButton, Qt::NoModifier, p);
        QTest::mouseRelease(w->viewport(), Qt::RightButton, Qt::NoModifier, p);
    }
    // The action toggles the editor, so it is triggered only when none is open; otherwise it would
    // close the open one.
    FrmDefin *openDefin()
    {
        if (!w_->clues()->definitionsEditor())
            w_->action(Cmd::ClueEditor)->trigger();
        return w_->clues()->definitionsEditor();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Fails only when the server could not start although its programs and clue-server support
        // are present; otherwise the postgresql row of cluesGoToDatabaseAndComeBack skips with the
        // reason kept in pgWhy_.
        if (!pg_.start(&pgWhy_) && !test::PgTestServer::binFolder().isEmpty() && ClueServerAvailable())
            QFAIL(qPrintable(pgWhy_));
    }
    void init();
    void cleanup();
    void inPlaceBoxStoresTidiedClue_data();
    void inPlaceBoxStoresTidiedClue();
    void inPlaceBoxKeys();
    void noBoxWhereNoClues_data();
    void noBoxWhereNoClues();
    void listsFollowTheCursor();
    void protectionKeepsCluesOnStructureEdits();
    void clearingClues();
    void definitionsEditorWritesAndSteps();
    void definitionsEditorRefusesBlackSquare();
    void definitionsEditorSeparatorInSenzaSchema();
    void cluesGoToDatabaseAndComeBack_data();
    void cluesGoToDatabaseAndComeBack();
    void doubleClickTogglesEditor();
    void playModeClosesAndLocksTheEditor();
    void pointerOverBackgroundHidesTheBox();
    void undoNamesTheClueStep();
    void driftedCluesAreShownAndRealigned();
};

void TestClueFlows::init()
{
    folder_ = std::make_unique<test::ProgramFolder>();
    w_.reset(test::startMain());
    e_ = w_->editor();
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
}

void TestClueFlows::cleanup()
{
    // The server case changes these global settings, so they go back to defaults before the next
    // test.
    clueServerSettings() = ClueServerSettings();
    if (w_->clues()->definitionsEditor())
        w_->clues()->definitionsEditor()->close();
    e_->setDirty(false);
    w_->close();
    // The window goes before the folder, whose destructor unsets TESSARO_HOME and removes the
    // directory.
    w_.reset();
    folder_.reset();
}

void TestClueFlows::inPlaceBoxStoresTidiedClue_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // The stored text starts with a capital and loses the final full stop; across the ÷ separator
    // each part is capitalised.
    QTest::newRow("letter count") << "casa di campagna (5)." << "Casa di campagna (5)";
    QTest::newRow("two clues") << QString::fromUtf8("il tetto ÷ la casa") << QString::fromUtf8("Il tetto ÷ La casa");
    QTest::newRow("number") << "12" << "12";
    QTest::newRow("two letters") << "re" << "Re";
}

void TestClueFlows::inPlaceBoxStoresTidiedClue()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    puzzle({"CASA#", "O#RE#", "RE#TE", "TESTA", "E#ARE"});
    rightClick(0, 1);
    QLineEdit *box = w_->clues()->clueBox();
    QVERIFY(box->isVisible());
    QVERIFY(box->hasFocus());
    // Over the entry, right of its number.
    const QRect item = list(0)->visualItemRect(list(0)->item(1)).translated(list(0)->viewport()->pos());
    // The box covers the entry to the right of its number text, at the entry's top and no more
    // than 2 pixels past the viewport's right edge.
    QVERIFY(box->geometry().left() > item.left() + list(0)->fontMetrics().horizontalAdvance(QStringLiteral("5. ")));
    QCOMPARE(box->geometry().top(), item.top());
    QVERIFY(box->geometry().right() <= list(0)->viewport()->geometry().right() + 2);
    typeText(box, typed);
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(!box->isVisible());
    // The list keeps the number prefix plus the clue, while AcrossClues keeps the clue alone.
    const QString number = entryNumberPart(doc().AcrossList[1]);
    QCOMPARE(doc().AcrossList[1], number + stored);
    QCOMPARE(list(0)->item(1)->text(), number + stored);
    QCOMPARE(doc().AcrossClues[1], stored);
    QVERIFY(e_->dirty());
    QVERIFY(list(0)->hasFocus());
}

void TestClueFlows::inPlaceBoxKeys()
{
    puzzle({"CASA#", "O#RE#", "RE#TE", "TESTA", "E#ARE"});
    QListWidget *l = list(1);
    l->setFocus();
    l->setCurrentRow(0);
    QCOMPARE(e_->cursor.dir, Direction::Down);
    QTest::keyClick(l, Qt::Key_Return); // Enter in a list opens the box
    QLineEdit *box = w_->clues()->clueBox();
    QVERIFY(box->isVisible());
    // Up on the first entry leaves the box open on that same entry.
    QTest::keyClick(box, Qt::Key_Up); // the first entry has none before it
    QVERIFY(box->isVisible());
    QCOMPARE(l->currentRow(), 0);
    typeText(box, "fiume");
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(doc().DownClues[0], QString("Fiume"));
    QCOMPARE(l->currentRow(), 1);
    QVERIFY(box->isVisible());
    QVERIFY(box->text().isEmpty());
    // The cursor went to the second down slot.
    const QPoint first = GetPrimo(doc().NumberGrid, entryNumber(doc().DownList[1]));
    // GetPrimo gives a 1-based cell and the cursor is 0-based, hence the +1 on both.
    QCOMPARE(QPoint(e_->cursor.x + 1, e_->cursor.y + 1), first);
    // Down on the last entry does nothing.
    l->setCurrentRow(l->count() - 1);
    // Opens the box again by hand on the last entry, because the row was set directly.
    w_->clues()->EditDefin(Direction::Down);
    QTest::keyClick(w_->clues()->clueBox(), Qt::Key_Down);
    QCOMPARE(l->currentRow(), l->count() - 1);
    // A left click on the list puts the box away without storing it.
    typeText(w_->clues()->clueBox(), "perso");
    QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualItemRect(l->item(0)).center());
    QVERIFY(!w_->clues()->clueBox()->isVisible());
    // The text typed before the click is dropped, so the last down clue stays empty.
    QVERIFY(doc().DownClues.last().isEmpty());
}

void TestClueFlows::noBoxWhereNoClues_data()
{
    QTest::addColumn<Variant>("type");
    QTest::addColumn<bool>("empty");
    // In Cifrato a right click on an entry opens no box; the second row instead clicks a list
    // emptied of its entries.
    QTest::newRow("Cifrato") << Variant::Cifrato << false;
    QTest::newRow("empty list") << Variant::Classico << true;
}

void TestClueFlows::noBoxWhereNoClues()
{
    QFETCH(Variant, type);
    QFETCH(bool, empty);
    puzzle({"CASA#", "O#RE#", "RE#TE", "TESTA", "E#ARE"});
    e_->applyVariant(type);
    if (empty) {
        doc().DownList.clear();
        list(1)->clear();
        QTest::mouseClick(list(1)->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(10, 5));
        QVERIFY(!w_->clues()->clueBox()->isVisible());
        return;
    }
    rightClick(0, 0);
    QVERIFY(!w_->clues()->clueBox()->isVisible());
}

void TestClueFlows::listsFollowTheCursor()
{
    // Twelve across slots: slot 1 must select "1. ", not "11. " or "12. ".
    QStringList rows;
    // Six rows of "AB#CD" between rows of black squares give two across slots each, twelve in all;
    // no column has two letters in a row, so the down list selects nothing.
    for (int r = 0; r < 12; ++r)
        rows << (r % 2 == 0 ? "AB#CD" : "#####");
    puzzle(rows);
    QVERIFY(doc().AcrossList.size() >= 12);
    // Moving away first makes the move back to (0, 0) a real change of slot.
    e_->MuoviPunto(3, 10, Direction::Across, 1);
    e_->MuoviPunto(0, 0, Direction::Across, 1);
    QCOMPARE(list(0)->currentRow(), 0);
    QCOMPARE(list(0)->currentItem()->text(), QString("1. "));
    QCOMPARE(list(1)->currentRow(), -1);
}

void TestClueFlows::protectionKeepsCluesOnStructureEdits()
{
    puzzle({"CASA#", "O#RE#", "RE#TE", "TESTA", "E#ARE"});
    doc().AcrossClues[0] = "Abitazione";
    e_->AddDefin();
    QAction *protect = w_->action(Cmd::ProtectClues);
    protect->setChecked(true); // F4
    QVERIFY(doc().ClueProtection);
    const QStringList before = doc().AcrossList;
    // Toggles the black square at row 4, column 3; each later call switches it again, so the grid
    // alternates between the two shapes.
    e_->toggleBlackAt(4, 3);
    QCOMPARE(doc().AcrossList, before);
    QCOMPARE(doc().AcrossClues[0], QString("Abitazione"));
    protect->setChecked(false);
    // Off: the lists are numbered again and the clue follows its word...
    e_->toggleBlackAt(4, 3);
    QCOMPARE(doc().AcrossClues[0], QString("Abitazione"));
    QCOMPARE(doc().AcrossList[0], QString("1. Abitazione"));
    // ...or, for setters who want it so, every clue goes (and Ctrl+Z brings it back).
    options().CluesFollowWords = false;
    e_->toggleBlackAt(4, 3);
    options().CluesFollowWords = true;
    QVERIFY(doc().AcrossClues[0].isEmpty());
    QVERIFY(!doc().AcrossList.join("").contains("Abitazione"));
    e_->Undo();
    QCOMPARE(doc().AcrossClues[0], QString("Abitazione"));
    QCOMPARE(doc().AcrossList[0], QString("1. Abitazione"));
}

void TestClueFlows::clearingClues()
{
    puzzle({"CASA#", "O#RE#", "RE#TE", "TESTA", "E#ARE"});
    QAction *clear = w_->action(Cmd::ClearClues);
    QAction *add = w_->action(Cmd::AddCluesToDatabase);
    // Clues of three characters or fewer count as none.
    doc().AcrossClues[0] = "Ape";
    e_->AddDefin();
    // Emits the menu's aboutToShow signal by hand, which refreshes the enabled state of its
    // actions.
    w_->menu(Cmd::MenuEdit)->aboutToShow();
    QVERIFY(!clear->isEnabled());
    QVERIFY(!add->isEnabled());
    rightClick(0, 0);
    typeText(w_->clues()->clueBox(), "abitazione");
    QTest::keyClick(w_->clues()->clueBox(), Qt::Key_Return);
    w_->menu(Cmd::MenuEdit)->aboutToShow();
    QVERIFY(clear->isEnabled());
    QVERIFY(add->isEnabled());
    // Answering No keeps the clues; Yes clears every clue and leaves only the number in the list
    // text.
    test::answerNextMessageBox(QMessageBox::No);
    clear->trigger();
    QCOMPARE(doc().AcrossClues[0], QString("Abitazione"));
    test::answerNextMessageBox(QMessageBox::Yes);
    clear->trigger();
    QVERIFY(doc().AcrossClues.join("").isEmpty());
    QCOMPARE(list(0)->item(0)->text(), QString("1. "));
}

void TestClueFlows::definitionsEditorWritesAndSteps()
{
    puzzle({"CASA#", "O#RE#", "RE#TE", "TESTA", "E#ARE"});
    list(0)->setCurrentRow(0);
    FrmDefin *d = openDefin();
    QVERIFY(d && d->isVisible());
    QVERIFY(w_->action(Cmd::ClueEditor)->isChecked());
    QCOMPARE(d->heading(), QString("1. Orizzontali"));
    QCOMPARE(d->word(), QString("CASA"));
    // Nothing stored for it: the button shows 0 and is disabled; F2 opens nothing.
    QVERIFY(d->databaseShown());
    QCOMPARE(d->databaseButton()->text(), QString("0"));
    QVERIFY(!d->databaseButton()->isEnabled());
    QLineEdit *box = d->clueBox();
    // The tidied form is stored, and Return moves to the next entry.
    typeText(box, "abitazione (4).");
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(doc().AcrossClues[0], QString("Abitazione (4)"));
    QCOMPARE(list(0)->item(0)->text(), QString("1. Abitazione (4)"));
    QVERIFY(e_->dirty());
    // The next entry, with the grid cursor on its slot.
    QCOMPARE(list(0)->currentRow(), 1);
    QCOMPARE(d->word(), e_->currentWord());
    QVERIFY(d->heading().endsWith("Orizzontali"));
    // Ctrl+P and Ctrl+N.
    QTest::keyClick(box, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(list(0)->currentRow(), 0);
    QCOMPARE(box->text(), QString("Abitazione (4)"));
    QTest::keyClick(box, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(list(0)->currentRow(), 1);
    // A clue stored on the last down entry moves to the first across entry.
    list(1)->setCurrentRow(list(1)->count() - 1);
    QVERIFY(d->heading().endsWith("Verticali"));
    typeText(box, "ultima");
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(doc().DownClues.last(), QString("Ultima"));
    QCOMPARE(list(0)->currentRow(), 0);
    QCOMPARE(list(1)->currentRow(), -1);
    // Ctrl+Delete deletes the entry's clue and stays on it.
    QTest::keyClick(box, Qt::Key_Delete, Qt::ControlModifier);
    QVERIFY(doc().AcrossClues[0].isEmpty());
    QCOMPARE(list(0)->currentRow(), 0);
    // With no entry selected the editor keeps what it showed.
    const QString shown = d->heading();
    list(0)->setCurrentRow(-1);
    w_->clueSelection()->clear();
    d->refresh();
    QCOMPARE(d->heading(), shown);
    // F6 closes it (from the main window too).
    w_->action(Cmd::ClueEditor)->trigger();
    QVERIFY(!w_->clues()->definitionsEditor());
    QVERIFY(!w_->action(Cmd::ClueEditor)->isChecked());
}

void TestClueFlows::definitionsEditorRefusesBlackSquare()
{
    puzzle({"CASA#", "O#RE#", "RE#TE", "TESTA", "E#ARE"});
    list(0)->setCurrentRow(0);
    FrmDefin *d = openDefin();
    // (4, 0) is the '#' that ends row 1, so there is no entry to store into; Msg(1065) is shown
    // and the clues are left as they were.
    e_->MuoviPunto(4, 0, Direction::Across, 1); // a black square: no entry follows
    typeText(d->clueBox(), "mai");
    const QStringList before = doc().AcrossClues;
    QString text;
    test::answerNextMessageBox(QMessageBox::Ok, &text);
    QTest::keyClick(d->clueBox(), Qt::Key_Return);
    QTRY_COMPARE(text, Msg(1065));
    QCOMPARE(doc().AcrossClues, before);
}

void TestClueFlows::definitionsEditorSeparatorInSenzaSchema()
{
    puzzle({"CASA#", "O#RE#", "RE#TE", "TESTA", "E#ARE"});
    e_->applyVariant(Variant::SenzaSchema);
    const QString sep = QString::fromUtf8(" ÷ ");
    doc().AcrossClues[0] = "Uno" + sep + "Due";
    doc().DownClues[1] = "Tre" + sep + "Quattro";
    // Renumbers and then writes the list entries by hand with the separator in them, so the
    // separator change below has entries to rewrite.
    e_->renumber(true);
    doc().AcrossList[0] = "1. Uno" + sep + "Due";
    doc().DownList[1] = "2. Tre" + sep + "Quattro";
    list(0)->setCurrentRow(0);
    FrmDefin *d = openDefin();
    QVERIFY(d->separatorBox()->isVisible());
    QVERIFY(!d->databaseButton()->isVisible());
    QCOMPARE(d->word(), QString("CASA"));
    e_->MuoviPunto(0, 1, Direction::Across, 1);
    // Row 2 has only the slot RE, while row 3 below shows both of its slots joined by the
    // separator.
    QCOMPARE(d->word(), QString::fromUtf8("RE"));
    e_->MuoviPunto(0, 2, Direction::Across, 1);
    QCOMPARE(d->word(), QString("RE ÷ TE"));
    QTest::keyClick(d->separatorBox(), Qt::Key_A); // not a symbol: nothing changes
    QCOMPARE(d->separatorBox()->text(), QString::fromUtf8("÷"));
    // A slash replaces the separator in the box, in both lists and in the stored clue text.
    QTest::keyClick(d->separatorBox(), Qt::Key_Slash, Qt::NoModifier);
    QCOMPARE(d->separatorBox()->text(), QString("/"));
    QCOMPARE(doc().AcrossList[0], QString("1. Uno / Due"));
    QCOMPARE(doc().DownList[1], QString("2. Tre / Quattro"));
    QCOMPARE(doc().AcrossClues[0], QString("Uno / Due"));
    // Insert appends the separator to the clue.
    d->clueBox()->setText("Cinque ");
    QTest::keyClick(d->clueBox(), Qt::Key_Insert);
    QCOMPARE(d->clueBox()->text(), QString("Cinque / "));
    // Closing the program with the editor open stores the separator too.
    e_->setDirty(false);
    // Closing the window closes the open editor and writes the separator to the ini file as
    // SepDef.
    w_->close();
    QVERIFY(!w_->clues()->definitionsEditor());
    QVERIFY(folder_->readIni().contains("SepDef=/"));
}

void TestClueFlows::cluesGoToDatabaseAndComeBack_data()
{
    QTest::addColumn<bool>("server");
    QTest::newRow("file") << false;
    QTest::newRow("postgresql") << true;
}

void TestClueFlows::cluesGoToDatabaseAndComeBack()
{
    QFETCH(bool, server);
    if (server) {
        if (!pg_.isRunning())
            QSKIP(qPrintable(pgWhy_));
        // The options name a server; its password is known for the session.
        const QString name = QStringLiteral("flows%1").arg(++serverDatabases_);
        QVERIFY(pg_.makeDatabase(name));
        ClueServerSettings &s = clueServerSettings();
        s.useServer = true;
        s.server = pg_.address(name, QString());
        setSessionPassword(s.server, QStringLiteral("setter-pw"));
    }
    // Write the clues of a small Classico in the lists and in the editor.
    puzzle({"CASA#", "O#RE#", "RE#TE", "TESTA", "E#ARE"});
    rightClick(0, 0);
    typeText(w_->clues()->clueBox(), "abitazione");
    QTest::keyClick(w_->clues()->clueBox(), Qt::Key_Return);
    list(1)->setCurrentRow(0);
    FrmDefin *d = openDefin();
    QCOMPARE(d->word(), QString("CORTE"));
    typeText(d->clueBox(), "cortile del castello");
    QTest::keyClick(d->clueBox(), Qt::Key_Return);
    d->close();

    QAction *add = w_->action(Cmd::AddCluesToDatabase);
    QVERIFY(add->isEnabled());
    QVERIFY(w_->action(Cmd::ToolDatabase)->isEnabled());
    QString report;
    test::answerNextMessageBox(QMessageBox::Ok, &report);
    add->trigger();
    QTRY_VERIFY(!report.isEmpty());
    // A puzzle with no title, author or file goes to no puzzle of the history.
    QCOMPARE(report, QString("[ 2 ] ") + Msg(1111) + "\n\n[ 2 ] " + Msg(1112) + "\n\n" +
                         QString::fromUtf8("Lo schema non ha titolo, autore né nome di file: non è stato registrato "
                                           "nello storico."));
    if (server) {
        ClueDatabase there;
        QVERIFY(there.Database_Open(pg_.address(clueServerSettings().server.database)));
        QCOMPARE(there.RecordCount(), 2);
        // With the server in use the clues go there, and the file database named in the options is
        // not created.
        QVERIFY(!QFileInfo::exists(options().Database));
    }
    // Once more: nothing new.
    test::answerNextMessageBox(QMessageBox::Ok, &report);
    add->trigger();
    // The same clues again add nothing new, so the report starts with a count of 0.
    QTRY_VERIFY(report.startsWith("[ 0 ] "));

    // The next puzzle offers the stored clues of the same words.
    puzzle({"#CASA", "#O###", "#R###", "#T###", "#E###"});
    list(0)->setCurrentRow(0);
    d = openDefin();
    QCOMPARE(d->word(), QString("CASA"));
    QCOMPARE(d->databaseButton()->text(), QString("1"));
    QVERIFY(d->databaseButton()->isEnabled());
    // The scripted popup chooses the first stored clue when F2 opens the menu; QTRY_COMPARE waits
    // for the box to take it.
    test::triggerNextPopup(QStringLiteral("mnDbClue(0)"));
    QTest::keyClick(d->clueBox(), Qt::Key_F2);
    QTRY_COMPARE(d->clueBox()->text(), QString("Abitazione"));
    QTest::keyClick(d->clueBox(), Qt::Key_Return);
    QCOMPARE(doc().AcrossClues[0], QString("Abitazione"));
    list(1)->setCurrentRow(0);
    QCOMPARE(d->word(), QString("CORTE"));
    // Each stored clue with its uses: none, this puzzle had no title or file.
    QCOMPARE(d->databaseMenu()->actions().value(0)->text(),
             QString::fromUtf8("Cortile del castello\tmai usata"));
}

void TestClueFlows::doubleClickTogglesEditor()
{
    puzzle({"CASA#", "O#RE#", "RE#TE", "TESTA", "E#ARE"});
    QListWidget *l = list(1);
    const QPoint p = l->visualItemRect(l->item(2)).center();
    auto doubleClick = [&] {
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    };
    // A plain click comes before the double click, as with a real mouse; the first double click
    // opens the editor and the second closes it.
    doubleClick();
    QVERIFY(w_->clues()->definitionsEditor());
    QCOMPARE(w_->clues()->definitionsEditor()->word(), QString("AETTR"));
    doubleClick();
    QVERIFY(!w_->clues()->definitionsEditor());
    // Opening the database editor closes it.
    openDefin();
    bool opened = false;
    // The scripted answer records, at the moment the data dialog opens, whether the definitions
    // editor is already gone, and returns false.
    test::scriptDialogs(w_.get())->answer<FrmData>([&](FrmData &) {
        opened = !w_->clues()->definitionsEditor();
        return false;
    });
    w_->action(Cmd::DatabaseEditor)->trigger();
    // The scripted dialogs are dropped so later code in the test uses the window's ordinary
    // dialogs.
    w_->setDialogs(nullptr);
    QVERIFY(opened);
}

void TestClueFlows::playModeClosesAndLocksTheEditor()
{
    puzzle({"CASA#", "O#RE#", "RE#TE", "TESTA", "E#ARE"});
    rightClick(0, 0);
    typeText(w_->clues()->clueBox(), "abitazione");
    QTest::keyClick(w_->clues()->clueBox(), Qt::Key_Return);
    QVERIFY(w_->action(Cmd::AddCluesToDatabase)->isEnabled());
    openDefin();
    // Entering play mode closes the open editor and disables adding clues to the database.
    w_->action(Cmd::PlayMode)->trigger(); // Gioco
    QVERIFY(doc().PlayMode);
    QVERIFY(!w_->clues()->definitionsEditor());
    QVERIFY(!w_->action(Cmd::AddCluesToDatabase)->isEnabled());
    // In play mode it only shows; no box opens in the lists.
    list(0)->setCurrentRow(0);
    FrmDefin *d = openDefin();
    QVERIFY(d);
    QVERIFY(d->clueBox()->isReadOnly());
    QVERIFY(!d->databaseShown());
    rightClick(0, 0);
    QVERIFY(!w_->clues()->clueBox()->isVisible());
    d->close();
    // Back in design mode the clue written before play mode is still there.
    w_->action(Cmd::DesignMode)->trigger();
    QCOMPARE(doc().AcrossClues[0], QString("Abitazione"));
}

void TestClueFlows::pointerOverBackgroundHidesTheBox()
{
    puzzle({"CASA#", "O#RE#", "RE#TE", "TESTA", "E#ARE"});
    rightClick(0, 0);
    QVERIFY(w_->clues()->clueBox()->isVisible());
    // Over the grid the box stays; past its edge it goes.
    QWidget *area = w_->workArea()->viewport();
    const QRect grid(w_->workArea()->pictureOrigin(), w_->workArea()->pictureSize());
    auto moveTo = [area](QPoint p) {
        // The move goes straight to the viewport as an event, with no button held, so only the
        // pointer position matters.
        QMouseEvent move(QEvent::MouseMove, p, area->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(area, &move);
    };
    moveTo(grid.center());
    QVERIFY(w_->clues()->clueBox()->isVisible());
    moveTo(grid.bottomRight() + QPoint(20, 20));
    QVERIFY(!w_->clues()->clueBox()->isVisible());
}

void TestClueFlows::undoNamesTheClueStep()
{
    puzzle({"CASA#", "O#RE#", "RE#TE", "TESTA", "E#ARE"});
    QAction *undo = w_->action(Cmd::Undo);
    QAction *redo = w_->action(Cmd::Redo);
    rightClick(0, 0);
    typeText(w_->clues()->clueBox(), "abitazione");
    QTest::keyClick(w_->clues()->clueBox(), Qt::Key_Return);
    QCOMPARE(doc().AcrossClues[0], QString("Abitazione"));
    QVERIFY2(undo->text().endsWith("definizione 1 orizzontale"), qPrintable(undo->text()));
    QVERIFY(undo->isEnabled());
    undo->trigger();
    QVERIFY(doc().AcrossClues.value(0).isEmpty());
    QCOMPARE(list(0)->item(0)->text(), QString("1. "));
    QVERIFY2(redo->text().endsWith("definizione 1 orizzontale"), qPrintable(redo->text()));
    redo->trigger();
    QCOMPARE(list(0)->item(0)->text(), QString("1. Abitazione"));
    // A black square is one step of its own, the clues kept with it.
    e_->toggleBlackAt(4, 3);
    // The black square gets an undo step of its own with its own name, and the clue stays on its
    // entry.
    QVERIFY2(undo->text().endsWith(editText(EditText::BlackSquare)), qPrintable(undo->text()));
    QCOMPARE(doc().AcrossClues[0], QString("Abitazione"));
}

void TestClueFlows::driftedCluesAreShownAndRealigned()
{
    puzzle({"CASA#", "O#RE#", "RE#TE", "TESTA", "E#ARE"});
    // Clues on TESTA (row 4) and ARE (row 5, from column 3).
    auto entryAt = [this](int row, int col) {
        return findEntry(doc().AcrossList, doc().NumberGrid.at(row, col));
    };
    // The entries are found by the numbers in NumberGrid at row 4, column 1 and at row 5, column
    // 3, so the test does not depend on list positions.
    const int testa = entryAt(4, 1), are = entryAt(5, 3);
    QVERIFY(testa >= 0 && are > testa);
    doc().AcrossClues[testa] = "Capo";
    doc().AcrossClues[are] = "Superfici";
    e_->AddDefin();
    QAction *realign = w_->action(Cmd::RealignClues);
    w_->action(Cmd::ProtectClues)->setChecked(true); // F4
    QVERIFY(!realign->isEnabled());
    const QStringList protectedList = doc().AcrossList;

    // TE#TA: TESTA shrinks to TE.
    e_->toggleBlackAt(4, 3);
    QCOMPARE(doc().AcrossList, protectedList); // F4: the lists are not touched
    // The changed entry gets an icon and a tooltip that mention its old and new lengths, 5 and 2.
    QVERIFY(!list(0)->item(testa)->icon().isNull());
    const QString tip = list(0)->item(testa)->toolTip();
    QVERIFY2(tip.contains("5") && tip.contains("2"), qPrintable(tip));
    QVERIFY(list(0)->item(are)->icon().isNull()); // ARE did not change
    QVERIFY(list(0)->item(0)->icon().isNull());
    QVERIFY(realign->isEnabled());

    // "Riallinea definizioni": each clue back on its word, in one step.
    realign->trigger();
    QVERIFY(doc().ClueProtection);
    QCOMPARE(doc().AcrossClues.value(entryAt(4, 1)), QString("Capo"));
    QCOMPARE(doc().AcrossClues.value(entryAt(5, 3)), QString("Superfici"));
    QVERIFY(list(0)->item(testa)->icon().isNull());
    QVERIFY(!realign->isEnabled());
    QVERIFY(w_->action(Cmd::Undo)->text().endsWith(editText(EditText::RealignClues)));
    e_->Undo();
    QCOMPARE(doc().AcrossList, protectedList);
    QVERIFY(!list(0)->item(testa)->icon().isNull());
    w_->action(Cmd::ProtectClues)->setChecked(false);
}

TESSARO_TEST_MAIN(TestClueFlows)
#include "tst_clueflows.moc"
