// A puzzle made in the window survives save, close and reopen from the
// recent files, the command line and a drop on the window, also as the
// crossword files of other programs.
#include "testmain.h"
#include "uitest.h"
#include "grid/editorfiles.h"
#include "files/recentfiles.h"
#include "ui/frmloader.h"

#include <QListWidget>

#include <QAction>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QtTest>

using namespace tessaro;

// Checks that a puzzle built in the main window comes back unchanged through each way of opening a
// file. makePuzzle fills the editor with a black cell, a typed word and an author, and each test
// saves it inside its own temporary ProgramFolder. The puzzle is then reopened from the recent
// menu, a quoted command-line argument, a drop on the window, the file browser, or in another
// program's format, and the grid text, author and file name are compared. Broken, missing and
// refused files are checked by the message text they raise and by the editor keeping a usable
// puzzle.
class TestFileFlows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void saveCloseReopenFromRecent();
    void commandLineQuotedPathWithSpaces();
    void droppedFileOpens();
    void badAndMissingRecentFiles();
    void reopenFromTheBrowser();
    void crosswordFilesOfOtherPrograms();
};

namespace {
// The typed word is what later checks find again, such as the "P" that
// commandLineQuotedPathWithSpaces expects at (2, 1); the author goes into PuzzleInfo[0].
void makePuzzle(PuzzleEditor *e)
{
    e->setSymmetryMode(1);
    e->toggleBlackAt(1, 3);
    e->MuoviPunto(0, 1, Direction::Across, 1);
    for (QChar c : QStringLiteral("prova"))
        e->typeChar(c);
    e->doc().PuzzleInfo[0] = QStringLiteral("Autore");
}
} // namespace

void TestFileFlows::saveCloseReopenFromRecent()
{
    test::ProgramFolder folder;
    // Saved inside the puzzles folder, and the recent list must then hold exactly this path.
    const QString path = appPaths().PuzzlesFolder + QStringLiteral("prova.scm");
    QStringList saved;
    {
        std::unique_ptr<FrmMain> w(test::startMain());
        makePuzzle(w->editor());
        saved = test::gridText(w->editor()->doc().CellGrid);
        QVERIFY(w->files()->SalvaFile(path, false));
        QVERIFY(!w->editor()->dirty());
        // The title shows only the file name; "[*]" is the Qt placeholder for the modified marker.
        QCOMPARE(w->windowTitle(), QStringLiteral("Tessaro  -->  prova.scm[*]"));
        QVERIFY(w->close());
    }
    {
        // A second window in the same ProgramFolder reads the recent list the first one saved, so
        // the list outlives the session.
        std::unique_ptr<FrmMain> w(test::startMain());
        QCOMPARE(w->files()->recent().paths(), QStringList{path});
        QMenu *recent = w->menu(Cmd::MenuRecent);
        QVERIFY(recent->menuAction()->isEnabled());
        // The first recent entry is the only file saved, so triggering it loads prova.scm.
        recent->actions().first()->trigger();
        QCOMPARE(test::gridText(w->editor()->doc().CellGrid), saved);
        QCOMPARE(w->editor()->doc().PuzzleInfo[0], QStringLiteral("Autore"));
        QCOMPARE(w->editor()->symmetryMode(), 1);
        // The menu check must follow the loaded symmetry mode, not only the editor's value.
        QVERIFY(w->action(Cmd::Symmetry, 1)->isChecked());
        QVERIFY(!w->editor()->dirty());
        QVERIFY(w->close());
    }
}

void TestFileFlows::commandLineQuotedPathWithSpaces()
{
    test::ProgramFolder folder;
    const QString path = folder.file(QStringLiteral("con spazi/il mio schema.scm"));
    QDir().mkpath(QFileInfo(path).path());
    {
        std::unique_ptr<FrmMain> w(test::startMain());
        makePuzzle(w->editor());
        QVERIFY(w->files()->SalvaFile(path, false));
        w->close();
    }
    // The quotes are part of the argument, as a shell would pass a path with spaces; the check on
    // CurrentFileName shows they are stripped before loading.
    std::unique_ptr<FrmMain> w(test::startMain(QLatin1Char('"') + path + QLatin1Char('"')));
    QCOMPARE(w->editor()->doc().CurrentFileName, path);
    QCOMPARE(w->editor()->doc().CellGrid.at(2, 1), QStringLiteral("P"));
    w->close();

    // A path that does not exist leaves the default new puzzle.
    std::unique_ptr<FrmMain> v(test::startMain(folder.file(QStringLiteral("nessuno.scm"))));
    // Msg(1011) is the name an unsaved new puzzle carries, and the default size has 10 rows.
    QCOMPARE(v->editor()->doc().CurrentFileName, Msg(1011));
    QCOMPARE(v->editor()->doc().RowCount, 10);
    v->close();
}

void TestFileFlows::droppedFileOpens()
{
    test::ProgramFolder folder;
    const QString path = folder.file(QStringLiteral("lettere.scm"));
    std::unique_ptr<FrmMain> w(test::startMain());
    makePuzzle(w->editor());
    QVERIFY(w->files()->SalvaFile(path, false));
    // A 6-row puzzle in the editor makes a successful load visible as RowCount going back to 10.
    w->editor()->newDefaultPuzzle(6, 6);
    // Sends the enter event first and the drop only if the window accepted it, as a real drag
    // would, and returns whether it was accepted. The events do not own the mime data, so it is
    // deleted here.
    auto drop = [&](const QString &file) {
        auto *mime = new QMimeData;
        mime->setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &enter);
        const bool accepted = enter.isAccepted();
        if (accepted) {
            QDropEvent drop(QPointF(50, 50), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w.get(), &drop);
        }
        delete mime;
        return accepted;
    };
    // Another extension is refused.
    folder.writeFile(QStringLiteral("note.pdf"), "x");
    // Refused at the enter stage, so the 6-row puzzle stays.
    QVERIFY(!drop(folder.file(QStringLiteral("note.pdf"))));
    QCOMPARE(w->editor()->doc().RowCount, 6);
    QVERIFY(drop(path));
    QCOMPARE(w->editor()->doc().CurrentFileName, path);
    QCOMPARE(w->editor()->doc().RowCount, 10);
    // A symbolic link to a puzzle opens the puzzle.
    const QString link = folder.file(QStringLiteral("collegamento.scm"));
    // The link itself has the .scm extension; the 10 rows after the drop show the target's content
    // was read.
    QVERIFY(QFile::link(path, link));
    w->editor()->newDefaultPuzzle(6, 6);
    QVERIFY(drop(link));
    QCOMPARE(w->editor()->doc().RowCount, 10);
    w->close();
}

void TestFileFlows::badAndMissingRecentFiles()
{
    test::ProgramFolder folder;
    const QString bad = folder.file(QStringLiteral("rotto.scm"));
    const QString gone = folder.file(QStringLiteral("sparito.scm"));
    // Content that is not a valid puzzle under a .scm name.
    folder.writeFile(QStringLiteral("rotto.scm"), "SCM\x02\x00garbage");
    std::unique_ptr<FrmMain> w(test::startMain());
    makePuzzle(w->editor());
    // Saving puts the file in the recent list; it is then deleted so the entry points at nothing.
    QVERIFY(w->files()->SalvaFile(gone, false));
    w->files()->recent().AddMenu(bad);
    QFile::remove(gone);
    QString text;
    test::answerNextMessageBox(QMessageBox::Ok, &text);
    // A failed load reports Msg(1022) and leaves an empty 10-row puzzle with no black cells rather
    // than partial data.
    QVERIFY(!w->files()->Carica(bad));
    QCOMPARE(text, Msg(1022));
    QCOMPARE(w->editor()->doc().RowCount, 10); // an empty puzzle, nothing crashed
    QCOMPARE(ContaNere(w->editor()->doc().CellGrid, BlackCell), 0);
    // A recent entry whose file is gone disappears with message 1019.
    QMenu *recent = w->menu(Cmd::MenuRecent);
    QAction *goneItem = nullptr;
    // Entries are matched by the path stored in their data, not by their visible text.
    for (QAction *a : recent->actions())
        if (a->data().toString() == gone)
            goneItem = a;
    QVERIFY(goneItem);
    test::answerNextMessageBox(QMessageBox::Ok, &text);
    goneItem->trigger();
    QCOMPARE(text, Msg(1019));
    QVERIFY(!w->files()->recent().paths().contains(gone));
    // Marked clean so close does not ask to save.
    w->editor()->setDirty(false);
    w->close();
}

void TestFileFlows::reopenFromTheBrowser()
{
    test::ProgramFolder folder;
    // A subfolder of the puzzles folder, so the browser's folder toggle has a relative path to
    // show.
    const QString path = appPaths().PuzzlesFolder + QStringLiteral("sotto/dal browser.scm");
    QDir().mkpath(QFileInfo(path).path());
    std::unique_ptr<FrmMain> w(test::startMain());
    makePuzzle(w->editor());
    const QStringList saved = test::gridText(w->editor()->doc().CellGrid);
    QVERIFY(w->files()->SalvaFile(path, false));
    w->editor()->newDefaultPuzzle(5, 5);
    // The Filter command opens the file browser over the puzzles folder, where this is the only
    // file.
    w->action(Cmd::Filter)->trigger(); // "Filtra"
    FrmLoader *browser = w->files()->loader();
    QVERIFY(browser && browser->isVisible());
    QListWidget *files = browser->fileList();
    QCOMPARE(files->count(), 1);
    QCOMPARE(files->item(0)->text(), QStringLiteral("dal browser.scm"));
    // Selecting the row fills the header preview with the author and the size.
    files->setCurrentRow(0);
    QVERIFY(browser->headerText().contains(QStringLiteral("Autore")));
    QVERIFY(browser->headerText().contains(QStringLiteral("Righe = 10 / Colonne = 10")));
    browser->setShowFolders(true);
    QCOMPARE(files->item(0)->text(), QStringLiteral("sotto/dal browser.scm"));
    // Opening a row hides the browser and loads the file into the main window.
    browser->openRow(0);
    QVERIFY(!browser->isVisible());
    QCOMPARE(test::gridText(w->editor()->doc().CellGrid), saved);
    QCOMPARE(w->editor()->doc().CurrentFileName, path);
    // Models are listed only with the models toggle.
    browser->activate();
    browser->setExtension(QStringLiteral("tcm"));
    QCOMPARE(files->count(), 0);
    browser->close();
    w->close();
}

TESSARO_TEST_MAIN(TestFileFlows)
#include "tst_fileflows.moc"

void TestFileFlows::crosswordFilesOfOtherPrograms()
{
    // Saving the same puzzle as .ipuz succeeds, while the .puz save just below is refused with
    // Msg(1016) and leaves no file behind.
    test::ProgramFolder folder;
    std::unique_ptr<FrmMain> w(test::startMain());
    makePuzzle(w->editor());
    const QStringList saved = test::gridText(w->editor()->doc().CellGrid);
    const QString ipuz = folder.file(QStringLiteral("prova.ipuz"));
    QVERIFY(w->files()->SalvaFile(ipuz, false));
    // A ".puz" solution must be complete: refused with its message.
    QString text;
    test::answerNextMessageBox(QMessageBox::Ok, &text);
    QVERIFY(!w->files()->SalvaFile(folder.file(QStringLiteral("prova.puz")), false));
    QCOMPARE(text, Msg(1016));
    QVERIFY(!QFile::exists(folder.file(QStringLiteral("prova.puz"))));

    // Dropped on the window, the ".ipuz" opens with its grid and author.
    w->editor()->newDefaultPuzzle(6, 6);
    // The enter event must be accepted for the .ipuz extension before the drop is sent; the events
    // do not own the mime data, so it is deleted here.
    auto *mime = new QMimeData;
    mime->setUrls({QUrl::fromLocalFile(ipuz)});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &drop);
    delete mime;
    QCOMPARE(test::gridText(w->editor()->doc().CellGrid), saved);
    QCOMPARE(w->editor()->doc().PuzzleInfo[0], QStringLiteral("Autore"));
    // The title and recent list now use the .ipuz name, so the imported file is treated like a
    // saved one.
    QCOMPARE(w->windowTitle(), QStringLiteral("Tessaro  -->  prova.ipuz[*]"));
    QVERIFY(w->files()->recent().paths().contains(ipuz));

    // A ".puz" whose checksum is wrong opens, with a warning.
    PuzzleEditor full;
    full.newDefaultPuzzle(3, 3);
    // Fills a full 3x3 grid with letter 'A' + r + c; for row 1 that is 'A'+2, 'A'+3, 'A'+4, that
    // is "CDE", the first row the final check expects.
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            full.doc().CellGrid.at(r, c) = QString(QChar(u'A' + r + c));
    full.renumber(false);
    const QString puz = folder.file(QStringLiteral("danneggiato.puz"));
    // The callback answers true to every question savePuzzleFile asks, so the save goes ahead.
    QVERIFY(savePuzzleFile(full, puz, [](int, const QString &) { return true; }).ok);
    QFile f(puz);
    // ReadWrite opens without truncating and at offset 0, so only the first two bytes change and
    // the rest of the file stays intact.
    QVERIFY(f.open(QIODevice::ReadWrite));
    f.write(QByteArray(2, char(0x55))); // the file checksum
    f.close();
    test::answerNextMessageBox(QMessageBox::Ok, &text);
    // The load still succeeds: the warning text is Msg(1022) and the grid matches the letters
    // written above.
    QVERIFY(w->files()->Carica(puz));
    QCOMPARE(text, Msg(1022));
    QCOMPARE(test::gridText(w->editor()->doc().CellGrid), QStringList({"CDE", "DEF", "EFG"}));
    w->close();
}
