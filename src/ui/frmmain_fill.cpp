// The autofill side of FrmMain: "Schema > Riempimento automatico" (the whole
// grid, a region, or the word at the cursor with its crossings), its
// progress and stop button, the one undo step, the messages, and the
// dead-end marks that follow every change of the grid.

#include "frmmain.h"
#include "searchcontroller.h"
#include "windowdialogs.h"
#include "fillui.h"
#include "statusbar.h"
#include "workarea.h"
#include "core/cells.h"
#include "core/messages.h"
#include "core/puzzledocument.h"
#include "core/wrini.h"
#include "fill/autofill.h"
#include "fill/filltexts.h"
#include "grid/editor.h"
#include "words/dictionary.h"
#include "words/search.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QToolButton>

namespace tessaro {

// What the autofill keeps between commands: the marks and the grid they
// were computed for.
class FillController : public QObject
{
public:
    explicit FillController(QObject *parent)
        : QObject(parent)
    {
    }
    DeadEndOverlay *overlay = nullptr;
    CellLayer markedGrid;
    std::optional<Variant> markedType;
    QString markedText; // the dead-end text last put in the status bar
    bool running = false;
    double lastMarksMs = 0;
};

namespace {
FillSources programFillSources()
{
    FillSources src;
    src.dictionary = &dictionaryStore();
    const DictionaryState &st = dictionaryState();
    src.theme = st.ThemePath.isEmpty() ? nullptr : &themeStore();
    src.dictionaryPath = st.path;
    src.settings = autofillSettings();
    return src;
}
} // namespace

void FrmMain::installFill()
{
    fill_ = new FillController(this);
    autofillSettings().read(WRini::instance());
    fill_->overlay = new DeadEndOverlay(workArea_, editor_);

    QMenu *schema = menu(Cmd::MenuSchema);
    QMenu *sub = menu(Cmd::MenuFill);
    connect(action(Cmd::FillGrid), &QAction::triggered, this, [this] { runFill(int(FillScope::Grid)); });
    connect(action(Cmd::FillRegion), &QAction::triggered, this, [this] { runFill(int(FillScope::Region)); });
    connect(action(Cmd::FillSlot), &QAction::triggered, this, [this] { runFill(int(FillScope::Slot)); });
    connect(schema, &QMenu::aboutToShow, this, [this, sub] {
        const PuzzleDocument &d = editor_->doc();
        sub->menuAction()->setEnabled(fillSupportedType(d.PuzzleType) && !d.PlayMode && !fill_->running);
    });

    connect(editor_, &PuzzleEditor::pictureChanged, this, [this] { refreshDeadEnds(); });
    connect(editor_, &PuzzleEditor::documentReset, this, [this] { refreshDeadEnds(); });
}

bool FrmMain::fillRunning() const
{
    return fill_ && fill_->running;
}

void FrmMain::refreshDeadEnds()
{
    if (!fill_ || fill_->running)
        return;
    const PuzzleDocument &d = editor_->doc();
    const bool on = autofillSettings().deadEndMarks && search_->dictionaryReady() && !search_->dictionaryLoading() && !d.PlayMode
                    && fillSupportedType(d.PuzzleType);
    QVector<QPair<QPoint, QPoint>> marks;
    QString text;
    if (on) {
        if (d.CellGrid == fill_->markedGrid && d.PuzzleType == fill_->markedType)
            return;
        QElapsedTimer clock;
        clock.start();
        const DeadEndReport rep = findGridDeadEnds(d.CellGrid, d.PuzzleType, &d.NumberGrid, programFillSources());
        for (int s : rep.slots) {
            const FillSlot &slot = rep.model.slots[size_t(s)];
            marks.append({slot.cellPos.front(), slot.cellPos.back()});
        }
        text = rep.text;
        fill_->markedGrid = d.CellGrid;
        fill_->markedType = d.PuzzleType;
        fill_->lastMarksMs = double(clock.nsecsElapsed()) / 1e6;
    } else {
        fill_->markedGrid = CellLayer();
        fill_->markedType.reset();
    }
    fill_->overlay->setSlots(marks);
    // The list of dead ends takes the message pane while there are any and
    // leaves it when they are gone, unless another message came meanwhile.
    if (text != fill_->markedText) {
        if (!text.isEmpty())
            statusMessage_ = text;
        else if (statusMessage_ == fill_->markedText)
            statusMessage_.clear();
        fill_->markedText = text;
        refreshStatus();
    }
}

void FrmMain::runFill(int scopeCode)
{
    if (!fill_ || fill_->running || searchBusy())
        return;
    PuzzleDocument &d = editor_->doc();
    if (!fillSupportedType(d.PuzzleType) || d.PlayMode) {
        QMessageBox::information(this, programTitle(), fillText(FillText::Unsupported));
        return;
    }
    if (search_->dictionaryLoading()) {
        QMessageBox::warning(this, programTitle(), Msg(1003));
        return;
    }
    if (!search_->dictionaryReady()) {
        QMessageBox::warning(this, programTitle(), fillText(FillText::NoDictionary));
        return;
    }
    const FillScope scope = FillScope(scopeCode);
    FillJob job;
    job.scope = scope;
    job.cursorCol = editor_->cursor.x + 1;
    job.cursorRow = editor_->cursor.y + 1;
    job.cursorDir = editor_->cursor.dir;
    if (scope == FillScope::Region) {
        const QRect around = QRect(job.cursorCol - 3, job.cursorRow - 3, 7, 7)
                                 .intersected(QRect(1, 1, d.ColCount, d.RowCount));
        FrmFillRegion dlg(this, d.RowCount, d.ColCount, around);
        if (!dialogs().run(dlg))
            return;
        job.region = dlg.region();
    }
    job.seed = dialogs().randomSeed();
    job.timeoutMs = 60000;
    job.stop = &search_->stopFlag();
    job.yield = [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); };
    // The bar shows the time used of the time allowed, so that it moves
    // while the solver searches; the message says how far the best fill got.
    QElapsedTimer clock;
    clock.start();
    job.progress = [this, &clock, limit = job.timeoutMs](int done, int total) {
        const qint64 ms = clock.elapsed();
        status_->setProgress(std::min(ms, limit), limit);
        const QString text = fillTextWith(FillText::Progress, {QString::number(done), QString::number(total),
                                                               QString::number(ms / 1000)});
        if (statusMessage_ != text) {
            statusMessage_ = text;
            refreshStatus();
        }
    };

    fill_->running = true;
    search_->stopFlag() = false;
    search_->showRunButton(false);
    statusMessage_ = fillText(FillText::Running);
    refreshStatus();
    AutofillResult r;
    {
        FillInputGuard guard(this, search_->stopButton(), [this] { search_->pressStop(); });
        QApplication::setOverrideCursor(Qt::BusyCursor);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        r = runAutofill(d.CellGrid, d.PuzzleType, &d.NumberGrid, job, programFillSources());
        QApplication::restoreOverrideCursor();
    }
    status_->hideProgress();
    search_->showRunButton(true);
    search_->stopFlag() = false;
    fill_->running = false;

    if (r.changed) {
        d.CellGrid = r.grid;
        editor_->AddUndo(); // the whole fill is one step back
        editor_->renumber(true);
        editor_->setDirty(true);
        editor_->MuoviPunto(editor_->cursor.x, editor_->cursor.y, kKeepDirection, 1);
        onEmptyCells(CaselleVuote(d.CellGrid));
    }
    QString message = r.message;
    if (!r.notice.isEmpty() && r.ran)
        message += QStringLiteral("  (") + r.notice + QLatin1Char(')');
    if (!r.ran || r.status == FillStatus::Impossible || r.status == FillStatus::NothingToFill) {
        if (r.status == FillStatus::Impossible && r.blockingSlot >= 0) {
            // The cursor goes to the slot that makes the fill impossible.
            const FillSlot &b = r.model.slots[size_t(r.blockingSlot)];
            editor_->MuoviPunto(b.col - 1, b.row - 1, b.dir, 1);
        }
        statusMessage_.clear();
        refreshStatus();
        dialogs().report(this, programTitle(), message, true);
        refreshDeadEnds();
        return;
    }
    statusMessage_ = message;
    fill_->markedText.clear();
    refreshStatus();
    refreshDeadEnds();
    // A fill that ended early says in a box what it did and did not do.
    const bool partial = r.status == FillStatus::Stopped || r.status == FillStatus::TimedOut;
    const QString shown = partial ? partialFillReport(r) : message;
    dialogs().report(this, programTitle(), shown, partial);
}

} // namespace tessaro
