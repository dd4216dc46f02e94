// The autofill of the main window and its dead-end marks.

#include "frmmain.h"
#include "fillcontroller.h"
#include "searchcontroller.h"
#include "windowdialogs.h"
#include "fillui.h"
#include "gridinput.h"
#include "regionselection.h"
#include "uihelpers.h"
#include "wordlistmarks.h"
#include "statusbar.h"
#include "workarea.h"
#include "core/cells.h"
#include "core/messages.h"
#include "core/puzzledocument.h"
#include "core/wrini.h"
#include "fill/autofill.h"
#include "fill/filltexts.h"
#include "grid/editor.h"
#include "grid/edittexts.h"
#include "words/dictionary.h"
#include "words/search.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTimer>
#include <QToolButton>

namespace tessaro {

namespace {
FillSources programFillSources()
{
    // Sources are built fresh for every fill call, so they follow the current dictionary state.
    // The theme store is passed only when a theme path is set.
    FillSources src;
    src.dictionary = &dictionaryStore();
    const DictionaryState &st = dictionaryState();
    src.theme = st.ThemePath.isEmpty() ? nullptr : &themeStore();
    src.dictionaryPath = st.path;
    src.settings = autofillSettings();
    return src;
}
} // namespace

FillController::FillController(FrmMain &main)
    : MainController(main)
{
    // The autofill settings are read from the ini file before any fill or dead-end mark uses them.
    autofillSettings().read(WRini::instance());
    // The dead-end overlay takes its area from the editor's geometry and repaints on every picture
    // change.
    overlay_ = new DeadEndOverlay(workArea_, [e = editor_] { return e->geometry(); });
    connect(editor_, &PuzzleEditor::pictureChanged, overlay_, qOverload<>(&QWidget::update));

    QMenu *schema = menu(Cmd::MenuSchema);
    QMenu *sub = menu(Cmd::MenuFill);
    // The scope goes through as an int and is cast back in runFill.
    connect(action(Cmd::FillGrid), &QAction::triggered, this, [this] { runFill(int(FillScope::Grid)); });
    connect(action(Cmd::FillRegion), &QAction::triggered, this, [this] { runFill(int(FillScope::Region)); });
    connect(action(Cmd::FillSlot), &QAction::triggered, this, [this] { runFill(int(FillScope::Slot)); });
    connect(action(Cmd::FillSuggest), &QAction::triggered, this, &FillController::suggest);
    // The Fill submenu is rechecked each time the Schema menu opens: a supported variant, design
    // mode, and no fill running.
    connect(schema, &QMenu::aboutToShow, this, [this, sub] {
        const PuzzleDocument &d = editor_->doc();
        sub->menuAction()->setEnabled(fillSupportedType(d.PuzzleType) && !d.PlayMode && !running_);
    });

    // Dead ends are recomputed on every picture change and document reset; refreshDeadEnds itself
    // skips the search when the grid is unchanged.
    connect(editor_, &PuzzleEditor::pictureChanged, this, [this] { refreshDeadEnds(); });
    connect(editor_, &PuzzleEditor::documentReset, this, [this] { refreshDeadEnds(); });

    // The region for "Zona", marked with the mouse in design mode.
    region_ = new RegionSelection(
        [this] {
            const PuzzleDocument &d = editor_->doc();
            // The region may be marked under the same conditions that enable the Fill submenu.
            return !d.PlayMode && fillSupportedType(d.PuzzleType) && !running_;
        },
        this);
    regionOverlay_ = new RegionOverlay(workArea_, [e = editor_] { return e->geometry(); });
    workArea_->input()->setRegionSelection(region_);
    connect(region_, &RegionSelection::changed, this, [this] { regionOverlay_->setRegion(region_->region()); });
    // A reset drops the region; a resize clips it to the new row and column counts.
    connect(editor_, &PuzzleEditor::documentReset, region_, &RegionSelection::clear);
    connect(editor_, &PuzzleEditor::sizeChanged, this, [this] {
        region_->clip(editor_->doc().RowCount, editor_->doc().ColCount);
    });
    connect(editor_, &PuzzleEditor::pictureChanged, this, [this] {
        // The running_ check matters: during a fill allowed() is false because of its own
        // !running_ condition, so without this check the region would be cleared mid-fill.
        if (region_->marked() && !region_->allowed() && !running_)
            region_->clear(); // play mode, or a variant without fill
    });

    // The slot's word list: its marks once it is on screen.
    connect(main_.search(), &SearchController::slotWordsListed, this, &FillController::markSlotWords);
    connect(main_.search()->markedWords(), &MarkedWordModel::marksChanged, this, [this] {
        // Once the marks are gone, the possible-words count is removed too.
        if (!main_.search()->markedWords()->hasMarks())
            main_.search()->setPossibleWordsText(QString());
    });
}

void FillController::markSlotWords(int row, int col, Direction dir)
{
    MarkedWordModel *list = main_.search()->markedWords();
    // The count is cleared first, so an old count never stands beside a new list.
    main_.search()->setPossibleWordsText(QString());
    const PuzzleDocument &d = editor_->doc();
    if (d.PlayMode || !fillSupportedType(d.PuzzleType) || !main_.search()->dictionaryReady() ||
        main_.search()->dictionaryLoading() || list->rowCount() == 0)
        return;
    // The list is shown first; the marks follow as soon as the window has
    // drawn it, unless another list took its place meanwhile.
    const quint64 generation = list->generation();
    // singleShot(0) defers the marking until the event loop runs again, after the list is drawn.
    // The captured generation lets a list replaced in the meantime be skipped, and nothing is
    // marked during a fill.
    QTimer::singleShot(0, this, [this, list, generation, row, col, dir] {
        if (list->generation() != generation || running_)
            return;
        QStringList words;
        for (const QString &item : list->stringList()) {
            const QString w = MarkedWordModel::wordOfItem(item);
            // Items without a word are left out of the probe.
            if (!w.isEmpty())
                words << w;
        }
        if (words.isEmpty())
            return;
        QElapsedTimer clock;
        clock.start();
        const PuzzleDocument &d = editor_->doc();
        // markCandidates tries each listed word in the slot at row, col and dir against the
        // current grid.
        const CandidateMarks m =
            markCandidates(d.CellGrid, d.PuzzleType, &d.NumberGrid, row, col, dir, words, programFillSources());
        if (!m.ok)
            return;
        QHash<QString, WordMark> marks;
        for (const CandidateProbe &p : m.probes)
            if (p.known) // a word the fill does not know is left as it is
                marks.insert(p.word, WordMark{p.viable, p.room});
        // The marks are applied with the list's current sort setting.
        list->setMarks(marks, list->sortByRoom());
        // Nanoseconds become milliseconds: 2,500,000 ns gives 2.5.
        lastListMarksMs_ = double(clock.nsecsElapsed()) / 1e6;
        main_.search()->setPossibleWordsText(
            fillTextWith(FillText::PossibleWords, {QString::number(list->possibleCount())}));
    });
}

void FillController::addWordListItems(QMenu &menu)
{
    MarkedWordModel *list = main_.search()->markedWords();
    // A checkable item, enabled only while the list has marks; toggling it sets the model's sort
    // directly.
    QAction *byRoom = addNamedAction(menu, "mnLW(3)", fillText(FillText::SortByRoom));
    byRoom->setCheckable(true);
    byRoom->setChecked(list->sortByRoom());
    byRoom->setEnabled(list->hasMarks());
    connect(byRoom, &QAction::toggled, list, &MarkedWordModel::setSortByRoom);
}

bool FillController::canFill()
{
    // A running fill or a busy search refuses silently. The other checks report a message, in this
    // order: variant or play mode, dictionary loading, no dictionary.
    if (running_ || searchBusy())
        return false;
    const PuzzleDocument &d = editor_->doc();
    if (!fillSupportedType(d.PuzzleType) || d.PlayMode) {
        main_.dialogs().report(window(), programTitle(), fillText(FillText::Unsupported), true);
        return false;
    }
    if (main_.search()->dictionaryLoading()) {
        main_.dialogs().report(window(), programTitle(), Msg(1003), true);
        return false;
    }
    if (!main_.search()->dictionaryReady()) {
        main_.dialogs().report(window(), programTitle(), fillText(FillText::NoDictionary), true);
        return false;
    }
    return true;
}

void FillController::suggest()
{
    if (!canFill())
        return;
    PuzzleDocument &d = editor_->doc();
    // The seed comes from the dialogs' randomSeed, as it does for runFill.
    const SuggestedWord s =
        suggestWord(d.CellGrid, d.PuzzleType, &d.NumberGrid, main_.dialogs().randomSeed(), programFillSources());
    if (!s.written) {
        // When no word was written but a slot is given, the cursor moves to that slot. Slot rows
        // and columns are 1-based, while MuoviPunto takes 0-based values, hence the -1.
        if (s.slot >= 0) {
            // The slot that no word can fill any more.
            const FillSlot &b = s.model.slots[size_t(s.slot)];
            editor_->MuoviPunto(b.col - 1, b.row - 1, b.dir, 1);
        }
        main_.dialogs().report(window(), programTitle(), s.message, true);
        return;
    }
    const FillSlot &slot = s.model.slots[size_t(s.slot)];
    // The grid is replaced, renumbered and marked dirty before recordChange, so the recorded step
    // holds the suggested word.
    d.CellGrid = s.grid;
    editor_->renumber(true);
    editor_->setDirty(true);
    editor_->MuoviPunto(slot.col - 1, slot.row - 1, slot.dir, 1);
    editor_->recordChange(editText(EditText::SuggestedWord)); // one step back takes the word away
    // The window is told whether empty cells remain.
    main_.onEmptyCells(CaselleVuote(d.CellGrid));
    main_.setStatusMessage(fillTextWith(
        FillText::Suggested, {s.word.toUpper() + QStringLiteral(" (") + slotName(s.model, s.slot) + QLatin1Char(')')}));
    // Clearing markedText_ makes refreshDeadEnds show a non-empty dead-end list again even if it
    // matches the last one, replacing the suggestion message.
    markedText_.clear();
    main_.refreshStatus();
    refreshDeadEnds();
}

void FillController::refreshDeadEnds()
{
    if (running_)
        return;
    const PuzzleDocument &d = editor_->doc();
    // Marks are shown only with the setting on, a dictionary that is ready and not loading, design
    // mode and a supported variant.
    const bool on = autofillSettings().deadEndMarks && main_.search()->dictionaryReady() && !main_.search()->dictionaryLoading() && !d.PlayMode
                    && fillSupportedType(d.PuzzleType);
    QVector<QPair<QPoint, QPoint>> marks;
    QString text;
    if (on) {
        // The cache of grid and type skips the search when nothing changed, leaving the overlay
        // and the message as they are.
        if (d.CellGrid == markedGrid_ && d.PuzzleType == markedType_)
            return;
        QElapsedTimer clock;
        clock.start();
        const DeadEndReport rep = findGridDeadEnds(d.CellGrid, d.PuzzleType, &d.NumberGrid, programFillSources());
        for (int s : rep.slots) {
            const FillSlot &slot = rep.model.slots[size_t(s)];
            // Each dead slot is drawn from its first cell to its last.
            marks.append({slot.cellPos.front(), slot.cellPos.back()});
        }
        text = rep.text;
        markedGrid_ = d.CellGrid;
        markedType_ = d.PuzzleType;
        lastMarksMs_ = double(clock.nsecsElapsed()) / 1e6;
    } else {
        // When marks are off, the cache is reset so that turning them on recomputes them, and the
        // overlay gets an empty list.
        markedGrid_ = CellLayer();
        markedType_.reset();
    }
    overlay_->setSlots(marks);
    // The list of dead ends takes the message pane while there are any and
    // leaves it when they are gone, unless another message came meanwhile.
    if (text != markedText_) {
        if (!text.isEmpty())
            main_.setStatusMessage(text);
        else if (main_.statusMessage() == markedText_)
            main_.setStatusMessage(QString());
        markedText_ = text;
        main_.refreshStatus();
    }
}

void FillController::runFill(int scopeCode)
{
    if (!canFill())
        return;
    PuzzleDocument &d = editor_->doc();
    const FillScope scope = FillScope(scopeCode);
    FillJob job;
    job.scope = scope;
    // The cursor is stored 1-based in the job.
    job.cursorCol = editor_->cursor.x + 1;
    job.cursorRow = editor_->cursor.y + 1;
    job.cursorDir = editor_->cursor.dir;
    if (scope == FillScope::Region && region_->marked()) {
        job.region = region_->region(); // marked with the mouse
    } else if (scope == FillScope::Region) {
        // Without a marked region, the dialog proposes a 7 by 7 square centred on the cursor,
        // clipped to the grid. Example: cursor column 2, row 2 on a 10 by 10 grid gives columns
        // and rows 1 to 5.
        const QRect around = QRect(job.cursorCol - 3, job.cursorRow - 3, 7, 7)
                                 .intersected(QRect(1, 1, d.ColCount, d.RowCount));
        FrmFillRegion dlg(window(), d.RowCount, d.ColCount, around);
        if (!main_.dialogs().run(dlg))
            return;
        job.region = dlg.region();
    }
    job.seed = main_.dialogs().randomSeed();
    // The limit is 60 seconds. The stop flag is shared with the search's Stop button, and yield
    // pumps events for up to 20 ms so the window keeps responding.
    job.timeoutMs = 60000;
    job.stop = &main_.search()->stopFlag();
    job.yield = [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); };
    // The bar shows the time used of the time allowed, so that it moves
    // while the solver searches; the message says how far the best fill got.
    QElapsedTimer clock;
    clock.start();
    // The clock is captured by reference; it outlives the call because runAutofill returns before
    // runFill does. The bar is clamped at the limit, and the status is rewritten only when its
    // text changes.
    job.progress = [this, &clock, limit = job.timeoutMs](int done, int total, qint64 moves) {
        const qint64 ms = clock.elapsed();
        main_.statusPanes()->setProgress(std::min(ms, limit), limit);
        const QString text = fillTextWith(FillText::Progress, {QString::number(done), QString::number(total),
                                                               QLocale().toString(moves), QString::number(ms / 1000)});
        if (main_.statusMessage() != text) {
            main_.setStatusMessage(text);
            main_.refreshStatus();
        }
    };

    // running_ blocks canFill, dead-end refresh, region marking and slot marking for the whole
    // run. The stop flag is reset before and after, so an old press does not end the next run.
    running_ = true;
    main_.search()->stopFlag() = false;
    main_.search()->showRunButton(false);
    main_.setStatusMessage(fillText(FillText::Running));
    main_.refreshStatus();
    AutofillResult r;
    {
        // The input guard lives only for the run; its callback presses Stop through the search
        // controller.
        FillInputGuard guard(window(), main_.search()->stopButton(), [this] { main_.search()->pressStop(); });
        QApplication::setOverrideCursor(Qt::BusyCursor);
        // One event pass lets the busy cursor and the running message appear before the blocking
        // call.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        r = runAutofill(d.CellGrid, d.PuzzleType, &d.NumberGrid, job, programFillSources());
        QApplication::restoreOverrideCursor();
    }
    main_.statusPanes()->hideProgress();
    main_.search()->showRunButton(true);
    main_.search()->stopFlag() = false;
    running_ = false;

    // A changed grid is applied in the same sequence as a suggestion, so the whole fill is a
    // single recorded step.
    if (r.changed) {
        d.CellGrid = r.grid;
        editor_->renumber(true);
        editor_->setDirty(true);
        editor_->MuoviPunto(editor_->cursor.x, editor_->cursor.y, kKeepDirection, 1);
        editor_->recordChange(editText(EditText::Autofill)); // the whole fill is one step back
        main_.onEmptyCells(CaselleVuote(d.CellGrid));
    }
    QString message = r.message;
    // The notice is added only when the fill actually ran.
    if (!r.notice.isEmpty() && r.ran)
        message += QStringLiteral("  (") + r.notice + QLatin1Char(')');
    // Failures move the cursor to the blocking slot when there is one, clear the status and report
    // in a box.
    if (!r.ran || r.status == FillStatus::Impossible || r.status == FillStatus::NothingToFill) {
        if (r.status == FillStatus::Impossible && r.blockingSlot >= 0) {
            // The cursor goes to the slot that makes the fill impossible.
            const FillSlot &b = r.model.slots[size_t(r.blockingSlot)];
            editor_->MuoviPunto(b.col - 1, b.row - 1, b.dir, 1);
        }
        main_.setStatusMessage(QString());
        main_.refreshStatus();
        // An impossible fill says too how far it got and how long it took.
        const bool impossible = r.ran && r.status == FillStatus::Impossible;
        // An impossible fill that ran gets the partial report; the other failures get the plain
        // message.
        main_.dialogs().report(window(), programTitle(), impossible ? partialFillReport(r) : message, true);
        refreshDeadEnds();
        return;
    }
    main_.setStatusMessage(message);
    markedText_.clear();
    main_.refreshStatus();
    refreshDeadEnds();
    // A fill that ended early says in a box what it did and did not do.
    const bool partial = r.status == FillStatus::Stopped || r.status == FillStatus::TimedOut;
    const QString shown = partial ? partialFillReport(r) : message;
    main_.dialogs().report(window(), programTitle(), shown, partial);
}

} // namespace tessaro
