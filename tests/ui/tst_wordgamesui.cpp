// The word games and themes in the real window: a game from the "Funzioni"
// pop-up, its enabling rules, the anagram classes, and the dictionaries
// dialog: choosing a theme, "Usa solo tema" limiting a search, the
// statistics and chart, closing without "OK", and importing a dictionary.
#include "testmain.h"
#include "uitest.h"
#include "puzzles/variants.h"
#include "ui/frmtheme.h"
#include "ui/letterchart.h"
#include "ui/statusbar.h"
#include "words/dictionary.h"
#include "words/search.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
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

namespace {
// Runs check on the dictionaries dialog once it is open (modal).
void onThemeDialog(std::function<void(FrmTheme *)> check, int tries = 250)
{
    // The lambda captures check and tries by value because onThemeDialog returns long before the
    // timer fires. Each attempt waits 20 ms, so the default 250 tries give the dialog about five
    // seconds to appear.
    QTimer::singleShot(20, [check, tries] {
        // Only a modal FrmTheme counts. Any other modal widget, or none at all, leads to another
        // attempt.
        if (auto *d = qobject_cast<FrmTheme *>(QApplication::activeModalWidget())) {
            check(d);
            return;
        }
        // When tries reaches zero nothing more is scheduled and check never runs, so the caller
        // sees it as not having run.
        if (tries > 0)
            onThemeDialog(check, tries - 1);
    });
}
} // namespace

// Each test gets a fresh program folder and main window from init(). cleanup() removes both, so
// dictionary and theme state from one test cannot reach the next.
class TestWordGamesUi : public QObject
{
    Q_OBJECT
private:
    // Temporary program folder holding the fixture dictionary and the themes. It is reset last in
    // cleanup(), after the window that reads its files.
    std::unique_ptr<test::ProgramFolder> folder_;
    // The window comes from test::startMain, which turns off delete-on-close, so this pointer is
    // its only owner.
    std::unique_ptr<FrmMain> w_;

    // The strings of the search panel's result list as they stand now.
    QStringList words() const { return w_->search()->wordModel()->stringList(); }
    // The pop-up helper is armed before the click because the menu opens inside mouseClick. It
    // then triggers the action named by commandKey(Cmd::WordFunction, item).
    void runFunction(const QString &text, int item)
    {
        w_->search()->searchBox()->setText(text);
        test::triggerNextPopup(commandKey(Cmd::WordFunction, item));
        QTest::mouseClick(w_->findChild<QToolButton *>(QStringLiteral("CmdFunction")), Qt::LeftButton);
        // Waits for the pop-up to close, so the chosen function has run before the caller reads
        // the list.
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
    // page 0 opens the dialog through Cmd::ChangeDictionary; any other value opens it through
    // Cmd::ChangeTheme.
    void openThemes(int page, std::function<void(FrmTheme *)> check)
    {
        // ran can be captured by reference because trigger() below only returns once the modal
        // dialog has closed, while this frame is still alive.
        bool ran = false;
        onThemeDialog([&ran, check](FrmTheme *d) {
            check(d);
            ran = true;
            // A check that neither accepted nor rejected leaves the dialog open. Rejecting it lets
            // trigger() return instead of blocking the test.
            if (d->isVisible())
                d->reject();
        });
        w_->action(page == 0 ? Cmd::ChangeDictionary : Cmd::ChangeTheme)->trigger();
        // Fails when the dialog never became the active modal widget within the polling window.
        QVERIFY(ran);
    }

private Q_SLOTS:
    void init();
    void cleanup();
    void gameFromTheFunctionMenu();
    void enablingRules();
    void anagramClassesFromTheMenu();
    void themeChosenAndOnlyTheme();
    void statisticsChartAndClosing();
    void importedDictionary();
    void textCommandsOfTheSearchBox();
};

void TestWordGamesUi::init()
{
    // Copies the fixture dictionary and the "giochi" theme into the folder and adds a two-word
    // theme in a subfolder before the window starts, so the window sees them.
    folder_ = std::make_unique<test::ProgramFolder>();
    QFile dict(QStringLiteral(TESSARO_FIXTURES "/words/giochi.txt"));
    QFile theme(QStringLiteral(TESSARO_FIXTURES "/words/tema_giochi.txt"));
    QVERIFY(dict.open(QIODevice::ReadOnly) && theme.open(QIODevice::ReadOnly));
    folder_->writeFile(QStringLiteral("Dizionari/dizionario.txt"), dict.readAll());
    folder_->writeFile(QStringLiteral("Dizionari/temi/giochi.txt"), theme.readAll());
    folder_->writeFile(QStringLiteral("Dizionari/temi/sport/calcio.txt"), "rigore\r\nporta\r\n");
    // The dictionary state and the theme store are global and outlive a window, so they are reset
    // before the new window reads them.
    dictionaryState() = DictionaryState();
    themeStore().clear();
    w_.reset(test::startMain());
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    // The tests search at once, so the dictionary must already be loaded here.
    QVERIFY(w_->search()->dictionaryReady());
}

void TestWordGamesUi::cleanup()
{
    // Clearing the dirty flag and DictionaryChanged keeps close() from asking about unsaved
    // changes, a question nobody would answer.
    w_->editor()->setDirty(false);
    dictionaryState().DictionaryChanged = false;
    w_->close();
    w_.reset();
    // The theme is discarded after the window is gone, and the folder that holds the files goes
    // last.
    DiscardTheme();
    folder_.reset();
}

void TestWordGamesUi::gameFromTheFunctionMenu()
{
    runFunction(QStringLiteral("roma"), 0); // "Anagrammi 1"
    // Each anagram carries a trailing " *", and the first status pane reports the five results.
    QCOMPARE(words(), QStringList({"amor *", "armo *", "mora *", "orma *", "ramo *"}));
    QCOMPARE(w_->statusPanes()->pane(0), searchCountText(5));
    QCOMPARE(w_->search()->searchBox()->text(), QStringLiteral("roma")); // the box keeps the word

    // The apostrophe is dropped, so the function runs on "lasa" and finds the one word that
    // differs by one letter.
    runFunction(QStringLiteral("l'asa"), 4); // "Cambio lettera" on the letters only: "lasa"
    QCOMPARE(words(), QStringList{"casa"});

    runFunction(QStringLiteral("casa"), 10); // "Palindromi" clears the box
    QVERIFY(w_->search()->searchBox()->text().isEmpty());
    QCOMPARE(words().first(), QStringLiteral("ala"));

    // The capacity message of "Combinazioni", over the list already filled.
    QString text;
    test::answerNextMessageBox(QMessageBox::Ok, &text);
    // The message box is armed before runFunction because it opens while the function runs.
    runFunction(QStringLiteral("abcdefgh"), 1);
    QTRY_VERIFY(!text.isEmpty());
    QVERIFY(text.contains(Msg(1035)));
    // The list stops at 32767 entries even though more combinations exist.
    QCOMPARE(words().size(), 32767);
}

void TestWordGamesUi::enablingRules()
{
    QMenu *m = w_->menu(Cmd::MenuFunctions);
    // Builds a string of '1' and '0' for items 0, 1, 4, 6, 10, 12, 15 and 16, in that order. The
    // states are read while the menu is open, after popup().
    auto enabled = [this, m](const QString &text) {
        w_->search()->searchBox()->setText(text);
        m->popup(QPoint(0, 0));
        QString states;
        for (int i : {0, 1, 4, 6, 10, 12, 15, 16})
            states += w_->action(Cmd::WordFunction, i)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        m->close();
        return states;
    };
    //                                       0  1  4  6 10 12 15 16
    QCOMPARE(enabled(QStringLiteral("roma")), QStringLiteral("11101100"));
    // A wildcard disables the letter games: only items 10 and 12 stay enabled, as with an empty
    // box.
    QCOMPARE(enabled(QStringLiteral("r?ma")), QStringLiteral("00001100"));
    // A single letter keeps items 0 and 6 enabled but turns off item 1.
    QCOMPARE(enabled(QStringLiteral("a")), QStringLiteral("10101100"));
    QCOMPARE(enabled(QString()), QStringLiteral("00001100"));
    QCOMPARE(enabled(QStringLiteral("7")), QStringLiteral("00001100")); // the Kakuro items are hidden
    QVERIFY(!w_->action(Cmd::WordFunction, 15)->isVisible());

    // Kakuro shows only its own three items.
    w_->editor()->newDefaultPuzzle(6, 6);
    // The type is set on the document directly. The next call to enabled() pops the menu up again,
    // so visibility follows Kakuro.
    w_->editor()->doc().PuzzleType = Variant::Kakuro;
    enabled(QStringLiteral("12"));
    QVERIFY(w_->action(Cmd::WordFunction, 15)->isVisible());
    QVERIFY(w_->action(Cmd::WordFunction, 15)->isEnabled());
    QVERIFY(!w_->action(Cmd::WordFunction, 16)->isEnabled());
    QVERIFY(!w_->action(Cmd::WordFunction, 0)->isVisible());
    // Restores the type so the puzzle left for cleanup() is a Classico one.
    w_->editor()->doc().PuzzleType = Variant::Classico;
}

void TestWordGamesUi::anagramClassesFromTheMenu()
{
    // "3" gives the word length. After the first member, each word of a class is indented two more
    // spaces.
    runFunction(QStringLiteral("3"), 12); // "Anagrammi 2..." of three letters
    QCOMPARE(words(), QStringList({"are", "  era", "    rea"}));
    // The count is right-aligned to five characters, so 3 shows as "    3".
    QCOMPARE(w_->statusPanes()->pane(0), QStringLiteral("    3 Anagrammi 2..."));
    runFunction(QString(), 14); // "Bifronti..." of every length
    // The two words of each pair are joined by two spaces.
    QCOMPARE(words(), QStringList({"are  era", "amor  roma", "asso  ossa"}));
}

void TestWordGamesUi::themeChosenAndOnlyTheme()
{
    openThemes(1, [](FrmTheme *d) {
        QListWidget *list = d->themeList();
        // Row 0 is the no-theme entry between "<<< " and " >>>", row 1 is empty, and the themes
        // follow by relative path, with the subfolder written as "sport/calcio".
        QCOMPARE(list->count(), 4);
        QCOMPARE(list->item(0)->text(), QStringLiteral("<<< ") + Msg(1038) + QStringLiteral(" >>>"));
        QCOMPARE(list->item(1)->text(), QString());
        QCOMPARE(list->item(2)->text(), QStringLiteral("giochi"));
        QCOMPARE(list->item(3)->text(), QStringLiteral("sport/calcio"));
        QCOMPARE(list->currentRow(), 0);
        QVERIFY(!d->findChild<QPushButton *>(QStringLiteral("CmdEdit"))->isEnabled());
        // Choosing row 2 loads the theme into the preview, counts its 7 words and enables CmdEdit.
        list->setCurrentRow(2);
        QVERIFY(d->themeText()->toPlainText().startsWith(QStringLiteral("Roma\nosso\n")));
        QCOMPARE(d->countLabel()->text(), QStringLiteral("7 ") + Msg(1037));
        QVERIFY(d->findChild<QPushButton *>(QStringLiteral("CmdEdit"))->isEnabled());
        QVERIFY(!d->dictionaryCheck()->isHidden());
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("CmdOk")), Qt::LeftButton);
    });
    // OK makes giochi the theme in use, so the store then holds its 7 words.
    QVERIFY(dictionaryState().ThemePath.endsWith(QStringLiteral("temi/giochi.txt")));
    QCOMPARE(themeStore().nonEmptyCount(), 7);

    QAction *only = w_->action(Cmd::ThemeOnly);
    // Emitting aboutToShow runs the menu's update without opening the menu. ThemeOnly is enabled
    // only while a theme is loaded.
    Q_EMIT w_->menu(Cmd::MenuDictionaries)->aboutToShow();
    QVERIFY(only->isEnabled());
    w_->search()->searchBox()->setText(QStringLiteral("c?s?"));
    w_->search()->pressRun();
    // Without "Usa solo tema", the theme's match comes first with a "»" mark, then a separator
    // line, then the dictionary's matches.
    QCOMPARE(words(), QStringList({QStringLiteral("cosa»"), searchSeparatorLine(), "casa", "case", "cosa"}));
    only->trigger();
    QVERIFY(dictionaryState().OnlyTheme);
    w_->search()->pressRun();
    // With ThemeOnly checked, only the theme's word remains, without the mark.
    QCOMPARE(words(), QStringList({"cosa"}));
    runFunction(QStringLiteral("casa"), 4); // the games follow it too
    QCOMPARE(words(), QStringList({QStringLiteral("cosa»")}));

    // The dialog opens on the theme in use; "Nessun tema" and "OK" drop it.
    openThemes(1, [](FrmTheme *d) {
        QCOMPARE(d->themeList()->currentRow(), 2);
        d->themeList()->setCurrentRow(0);
        // accept() stands for "OK". Together with row 0, it clears ThemePath and OnlyTheme and
        // empties the store.
        d->accept();
    });
    QVERIFY(dictionaryState().ThemePath.isEmpty());
    QVERIFY(!dictionaryState().OnlyTheme);
    QVERIFY(themeStore().isEmpty());
    Q_EMIT w_->menu(Cmd::MenuDictionaries)->aboutToShow();
    QVERIFY(!only->isEnabled());
    // Once no theme is loaded, ThemeOnly is both disabled and unchecked.
    QVERIFY(!only->isChecked());
}

void TestWordGamesUi::statisticsChartAndClosing()
{
    // The theme is loaded without the dialog, so the dictionaries page can offer its statistics
    // next to the dictionary's.
    QVERIFY(LoadTheme(folder_->file(QStringLiteral("Dizionari/temi/giochi.txt"))));
    openThemes(0, [](FrmTheme *d) {
        QCOMPARE(d->page(), 0);
        // QTRY_VERIFY waits because the statistics text is filled in after the page opens.
        QTRY_VERIFY(d->statisticsText()->toPlainText().startsWith(QStringLiteral("41 parole, da A a SEQUOIA\n")));
        QVERIFY(d->chartButton()->isEnabled());
        QTest::mouseClick(d->chartButton(), Qt::LeftButton);
        QVERIFY(d->chart()->isVisible());
        // The theme's statistics instead of the dictionary's.
        QVERIFY(d->dictionaryCheck()->isVisible());
        // Unchecking the box switches the statistics to the loaded theme and renames the box
        // "Temi".
        d->dictionaryCheck()->setChecked(false);
        QCOMPARE(d->dictionaryCheck()->text(), QStringLiteral("Temi"));
        QVERIFY(d->statisticsText()->toPlainText().startsWith(QStringLiteral("7 parole, da AMOR a AIUOLE\n")));
        // Another theme chosen, then the close box: the theme in use stays.
        d->themeList()->setCurrentRow(3);
        // Row 3 only changes chosenThemePath. reject() applies nothing, so giochi stays in use
        // with its 7 words.
        QVERIFY(d->chosenThemePath().endsWith(QStringLiteral("sport/calcio.txt")));
        d->reject();
    });
    QVERIFY(dictionaryState().ThemePath.endsWith(QStringLiteral("temi/giochi.txt")));
    QCOMPARE(themeStore().nonEmptyCount(), 7);
}

void TestWordGamesUi::importedDictionary()
{
    const QString file = folder_->file(QStringLiteral("nuovo.txt"));
    // Four lines with mixed case and both "perché" and "perche".
    folder_->writeFile(QStringLiteral("nuovo.txt"), "Zebra\r\nperché\r\nape\r\nperche\r\n");
    // A word deleted from the dictionary in use: the question comes first,
    // over the dialog, and the main window stays.
    QVERIFY(DeleteWord(QStringLiteral("casa")));
    // With "casa" deleted and DictionaryChanged set, the dictionary in use counts as modified,
    // which makes the import ask first.
    dictionaryState().DictionaryChanged = true;
    QString question;
    openThemes(0, [file, &question](FrmTheme *d) {
        // Replacing chooseDictionaryFile lets the import read the file without a file dialog.
        d->chooseDictionaryFile = [file] { return file; };
        // Armed before the click because the question opens inside the click's handling.
        test::answerNextMessageBox(QMessageBox::Yes, &question);
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("CmdNewDict")), Qt::LeftButton);
        QCOMPARE(question, Msg(1058));
        // The four lines give 3 words in the statistics.
        QVERIFY(d->statisticsText()->toPlainText().startsWith(QStringLiteral("3 parole, da APE a PERCHE\n")));
        QVERIFY(d->findChild<QPushButton *>(QStringLiteral("CmdNewDict"))->isEnabled());
    });
    QVERIFY(w_->isVisible());
    // After the import, DictionaryChanged is cleared, the source file becomes the display name,
    // and the dictionary is stored in an existing Custom.dat.
    QVERIFY(!dictionaryState().DictionaryChanged);
    QCOMPARE(dictionaryState().displayName, file);
    QVERIFY(dictionaryState().path.endsWith(QStringLiteral("Custom.dat")));
    QVERIFY(QFileInfo::exists(dictionaryState().path));
    QVERIFY(w_->statusPanes()->pane(1).startsWith(QStringLiteral("3  ")));
    w_->search()->searchBox()->setText(QStringLiteral("?????"));
    w_->search()->pressRun();
    // The only five-letter word is "zebra", shown in lower case.
    QCOMPARE(words(), QStringList({"zebra"}));
}

// "Copia", "Incolla" and "Elimina" of the search box's pop-up.
void TestWordGamesUi::textCommandsOfTheSearchBox()
{
    QLineEdit *box = w_->search()->searchBox();
    // Arms the pop-up action named "mnf(item)" and emits customContextMenuRequested directly to
    // open the box's menu.
    auto command = [box](int item) {
        test::triggerNextPopup(QStringLiteral("mnf(%1)").arg(item));
        Q_EMIT box->customContextMenuRequested(QPoint(4, 4));
    };
    box->setText(QStringLiteral("roma"));
    box->setSelection(0, 2);
    // Item 4 copies the selection, here the first two letters "ro".
    command(4);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ro"));
    box->deselect();
    command(4); // nothing selected: the whole text
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("roma"));
    QGuiApplication::clipboard()->setText(QStringLiteral("ca"));
    box->setSelection(0, 2);
    // Item 5 pastes "ca" over the selected "ro", turning "roma" into "cama".
    command(5);
    QCOMPARE(box->text(), QStringLiteral("cama"));
    box->setSelection(2, 2);
    // Item 6 deletes the two selected letters from position 2, so "cama" becomes "ca".
    command(6);
    QCOMPARE(box->text(), QStringLiteral("ca"));
}

TESSARO_TEST_MAIN(TestWordGamesUi)
#include "tst_wordgamesui.moc"
