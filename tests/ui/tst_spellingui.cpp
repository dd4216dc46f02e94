// Spelling and synonyms in the real main window, on the Italian Hunspell
// dictionary and MyThes thesaurus installed on the machine: the correction
// window over a puzzle's clues driven through its buttons, synonyms and
// suggestions from each place that offers them, the services missing, and
// the document for the word processor.

#include "testmain.h"
#include "uitest.h"
#include "clues/cluelists.h"
#include "office/officetexts.h"
#include "office/wordservices.h"
#include "ui/frmdefin.h"
#include "ui/frmmain.h"
#include "ui/searchcontroller.h"
#include "ui/workarea.h"
#include "ui/frmspell.h"
#include "ui/frmw.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QToolButton>
#include <QtTest>

using namespace tessaro;

// Each test opens its own main window through start() and closes it through stop(). initTestCase
// skips the whole class when the Italian spelling dictionary or the thesaurus cannot be loaded.
class TestSpellingUi : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::ProgramFolder> folder_;
    std::unique_ptr<FrmMain> w_;
    // Points into w_; start() resets it, and it must not be used after stop() has reset w_.
    PuzzleEditor *e_ = nullptr;
    // File URLs that openFile received while it was installed as the handler for the "file"
    // scheme.
    QList<QUrl> opened_;
    QString message_; // outlives a message box answered late

    // Shorthand for the editor's live document; changes made through it reach the window only
    // after renumbering or a signal, as puzzle() shows.
    PuzzleDocument &doc() const { return e_->doc(); }

    void start()
    {
        w_.reset(test::startMain());
        e_ = w_->editor();
        QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
        // Waits until the shared WordServices have finished loading, because whether the spelling
        // and word commands are enabled depends on what was loaded.
        QTRY_VERIFY(WordServices::instance().finished());
        QTest::qWait(100); // the commands follow the services
    }
    void stop()
    {
        // The definitions editor, if one is open, is closed before the main window, so no separate
        // window outlives w_.
        if (w_->clues()->definitionsEditor())
            w_->clues()->definitionsEditor()->close();
        // The dirty flag is cleared so that closing asks no question that nothing would answer.
        e_->setDirty(false);
        w_->close();
        w_.reset();
    }
    // A 5 x 5 Classico with its words and clues.
    void puzzle(const QStringList &across, const QStringList &down)
    {
        e_->newDefaultPuzzle(5, 5);
        // The grid fixes the words the clues belong to; for example, the first across slot is
        // CASA, which the definitions editor later shows as its header word.
        doc().CellGrid = test::gridFrom({"CASA#", "O#RE#", "RE#TE", "TESTA", "E#ARE"});
        e_->renumber(false);
        doc().AcrossClues = across;
        doc().DownClues = down;
        // After the clue texts are replaced, AddDefin and PosizionaCursore run, and cluesChanged
        // is emitted so the clue views pick up the new texts.
        e_->AddDefin();
        e_->PosizionaCursore();
        Q_EMIT e_->cluesChanged();
    }
    // Runs work on the correction window once it shows (it is modal).
    void whenSpellWindow(std::function<void(FrmSpell *)> work, int tries = 250)
    {
        // Polls every 20 ms, up to 250 times (about five seconds). Passing this as the context
        // means the timer does not fire once the test object is gone.
        QTimer::singleShot(20, this, [this, work, tries] {
            // The correction window is modal, so it is found as the active modal widget instead of
            // by scanning the top-level widgets.
            auto *dlg = qobject_cast<FrmSpell *>(QApplication::activeModalWidget());
            if (dlg && dlg->isVisible()) {
                work(dlg);
                if (dlg->isVisible())
                    dlg->reject(); // a failed check leaves no window behind
                return;
            }
            if (tries > 0)
                whenSpellWindow(work, tries - 1);
        });
    }
    // Collects the item texts in row order, so the comparisons also check the order.
    static QStringList items(QListWidget *l)
    {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    // Finds a push button by object name, and returns null when none exists.
    static QPushButton *button(QWidget *w, const char *name)
    {
        return w->findChild<QPushButton *>(QString::fromLatin1(name));
    }

public Q_SLOTS:
    // Must be a public slot: QDesktopServices::setUrlHandler invokes it by name for each URL
    // opened.
    void openFile(const QUrl &url) { opened_ << url; }

private Q_SLOTS:
    void initTestCase()
    {
        // A separate probe loads the default paths, so that the check does not depend on the
        // application's instance.
        WordServices probe;
        probe.load(WordServices::defaultPaths(QString()));
        // A QSKIP in initTestCase skips every test in the class.
        if (!probe.spellingAvailable() || !probe.thesaurusAvailable())
            QSKIP("hunspell-it and mythes-it are not installed (scripts/deps.sh)");
    }
    void init()
    {
        folder_ = std::make_unique<test::ProgramFolder>();
        start();
    }
    void cleanup()
    {
        stop();
        folder_.reset();
    }

    void correctionWindowButtons()
    {
        // The misspellings are caza (twice), zorbolo, frittto and Perchè, spread over both the
        // across and the down clues.
        puzzle({"Una caza con la caza", "Il zorbolo dorme"}, {"Gnocco frittto", "Perchè no"});
        QAction *check = w_->action(Cmd::SpellCheck);
        Q_EMIT w_->menu(Cmd::MenuTools)->aboutToShow();
        QVERIFY(check->isEnabled());
        QCOMPARE(check->shortcut(), QKeySequence(Qt::Key_F9));

        bool ran = false;
        whenSpellWindow([&](FrmSpell *dlg) {
            ran = true;
            QListWidget *words = dlg->wordList();
            // Each unknown word appears once, sorted without regard to case. It is not listed in
            // text order, because zorbolo comes from an across clue yet is listed last.
            QCOMPARE(items(words), QStringList({"caza", "frittto", "Perchè", "zorbolo"}));
            QCOMPARE(words->currentRow(), 0);
            QCOMPARE(dlg->textBox()->textCursor().selectedText(), QString("caza"));
            QVERIFY(items(dlg->suggestionList()).contains("casa"));
            QVERIFY(button(dlg, "CmdClose")->isVisible());
            // Change all: both occurrences, the word leaves the list.
            dlg->changeBox()->setText("casa");
            QTest::mouseClick(button(dlg, "CmdChangeAll"), Qt::LeftButton);
            QVERIFY(dlg->textBox()->toPlainText().contains("Una casa con la casa"));
            // After the first change, Apply takes the place of Close.
            QVERIFY(button(dlg, "CmdApply")->isVisible());
            QVERIFY(!button(dlg, "CmdClose")->isVisible());
            QCOMPARE(words->currentItem()->text(), QString("frittto"));
            // Ignore all: aside for the rest of the run.
            QTest::mouseClick(button(dlg, "CmdIgnoreAll"), Qt::LeftButton);
            QCOMPARE(words->currentItem()->text(), QString("Perchè"));
            // A double click on a suggestion changes the word, the rest of the line kept.
            QListWidget *sugg = dlg->suggestionList();
            const QList<QListWidgetItem *> found = sugg->findItems("Perché", Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            const QRect r = sugg->visualItemRect(found[0]);
            QTest::mouseClick(sugg->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
            QTest::mouseDClick(sugg->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
            // The text box holds one clue per line, so the corrected down clue is followed by a
            // newline.
            QVERIFY2(dlg->textBox()->toPlainText().contains("Perché no\n"), qPrintable(dlg->textBox()->toPlainText()));
            // Add: to the personal word list.
            QCOMPARE(words->currentItem()->text(), QString("zorbolo"));
            QTest::mouseClick(button(dlg, "CmdAdd"), Qt::LeftButton);
            // Adding zorbolo, the last remaining word, empties the list.
            QCOMPARE(words->count(), 0);
            QTest::mouseClick(button(dlg, "CmdApply"), Qt::LeftButton);
        });
        check->trigger();
        QVERIFY(ran);
        // Only the changed clues are written back: AcrossList is rebuilt with its number, the
        // ignored frittto and the added zorbolo stay as typed, and the editor becomes dirty.
        QCOMPARE(doc().AcrossClues[0], QString("Una casa con la casa"));
        QCOMPARE(doc().AcrossList[0], QString("1. Una casa con la casa"));
        QCOMPARE(doc().AcrossClues[1], QString("Il zorbolo dorme"));
        QCOMPARE(doc().DownClues[0], QString("Gnocco frittto"));
        QCOMPARE(doc().DownClues[1], QString("Perché no"));
        QVERIFY(e_->dirty());
        QCOMPARE(w_->clues()->clueList(Direction::Across)->item(0)->text(), QString("1. Una casa con la casa"));
        // The personal word list lives next to the ini file as Tessaro.dic, with one word per
        // line.
        QFile dic(QFileInfo(appPaths().iniPath).absoluteDir().filePath("Tessaro.dic"));
        QVERIFY(dic.open(QIODevice::ReadOnly));
        QCOMPARE(dic.readAll(), QByteArray("zorbolo\n"));

        // Nothing left: the word ignored for the run, the word added.
        QString text;
        test::answerNextMessageBox(QMessageBox::Ok, &text);
        check->trigger();
        // A second check finds no unknown word and says Msg(1094) instead of opening the window.
        QCOMPARE(text, Msg(1094));
    }

    void applyRefusesChangedLineCount()
    {
        puzzle({"Una caza", "Sovrano"}, {"Cortile"});
        bool ran = false;
        QString warning;
        whenSpellWindow([&](FrmSpell *dlg) {
            ran = true;
            // Enter in the text moves to the next word and inserts nothing.
            const QString before = dlg->textBox()->toPlainText();
            // Return moves to the next word instead of splitting a clue, which would change the
            // number of lines.
            QTest::keyClick(dlg->textBox(), Qt::Key_Return);
            QCOMPARE(dlg->textBox()->toPlainText(), before);
            dlg->textBox()->moveCursor(QTextCursor::End);
            // An extra line leaves the text with more lines than there are clues. Apply therefore
            // warns with BadLineCount and then disables itself, so nothing can be written back.
            dlg->textBox()->insertPlainText("una riga in più\n");
            test::answerNextMessageBox(QMessageBox::Ok, &warning);
            QTest::mouseClick(button(dlg, "CmdApply"), Qt::LeftButton);
            QVERIFY(!button(dlg, "CmdApply")->isEnabled());
            QTest::mouseClick(button(dlg, "CmdCancel"), Qt::LeftButton);
        });
        // Calls the check directly rather than through the menu action; the result is the same
        // window.
        w_->spelling()->CheckClueSpelling();
        QVERIFY(ran);
        QCOMPARE(warning, officeText(OfficeText::BadLineCount));
        QCOMPARE(doc().AcrossClues[0], QString("Una caza"));
        QVERIFY(!e_->dirty());
    }

    void synonymsAndSuggestionsEverywhere()
    {
        puzzle({"Abitazione", "Sovrano"}, {"Cortile"});
        // "Funzioni" 6 and 8: into the word list; 7 disabled with its reason.
        w_->search()->searchBox()->setText("casa");
        Q_EMIT w_->menu(Cmd::MenuFunctions)->aboutToShow();
        // Function 6 lists synonyms and function 8 lists spelling suggestions, both into the word
        // list. Function 7 is disabled, and its tooltip gives the reason.
        QVERIFY(w_->action(Cmd::WordFunction, 6)->isEnabled());
        QVERIFY(!w_->action(Cmd::WordFunction, 7)->isEnabled());
        QCOMPARE(w_->action(Cmd::WordFunction, 7)->toolTip(), officeText(OfficeText::NoAntonyms));
        w_->action(Cmd::WordFunction, 6)->trigger();
        QStringList listed = w_->search()->wordModel()->stringList();
        QVERIFY(listed.contains("abitazione"));
        QVERIFY(listed.contains(QString())); // meanings apart
        // The status count leaves out the empty separator entries. For example, 12 entries with 3
        // blanks give "9 " followed by Msg(1037).
        QCOMPARE(w_->statusMessage(), QString::number(listed.size() - listed.count(QString())) + " " + Msg(1037));
        w_->search()->searchBox()->setText("caza");
        w_->action(Cmd::WordFunction, 8)->trigger();
        QVERIFY(w_->search()->wordModel()->stringList().contains("casa"));
        w_->search()->searchBox()->setText("zzqqxx");
        w_->action(Cmd::WordFunction, 6)->trigger();
        QCOMPARE(w_->search()->wordModel()->stringList(), QStringList{Msg(1036)});
        Q_EMIT w_->menu(Cmd::MenuFunctions)->aboutToShow();
        w_->search()->searchBox()->setText("c?sa");
        Q_EMIT w_->menu(Cmd::MenuFunctions)->aboutToShow();
        // The menu's enabled state is refreshed only on aboutToShow, so the signal is emitted
        // again after the search text changes.
        QVERIFY(!w_->action(Cmd::WordFunction, 6)->isEnabled()); // a pattern, not a word

        // The word list's pop-up: synonyms of the entry in the small word window.
        w_->search()->wordModel()->setStringList({"casa", "cassa"});
        QListView *lv = w_->search()->wordList();
        const QPoint at = lv->visualRect(w_->search()->wordModel()->index(0)).center();
        test::triggerNextPopup("mnf(0)");
        // Invoking a signal by name through QMetaObject emits it, just as a right click would.
        QMetaObject::invokeMethod(lv, "customContextMenuRequested", Q_ARG(QPoint, at));
        QTRY_VERIFY(w_->spelling()->wordResults() && w_->spelling()->wordResults()->isVisible());
        QVERIFY(items(w_->spelling()->wordResults()->list()).contains("dimora"));
        QVERIFY(w_->spelling()->wordResults()->windowTitle().startsWith("(casa)  "));
        w_->spelling()->wordResults()->close();

        // The definitions editor: a left click on the header word asks for
        // synonyms, a middle click for suggestions; the results window's
        // double click writes into the clue.
        w_->clues()->clueList(Direction::Across)->setCurrentRow(0);
        w_->action(Cmd::ClueEditor)->trigger();
        FrmDefin *d = w_->clues()->definitionsEditor();
        QVERIFY(d);
        QVERIFY(d->findChild<QToolButton *>("CmdSpell")->isEnabled());
        QCOMPARE(d->word(), QString("CASA"));
        QWidget *header = d->findChild<QWidget *>("PicHeader");
        // Aims just below the first text line of the header, where the word CASA is drawn.
        const QPoint wordLine(8, header->fontMetrics().height() + 10);
        QTest::mousePress(header, Qt::LeftButton, Qt::NoModifier, wordLine);
        QTRY_VERIFY(w_->spelling()->wordResults() && w_->spelling()->wordResults()->isVisible());
        QListWidget *results = w_->spelling()->wordResults()->list();
        QVERIFY(items(results).contains("abitazione"));
        d->clueBox()->setText("Bella casa");
        // Selects "casa" (offset 6, length 4) in "Bella casa". The double click on a result
        // replaces only that selection.
        d->clueBox()->setSelection(6, 4);
        const QList<QListWidgetItem *> dimora = results->findItems("dimora", Qt::MatchExactly);
        QCOMPARE(dimora.size(), 1);
        const QPoint dimoraAt = results->visualItemRect(dimora[0]).center();
        QTest::mouseClick(results->viewport(), Qt::LeftButton, Qt::NoModifier, dimoraAt);
        QTest::mouseDClick(results->viewport(), Qt::LeftButton, Qt::NoModifier, dimoraAt);
        QCOMPARE(d->clueBox()->text(), QString("Bella dimora"));
        QTest::mousePress(header, Qt::MiddleButton, Qt::NoModifier, wordLine);
        QTRY_VERIFY(w_->spelling()->wordResults()->windowTitle().contains(w_->action(Cmd::WordFunction, 8)->text()));

        // The clue box's word menu: the word at the caret.
        d->clueBox()->setText("Una caza");
        // Caret offset 6 lies inside "caza" (offsets 4 to 7), so the menu acts on that word.
        d->clueBox()->setCursorPosition(6);
        test::triggerNextPopup("mnf(2)");
        QMetaObject::invokeMethod(d->clueBox(), "customContextMenuRequested", Q_ARG(QPoint, QPoint(5, 5)));
        QTRY_VERIFY(w_->spelling()->wordResults()->windowTitle().startsWith("(caza)"));
        QVERIFY(items(w_->spelling()->wordResults()->list()).contains("casa"));
    }

    void servicesMissing()
    {
        stop();
        QTemporaryDir none;
        // The variable points the services at an empty folder, so neither a dictionary nor a
        // thesaurus is found. It is removed right after start(), which has already waited for
        // loading to finish, so later tests get the installed dictionaries again.
        qputenv("TESSARO_DICTIONARIES", none.path().toLocal8Bit());
        start();
        qunsetenv("TESSARO_DICTIONARIES");
        puzzle({"Una caza", "Sovrano"}, {"Cortile"});
        Q_EMIT w_->menu(Cmd::MenuTools)->aboutToShow();
        QAction *check = w_->action(Cmd::SpellCheck);
        QVERIFY(!check->isEnabled());
        QCOMPARE(check->toolTip(), officeText(OfficeText::NoSpelling));
        w_->search()->searchBox()->setText("casa");
        Q_EMIT w_->menu(Cmd::MenuFunctions)->aboutToShow();
        QVERIFY(!w_->action(Cmd::WordFunction, 6)->isEnabled());
        QCOMPARE(w_->action(Cmd::WordFunction, 6)->toolTip(), officeText(OfficeText::NoThesaurus));
        QCOMPARE(w_->action(Cmd::WordFunction, 8)->toolTip(), officeText(OfficeText::NoSpelling));
        w_->clues()->clueList(Direction::Across)->setCurrentRow(0);
        w_->action(Cmd::ClueEditor)->trigger();
        FrmDefin *d = w_->clues()->definitionsEditor();
        QVERIFY(d);
        QToolButton *spell = d->findChild<QToolButton *>("CmdSpell");
        QVERIFY(!spell->isEnabled());
        QCOMPARE(spell->toolTip(), officeText(OfficeText::NoSpelling));
        QWidget *header = d->findChild<QWidget *>("PicHeader");
        QTest::mousePress(header, Qt::LeftButton, Qt::NoModifier, QPoint(8, header->fontMetrics().height() + 10));
        // With no thesaurus, a click on the header word creates no results window at all.
        QVERIFY(!w_->spelling()->wordResults());
        QTest::keyClick(d->clueBox(), Qt::Key_F9); // nothing happens, nothing breaks
    }

    void documentForTheWordProcessor()
    {
        puzzle({"Abitazione", "Sovrano"}, {"Cortile"});
        QAction *edit = w_->action(Cmd::WordProcessor);
        QVERIFY(edit->isEnabled());
        const QString saved = folder_->file("prova.scm");
        QVERIFY(w_->files()->SalvaFile(saved, false));
        // Routes file URLs to openFile, so the trigger below records the document instead of
        // launching an application.
        QDesktopServices::setUrlHandler("file", this, "openFile");
        edit->trigger();
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(opened_.size(), 1);
        // The document takes the saved puzzle's name with the .odt extension, in the same folder.
        QCOMPARE(opened_[0].toLocalFile(), folder_->file("prova.odt"));
        QVERIFY(QFileInfo(folder_->file("prova.odt")).size() > 1000);
        QCOMPARE(w_->statusMessage(), folder_->file("prova.odt"));

        // No application opens it (this platform opens nothing): the message names the file.
        test::answerNextMessageBox(QMessageBox::Ok, &message_);
        // prova.odt already exists, so this run writes prova (2).odt. With the handler removed,
        // nothing opens it, and the message names that file.
        edit->trigger();
        QCOMPARE(message_, officeTextWith(OfficeText::NoOpener, {folder_->file("prova (2).odt")}));
        QVERIFY(QFileInfo::exists(folder_->file("prova (2).odt")));
    }

    // The small word window goes away on a press on the grid, on a change of
    // variant, on entering play mode and before a "Funzioni" command.
    void wordWindowCloses()
    {
        puzzle({"Casa"}, {"Corte"});
        w_->search()->searchBox()->setText("casa");
        w_->action(Cmd::WordFunction, 6)->trigger(); // waits for the services to load
        w_->search()->wordModel()->setStringList({"casa"});
        QListView *lv = w_->search()->wordList();
        const QPoint at = lv->visualRect(w_->search()->wordModel()->index(0)).center();
        // Restores the word list page if an earlier step switched away from it, then opens the
        // results window through the pop-up's first entry.
        auto openResults = [&] {
            if (!lv->isVisible())
                w_->action(Cmd::SwitchSidePage)->trigger(); // back to the word list
            w_->search()->wordModel()->setStringList({"casa"});
            test::triggerNextPopup("mnf(0)");
            QMetaObject::invokeMethod(lv, "customContextMenuRequested", Q_ARG(QPoint, at));
            QTRY_VERIFY(w_->spelling()->wordResults() && w_->spelling()->wordResults()->isVisible());
        };
        QWidget *grid = w_->workArea()->viewport();
        // Five pixels inside the picture's origin, which falls in the first cell.
        const QPoint cell = w_->workArea()->pictureOrigin() + QPoint(5, 5);

        openResults();
        QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, cell);
        QTRY_VERIFY(!w_->spelling()->wordResults());

        openResults();
        w_->action(Cmd::ConvertTo, 1)->trigger();
        QTRY_VERIFY(!w_->spelling()->wordResults());
        // Converting back and returning to design mode restore the puzzle for the next step.
        w_->action(Cmd::ConvertTo, 0)->trigger();

        openResults();
        w_->action(Cmd::PlayMode)->trigger();
        QVERIFY(doc().PlayMode);
        QTRY_VERIFY(!w_->spelling()->wordResults());
        w_->action(Cmd::DesignMode)->trigger();

        openResults();
        w_->search()->searchBox()->setText("casa");
        w_->action(Cmd::WordFunction, 0)->trigger();
        QTRY_VERIFY(!w_->spelling()->wordResults());
    }
};

TESSARO_TEST_MAIN(TestSpellingUi)
#include "tst_spellingui.moc"
