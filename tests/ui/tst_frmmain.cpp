// The real main window under the offscreen platform: start-up, menus,
// language files, the close query and the settings written at close.
#include "testmain.h"
#include "uitest.h"
#include "ui/frmmain.h"
#include "ui/searchcontroller.h"
#include "ui/helptopics.h"
#include "ui/helpwindow.h"
#include "ui/startup.h"
#include "ui/workarea.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QToolBar>
#include <QDir>
#include <QRegularExpression>
#include <QtTest>

using namespace tessaro;

namespace {
FrmMain *start(const QString &commandLine = QString())
{
    return test::startMain(commandLine);
}
using test::answerNextMessageBox;
} // namespace

class TestFrmMain : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstStartInEmptyFolder();
    void menuTree();
    void closeWritesSettingsReadAtNextStart();
    void cancelInCloseQueryWritesNothing();
    void languageFileAndFallback();
    void laterCommandsAreDisabled();
    void everyHelpTopicHasAPage();
};

// Starting in an empty program folder must create the dictionary, themes and puzzles folders and
// open an unnamed 10 by 10 puzzle. With no dictionary loaded, the find tool stays disabled.
void TestFrmMain::firstStartInEmptyFolder()
{
    test::ProgramFolder folder;
    std::unique_ptr<FrmMain> w(start());
    QVERIFY(QFileInfo(appPaths().DictionaryFolder).isDir());
    QVERIFY(QFileInfo(appPaths().ThemesFolder).isDir());
    QVERIFY(QFileInfo(appPaths().PuzzlesFolder).isDir());
    QCOMPARE(w->editor()->doc().RowCount, 10);
    QCOMPARE(w->editor()->doc().ColCount, 10);
    QCOMPARE(w->editor()->doc().CurrentFileName, Msg(1011));
    // The "[*]" is Qt's placeholder for the modified marker, so the title shows an asterisk only
    // while windowModified is set.
    QCOMPARE(w->windowTitle(), QStringLiteral("Tessaro     Nuovo schema[*]"));
    QVERIFY(!w->search()->dictionaryReady());
    QVERIFY(!w->action(Cmd::ToolFind)->isEnabled());
    QVERIFY(!w->editor()->dirty());
    // Nothing to undo in a new puzzle: setting the window up is no step.
    QVERIFY(!w->action(Cmd::Undo)->isEnabled());
    QVERIFY(!w->action(Cmd::Redo)->isEnabled());
    // A 10 by 10 grid with no black squares yields 10 across entries, one for each row.
    QCOMPARE(w->editor()->doc().AcrossList.size(), 10);
    // Only a fragment of the built-in text is matched, so its wording elsewhere can change freely.
    QVERIFY(missingDictionaryText().contains(QStringLiteral("\n Non è stato trovato")));
}

void TestFrmMain::menuTree()
{
    test::ProgramFolder folder;
    std::unique_ptr<FrmMain> w(start());
    QStringList titles;
    for (QAction *a : w->menuBar()->actions())
        titles << a->text();
    // The order matters as well as the captions, because QStringList equality compares element by
    // element.
    QCOMPARE(titles, QStringList({"&File", "&Modifica", "S&chema", "M&ostra", "&Strumenti", "&Dizionari", "Mo&do", "&?"}));
    struct Item
    {
        const char *name, *text;
        QKeySequence key;
    };
    // Names have the form "menu(index)" and are the QAction object names. Captions are UTF-8
    // literals, hence fromUtf8 below. An empty {} key means the item must have no shortcut at all.
    const Item items[] = {
        {"mn_file(0)", "&Nuovo...", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"mn_file(3)", "&Salva", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"mn_file(14)", "&Informazioni...", QKeySequence(Qt::Key_F12)},
        {"mn_edit(0)", "&Annulla", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"mn_edit(1)", "&Ripeti", QKeySequence(Qt::CTRL | Qt::Key_W)},
        {"mn_schema(2)", "Riempie &vuote", {}},
        {"mn_view(0)", "&CommandBar", QKeySequence(Qt::CTRL | Qt::Key_F7)},
        {"mn_view(6)", "Schermo intero", QKeySequence(Qt::Key_F11)},
        {"mn_view(9)", "Schema/&Definizioni", QKeySequence(Qt::CTRL | Qt::Key_F12)},
        {"mn_tools(6)", "&Opzioni...", QKeySequence(Qt::CTRL | Qt::Key_F6)},
        {"mn_tools(7)", "Opzioni schema...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6)},
        {"mn_mode(3)", "Verifica soluzione", QKeySequence(Qt::Key_F8)},
        {"mn_help(0)", "&Help", QKeySequence(Qt::Key_F1)},
    };
    for (const Item &i : items) {
        // The language files reach the items by these keys.
        QAction *a = w->findChild<QAction *>(QString::fromLatin1(i.name));
        QVERIFY2(a, i.name);
        QCOMPARE(a->text(), QString::fromUtf8(i.text));
        QCOMPARE(a->shortcut(), i.key);
    }
    // The convert menu holds 14 variants. A new puzzle has entry 0 checked.
    QCOMPARE(w->menu(Cmd::MenuConvert)->actions().size(), 14);
    QCOMPARE(w->action(Cmd::ConvertTo, 3)->text(), QStringLiteral("Senza schema"));
    QVERIFY(w->action(Cmd::ConvertTo, 0)->isChecked());
    // View toggles: hide and show the tool bar.
    w->action(Cmd::ShowToolBar)->trigger();
    QVERIFY(!w->findChild<QToolBar *>()->isVisible());
    w->action(Cmd::ShowToolBar)->trigger();
    QVERIFY(w->findChild<QToolBar *>()->isVisible());
}

// Each inner scope destroys its window before the next step. The ini file is therefore read only
// after the first window has closed, and the second window starts from that file alone.
void TestFrmMain::closeWritesSettingsReadAtNextStart()
{
    test::ProgramFolder folder;
    {
        std::unique_ptr<FrmMain> w(start());
        // Hiding the status bar is the only setting changed, so "StatusBox=0" next to "ToolBox=1"
        // shows the written value came from the window and not from a default.
        w->action(Cmd::ShowStatusBar)->trigger(); // hide the status bar
        w->move(40, 30);
        // The puzzle is untouched, so close() raises no question and returns true.
        QVERIFY(w->close());
    }
    const QByteArray ini = folder.readIni();
    // Only substrings are matched. "Main=" and "LastOpen=" carry values that depend on position
    // and path, so only their keys are checked.
    for (const char *key : {"[VIEW]", "ToolBox=1", "StatusBox=0", "ListBox=1", "[POSITION]", "Main=", "WState=0",
                            "[OPTION]", "MaxItem=32767", "nUndoRedo=100", "Autoreverse=1", "LastOpen=", "GameMode=0",
                            "[MRU]", "MaxMenu=10"})
        QVERIFY2(ini.contains(key), key);
    {
        std::unique_ptr<FrmMain> w(start());
        // The status bar stays hidden on the second start, which shows the value was read back
        // from the ini.
        QVERIFY(!w->action(Cmd::ShowStatusBar)->isChecked());
        QVERIFY(w->action(Cmd::ShowToolBar)->isChecked());
        QVERIFY(w->close());
    }
}

void TestFrmMain::cancelInCloseQueryWritesNothing()
{
    test::ProgramFolder folder;
    std::unique_ptr<FrmMain> w(start());
    // Toggling a black square makes the puzzle dirty, and only a dirty puzzle makes close() ask
    // the question.
    w->editor()->toggleBlackAt(2, 2);
    QVERIFY(w->editor()->dirty());
    QString asked;
    // The answer is armed before close() so the modal box is answered without blocking. The box's
    // text is stored in asked.
    answerNextMessageBox(QMessageBox::Cancel, &asked);
    QVERIFY(!w->close());
    QCOMPARE(asked, Msg(1012));
    QVERIFY(w->isVisible());
    // Cancel stops the close before any settings are written, so the ini file is still absent.
    QVERIFY(!QFile::exists(folder.ini()));
    // "No" closes without saving and writes the settings.
    answerNextMessageBox(QMessageBox::No);
    QVERIFY(w->close());
    QVERIFY(QFile::exists(folder.ini()));
}

void TestFrmMain::languageFileAndFallback()
{
    test::ProgramFolder folder;
    // The ini names "english" in lower case while the file is "English.lng", so the lookup must
    // tolerate that difference in case.
    folder.writeIni("[Language]\nCurrentLanguage=english\n");
    folder.writeFile(QStringLiteral("Lang/English.lng"),
                     "[Strings]\n0011=New puzzle\n[FrmMain]\nmn_file(3).Capt=&Save\nmn_file(0).Capt=\n"
                     "Button(2).Tip=Save the puzzle\nmnFile.Capt=&File\n");
    // italian.lng holds only an empty [Strings] section. Choosing it therefore overrides nothing
    // and brings back the built-in texts.
    folder.writeFile(QStringLiteral("Lang/italian.lng"), "[Strings]\n");
    // MessageTable is one shared instance. Clearing its language lets the ini decide at start-up
    // instead of whatever an earlier test left behind.
    MessageTable::instance().setCurrentLanguage(QString());
    std::unique_ptr<FrmMain> w(start());
    QCOMPARE(w->action(Cmd::Save)->text(), QStringLiteral("&Save"));
    // An empty value in a language file keeps the built-in caption instead of blanking it.
    QCOMPARE(w->action(Cmd::New)->text(), QStringLiteral("&Nuovo...")); // empty keeps it
    QCOMPARE(w->action(Cmd::ToolSave)->toolTip(), QStringLiteral("Save the puzzle"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Tessaro     New puzzle[*]"));
    // The language menu lists both files, English checked; choosing Italian
    // brings the built-in texts back.
    QMenu *lang = w->menu(Cmd::MenuLanguage);
    QStringList names;
    QAction *italian = nullptr;
    for (QAction *a : lang->actions()) {
        names << a->text();
        if (a->text() == QLatin1String("Italian"))
            italian = a;
        if (a->text() == QLatin1String("English"))
            QVERIFY(a->isChecked());
    }
    // The menu capitalises the file names: lower-case "italian.lng" appears as "Italian".
    QCOMPARE(names, QStringList({"English", "Italian"}));
    QVERIFY(italian);
    italian->trigger();
    QCOMPARE(w->action(Cmd::Save)->text(), QStringLiteral("&Salva"));
    QCOMPARE(Msg(1011), QStringLiteral("Nuovo schema"));
    // The choice is written to the ini at once, while the window is still open.
    QVERIFY(folder.readIni().contains("CurrentLanguage=Italian"));
}

void TestFrmMain::laterCommandsAreDisabled()
{
    test::ProgramFolder folder;
    std::unique_ptr<FrmMain> w(start());
    // Every command's work has come: none is left waiting.
    for (const QAction *a : w->findChildren<QAction *>())
        QVERIFY2(!a->property("later").toBool(), qPrintable(a->objectName()));
    // commandKey(c) names the failing command in the message.
    for (Cmd c : {Cmd::New, Cmd::Print, Cmd::WordProcessor, Cmd::Preview, Cmd::PageSetup, Cmd::Info, Cmd::Statistics,
                  Cmd::ClearHistory, Cmd::Options, Cmd::About})
        QVERIFY2(w->action(c)->isEnabled(), qPrintable(commandKey(c)));
}

// Every help topic a button, a menu or F1 can open has its page, and the
// windows name their topics through the one list.
void TestFrmMain::everyHelpTopicHasAPage()
{
    test::ProgramFolder folder;
    std::unique_ptr<FrmMain> w(start());
    // Each topic needs a non-empty URL, and showing it must not raise a message box.
    for (int topic : HelpTopic::all()) {
        QVERIFY2(!HelpWindow::topicUrl(topic).isEmpty(), qPrintable(QString::number(topic)));
        bool complained = false;
        // The zero-delay timer runs inside the next event loop. If showHelp opens a modal box,
        // that is the box's own loop. The timer closes any visible box and records the fact, so
        // the test never hangs.
        QTimer::singleShot(0, [&complained] {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(top); box && box->isVisible()) {
                    complained = true;
                    box->close();
                }
        });
        w->showHelp(topic);
        // If showHelp returned without a modal loop, this is where the timer fires.
        QCoreApplication::processEvents();
        QVERIFY2(!complained, qPrintable(QString::number(topic)));
    }
    // This pattern flags any showHelp( call whose argument starts with a digit. Topics must
    // therefore be passed by name from the shared list.
    const QRegularExpression numbered(QStringLiteral("showHelp\\(\\s*[0-9]"));
    for (const QFileInfo &f : QDir(QStringLiteral(TESSARO_SOURCE_DIR "/src/ui")).entryInfoList({"*.cpp"})) {
        QFile source(f.filePath());
        QVERIFY(source.open(QIODevice::ReadOnly));
        QVERIFY2(!numbered.match(QString::fromUtf8(source.readAll())).hasMatch(), qPrintable(f.fileName()));
    }
    w->close();
}

TESSARO_TEST_MAIN(TestFrmMain)
#include "tst_frmmain.moc"
