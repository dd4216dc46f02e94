#pragma once
// The autofill of the main window: "Schema > Riempimento automatico" (the
// whole grid, a region, or the word at the cursor with its crossings), its
// progress and stop button, the one undo step, the messages, and the
// dead-end marks that follow every change of the grid.

#include "maincontroller.h"
#include "core/grid.h"
#include "core/variant.h"

#include <optional>

namespace tessaro {

class DeadEndOverlay;

class FillController : public MainController
{
    Q_OBJECT
public:
    explicit FillController(FrmMain &main);

    // The dead-end marks follow the grid and the options.
    void refreshDeadEnds();
    bool running() const { return running_; }

private:
    void runFill(int scope);

    DeadEndOverlay *overlay_ = nullptr;
    CellLayer markedGrid_;
    std::optional<Variant> markedType_;
    QString markedText_; // the dead-end text last put in the status bar
    bool running_ = false;
    double lastMarksMs_ = 0;
};

} // namespace tessaro
