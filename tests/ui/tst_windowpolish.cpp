// What a new user meets first, on the real main window: Qt's own texts in
// the interface's language, the grid font drawn with an installed family
// that keeps its bold, the window staying where it was left, the browser
// in the chosen language, window titles that name the program once, and a
// failed open that leaves nothing to undo.
#include "testmain.h"
#include "uitest.h"
#include "core/appearance.h"
#include "core/fonts.h"
#include "ui/frmloader.h"
#include "ui/frmoption.h"
#include "ui/language.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace tessaro;

namespace {

// Copies the English language file shipped in the source tree into the temporary program folder,
// so that English is offered in the Language menu; a failed open stops only this helper, through
// QVERIFY.
void copyEnglish(const test::ProgramFolder &folder)
{
    QFile f(QStringLiteral(TESSARO_SOURCE_DIR "/data/Lang/English.lng"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    folder.writeFile(QStringLiteral("Lang/English.lng"), f.readAll());
}

// Reads the Yes and Cancel captions of a throwaway QMessageBox, joined by '|'; these texts come
// from Qt's own translation, so the result shows which Qt translation is installed.
QString yesText()
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    return box.button(QMessageBox::Yes)->text() + QLatin1Char('|') + box.button(QMessageBox::Cancel)->text();
}

// Triggers the Language menu entry whose data matches name, ignoring case; if no entry matches,
// the test fails.
void chooseLanguage(FrmMain *w, const QString &name)
{
    QMenu *languages = w->menu(Cmd::MenuLanguage);
    QVERIFY(languages);
    for (QAction *a : languages->actions()) {
        if (a->data().toString().compare(name, Qt::CaseInsensitive) == 0) {
            a->trigger();
            return;
        }
    }
    QFAIL("language not in the menu");
}

} // namespace

class TestWindowPolish : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void qtTextsFollowTheLanguage();
    void fontFamiliesResolve_data();
    void fontFamiliesResolve();
    void gridFontKeepsBoldThroughTheOptions();
    void cellSizeInMillimetres();
    void windowStaysPutAcrossRestarts();
    void browserSpeaksEnglish();
    void titlesNameTheProgramOnce();
    void failedOpenLeavesNothingToUndo();
};

void TestWindowPolish::qtTextsFollowTheLanguage()
{
    test::ProgramFolder folder;
    copyEnglish(folder);
    // A file holding only the "[Strings]" header is enough for Italian to appear in the menu; its
    // texts are the built-in ones.
    folder.writeFile(QStringLiteral("Lang/Italian.lng"), "[Strings]\n");
    std::unique_ptr<FrmMain> w(test::startMain());
    // Before any choice is made, Qt's buttons already speak Italian.
    QCOMPARE(yesText(), QStringLiteral("&Sì|Annulla"));
    chooseLanguage(w.get(), QStringLiteral("English"));
    QCOMPARE(yesText(), QStringLiteral("&Yes|Cancel"));
    chooseLanguage(w.get(), QStringLiteral("Italian"));
    QCOMPARE(yesText(), QStringLiteral("&Sì|Annulla"));
}

void TestWindowPolish::fontFamiliesResolve_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("drawn");
    // Each row pairs a stored family with the installed family it is drawn with; the last row
    // shows that an installed name in the wrong case resolves to the proper spelling.
    QTest::newRow("Arial") << "Arial" << "Liberation Sans";
    QTest::newRow("Times New Roman") << "Times New Roman" << "Liberation Serif";
    QTest::newRow("Courier New") << "Courier New" << "Liberation Mono";
    QTest::newRow("installed, other case") << "liberation sans" << "Liberation Sans";
}

void TestWindowPolish::fontFamiliesResolve()
{
    QFETCH(QString, stored);
    QFETCH(QString, drawn);
    const FontSetting setting{stored, 10, true, false, 0};
    // The test checks three things: the QFont names the drawn family, the font actually matched
    // uses that family too, and the bold face survives the substitution.
    const QFont f = setting.font();
    QCOMPARE(f.family(), drawn);
    QCOMPARE(QFontInfo(f).family(), drawn);
    QVERIFY(f.bold());
    // storedFamily keeps the stored name while the chosen family is still the one it was drawn
    // with; any other family replaces it.
    QCOMPARE(storedFamily(stored, drawn), stored);       // kept while the family is kept
    QCOMPARE(storedFamily(stored, "DejaVu Serif"), QStringLiteral("DejaVu Serif"));
}

// "Misura caselle mm": below 5 nothing changes; any size from 5 up is
// taken (beyond 21 mm as far as the grid fits the screen), saved and read
// back with the puzzle.
void TestWindowPolish::cellSizeInMillimetres()
{
    test::ProgramFolder folder;
    std::unique_ptr<FrmMain> w(test::startMain());
    PuzzleEditor *e = w->editor();
    e->newDefaultPuzzle(4, 4);
    e->renumber(false);
    // This raw height is the value a refused size must leave untouched.
    const int before = e->appearance().cellYRaw;
    {
        FrmOption options(w.get(), 1);
        auto *mm = options.findChild<QLineEdit *>(QStringLiteral("TxtCellMm"));
        QVERIFY(mm);
        // Selects the whole field before typing, so each string replaces the old text and reaches
        // the dialog key by key.
        auto type = [mm](const QString &text) {
            mm->selectAll();
            QTest::keyClicks(mm, text);
        };
        // 4,5 is below 5 mm, so the size stays as it was.
        type(QStringLiteral("4,5"));
        QCOMPARE(e->appearance().cellYRaw, before);
        type(QStringLiteral("8"));
        // The size is converted at 96 pixels per inch: 8 × 96 / 25.4 = 30.24, which rounds to 30
        // pixels.
        QCOMPARE(e->appearance().cellYRaw, int(std::lround(8 * 96 / 25.4)));
        type(QStringLiteral("30")); // the old limit was 21 mm
        // 30 × 96 / 25.4 = 113.39, which rounds to 113 pixels, and the grid geometry's row height
        // follows the appearance's cellY.
        QCOMPARE(e->appearance().cellYRaw, int(std::lround(30 * 96 / 25.4)));
        QCOMPARE(e->geometry().H, e->appearance().cellY);
    }
    const QString path = folder.file(QStringLiteral("large.scm"));
    // The file is saved, then a fresh puzzle replaces the document, then the file is loaded again,
    // so the size checked afterwards can only come from the file.
    QVERIFY(w->files()->SalvaFile(path, false));
    e->newDefaultPuzzle(4, 4);
    QVERIFY(w->files()->Carica(path));
    QCOMPARE(e->appearance().cellYRaw, int(std::lround(30 * 96 / 25.4)));
    // Clears the changed flag so that close does not stop to ask about saving.
    e->setDirty(false);
    w->close();
}

void TestWindowPolish::gridFontKeepsBoldThroughTheOptions()
{
    test::ProgramFolder folder;
    std::unique_ptr<FrmMain> w(test::startMain());
    FontSetting &grid = w->editor()->appearance().gridFont;
    // The default grid font is stored as Arial, bold.
    QCOMPARE(grid.name, QStringLiteral("Arial"));
    QVERIFY(grid.bold);

    FrmOption options(w.get(), 1);
    auto *button = options.findChild<QPushButton *>(QStringLiteral("CmdGridFont"));
    QVERIFY(button);
    QString opened;
    bool openedBold = false;
    // The font dialog opens on the font drawn; only the size is changed.
    QTimer::singleShot(50, [&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *dlg = qobject_cast<QFontDialog *>(top); dlg && dlg->isVisible()) {
                QFont f = dlg->currentFont();
                opened = f.family();
                openedBold = f.bold();
                f.setPointSize(14);
                dlg->setCurrentFont(f);
                dlg->accept();
                return;
            }
        }
    });
    button->click();
    // The dialog opens on the family actually drawn, yet the stored name stays Arial, because the
    // family the user accepted is unchanged.
    QCOMPARE(opened, QStringLiteral("Liberation Sans"));
    QVERIFY(openedBold);
    QCOMPARE(grid.name, QStringLiteral("Arial"));
    QCOMPARE(grid.size, 14.0);
    QVERIFY(grid.bold);
    QVERIFY(!grid.italic);
}

void TestWindowPolish::windowStaysPutAcrossRestarts()
{
    test::ProgramFolder folder;
    QPoint first;
    QSize size;
    // On the first run the window is moved and resized. Each of the three later runs must come
    // back with the same position and size, because every run closes its window first.
    for (int run = 0; run < 4; ++run) {
        std::unique_ptr<FrmMain> w(test::startMain());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        if (run == 0) {
            w->move(60, 40);
            w->resize(640, 480);
            // The short wait lets the move and the resize settle before the position and size are
            // read.
            QTest::qWait(20);
            first = w->pos();
            size = w->size();
        } else {
            QCOMPARE(w->pos(), first);
            QCOMPARE(w->size(), size);
        }
        QVERIFY(w->close());
    }
}

void TestWindowPolish::browserSpeaksEnglish()
{
    test::ProgramFolder folder;
    copyEnglish(folder);
    // The settings file selects English before the window starts, and the message table's current
    // language is reset to empty beforehand.
    folder.writeIni("[Language]\nCurrentLanguage=English\n");
    MessageTable::instance().setCurrentLanguage(QString());
    std::unique_ptr<FrmMain> w(test::startMain());
    // The Filter action opens the puzzle browser, and its title and texts are checked in English.
    w->action(Cmd::Filter)->trigger();
    FrmLoader *loader = w->files()->loader();
    QVERIFY(loader && loader->isVisible());
    QCOMPARE(loader->windowTitle(), QStringLiteral("Choose puzzle -> Classic"));
    QListWidget *variants = loader->variantList();
    QCOMPARE(variants->item(0)->text(), QStringLiteral("Classic"));
    // Each row of the variant list must match the caption of the ConvertTo action at the same
    // position, with the '&' removed.
    for (int i = 0; i < variants->count(); ++i)
        QCOMPARE(variants->item(i)->text(), w->action(Cmd::ConvertTo, i)->text().remove('&'));
    auto *ext = loader->findChild<QToolButton *>(QStringLiteral("CmdExt"));
    auto *folders = loader->findChild<QToolButton *>(QStringLiteral("CmdFolders"));
    QCOMPARE(ext->toolTip(), QStringLiteral("Puzzles"));
    QCOMPARE(folders->toolTip(), QStringLiteral("Folders"));
    // Switching the extension to tcm changes the extension button's tooltip from Puzzles to
    // Models.
    loader->setExtension(QStringLiteral("tcm"));
    QCOMPARE(ext->toolTip(), QStringLiteral("Models"));

    // Back to the built-in Italian.
    folder.writeFile(QStringLiteral("Lang/Italian.lng"), "[Strings]\n");
    MLSFillMenuLanguages(w->menu(Cmd::MenuLanguage));
    chooseLanguage(w.get(), QStringLiteral("Italian"));
    // The browser that is already open is translated in place: its list, its title and its
    // tooltips all switch to Italian.
    QCOMPARE(variants->item(0)->text(), QStringLiteral("Classico"));
    QCOMPARE(loader->windowTitle(), QStringLiteral("Scegli schema -> Classico"));
    QCOMPARE(ext->toolTip(), QStringLiteral("Modelli"));
    loader->close();
}

void TestWindowPolish::titlesNameTheProgramOnce()
{
    test::ProgramFolder folder;
    std::unique_ptr<FrmMain> w(test::startMain());
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // The title of a new puzzle names the program once, followed by spaces and the text Nuovo
    // schema.
    QCOMPARE(w->windowHandle()->title(), QStringLiteral("Tessaro     Nuovo schema"));
    FrmOption options(w.get(), 0);
    options.show();
    QVERIFY(QTest::qWaitForWindowExposed(&options));
    // The options window also names the program only once, before message 1039.
    QCOMPARE(options.windowHandle()->title(), QStringLiteral("Tessaro ") + Msg(1039));
}

void TestWindowPolish::failedOpenLeavesNothingToUndo()
{
    test::ProgramFolder folder;
    std::unique_ptr<FrmMain> w(test::startMain());
    PuzzleEditor *ed = w->editor();
    // Two typed letters leave entries in the undo history, so Undo is enabled.
    ed->typeChar(QLatin1Char('C'));
    ed->typeChar(QLatin1Char('A'));
    QVERIFY(w->action(Cmd::Undo)->isEnabled());

    folder.writeFile(QStringLiteral("broken.scm"), "not a puzzle");
    // Answers with Ok the error box that the failed load shows.
    test::answerNextMessageBox(QMessageBox::Ok);
    QVERIFY(!w->files()->Carica(folder.file(QStringLiteral("broken.scm"))));
    // All 100 cells read as empty, so the typed C and A are gone as well.
    QCOMPARE(test::gridText(ed->doc().CellGrid).join(QString()).count(QLatin1Char('.')), 100);
    // The undo history is cleared too: Undo is disabled, and calling it directly leaves the grid
    // empty.
    QVERIFY(!w->action(Cmd::Undo)->isEnabled());
    ed->Undo();
    QCOMPARE(test::gridText(ed->doc().CellGrid).join(QString()).count(QLatin1Char('.')), 100);
}

TESSARO_TEST_MAIN(TestWindowPolish)
#include "tst_windowpolish.moc"
