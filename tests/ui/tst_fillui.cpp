// The autofill in the real window: typing a letter that leaves a slot
// without words marks it at once, "Riempimento automatico" fills the grid
// in one undo step, and the region dialog limits the fill.
#include "testmain.h"
#include "uitest.h"
#include "ui/fillui.h"
#include "ui/statusbar.h"
#include "ui/workarea.h"
#include "words/dictionary.h"
#include "fill/autofill.h"

#include <QAction>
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
};

TESSARO_TEST_MAIN(TestFillUi)
#include "tst_fillui.moc"
