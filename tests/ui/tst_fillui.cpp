// The autofill in the real window: typing a letter that leaves a slot
// without words marks it at once, "Riempimento automatico" fills the grid
// in one undo step, the region dialog or a region marked with the mouse
// limits the fill, "Parola suggerita" writes one word as one step, and a
// slot's word list greys the words that leave a crossing without words.
#include "testmain.h"
#include "uitest.h"
#include "ui/fillui.h"
#include "ui/regionselection.h"
#include "ui/searchcontroller.h"
#include "ui/wordlistmarks.h"
#include "ui/statusbar.h"
#include "ui/workarea.h"
#include "words/dictionary.h"
#include "fill/autofill.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QtTest>

using namespace tessaro;
using tessaro::test::gridText;

class TestFillUi : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<test::ProgramFolder> folder_;
    std::unique_ptr<FrmMain> w_;
    test::ScriptedDialogs *dialogs_ = nullptr;
    QString lastMessage() const { return dialogs_->reports.isEmpty() ? QString() : dialogs_->reports.last(); }

    QPoint cellCentre(int r, int c) const
    {
        const GridGeometry g = w_->editor()->geometry();
        return w_->workArea()->pictureOrigin() + QPoint((c - 1) * g.W + g.W / 2, (r - 1) * g.H + g.H / 2);
    }
    void typeAt(int r, int c, char letter)
    {
        QTest::mouseClick(w_->workArea()->viewport(), Qt::LeftButton, {}, cellCentre(r, c));
        QTest::keyClick(w_->workArea(), letter);
    }
    DeadEndOverlay *overlay() const { return w_->workArea()->findChild<DeadEndOverlay *>(); }
    QStringList grid() const { return gridText(w_->editor()->doc().CellGrid); }
    void typeRows(const QStringList &rows)
    {
        for (int r = 1; r <= rows.size(); ++r)
            for (int c = 1; c <= rows[r - 1].size(); ++c)
                if (rows[r - 1][c - 1] != QLatin1Char('.'))
                    typeAt(r, c, rows[r - 1][c - 1].toLatin1());
        QCOMPARE(grid(), rows);
    }
    static FillSources programSources()
    {
        FillSources s;
        s.dictionary = &dictionaryStore();
        s.dictionaryPath = dictionaryState().path;
        return s;
    }
    QPoint cursorCell() const { return QPoint(w_->editor()->cursor.x + 1, w_->editor()->cursor.y + 1); }

private Q_SLOTS:
    void init()
    {
        folder_ = std::make_unique<test::ProgramFolder>();
        for (const char *f : {"parole.txt", "parole.scores"}) {
            QFile src(QStringLiteral(TESSARO_FIXTURES "/fill/") + QLatin1String(f));
            QVERIFY(src.open(QIODevice::ReadOnly));
            folder_->writeFile(QStringLiteral("Dizionari/dizionario.") + QFileInfo(QLatin1String(f)).suffix(),
                               src.readAll());
        }
        dictionaryState() = DictionaryState();
        autofillSettings() = AutofillSettings();
        dropFillCaches();
        w_.reset(test::startMain());
        QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
        QTRY_VERIFY(w_->search()->dictionaryReady());
        dialogs_ = test::scriptDialogs(w_.get());
        w_->editor()->newDefaultPuzzle(3, 3);
        w_->editor()->renumber(false);
        QCOMPARE(grid(), (QStringList{"...", "...", "..."}));
    }
    void cleanup()
    {
        w_->editor()->setDirty(false);
        w_->close();
        w_.reset();
    }

    void deadEndMarkedAfterOneKeystroke()
    {
        QVERIFY(overlay());
        typeAt(1, 2, 'g');
        QCOMPARE(grid().first(), QStringLiteral(".G."));
        QVERIFY(overlay()->markedSlots().isEmpty());
        typeAt(2, 2, 'z');
        QCOMPARE(grid().at(1), QStringLiteral(".Z."));
        QCOMPARE(overlay()->markedSlots().size(), 2);
        QVERIFY(w_->statusPanes()->pane(0).contains(QLatin1String("4 orizzontale")));
        // Taken back: the marks go, and so does their text.
        w_->action(Cmd::Undo)->trigger();
        QCOMPARE(grid().at(1), QStringLiteral("..."));
        QVERIFY(overlay()->markedSlots().isEmpty());
        QVERIFY(!w_->statusPanes()->pane(0).contains(QLatin1String("4 orizzontale")));
        // Switched off in the options: no marks.
        autofillSettings().deadEndMarks = false;
        typeAt(2, 2, 'z');
        w_->fill()->refreshDeadEnds();
        QVERIFY(overlay()->markedSlots().isEmpty());
    }

    void fillIsOneUndoStep()
    {
        typeAt(1, 2, 'g');
        const int steps = w_->editor()->history().undoCount();
        QAction *fill = w_->action(Cmd::FillGrid);
        QVERIFY(fill);
        fill->trigger();
        QCOMPARE(grid(), (QStringList{"AGO", "MAR", "OSA"}));
        QCOMPARE(w_->editor()->history().undoCount(), steps + 1);
        QVERIFY(w_->editor()->dirty());
        QVERIFY(w_->statusPanes()->pane(0).contains(QLatin1String("Punteggio medio")));
        QVERIFY(!w_->fill()->running());
        w_->action(Cmd::Undo)->trigger();
        QCOMPARE(grid(), (QStringList{".G.", "...", "..."}));
    }

    void impossibleNamesTheSlotAndChangesNothing()
    {
        typeAt(1, 1, 'u');
        const QStringList before = grid();
        const int steps = w_->editor()->history().undoCount();
        w_->action(Cmd::FillGrid)->trigger();
        QCOMPARE(grid(), before);
        QCOMPARE(w_->editor()->history().undoCount(), steps);
        QVERIFY2(lastMessage().contains(QLatin1String("Nessun riempimento possibile")), qPrintable(lastMessage()));
        // The box says too how much it filled of all, and how long it took.
        QVERIFY2(lastMessage().contains(QLatin1String("Riempite 0 parole su 6.")), qPrintable(lastMessage()));
        QVERIFY2(lastMessage().contains(QLatin1String("Durata: ")), qPrintable(lastMessage()));
    }

    void regionFillsOnlyItsSlots()
    {
        dialogs_->answer<FrmFillRegion>([](FrmFillRegion &dlg) {
            dlg.findChild<QSpinBox *>(QStringLiteral("TxtRowFrom"))->setValue(1);
            dlg.findChild<QSpinBox *>(QStringLiteral("TxtRowTo"))->setValue(1);
            dlg.findChild<QSpinBox *>(QStringLiteral("TxtColFrom"))->setValue(1);
            dlg.findChild<QSpinBox *>(QStringLiteral("TxtColTo"))->setValue(3);
            return true;
        });
        w_->action(Cmd::FillRegion)->trigger();
        const QStringList g = grid();
        QVERIFY2(g[0] == QLatin1String("AGO") || g[0] == QLatin1String("AMO"), qPrintable(g[0]));
        QCOMPARE(g[1], QStringLiteral("..."));
        QCOMPARE(g[2], QStringLiteral("..."));
    }

    // A region marked with the mouse (a drag either way, or a click and a
    // Ctrl+click on the other corner) is filled by "Zona" without the
    // dialog, and nothing outside it; Esc and a plain click take it away.
    void regionMarkedWithTheMouse_data()
    {
        QTest::addColumn<bool>("ctrlClick");
        QTest::addColumn<QPoint>("from"); // cells: column, row
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("region");
        QTest::newRow("drag along row 1") << false << QPoint(1, 1) << QPoint(3, 1) << QRect(1, 1, 3, 1);
        QTest::newRow("drag up column 3") << false << QPoint(3, 3) << QPoint(3, 1) << QRect(3, 1, 1, 3);
        QTest::newRow("click, Ctrl+click") << true << QPoint(3, 1) << QPoint(1, 1) << QRect(1, 1, 3, 1);
    }
    void regionMarkedWithTheMouse()
    {
        QFETCH(bool, ctrlClick);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QRect, region);
        QWidget *vp = w_->workArea()->viewport();
        RegionSelection *sel = w_->fill()->region();
        auto *shown = w_->workArea()->findChild<RegionOverlay *>();
        QVERIFY(shown);
        auto mark = [&] {
            if (ctrlClick) {
                QTest::mouseClick(vp, Qt::LeftButton, {}, cellCentre(from.y(), from.x()));
                QTest::mouseClick(vp, Qt::LeftButton, Qt::ControlModifier, cellCentre(to.y(), to.x()));
                QCOMPARE(cursorCell(), to); // the cursor moves as for any click
            } else {
                const QPoint before = cursorCell();
                QTest::mousePress(vp, Qt::LeftButton, {}, cellCentre(from.y(), from.x()));
                QTest::mouseMove(vp, cellCentre(to.y(), to.x()));
                QTest::mouseRelease(vp, Qt::LeftButton, {}, cellCentre(to.y(), to.x()));
                QCOMPARE(cursorCell(), before); // a drag is not a click
            }
            QCOMPARE(sel->region(), region);
            QCOMPARE(shown->region(), region);
        };
        mark();
        QCOMPARE(grid(), (QStringList{"...", "...", "..."})); // no black square, no letter

        // "Zona" takes the marked cells: no dialog is answered here.
        w_->action(Cmd::FillRegion)->trigger();
        const QStringList g = grid();
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c)
                QVERIFY2((g[r - 1][c - 1] != QLatin1Char('.')) == region.contains(c, r), qPrintable(g.join('/')));
        w_->action(Cmd::Undo)->trigger();

        // Esc takes the mark away (and does not close the window).
        QTest::keyClick(w_->workArea(), Qt::Key_Escape);
        QVERIFY(!sel->marked());
        QVERIFY(shown->region().isNull());
        QVERIFY(w_->isVisible());
        // So does a plain click, which moves the cursor as ever.
        mark();
        QTest::mouseClick(vp, Qt::LeftButton, {}, cellCentre(2, 2));
        QVERIFY(!sel->marked());
        QCOMPARE(cursorCell(), QPoint(2, 2));
        if (ctrlClick) {
            // Another Ctrl+click moves the corner opposite the first.
            mark();
            QTest::mouseClick(vp, Qt::LeftButton, Qt::ControlModifier, cellCentre(3, 2));
            QCOMPARE(sel->region(), QRect(QPoint(2, 1), QPoint(3, 3)));
            // A Ctrl+double click lists the words that begin with the slot's
            // letters, as ever, and leaves no mark (the window system's
            // sequence: press, release, double click, release).
            QTest::mouseClick(vp, Qt::LeftButton, Qt::ControlModifier, cellCentre(2, 1));
            QTest::mouseDClick(vp, Qt::LeftButton, Qt::ControlModifier, cellCentre(2, 1));
            QTest::mouseRelease(vp, Qt::LeftButton, Qt::ControlModifier, cellCentre(2, 1));
            QVERIFY(!sel->marked());
            QCOMPARE(cursorCell(), QPoint(1, 2));
            QCOMPARE(w_->search()->searchBox()->text(), QStringLiteral("*3"));
        }
        // Without a mark, "Zona" asks for the rows and columns.
        bool asked = false;
        dialogs_->answer<FrmFillRegion>([&](FrmFillRegion &) {
            asked = true;
            return false;
        });
        w_->action(Cmd::FillRegion)->trigger();
        QVERIFY(asked);
    }

    // "Parola suggerita" writes the one next word of the solver, moves the
    // cursor to it, and is one step back; when no word can be written it
    // says why and leaves the grid alone.
    void suggestedWord_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty grid") << QStringList{"...", "...", "..."} << QString();
        QTest::newRow("a letter") << QStringList{".G.", "...", "..."} << QString();
        QTest::newRow("no fill") << QStringList{"U..", "...", "..."} << QStringLiteral("Nessun riempimento possibile");
    }
    void suggestedWord()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, message);
        typeRows(rows);
        const int steps = w_->editor()->history().undoCount();
        const int reports = dialogs_->reports.size();
        QAction *suggest = w_->action(Cmd::FillSuggest);
        QCOMPARE(suggest->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
        suggest->trigger();
        if (!message.isEmpty()) {
            QCOMPARE(grid(), rows);
            QCOMPARE(w_->editor()->history().undoCount(), steps);
            QCOMPARE(dialogs_->reports.size(), reports + 1);
            QVERIFY2(lastMessage().contains(message), qPrintable(lastMessage()));
            return;
        }
        QCOMPARE(dialogs_->reports.size(), reports);
        // One slot's cells took letters: the slot the cursor now is on.
        const QStringList after = grid();
        const GridCursor &cur = w_->editor()->cursor;
        const bool across = cur.dir == Direction::Across;
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c) {
                const bool inSlot = across ? r == cur.y + 1 : c == cur.x + 1;
                const QChar was = rows[r - 1][c - 1], now = after[r - 1][c - 1];
                QVERIFY2(now != QLatin1Char('.') || !inSlot, qPrintable(after.join('/')));
                if (!inSlot)
                    QCOMPARE(now, was);
            }
        QVERIFY(after != rows);
        QCOMPARE(w_->editor()->history().undoCount(), steps + 1);
        QVERIFY(w_->action(Cmd::Undo)->text().contains(QLatin1String("parola suggerita")));
        w_->action(Cmd::Undo)->trigger();
        QCOMPARE(grid(), rows);
    }

    // A slot's word list (double click) greys the words that leave a
    // crossing with no word and puts them last, says how many are left,
    // orders the rest by the room they leave on request, and forgets the
    // marks when another list takes its place.
    void wordListMarksWhatEachWordLeaves()
    {
        QTest::mouseDClick(w_->workArea()->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(1, 1));
        MarkedWordModel *list = w_->search()->markedWords();
        QTRY_VERIFY(list->hasMarks());
        const QStringList items = list->stringList();
        QCOMPARE(items.size(), 10); // the words of three letters
        // Crossings down from the first row: nothing starts with V or R.
        const struct
        {
            const char *word;
            bool dead;
        } cases[] = {{"ago", false}, {"amo", false}, {"uva", true}, {"tre", true}, {"ora", true}};
        for (const auto &c : cases) {
            const int row = int(items.indexOf(QLatin1String(c.word)));
            QVERIFY2(row >= 0, c.word);
            QCOMPARE(list->isDead(items[row]), c.dead);
            QCOMPARE(list->index(row).data(Qt::ForegroundRole).isValid(), c.dead);
        }
        int possible = 0;
        for (const QString &item : items)
            possible += !list->isDead(item);
        for (int i = 0; i < items.size(); ++i)
            QCOMPARE(list->isDead(items[i]), i >= possible); // the dead ones last
        QCOMPARE(list->possibleCount(), possible);
        QLabel *count = w_->search()->possibleWordsLabel();
        QVERIFY(count->isVisibleTo(w_.get()));
        QCOMPARE(count->text(), QStringLiteral("%1 parole possibili").arg(possible));

        // The pop-up's order by the room left: the possible ones first still.
        QMenu menu;
        w_->fill()->addWordListItems(menu);
        QAction *byRoom = menu.findChild<QAction *>(QStringLiteral("mnLW(3)"));
        QVERIFY(byRoom && byRoom->isEnabled() && !byRoom->isChecked());
        byRoom->trigger();
        QVERIFY(list->sortByRoom());
        const QStringList ranked = list->stringList();
        QCOMPARE(QSet<QString>(ranked.begin(), ranked.end()), QSet<QString>(items.begin(), items.end()));
        for (int i = 0; i < ranked.size(); ++i)
            QCOMPARE(list->isDead(ranked[i]), i >= possible);
        const CandidateMarks m = markCandidates(w_->editor()->doc().CellGrid, Variant::Classico,
                                                &w_->editor()->doc().NumberGrid, 1, 1, Direction::Across, ranked,
                                                programSources());
        for (int i = 1; i < possible; ++i)
            QVERIFY2(m.probes[size_t(i - 1)].room >= m.probes[size_t(i)].room, qPrintable(ranked.join(',')));

        // A search typed in the box: a list of other words, unmarked.
        w_->search()->searchBox()->setText(QStringLiteral("c???"));
        w_->search()->pressRun();
        QVERIFY(!list->hasMarks());
        QVERIFY(!count->isVisibleTo(w_.get()));
        QVERIFY(!list->index(0).data(Qt::ForegroundRole).isValid());
    }
};

TESSARO_TEST_MAIN(TestFillUi)
#include "tst_fillui.moc"
