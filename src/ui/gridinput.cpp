/*
 * Turns key and mouse events over the grid into PuzzleEditor calls and window-level signals.
 * keyDown and keyUp handle key presses and releases. Mouse handling splits into region marking,
 * through the optional RegionSelection, and eraser strokes: erasing_ is set on press and cleared
 * on release, so later moves and the release know which path is active. escapeClearedRegion_ and
 * doubleClicked_ carry state from one event to the next. A document reset clears both the eraser
 * mode and any stroke in progress.
 */
#include "gridinput.h"
#include "core/options.h"
#include "grid/editor.h"
#include "puzzles/variants.h"
#include "regionselection.h"

namespace tessaro {

GridInput::GridInput(PuzzleEditor *editor, QObject *parent)
    : QObject(parent)
    , editor_(editor)
{
    // A new or opened puzzle starts without the eraser.
    connect(editor_, &PuzzleEditor::documentReset, this, [this] {
        eraseMode_ = false;
        erasing_ = false;
    });
}


bool GridInput::keyDown(int key, Qt::KeyboardModifiers mods)
{
    PuzzleEditor &e = *editor_;
    const bool shift = mods & Qt::ShiftModifier;
    // With Autoreverse on, an arrow key across the cursor's direction only turns the cursor.
    // PageUp, PageDown, Home and End then keep the current direction instead of forcing Across.
    const bool autoreverse = options().Autoreverse;
    const int R = e.doc().RowCount, C = e.doc().ColCount;
    switch (key) {
    case Qt::Key_Escape:
        // Esc first takes away a marked region, and only stops a search when there is none. The
        // flag lets keyUp swallow the matching release, so the window is not closed.
        if (region_ && region_->marked()) {
            region_->clear();
            escapeClearedRegion_ = true;
            return true;
        }
        Q_EMIT stopRequested();
        return true;
    case Qt::Key_Pause:
        Q_EMIT stopRequested();
        return true;
    case Qt::Key_Insert:
        // Insert stays on the same cell and switches the cursor to the other direction.
        e.MuoviPunto(e.cursor.x, e.cursor.y, otherDirection(e.cursor.dir), 1);
        return true;
    case Qt::Key_PageUp:
        // The last argument is the distance from the cursor to the edge, clamped to at least 1: at
        // row 4 it is 4, at row 0 it is 1.
        e.MuoviPunto(e.cursor.x, 0, autoreverse ? kKeepDirection : Direction::Across, std::max(1, e.cursor.y));
        return true;
    case Qt::Key_PageDown:
        // Distance to the last row: with R = 10 and the cursor at row 3, this gives 10 - 1 - 3 =
        // 6.
        e.MuoviPunto(e.cursor.x, R - 1, autoreverse ? kKeepDirection : Direction::Across, std::max(1, R - 1 - e.cursor.y));
        return true;
    case Qt::Key_Home:
        e.MuoviPunto(0, e.cursor.y, autoreverse ? kKeepDirection : Direction::Across, std::max(1, e.cursor.x));
        return true;
    case Qt::Key_End:
        e.MuoviPunto(C - 1, e.cursor.y, autoreverse ? kKeepDirection : Direction::Across, std::max(1, C - 1 - e.cursor.x));
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        if (autoreverse && e.cursor.dir == Direction::Down) {
            e.MuoviPunto(e.cursor.x, e.cursor.y, Direction::Across, 1);
            return true;
        }
        // stepCursor gets the Shift state and returns the count that MuoviPunto is given.
        const int n = e.stepCursor(Direction::Across, key == Qt::Key_Right ? 1 : -1, shift);
        e.MuoviPunto(e.cursor.x, e.cursor.y, autoreverse ? Direction::Across : kKeepDirection, n);
        return true;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (autoreverse && e.cursor.dir == Direction::Across) {
            e.MuoviPunto(e.cursor.x, e.cursor.y, Direction::Down, 1);
            return true;
        }
        const int n = e.stepCursor(Direction::Down, key == Qt::Key_Down ? 1 : -1, shift);
        e.MuoviPunto(e.cursor.x, e.cursor.y, autoreverse ? Direction::Down : kKeepDirection, n);
        return true;
    }
    case Qt::Key_Backspace:
        e.backspace(shift);
        return true;
    case Qt::Key_Space: {
        const Variant t = e.doc().PuzzleType;
        // Blacks can be toggled in design, and in play only for variants whose traits have
        // hiddenBlocks.
        if (!e.doc().PlayMode || traitsOf(t).hiddenBlocks) {
            const Direction dir = e.cursor.dir;
            // toggleBlackAt takes 1-based row and column, while the cursor is 0-based. The
            // direction is saved first and put back, because the call may change it.
            e.toggleBlackAt(e.cursor.y + 1, e.cursor.x + 1);
            e.cursor.dir = dir;
        }
        return false; // the character that follows moves the cursor on
    }
    default:
        return false;
    }
}

bool GridInput::keyUp(int key, Qt::KeyboardModifiers mods, const QSet<int> &held)
{
    PuzzleEditor &e = *editor_;
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    switch (key) {
    case Qt::Key_Plus:
    case Qt::Key_Minus:
        // Ctrl with keypad + or - adds (+1) or removes (-1) a column while C is held, or a row
        // while R is held. The key counts as used even when neither is held. In a Sudoku it falls
        // through unused.
        if (ctrl && (mods & Qt::KeypadModifier) && e.doc().PuzzleType != Variant::Sudoku) {
            const int delta = key == Qt::Key_Plus ? 1 : -1;
            if (held.contains(Qt::Key_C))
                e.addColumn(delta);
            else if (held.contains(Qt::Key_R))
                e.addRow(delta);
            return true;
        }
        return false;
    case Qt::Key_Delete:
        if (alt) {
            const Variant t = e.doc().PuzzleType;
            // Alt+Delete toggles a deleted cell only in these three variants, and switches the
            // cursor to Across first. The key counts as used in every variant.
            if (t == Variant::CruciForma || t == Variant::Linotipia || t == Variant::Kakuro) {
                e.cursor.dir = Direction::Across;
                e.toggleDeletedAt(e.cursor.y + 1, e.cursor.x + 1);
            }
            return true;
        }
        // Plain Delete and Ctrl+Delete go to the editor, with the Ctrl state passed on.
        e.deleteAtCursor(ctrl);
        return true;
    case Qt::Key_CapsLock:
        // Flips the editor's cifratoHelp state.
        e.setCifratoHelp(!e.cifratoHelp());
        return true;
    case Qt::Key_Escape:
        // This is the release of the Esc press that cleared a region: it is consumed, and no close
        // is requested.
        if (escapeClearedRegion_) {
            escapeClearedRegion_ = false;
            return true;
        }
        Q_EMIT closeRequested();
        return true;
    default:
        return false;
    }
}

void GridInput::mousePress(const QPoint &pos, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    PuzzleEditor &e = *editor_;
    // The middle button always erases; the left button erases only in erase mode.
    const bool eraser = button == Qt::MiddleButton || (button == Qt::LeftButton && eraseMode_);
    const QPoint cell = e.geometry().cellAt(pos);
    if (!eraser) {
        // A plain press of the left button may start marking a region.
        if (region_ && button == Qt::LeftButton &&
            !(mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
            region_->press(cell);
        return;
    }
    // No erasing in play mode of word-search variants. erasing_ stays false, so later moves and
    // the release ignore the stroke.
    if (e.doc().PlayMode && traitsOf(e.doc().PuzzleType).wordSearch)
        return;
    erasing_ = true;
    // eraseStroke takes row and column. The press passes false as the third argument, and moves
    // pass whether Ctrl is held.
    e.eraseStroke(cell.y(), cell.x(), false);
}

void GridInput::mouseMove(const QPoint &pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    PuzzleEditor &e = *editor_;
    // A region drag in progress takes precedence over any eraser stroke.
    if (region_ && region_->pressed() && (buttons & Qt::LeftButton)) {
        region_->dragTo(e.geometry().cellAt(pos));
        return;
    }
    // A stroke only continues while some button is held.
    if (!erasing_ || buttons == Qt::NoButton)
        return;
    const QPoint cell = e.geometry().cellAt(pos);
    e.eraseStroke(cell.y(), cell.x(), mods & Qt::ControlModifier);
}

void GridInput::mouseRelease(const QPoint &pos, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    PuzzleEditor &e = *editor_;
    // The release that ends an eraser stroke does nothing else: the cursor does not move.
    if (erasing_) {
        erasing_ = false;
        e.eraseRelease();
        return;
    }
    // The end of a drag that marked a region: not a click.
    if (region_ && button == Qt::LeftButton && region_->release())
        return;
    // Past this point only the left and right buttons place the cursor.
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    const QPoint cell = e.geometry().cellAt(pos);
    // A left click sets Across and a right click sets Down. The cell is 1-based, hence the -1
    // passed to MuoviPunto.
    const Direction dir = button == Qt::RightButton ? Direction::Down : Direction::Across;
    const Qt::KeyboardModifiers keys = mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // When doubleClicked_ is set, this release ends a double click and leaves the region alone.
    if (region_ && !doubleClicked_) {
        // Ctrl+click: the region from the cursor (or from the corner of the
        // region Ctrl+clicked before) to the cell; a plain click takes the
        // mark away. The cursor moves as for any click.
        if (keys == Qt::ControlModifier && button == Qt::LeftButton && region_->allowed())
            region_->spanTo(QPoint(e.cursor.x + 1, e.cursor.y + 1), cell);
        else if (keys == Qt::NoModifier)
            region_->clear();
    }
    // Cleared once used, so the next release counts as a normal click again.
    doubleClicked_ = false;
    e.MuoviPunto(cell.x() - 1, cell.y() - 1, dir, 1);
    const Variant t = e.doc().PuzzleType;
    if (keys == Qt::ShiftModifier && !eraseMode_) {
        // A left click toggles blacks in design; either button toggles them in play for variants
        // with hidden blocks. Nothing happens in erase mode.
        const bool allowed = (!e.doc().PlayMode && button == Qt::LeftButton) ||
                             (e.doc().PlayMode && (traitsOf(t).hiddenBlocks));
        if (allowed)
            e.toggleBlackAt(cell.y(), cell.x());
        return;
    }
    // Alt alone toggles a deleted cell in any variant, unlike Alt+Delete.
    if (keys == Qt::AltModifier)
        e.toggleDeletedAt(cell.y(), cell.x());
}

void GridInput::doubleClick(const QPoint &pos, Qt::KeyboardModifiers mods)
{
    PuzzleEditor &e = *editor_;
    // A double click (Ctrl+double click lists the words that begin with the
    // slot's letters) marks no region: its first click may have, its
    // second does not.
    if (region_) {
        region_->clear();
        doubleClicked_ = true;
    }
    const QPoint cell = e.geometry().cellAt(pos);
    const QString content = e.doc().CellGrid.value(cell.y(), cell.x());
    const Variant t = e.doc().PuzzleType;
    // A black or deleted cell, or any cell of a Sudoku, opens the grid options instead of a
    // search.
    if (isBlockOrDeleted(content) || t == Variant::Sudoku) {
        Q_EMIT gridOptionsRequested();
        return;
    }
    // In word-search variants a double click on a letter does nothing.
    if (traitsOf(t).wordSearch)
        return;
    if (t == Variant::Kakuro) {
        // Design mode: the combinations that fit the run; the list of the
        // next cursor move must not replace the search's answer.
        if (e.doc().PlayMode)
            return;
        Q_EMIT runCombinationsRequested(mods);
        return;
    }
    const bool ctrl = mods & Qt::ControlModifier;
    // Alt or Shift without Ctrl does nothing. With Ctrl, the full set of modifiers is passed on
    // with the request.
    if (!ctrl && (mods & (Qt::AltModifier | Qt::ShiftModifier)))
        return;
    Q_EMIT searchRequested(mods);
}

} // namespace tessaro
