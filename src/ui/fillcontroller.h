#pragma once
// The autofill of the main window: "Schema > Riempimento automatico" (the
// whole grid, a region, or the word at the cursor with its crossings, and
// "Parola suggerita", one word at a time), its progress and stop button,
// the one undo step, the messages, the dead-end marks that follow every
// change of the grid, the region marked with the mouse for "Zona", and the
// marks of a slot's word list (what each word leaves its crossings).

#include "maincontroller.h"
#include "core/grid.h"
#include "core/variant.h"
#include "core/direction.h"

#include <optional>

class QMenu;

namespace tessaro {

class DeadEndOverlay;
class RegionOverlay;
class RegionSelection;

class FillController : public MainController
{
    Q_OBJECT
public:
    explicit FillController(FrmMain &main);

    // The dead-end marks follow the grid and the options.
    void refreshDeadEnds();
    bool running() const { return running_; }
    // The region marked on the grid for "Zona".
    RegionSelection *region() const { return region_; }
    // The word list's pop-up: the words in order of the room they leave.
    void addWordListItems(QMenu &menu);
    // How long the marks of the last slot's word list took, in ms.
    double lastListMarksMs() const { return lastListMarksMs_; }

private:
    void runFill(int scope);
    // The checks before any fill; false (with the message) when it cannot run.
    bool canFill();
    void suggest();
    // After the list of the slot's words is shown: marks each word.
    void markSlotWords(int row, int col, Direction dir);

    DeadEndOverlay *overlay_ = nullptr;
    RegionSelection *region_ = nullptr;
    RegionOverlay *regionOverlay_ = nullptr;
    CellLayer markedGrid_;
    std::optional<Variant> markedType_;
    QString markedText_; // the dead-end text last put in the status bar
    bool running_ = false;
    double lastMarksMs_ = 0;
    double lastListMarksMs_ = 0;
};

} // namespace tessaro
