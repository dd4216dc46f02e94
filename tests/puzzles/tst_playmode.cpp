// Play mode on the document: entering and leaving for each variant, the
// solution check's counted messages, the word-search strokes (Spunta) and
// the list of words found.

#include "testmain.h"
#include "testutil.h"
#include "core/cells.h"
#include "files/puzzlefiles.h"
#include "puzzles/puzzledraft.h"
#include "puzzles/playmode.h"

#include <QTest>

using namespace tessaro;
using tessaro::test::gridFrom;
using tessaro::test::gridText;

namespace {

// Builds a design-mode document from grid rows. RowCount and ColCount are copied from the parsed
// grid, and the solution and mirror layers start as emptyLayer().
PuzzleDocument puzzle(Variant type, const QStringList &rows)
{
    PuzzleDocument doc;
    doc.PuzzleType = type;
    doc.CellGrid = gridFrom(rows);
    doc.RowCount = doc.CellGrid.rows();
    doc.ColCount = doc.CellGrid.cols();
    doc.SolutionGrid = doc.emptyLayer();
    doc.MirrorGrid = doc.emptyLayer();
    return doc;
}

// A document in play with the given solution and solver's grid.
PuzzleDocument played(Variant type, const QStringList &solution, const QStringList &solver)
{
    // Puts the solver's grid in CellGrid and the answer in SolutionGrid directly, with PlayMode
    // set to 1, so the solution check runs without going through PlaySession.
    PuzzleDocument doc = puzzle(type, solver);
    doc.SolutionGrid = gridFrom(solution);
    doc.PlayMode = 1;
    return doc;
}

} // namespace

class TestPlayMode : public QObject
{
    Q_OBJECT

    tessaro::test::ProgramFolder folder;

private Q_SLOTS:
    void enterAndLeave_data()
    {
        QTest::addColumn<Variant>("type");
        QTest::addColumn<QStringList>("design");
        QTest::addColumn<QStringList>("solver");
        // The design mixes letters, blacks and a "~" cell, so each variant's treatment of all
        // three shows in the solver's grid.
        const QStringList design = {"CA#", "~RE", "#OS"};
        // Classico empties the letters and the "~" cell but keeps every black square.
        QTest::newRow("Classico keeps black squares") << Variant::Classico << design << QStringList{"..#", "...", "#.."};
        QTest::newRow("Segreto empties everything") << Variant::Segreto << design << QStringList{"...", "...", "..."};
        QTest::newRow("Senza schema empties everything") << Variant::SenzaSchema << design << QStringList{"...", "...", "..."};
        // Cruci forma keeps both the blacks and the "~" cell.
        QTest::newRow("Cruci forma keeps the shape") << Variant::CruciForma << design << QStringList{"..#", "~..", "#.."};
        QTest::newRow("Kakuro keeps the shape") << Variant::Kakuro << QStringList{"##", "#3"} << QStringList{"##", "#."};
        // Cruci Puzzle hands the solver the full letter grid.
        QTest::newRow("Cruci Puzzle keeps the letters") << Variant::CruciPuzzle << design << design;
    }
    void enterAndLeave()
    {
        QFETCH(Variant, type);
        QFETCH(QStringList, design);
        QFETCH(QStringList, solver);
        // Each row runs twice, once clean and once dirty, because leaving must report the dirty
        // state from before entering, not the one set while playing.
        for (bool dirty : {false, true}) {
            PuzzleDocument doc = puzzle(type, design);
            doc.Dirty = dirty;
            doc.FoundWords = {QStringLiteral("OLD")};
            PlaySession session;
            // enter moves the design into SolutionGrid and leaves the solver's version in
            // CellGrid.
            const PlaySwitch in = session.enter(doc, QPoint(1, 1), Direction::Across);
            QVERIFY(!in.refused && in.play && !in.designCommands);
            QCOMPARE(doc.PlayMode, 1);
            QCOMPARE(gridText(doc.SolutionGrid), design);
            QCOMPARE(gridText(doc.CellGrid), solver);
            // The found-word list is reset to a single empty string rather than to an empty list,
            // and the old "OLD" entry is gone.
            QCOMPARE(doc.FoundWords, QStringList{QString()});
            QCOMPARE(in.wordSearch, type == Variant::CruciPuzzle);
            QCOMPARE(in.kakuroHint, type == Variant::Kakuro);
            doc.Dirty = true; // the solver typed
            // leave puts the design back into CellGrid and reports restoreDirty together with the
            // flag saved at entry, so the solver's typing alone does not mark the design as
            // changed.
            const PlaySwitch out = session.leave(doc);
            QCOMPARE(doc.PlayMode, 0);
            QCOMPARE(gridText(doc.CellGrid), design);
            QVERIFY(out.restoreDirty && out.designCommands);
            QCOMPARE(out.dirty, dirty);
        }
    }

    void sudokuHasNoPlayMode()
    {
        PuzzleDocument doc = puzzle(Variant::Sudoku, {"12", "21"});
        PlaySession session;
        // Sudoku is refused, and the document stays in design mode.
        QVERIFY(session.enter(doc, QPoint(1, 1), Direction::Across).refused);
        QCOMPARE(doc.PlayMode, 0);
    }

    void segretoCellsUnderThePictureStayBlack()
    {
        PuzzleDocument doc = puzzle(Variant::Segreto, {"##LE", "##SA"});
        // A 2x2 picture placed over the two black columns keeps those cells black, whereas Segreto
        // otherwise empties every cell, as in enterAndLeave.
        doc.GridPicture = QImage(2, 2, QImage::Format_RGB32);
        doc.pictureRect = PictureRect{0, 0, 2, 2};
        PlaySession session;
        session.enter(doc, QPoint(3, 1), Direction::Across);
        QCOMPARE(gridText(doc.CellGrid), (QStringList{"##..", "##.."}));
    }

    void cifratoStartsWithTheCursorWord()
    {
        PuzzleDocument doc = puzzle(Variant::Cifrato, {"SOLE", "#A#R"});
        PlaySession session;
        // With the cursor on row 1 across, Cifrato writes the whole word SOLE into the solver's
        // grid and also returns it as hintLetters. The other letters are emptied and the blacks
        // are kept.
        const PlaySwitch s = session.enter(doc, QPoint(2, 1), Direction::Across);
        QCOMPARE(gridText(doc.CellGrid), (QStringList{"SOLE", "#.#."}));
        QCOMPARE(s.hintLetters, QStringLiteral("SOLE"));
        // Linotipia shows the hint without writing it.
        PuzzleDocument lino = puzzle(Variant::Linotipia, {"SOLE", "#A#R"});
        PlaySession other;
        // Linotipia reads the cursor's word in the same way, here column 2 going down, which gives
        // "OA". It writes none of it, so its grid loses every letter.
        const PlaySwitch l = other.enter(lino, QPoint(2, 2), Direction::Down);
        QCOMPARE(l.hintLetters, QStringLiteral("OA"));
        QCOMPARE(gridText(lino.CellGrid), (QStringList{"....", "#.#."}));
    }

    void savedPlayStateComesBack()
    {
        PuzzleDocument doc = puzzle(Variant::Segreto, {"SOLE", "#A#R"});
        // With the play flag set, leave swaps the two grids instead of dropping the solver's work.
        // The design goes back to CellGrid and the solver's grid waits in SolutionGrid.
        doc.GraphicSettings[gs::PlayFlag] = QStringLiteral("1");
        PlaySession session;
        session.enter(doc, QPoint(1, 1), Direction::Across);
        doc.CellGrid = gridFrom({"SO..", "#..."}); // the solver's work
        session.leave(doc);
        QCOMPARE(gridText(doc.CellGrid), (QStringList{"SOLE", "#A#R"}));
        QCOMPARE(gridText(doc.SolutionGrid), (QStringList{"SO..", "#..."}));
        // Entering again swaps the grids back, so the solver resumes where they stopped.
        session.enter(doc, QPoint(1, 1), Direction::Across);
        QCOMPARE(gridText(doc.CellGrid), (QStringList{"SO..", "#..."}));
        QCOMPARE(gridText(doc.SolutionGrid), (QStringList{"SOLE", "#A#R"}));
        // A kept Segreto grid without letters loses its black squares.
        doc.CellGrid = gridFrom({"....", "#..."});
        session.leave(doc);
        session.enter(doc, QPoint(1, 1), Direction::Across);
        // When the kept grid holds only a black square and empty cells, entry yields an all-empty
        // grid.
        QCOMPARE(gridText(doc.CellGrid), (QStringList{"....", "...."}));
    }

    void savedInPlayModeOpensInPlayMode()
    {
        // The solver's grid disagrees with the design everywhere it can:
        // letters on black squares, black squares on letters, wrong letters.
        PuzzleDraft editor(4, 3);
        // PuzzleDraft takes columns first and then rows, here 4 by 3, matching the three
        // four-letter design rows.
        PuzzleDocument &doc = editor.doc();
        const QStringList design = {"SOLE", "#A#R", "ORSA"};
        doc.CellGrid = gridFrom(design);
        editor.applyVariant(Variant::Segreto);
        PlaySession session;
        session.enter(doc, QPoint(1, 1), Direction::Across);
        // The solver's grid has a letter on a design black, a black on a design letter, and wrong
        // letters.
        doc.CellGrid = gridFrom({"S#LX", "QA.R", "...."});
        const QString path = folder.file(QStringLiteral("gioco.scm"));
        // The document is saved while it is still in play mode.
        QVERIFY(savePuzzleDocument(doc, editor.appearance(), path, {}).ok);

        OpenedPuzzle reader = openPuzzleDocument(path);
        QVERIFY(reader.result.ok);
        PuzzleDocument &back = reader.doc;
        // The reopened document is already in play. The design sits in SolutionGrid and the
        // solver's grid in CellGrid, unchanged by the round trip through the file.
        QCOMPARE(back.PlayMode, 1);
        QCOMPARE(gridText(back.SolutionGrid), design);
        QCOMPARE(gridText(back.CellGrid), (QStringList{"S#LX", "QA.R", "...."}));
        QVERIFY(!VerificaSoluzione(back).solved);
        PlaySession again;
        // A fresh session takes over the document, which is already playing, with adoptOpened, and
        // leave then puts the design back into CellGrid.
        again.adoptOpened(back);
        again.leave(back);
        QCOMPARE(gridText(back.CellGrid), design);
        // The solver's grid waits on the solution side for the next play.
        QCOMPARE(gridText(back.SolutionGrid), (QStringList{"S#LX", "QA.R", "...."}));
    }

    void leavingWithALostSolutionKeepsTheCells()
    {
        // SolutionGrid is a single row of two cells, not the 4x2 size of CellGrid.
        PuzzleDocument doc = played(Variant::Classico, {"SO"}, {"SOLE", "#A#R"});
        doc.SolutionGrid = gridFrom({"SO"}); // not the grid's size
        PlaySession session;
        session.adoptOpened(doc);
        // Without a usable solution, leave keeps the solver's cells as they are but still returns
        // the document to design mode.
        session.leave(doc);
        QCOMPARE(gridText(doc.CellGrid), (QStringList{"SOLE", "#A#R"}));
        QCOMPARE(doc.PlayMode, 0);
    }

    void check_data()
    {
        QTest::addColumn<Variant>("type");
        QTest::addColumn<QStringList>("solution");
        QTest::addColumn<QStringList>("solver");
        QTest::addColumn<QString>("text");
        // The solver's lower-case letters match the upper-case solution.
        QTest::newRow("solved exactly") << Variant::Classico << QStringList{"SOLE", "#A#R"} << QStringList{"sole", "#A#R"}
                                        << "Schema risolto esattamente!";
        // L and A are empty in the solver's grid, giving 2 missing, and the E cell holds X, giving
        // 1 wrong. Classico adds no line about black squares.
        QTest::newRow("two missing one wrong") << Variant::Classico << QStringList{"SOLE", "#A#R"}
                                               << QStringList{"SO.X", "#.#R"}
                                               << "[ 2 ] lettere mancanti.\n\n[ 1 ] lettere sbagliate.";
        // The solver left row 2, column 3 open where the solution has a black, so one black is
        // still to be placed.
        QTest::newRow("Segreto one black not placed")
            << Variant::Segreto << QStringList{"SOLE", "#A#R"} << QStringList{"SOLE", "#A.R"}
            << "[ 1 ] caselle nere per completare lo schema.\n\n[ 0 ] lettere mancanti.\n\n";
        // A black on the L cell makes three blacks against two, one too many. Because that black
        // stands where a letter belongs, it is also counted as wrong.
        QTest::newRow("Segreto one black too many") << Variant::Segreto << QStringList{"SOLE", "#A#R"}
                                                    << QStringList{"SO#E", "#A#R"}
                                                    << "[ 1 ] caselle nere più del necessario.\n\n"
                                                       "[ 1 ] caselle nere sbagliate.\n\n";
        // A solution with no letters at all yields only the empty-design message.
        QTest::newRow("empty design") << Variant::Classico << QStringList{"....", "#.#."} << QStringList{"....", "#.#."}
                                      << "Lo schema è vuoto";
        // Empty solution cells count as missing letters too: the two dots in row 1 plus the A that
        // the solver lacks make 3.
        QTest::newRow("incomplete design") << Variant::Classico << QStringList{"SO..", "#A#R"}
                                           << QStringList{"SO..", "#.#R"}
                                           << "Lo schema è incompleto\n[ 3 ] lettere mancanti.\n\n";
        // With no blacks placed, 2 remain to be placed, and the X on a black's place counts as a
        // wrong letter. The open cell at row 2, column 3 is not counted as a missing letter, so
        // that count stays at 0.
        QTest::newRow("letters where blacks belong count no negative")
            << Variant::Segreto << QStringList{"SOLE", "#A#R"} << QStringList{"SOLE", "XA.R"}
            << "[ 2 ] caselle nere per completare lo schema.\n\n[ 0 ] lettere mancanti.\n\n"
               "[ 1 ] lettere sbagliate.";
    }
    void check()
    {
        QFETCH(Variant, type);
        QFETCH(QStringList, solution);
        QFETCH(QStringList, solver);
        QFETCH(QString, text);
        const SolutionCheck k = VerificaSoluzione(played(type, solution, solver));
        QCOMPARE(k.text, text);
        // solved is true only when the text is the exact-solution message.
        QCOMPARE(k.solved, text == QLatin1String("Schema risolto esattamente!"));
    }

    void spunta_data()
    {
        QTest::addColumn<QStringList>("grid");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QString>("word");
        // Row 1 holds SOLE and row 2 holds ANNA from column 2. A diagonal from (2,6) up to (5,3)
        // spells SOLE backwards, and the remaining cells hold X.
        const QStringList g = {"SOLEX", "XANNA", "EXRXS", "XLXOX", "EXLXX", "XEXXX"};
        QTest::newRow("straight") << g << QPoint(1, 1) << QPoint(4, 1) << "SOLE";
        // A stroke can be drawn in either direction, and the reversed reading is matched too.
        QTest::newRow("straight drawn backwards") << g << QPoint(4, 1) << QPoint(1, 1) << "SOLE";
        // Column 5, rows 2 to 4, reads ASX, which is not in the list, so nothing is found.
        QTest::newRow("column") << g << QPoint(5, 2) << QPoint(5, 4) << "";
        QTest::newRow("diagonal of a word written backwards") << g << QPoint(2, 6) << QPoint(5, 3) << "SOLE";
        // A 45-degree stroke from (1,1) to (3,3) reads S, A and R.
        QTest::newRow("down diagonal") << g << QPoint(1, 1) << QPoint(3, 3) << "SAR";
        // A stroke that is neither straight nor at 45 degrees finds nothing.
        QTest::newRow("L-shaped") << g << QPoint(1, 1) << QPoint(2, 3) << "";
        QTest::newRow("two letters") << g << QPoint(2, 2) << QPoint(3, 2) << "";
        QTest::newRow("not a listed word") << g << QPoint(1, 2) << QPoint(3, 2) << "";
        // A point at column 0 lies outside the 1-based grid.
        QTest::newRow("outside the grid") << g << QPoint(0, 1) << QPoint(3, 1) << "";
        // The stroke reads OGAL, which reversed is LAGO. The list entry "LA GO" matches with its
        // space ignored and is returned with the space.
        QTest::newRow("phrase entry without its spaces") << QStringList{"LAGO", "XXXX"} << QPoint(4, 1)
                                                         << QPoint(1, 1) << "LA GO";
    }
    void spunta()
    {
        QFETCH(QStringList, grid);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QString, word);
        const QStringList list = {"ANNA", "LA GO", "SAR", "SOLE"};
        // Spunta returns the list entry it found, or an empty string.
        QCOMPARE(Spunta(gridFrom(grid), list, from, to), word);
    }

    void foundWordsGrowWithTheList()
    {
        // The list starts as play mode leaves it, with one empty string, and the first word takes
        // that string's place rather than following it.
        QStringList found{QString()};
        QVERIFY(addFoundWord(found, QStringLiteral("SOLE"), 3));
        // The repeat check ignores case, so "sole" is refused after "SOLE".
        QVERIFY(!addFoundWord(found, QStringLiteral("sole"), 3));
        // One word found out of three is not all of them.
        QVERIFY(!allWordsFound(found, 3));
        QVERIFY(addFoundWord(found, QStringLiteral("MARE"), 3));
        QVERIFY(addFoundWord(found, QStringLiteral("LUNA"), 3));
        QCOMPARE(found, (QStringList{"SOLE", "MARE", "LUNA"}));
        QVERIFY(allWordsFound(found, 3));
        // playWordList splits on CRLF, drops the empty line and returns the words sorted.
        QCOMPARE(playWordList(QStringLiteral("SOLE\r\nMARE\r\n\r\nLUNA\r\n")), (QStringList{"LUNA", "MARE", "SOLE"}));
    }

    void wordSearchSolution()
    {
        QCOMPARE(wordSearchSolutionText(QStringLiteral("CASSASOLE"), QString()), QStringLiteral("CASSASOLE"));
        // With a pattern, the text is the pattern, then a blank line, then the letters laid out by
        // it, with the filler cell showing as a space.
        QCOMPARE(wordSearchSolutionText(QStringLiteral("CASSA") + FillerCell + QStringLiteral("SOLE"),
                                        QStringLiteral("(5-3) #")),
                 QStringLiteral("(5-3) #\n\nCASSA SOL "));
        // A grid holding only a filler cell gives an empty text.
        QCOMPARE(wordSearchSolutionText(QString(FillerCell), QString()), QString());
    }
};

TESSARO_TEST_MAIN(TestPlayMode)
#include "tst_playmode.moc"
