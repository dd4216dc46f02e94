// The clues of the main window: the lists, the in-place box, the
// definitions editor and the clue database.

#include "archivecontroller.h"
#include "clueselection.h"
#include "cluedbopen.h"
#include "frmdata.h"
#include "frmdefin.h"
#include "frmmain.h"
#include "cluecontroller.h"
#include "spellingcontroller.h"
#include "windowdialogs.h"
#include "workarea.h"
#include "clues/cluedatabase.h"
#include "clues/cluelists.h"
#include "clues/puzzleclues.h"
#include "core/cells.h"
#include "core/messages.h"
#include "core/texttable.h"
#include "core/options.h"
#include "grid/editor.h"
#include "grid/edittexts.h"
#include "puzzles/docnumbering.h"
#include "puzzles/numbering.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QLabel>
#include <QSplitter>
#include <QStyle>
#include <QIcon>
#include <QToolTip>
#include <QVBoxLayout>

namespace tessaro {

namespace {

// Hands the events of the clue lists and of the in-place box to the controller.
class ClueEvents : public QObject
{
public:
    // The handler gets every event of every object the filter is installed on; install passes a
    // null parent, so the controller's unique_ptr owns the filter rather than a Qt parent.
    ClueEvents(QObject *parent, std::function<bool(QObject *, QEvent *)> handler)
        : QObject(parent)
        , handler_(std::move(handler))
    {
    }

protected:
    // A true result from the handler eats the event before the watched object sees it; false lets
    // it go on as usual.
    bool eventFilter(QObject *o, QEvent *e) override { return handler_(o, e); }

private:
    std::function<bool(QObject *, QEvent *)> handler_;
};

} // namespace

ClueController::ClueController(FrmMain &main)
    : MainController(main)
{
}

ClueController::~ClueController() = default;

// Index 0 is the across list and index 1 the down list, matching the order refreshClueLists fills
// them in; each is a bold title over a list that takes all the spare height.
QWidget *ClueController::createCluePage(QWidget *parent)
{
    auto *cluePage = new QSplitter(Qt::Vertical, parent);
    cluePage->setObjectName(QStringLiteral("CluePage"));
    for (int i = 0; i < 2; ++i) {
        auto *box = new QWidget(cluePage);
        auto *bl = new QVBoxLayout(box);
        bl->setContentsMargins(0, 0, 0, 0);
        bl->setSpacing(2);
        titles_[i] = new QLabel(i == 0 ? Msg(1059) : Msg(1060), box);
        titles_[i]->setObjectName(QStringLiteral("LblDef(%1)").arg(i));
        QFont f = titles_[i]->font();
        f.setBold(true);
        titles_[i]->setFont(f);
        lists_[i] = new QListWidget(box);
        lists_[i]->setObjectName(QStringLiteral("LstDef(%1)").arg(i));
        lists_[i]->setProperty("listFont", true);
        lists_[i]->setUniformItemSizes(true);
        bl->addWidget(titles_[i]);
        bl->addWidget(lists_[i], 1);
        connect(lists_[i], &QListWidget::currentRowChanged, this, [this, i](int row) {
            // Refreshes hold a ClueSelection::Guard while they set rows, so their own row changes
            // do not loop back into select; row -1 comes from clear() or setCurrentRow(-1) and
            // selects nothing.
            if (main_.clueSelection()->guarded() || row < 0)
                return;
            main_.clueSelection()->select(directionOfList(i), row);
        });
    }
    return cluePage;
}

void ClueController::retranslate()
{
    // Only the down title is set here: the first title depends on the variant, so
    // refreshClueLists, called next, picks Msg(1091) for QuadratoMagico or Msg(1059) otherwise.
    titles_[1]->setText(Msg(1060));
    refreshClueLists();
}

void ClueController::refreshClueLists()
{
    const PuzzleDocument &doc = editor_->doc();
    // The guard keeps the row changes caused by clear and addItems from being taken as the user
    // selecting a clue.
    const ClueSelection::Guard guard(*main_.clueSelection());
    const QStringList *lists[2] = {&doc.AcrossList, &doc.DownList};
    for (int i = 0; i < 2; ++i) {
        QListWidget *w = lists_[i];
        const QStringList &entries = *lists[i];
        // With the same count only the texts that differ are rewritten, so the current row and
        // scroll position survive an edit; a different count rebuilds the list from the document's
        // array.
        if (w->count() == entries.size()) {
            for (int k = 0; k < entries.size(); ++k)
                if (w->item(k)->text() != entries[k])
                    w->item(k)->setText(entries[k]);
        } else {
            w->clear();
            w->addItems(entries);
        }
    }
    titles_[0]->setText(doc.PuzzleType == Variant::QuadratoMagico ? Msg(1091) : Msg(1059));
    // Marks come after the items exist, and the selection is set last because a rebuild leaves no
    // current row.
    refreshDriftMarks();
    refreshClueSelection();
}

void ClueController::refreshDriftMarks()
{
    // Protected entries whose word changed under them: an icon and a
    // tooltip saying what changed.
    const QVector<ClueDrift> drifts = clueDrifts(editor_->doc(), editor_->appearance());
    drifted_ = !drifts.isEmpty();
    // An item with a tooltip is taken as marked by an earlier pass, so only those lose their icon
    // and tooltip before the new drifts are applied.
    for (QListWidget *w : lists_)
        for (int k = 0; k < w->count(); ++k)
            if (!w->item(k)->toolTip().isEmpty()) {
                w->item(k)->setIcon(QIcon());
                w->item(k)->setToolTip(QString());
            }
    // The warning icon is built once, on the first call, and reused for every mark afterwards.
    static const QIcon mark = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (const ClueDrift &d : drifts) {
        QListWidget *w = clueList(d.list);
        // A drift whose index lies past the list's rows has no item to mark and is skipped.
        if (d.index >= w->count())
            continue;
        const QString number = QString::number(d.number);
        const QString dir = editText(d.list == Direction::Across ? EditText::Across : EditText::Down);
        QString tip;
        switch (d.kind) {
        case ClueDrift::SlotGone:
            tip = editTextWith(EditText::ClueSlotGone, {number, dir});
            break;
        case ClueDrift::SlotMoved:
            tip = editTextWith(EditText::ClueDrifted, {number, dir});
            break;
        case ClueDrift::LengthChanged:
            tip = editTextWith(EditText::ClueLengthChanged,
                               {number, dir, QString::number(d.oldLength), QString::number(d.newLength)});
            break;
        }
        w->item(d.index)->setIcon(mark);
        w->item(d.index)->setToolTip(tip);
    }
    // "Riallinea definizioni" is enabled only while at least one drift was found.
    action(Cmd::RealignClues)->setEnabled(drifted_);
}

void ClueController::refreshClueSelection()
{
    const ClueSelection::Guard guard(*main_.clueSelection());
    const int sel[2] = {main_.clueSelection()->across(), main_.clueSelection()->down()};
    for (int i = 0; i < 2; ++i) {
        QListWidget *w = lists_[i];
        // An index of -1, or one past the list's end (for example 3 in a list of 2 entries),
        // clears the row and the highlight instead of selecting.
        if (sel[i] >= 0 && sel[i] < w->count()) {
            w->setCurrentRow(sel[i]);
            w->scrollToItem(w->item(sel[i]));
        } else {
            w->setCurrentRow(-1);
            w->clearSelection();
        }
    }
}

FrmDefin *ClueController::definitionsEditor() const
{
    return frmDefin_;
}

// Needs createCluePage to have run, since it uses lists_ for the box's parent and for the filters;
// the one filter object serves the main window, both lists, their viewports and the box.
void ClueController::install()
{
    clueEvents_ = std::make_unique<ClueEvents>(nullptr, [this](QObject *o, QEvent *e) { return clueEvent(o, e); });
    QObject *events = clueEvents_.get();
    // The filter sees the main window's Hide event, which clueEvent turns into closing the
    // definitions editor.
    main_.installEventFilter(events); // closing the main window closes the definitions editor
    // With the protection on, a change of the grid may leave clues on the
    // wrong words: the lists show it, and "Riallinea definizioni" mends it.
    connect(editor_, &PuzzleEditor::pictureChanged, this, &ClueController::refreshDriftMarks);
    connect(action(Cmd::RealignClues), &QAction::triggered, this, [this] { editor_->realignClues(); });
    action(Cmd::RealignClues)->setEnabled(false);
    // The box starts as a child of the across list; EditDefin moves it to whichever list is being
    // edited.
    clueBox_ = new QLineEdit(lists_[0]);
    clueBox_->setObjectName(QStringLiteral("TxtDef"));
    clueBox_->setMaxLength(1000);
    clueBox_->hide();
    clueBox_->installEventFilter(events);
    for (int i = 0; i < 2; ++i) {
        QListWidget *w = lists_[i];
        w->installEventFilter(events);
        // Mouse, wheel and tooltip events go to the viewport, not to the list itself, so the
        // viewport is watched too.
        w->viewport()->installEventFilter(events);
        w->viewport()->setMouseTracking(true);
        // A scroll would leave the box over the wrong entry, so any change of the scroll bar hides
        // it.
        connect(w->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { hideClueBox(); });
        connect(w, &QListWidget::itemDoubleClicked, this, [this] { toggleDefinitionsEditor(); });
    }

    QAction *defin = action(Cmd::ClueEditor);
    defin->setCheckable(true);
    // Triggering a checkable action flips its check first; resetting it to whether the editor
    // exists lets toggleDefinitionsEditor set the final state, and the closed signal unchecks it
    // when the editor goes.
    connect(defin, &QAction::triggered, this, [this, defin] {
        defin->setChecked(frmDefin_ != nullptr);
        toggleDefinitionsEditor();
    });
    connect(action(Cmd::DatabaseEditor), &QAction::triggered, this, &ClueController::openDatabaseEditor);
    connect(action(Cmd::AddCluesToDatabase), &QAction::triggered, this, &ClueController::addCluesToDatabase);
    connect(menu(Cmd::MenuTools), &QMenu::aboutToShow, this, &ClueController::refreshClueCommands);
    connect(menu(Cmd::MenuView), &QMenu::aboutToShow, this, &ClueController::refreshClueCommands);

    connect(main_.clueSelection(), &ClueSelection::changed, this, [this] {
        refreshClueCommands();
        refreshDefinitionsEditor();
    });
    // The three document signals share one handler: clue commands and the open definitions editor
    // both follow any of them.
    for (auto signal : {&PuzzleEditor::cluesChanged, &PuzzleEditor::pictureChanged, &PuzzleEditor::documentReset}) {
        connect(editor_, signal, this, [this] {
            refreshClueCommands();
            refreshDefinitionsEditor();
        });
    }
    connect(editor_, &PuzzleEditor::cursorChanged, this, [this] { refreshDefinitionsEditor(); });
    // The pointer moving over the area around the grid puts the box away.
    connect(workArea_, &WorkArea::backgroundHovered, this, &ClueController::hideClueBox);
    // A press on the grid puts the small word window away.
    connect(workArea_, &WorkArea::gridPressed, this, [this] { closeWordResults(); });
    refreshClueCommands();
}

void ClueController::closeWordResults()
{
    // The spelling controller comes after this one in the window.
    if (SpellingController *s = main_.spelling())
        s->closeWordResults();
}

bool ClueController::definitionsEditorAllowed() const
{
    const PuzzleDocument &doc = editor_->doc();
    const Variant t = doc.PuzzleType;
    // Kakuro allows the editor only in sum mode; every other variant follows typeHasClueBox.
    if (t == Variant::Kakuro)
        return editor_->appearance().kakuroSumMode; // only while the sums are clues
    return typeHasClueBox(t);
}

void ClueController::refreshClueCommands()
{
    const PuzzleDocument &doc = editor_->doc();
    const bool engine = ClueDatabaseAvailable();
    action(Cmd::AddCluesToDatabase)->setEnabled(typeAdmitsClueDatabase(doc.PuzzleType) && !doc.PlayMode &&
                                                       engine && FilledDefin(doc));
    action(Cmd::DatabaseEditor)->setEnabled(engine);
    const bool defin = definitionsEditorAllowed();
    action(Cmd::ClueEditor)->setEnabled(defin);
    // A new variant or play mode closes the definitions editor and the
    // small word window.
    const bool changed = doc.PuzzleType != clueType_ || doc.PlayMode != cluePlayMode_;
    if (frmDefin_ && (!defin || changed))
        frmDefin_->close();
    if (changed)
        closeWordResults();
    clueType_ = doc.PuzzleType;
    cluePlayMode_ = doc.PlayMode;
}

void ClueController::refreshDefinitionsEditor()
{
    // A hidden or closed editor is left alone; it is refreshed when shown again.
    if (frmDefin_ && frmDefin_->isVisible())
        frmDefin_->refresh();
}

// ---------------------------------------------------------------------------
// The in-place box

void ClueController::hideClueBox()
{
    // Safe to call before install, when the box does not exist yet.
    if (clueBox_ && clueBox_->isVisible())
        clueBox_->hide();
}

void ClueController::EditDefin(Direction list)
{
    QListWidget *w = clueList(list);
    const PuzzleDocument &doc = editor_->doc();
    // No box in play mode, for variants without one, or over an empty list.
    if (doc.PlayMode || !typeHasClueBox(doc.PuzzleType) || w->count() == 0)
        return;
    const int p = w->currentRow();
    // The current row is checked against the document's entry array as well, since the widget and
    // the array can briefly differ in length.
    if (p < 0 || p >= entryList(doc, list).size())
        return;
    const QString entry = entryList(doc, list).at(p);
    // The box holds only the clue text after the entry's number; the number part also sets where
    // the box starts.
    const QString numberPart = entryNumberPart(entry);
    QString text = entry.mid(numberPart.size());
    // Kakuro outside sum mode shows the digit sum of the word under the cursor (the cursor's
    // coordinates plus one are passed to GetWord), or an empty box when the sum is 0.
    if (doc.PuzzleType == Variant::Kakuro && !editor_->appearance().kakuroSumMode) {
        const GridCursor &c = editor_->cursor;
        const int sum = digitSum(GetWord(doc.MirrorGrid, c.dir, c.x + 1, c.y + 1));
        text = sum == 0 ? QString() : QString::number(sum);
    }

    // Over the clue, right of the entry's number.
    const QRect item = w->visualItemRect(w->item(p));
    const int margin = w->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
    ClueBoxPlace place;
    place.list = w->viewport()->geometry().adjusted(-2, -2, 2, 2);
    // The box's left edge is the item's left, plus the focus frame margin plus 1, plus the width
    // of the number text in the list's font.
    place.numberWidth = item.left() + margin + w->fontMetrics().horizontalAdvance(numberPart);
    place.itemHeight = std::max(1, item.height());
    // The row at the viewport's top-left, or 0 when no row is there.
    place.firstVisible = std::max(0, w->indexAt(QPoint(1, 1)).row());
    place.selected = p;
    place.count = w->count();
    place.scrollBarWidth = 0; // the viewport leaves the scroll bar out already
    QRect r = clueBoxRect(place);
    // clueBoxRect's vertical place is replaced by the item's top in list coordinates: the
    // viewport's offset plus the item's top inside it.
    r.moveTop(w->viewport()->y() + item.top());

    if (clueBox_->parentWidget() != w)
        clueBox_->setParent(w);
    // The list is remembered so commit, move and Escape act on the same list even if focus moves.
    clueBoxList_ = list;
    clueBox_->setFont(w->font());
    clueBox_->setGeometry(r);
    clueBox_->setText(text);
    clueBox_->selectAll();
    clueBox_->show();
    clueBox_->raise();
    // The text is selected and focused so typing replaces the whole clue at once.
    clueBox_->setFocus();
}

void ClueController::commitClueBox()
{
    PuzzleDocument &doc = editor_->doc();
    const Direction list = clueBoxList_;
    // The text is trimmed and normalized, and written back to the box before it is stored.
    const QString text = NormalizeDefin(clueBox_->text().trimmed());
    clueBox_->setText(text);
    // With no current row the clue goes to entry 0; the number used in the undo text is 0 when the
    // row is past the document's entries.
    const int p = std::max(0, clueList(list)->currentRow());
    const int number = p < entryList(doc, list).size() ? entryNumber(entryList(doc, list).at(p)) : 0;
    bool changed = false;
    storeClue(doc, list, p, text, &changed);
    // storeClue reports through changed whether the text differed; the document is marked dirty
    // only then, and only if it is not dirty already.
    if (!doc.Dirty && changed)
        editor_->setDirty(true);
    hideClueBox();
    // In Kakuro sum mode the stored clue is a sum, so the puzzle is renumbered after storing it.
    if (doc.PuzzleType == Variant::Kakuro && editor_->appearance().kakuroSumMode)
        editor_->renumber(true);
    editor_->recordChange(clueStepText(number, list == Direction::Across));
    refreshClueLists();
    refreshClueCommands();
    refreshDefinitionsEditor();
    // Focus goes back to the list so arrows and Enter continue on the entries.
    clueList(list)->setFocus();
}

void ClueController::moveClueBox(int delta)
{
    QListWidget *w = clueList(clueBoxList_);
    const int p = w->currentRow() + delta;
    // Nothing happens with no current row or past either end; for example row 0 with delta -1
    // stays put and keeps the box open.
    if (w->currentRow() < 0 || p < 0 || p >= w->count())
        return; // the first entry has none before it, the last none after
    const Direction list = clueBoxList_;
    // The current text is stored first, then the neighbouring row is selected and the box reopens
    // on it; from row 4 with delta -1 row 4 is committed and row 3 opened.
    commitClueBox();
    clueList(list)->setCurrentRow(p);
    EditDefin(list);
}

bool ClueController::clueEvent(QObject *o, QEvent *e)
{
    if (o == &main_) {
        // The close hides the window: the editor stores its place and separator.
        if (e->type() == QEvent::Hide && !e->spontaneous() && frmDefin_)
            frmDefin_->close();
        return false;
    }
    const PuzzleDocument &doc = editor_->doc();
    if (o == clueBox_) {
        if (e->type() == QEvent::FocusOut && clueBox_->isVisible()) {
            // Leaving the box puts it away without storing it.
            auto *f = static_cast<QFocusEvent *>(e);
            // Focus lost to a popup, such as the box's context menu, or to another window keeps
            // the box open; any other focus loss hides it and the typed text is dropped.
            if (f->reason() != Qt::PopupFocusReason && f->reason() != Qt::ActiveWindowFocusReason)
                clueBox_->hide();
            return false;
        }
        if (e->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            commitClueBox();
            // Keys handled here return true so the line edit does not process them as well.
            return true;
        case Qt::Key_Up:
            moveClueBox(-1);
            return true;
        case Qt::Key_Down:
            moveClueBox(1);
            return true;
        case Qt::Key_Escape:
            hideClueBox();
            clueList(clueBoxList_)->setFocus();
            return true;
        // Pause in SenzaSchema appends the clue separator to the trimmed text and puts the cursor
        // at the end.
        case Qt::Key_Pause:
            if (doc.PuzzleType == Variant::SenzaSchema) {
                clueBox_->setText(clueBox_->text().trimmed() + ClueSeparator());
                clueBox_->end(false);
                return true;
            }
            return false;
        default:
            break;
        }
        if (doc.PuzzleType == Variant::Kakuro) {
            const QString t = k->text();
            // Kakuro boxes refuse Backspace and any printable character clueBoxAccepts rejects,
            // with a beep; other keys such as arrows pass.
            if (k->key() == Qt::Key_Backspace || (!t.isEmpty() && t.at(0).isPrint() && !clueBoxAccepts(Variant::Kakuro, t.at(0)))) {
                QApplication::beep();
                return true;
            }
        }
        return false;
    }

    for (int i = 0; i < 2; ++i) {
        QListWidget *w = lists_[i];
        if (o == w && e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            // Enter on a list opens the box as a right click on the selected entry does.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                EditDefin(directionOfList(i)); // as a right click on the selected entry
                return true;
            }
            return false;
        }
        if (o != w->viewport())
            continue;
        switch (e->type()) {
        case QEvent::MouseButtonRelease: {
            auto *m = static_cast<QMouseEvent *>(e);
            hideClueBox();
            // A right click first moves the current row to the entry under the pointer, then opens
            // the box there; returning false lets the list handle the release too.
            if (m->button() == Qt::RightButton && w->count() > 0) {
                const QModelIndex at = w->indexAt(m->position().toPoint());
                if (at.isValid()) {
                    if (w->currentRow() != at.row())
                        w->setCurrentRow(at.row());
                    EditDefin(directionOfList(i));
                }
            }
            return false;
        }
        case QEvent::ToolTip: {
            // What changed under a protected entry, or the whole entry when
            // it is wider than the list.
            auto *h = static_cast<QHelpEvent *>(e);
            const QListWidgetItem *item = w->itemAt(h->pos());
            // An entry is taken as too wide when its text is wider than the viewport minus 4
            // pixels.
            const int inner = w->viewport()->width() - 4;
            if (item && !item->toolTip().isEmpty())
                QToolTip::showText(h->globalPos(), item->toolTip(), w->viewport());
            else if (item && w->fontMetrics().horizontalAdvance(item->text()) > inner)
                QToolTip::showText(h->globalPos(), item->text().trimmed(), w->viewport());
            else
                QToolTip::hideText();
            // Returning true stops the list's own tooltip handling, including hiding when no text
            // applies.
            return true;
        }
        case QEvent::Wheel:
            hideClueBox();
            return false;
        default:
            return false;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Definitions editor, database editor, adding clues

void ClueController::toggleDefinitionsEditor()
{
    // When the editor is open the action closes it and its closed signal clears the pointer and
    // the check; otherwise it opens a new one if the variant allows.
    QAction *defin = action(Cmd::ClueEditor);
    if (frmDefin_) {
        frmDefin_->close();
        return;
    }
    if (!definitionsEditorAllowed()) {
        defin->setChecked(false);
        return;
    }
    // The main window's on-top state is switched off while the editor is created and opened, and
    // switched back on afterwards.
    const bool onTop = action(Cmd::OnTop)->isChecked();
    if (onTop)
        main_.setOnTop(false);
    frmDefin_ = new FrmDefin(&main_);
    // The editor deletes itself on close; frmDefin_ is a QPointer, and the closed handler also
    // sets it to null and unchecks the action.
    frmDefin_->setAttribute(Qt::WA_DeleteOnClose);
    connect(frmDefin_, &FrmDefin::closed, this, [this] {
        action(Cmd::ClueEditor)->setChecked(false);
        frmDefin_ = nullptr;
    });
    defin->setChecked(true);
    main_.spelling()->prepareDefinitionsEditor(frmDefin_);
    frmDefin_->open();
    if (onTop)
        main_.setOnTop(true);
}

void ClueController::openDatabaseEditor()
{
    if (!ClueDatabaseAvailable())
        return;
    // The definitions editor and the box are closed before the database editor runs modally.
    if (frmDefin_)
        frmDefin_->close();
    hideClueBox();
    FrmData dlg(&main_);
    // When the database cannot be opened the dialog is never shown.
    if (!dlg.openDatabase())
        return;
    main_.dialogs().run(dlg);
}

void ClueController::addCluesToDatabase()
{
    const PuzzleDocument &doc = editor_->doc();
    // The same conditions that enable the action are checked again, since the method is public.
    if (!typeAdmitsClueDatabase(doc.PuzzleType) || doc.PlayMode || !ClueDatabaseAvailable() || !FilledDefin(doc))
        return;
    // The wait cursor and the frozen window cover only the database work; both are restored before
    // any message box appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    main_.setUpdatesEnabled(false);
    ClueDatabase db;
    const bool opened = openConfiguredClueDatabase(window(), db);
    AddCluesResult r;
    const ArchivePuzzle puzzle = archivePuzzleOf(doc);
    if (opened)
        r = AddPuzzleClues(db, collectPuzzleClues(doc), &puzzle);
    db.CloseDB();
    main_.setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
    // A failed open with no error set means the password prompt was cancelled, since
    // openConfiguredClueDatabase clears the error then; no message is shown.
    if (!opened && !db.lastError().isSet())
        return; // the password was not given
    // The error text comes from AddPuzzleClues when the database opened, otherwise from the
    // database's last error.
    if (!opened || !r.ok) {
        QMessageBox::critical(window(), programTitle(), opened ? r.error : db.lastError().text());
        return;
    }
    // The report gives the entries added (Msg(1111)) and the entries now in the database
    // (Msg(1112)), each number in square brackets.
    QString text = QStringLiteral("[ ") + QString::number(r.added) + QStringLiteral(" ] ") + Msg(1111) +
                   QStringLiteral("\n\n[ ") + QString::number(r.total) + QStringLiteral(" ] ") + Msg(1112);
    // Where the entries came from: recorded for a puzzle with a title, an
    // author or a file name.
    if (r.uses >= 0)
        text += QStringLiteral("\n\n") + fillPlaceholders(programText(QStringLiteral("FrmArchive"),
                                                                      QStringLiteral("Recorded"),
                                                                      "[ % ] voci di \"%\" nello storico"),
                                                          {QString::number(r.uses), puzzle.shownName()});
    else if (!puzzle.identified())
        text += QStringLiteral("\n\n") + programText(QStringLiteral("FrmArchive"), QStringLiteral("NotRecorded"),
                                                     "Lo schema non ha titolo, autore né nome di file: "
                                                     "non è stato registrato nello storico.");
    QMessageBox::information(window(), programTitle(), text);
    // The archive history and the definitions editor's cached lookups now differ from the
    // database, so both are refreshed.
    main_.archive()->archiveChanged();
    if (frmDefin_) {
        frmDefin_->forgetLookups();
        frmDefin_->refresh();
    }
}

} // namespace tessaro
