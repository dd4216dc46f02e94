// Play mode in the real window: a Classico played and checked with F8, a
// word search generated with the run button, struck through by "Evidenzia
// parole", played with the highlighter, saved in play mode and opened again.

#include "testmain.h"
#include "uitest.h"
#include "grid/edittexts.h"
#include "placement/wordsearch.h"
#include "ui/workarea.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QtTest>

using namespace tessaro;
using tessaro::test::gridFrom;
using tessaro::test::gridText;

namespace {

QStringList entries(QListWidget *l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

// The viewport point at the centre of cell (column, row) from 1.
QPoint cellCentre(FrmMain *w, QPoint cell)
{
    const GridGeometry g = w->editor()->geometry();
    return w->workArea()->pictureOrigin() + QPoint((cell.x() - 1) * g.W + g.W / 2, (cell.y() - 1) * g.H + g.H / 2);
}

void drag(FrmMain *w, QPoint from, QPoint to)
{
    QWidget *vp = w->workArea()->viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, cellCentre(w, from));
    QTest::mouseMove(vp, cellCentre(w, to));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, cellCentre(w, to));
}

} // namespace

class TestPlayUi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void classicoPlayedAndChecked();
    void wordSearchGeneratedAndPlayed();
};

void TestPlayUi::classicoPlayedAndChecked()
{
    test::ProgramFolder folder;
    std::unique_ptr<FrmMain> w(test::startMain());
    PuzzleEditor &e = *w->editor();
    PuzzleDocument &doc = e.doc();
    const QStringList design = {"SOLE", "#A#R", "ORSA", "#E#E"};
    doc.RowCount = doc.ColCount = 4;
    doc.createLayers();
    e.PicResize();
    doc.CellGrid = gridFrom(design);
    e.renumber(false);
    e.setDirty(false);
    e.ClearHistory();
    // A step of the design, kept while the puzzle is played.
    doc.AcrossClues[0] = QStringLiteral("Astro");
    e.AddDefin();
    e.recordChange(clueStepText(1, true));
    e.setDirty(false);

    QAction *gioco = w->action(Cmd::PlayMode);
    QVERIFY(gioco->isEnabled());
    gioco->trigger();
    QCOMPARE(doc.PlayMode, 1);
    QCOMPARE(gridText(doc.CellGrid), (QStringList{"....", "#.#.", "....", "#.#."}));
    QVERIFY(w->action(Cmd::ToggleMode)->isChecked());
    QVERIFY(!w->action(Cmd::New)->isEnabled());   // new puzzle
    QVERIFY(!w->menu(Cmd::MenuResize)->menuAction()->isEnabled()); // "Modifica... "
    QVERIFY(!w->action(Cmd::ToolConvert)->isEnabled());    // conversion
    QVERIFY(!e.history().canUndo());
    QVERIFY(!doc.Dirty);

    // The solver types two rows, one letter wrong.
    e.MuoviPunto(0, 0, Direction::Across, 1);
    w->workArea()->setFocus();
    QTest::keyClicks(w->workArea(), QStringLiteral("SOLX"));
    QCOMPARE(doc.CellGrid.at(1, 4), QStringLiteral("X"));
    QVERIFY(doc.Dirty);
    QAction *check = w->action(Cmd::CheckSolution);
    QVERIFY(check->isEnabled());
    QString text;
    test::answerNextMessageBox(QMessageBox::Ok, &text);
    check->trigger();
    QCOMPARE(text, QStringLiteral("[ 8 ] lettere mancanti.\n\n[ 1 ] lettere sbagliate."));
    // The wrong letter is marked on the grid until the next keystroke.
    QCOMPARE(w->play()->wrongCellMarks(), QVector<QPoint>{QPoint(4, 1)});
    QTest::keyClick(w->workArea(), Qt::Key_Left);
    QVERIFY(w->play()->wrongCellMarks().isEmpty());
    // The next check marks again what is still wrong, a black square too.
    doc.CellGrid.at(3, 1) = BlackCell;
    test::answerNextMessageBox(QMessageBox::Ok, &text);
    check->trigger();
    QCOMPARE(w->play()->wrongCellMarks(), (QVector<QPoint>{QPoint(4, 1), QPoint(1, 3)}));
    doc.CellGrid.at(3, 1) = QString();

    // Solved.
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            doc.CellGrid.at(r, c) = doc.SolutionGrid.at(r, c);
    test::answerNextMessageBox(QMessageBox::Ok, &text);
    check->trigger();
    QCOMPARE(text, QStringLiteral("Schema risolto esattamente!"));

    // Back to the design, untouched and as unmodified as it was.
    w->action(Cmd::DesignMode)->trigger();
    QCOMPARE(doc.PlayMode, 0);
    QCOMPARE(gridText(doc.CellGrid), design);
    QVERIFY(!doc.Dirty);
    QVERIFY(w->action(Cmd::New)->isEnabled());
    // The design's history is still there.
    QCOMPARE(e.history().undoLabel(), clueStepText(1, true));
    e.Undo();
    QVERIFY(doc.AcrossClues.value(0).isEmpty());
    QVERIFY(doc.Dirty);
    e.Redo();
    QCOMPARE(doc.AcrossClues.value(0), QStringLiteral("Astro"));
    QVERIFY(!doc.Dirty); // the history knows the saved state
    QVERIFY(!w->action(Cmd::ToggleMode)->isChecked());
    w->close();
}

void TestPlayUi::wordSearchGeneratedAndPlayed()
{
    test::ProgramFolder folder;
    std::unique_ptr<FrmMain> w(test::startMain());
    PuzzleEditor &e = *w->editor();
    PuzzleDocument &doc = e.doc();
    w->action(Cmd::ConvertTo, 10)->trigger(); // Cruci Puzzle, 10 x 10
    QCOMPARE(doc.PuzzleType, Variant::CruciPuzzle);
    QLineEdit *box = w->items()->itemEntry();
    for (const char *word : {"montagna", "giardino", "stella", "albero", "fiore", "luna", "mare", "sole"}) {
        QTest::keyClicks(box, QString::fromLatin1(word));
        QTest::keyClick(box, Qt::Key_Return);
    }
    QCOMPARE(w->items()->itemList()->count(), 8);

    // The run button places the words.
    auto *run = w->findChild<QToolButton *>(QStringLiteral("CmdRunStop(0)"));
    QVERIFY(run && run->isEnabled());
    run->click();
    QVERIFY(!w->play()->wordSearchRunning());
    QStringList placed = doc.WordSearchText.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(placed.size(), 8);
    QVERIFY(placed.startsWith(QStringLiteral("MONTAGNA")) || placed.startsWith(QStringLiteral("GIARDINO")));
    QVERIFY(e.history().canUndo());
    // The solution letters go into three free cells.
    int typed = 0;
    for (int r = 1; r <= 10 && typed < 3; ++r)
        for (int c = 1; c <= 10 && typed < 3; ++c)
            if (doc.CellGrid.at(r, c) == FillerCell)
                doc.CellGrid.at(r, c) = QString(QLatin1Char("XYZ"[typed++]));
    QCOMPARE(typed, 3);
    e.renumber(true);

    // "Evidenzia parole" strikes every word and names the missing one.
    doc.WordSearchText += QStringLiteral("ZUCCA\r\n");
    QString text;
    test::answerNextMessageBox(QMessageBox::Ok, &text);
    w->action(Cmd::HighlightWords)->trigger();
    QCOMPARE(text, QStringLiteral(" - ZUCCA"));
    QVERIFY(w->play()->gridStrokes().size() >= 8);
    doc.WordSearchText.chop(QStringLiteral("ZUCCA\r\n").size());

    // Play: the toolbar toggle; the list shows the words to find.
    w->action(Cmd::ToggleMode)->trigger();
    QCOMPARE(doc.PlayMode, 1);
    QCOMPARE(gridText(doc.CellGrid), gridText(doc.SolutionGrid));
    QVERIFY(w->play()->gridStrokes().isEmpty());
    QVERIFY(!w->action(Cmd::Undo)->isEnabled());
    QVERIFY(!w->action(Cmd::HighlightWords)->isEnabled());
    QVERIFY(!w->items()->itemEntry()->isVisible());
    std::sort(placed.begin(), placed.end());
    QCOMPARE(entries(w->items()->itemList()), placed);
    QVERIFY(!w->action(Cmd::CheckSolution)->isEnabled());

    // An L-shaped stroke ticks nothing; a stroke over a word ticks it.
    drag(w.get(), QPoint(1, 1), QPoint(2, 3));
    QCOMPARE(doc.FoundWords, QStringList{QString()});
    for (const QString &word : placed) {
        StrokeColours colours(Qt::yellow, false);
        const QVector<Stroke> at = FindWordInGrid(doc.SolutionGrid, word, colours);
        QVERIFY(!at.isEmpty());
        drag(w.get(), at.first().to, at.first().from);
    }
    QCOMPARE(doc.FoundWords.size(), 8);
    QVERIFY(w->items()->itemList()->item(0)->font().strikeOut());
    QVERIFY(w->action(Cmd::CheckSolution)->isEnabled());
    QVERIFY(doc.Dirty);

    // The check names the letters no stroke covers.
    test::answerNextMessageBox(QMessageBox::Ok, &text);
    w->action(Cmd::CheckSolution)->trigger();
    QCOMPARE(text, QStringLiteral("XYZ"));

    // Saved in play mode, opened again in play mode with the words found.
    const QString path = folder.file(QStringLiteral("ricerca.scm"));
    QVERIFY(w->files()->SalvaFile(path, false));
    w->action(Cmd::DesignMode)->trigger();
    QCOMPARE(doc.PlayMode, 0);
    QVERIFY(w->files()->Carica(path));
    QCOMPARE(doc.PlayMode, 1);
    QCOMPARE(doc.FoundWords.size(), 8);
    QVERIFY(w->play()->gridStrokes().size() >= 8);
    QVERIFY(w->action(Cmd::PlayMode)->isChecked());
    QVERIFY(!w->action(Cmd::New)->isEnabled());
    w->action(Cmd::DesignMode)->trigger();
    QCOMPARE(doc.PlayMode, 0);
    QVERIFY(!doc.Dirty);
    QCOMPARE(entries(w->items()->itemList()).size(), 8);
    w->close();
}

TESSARO_TEST_MAIN(TestPlayUi)
#include "tst_playui.moc"
