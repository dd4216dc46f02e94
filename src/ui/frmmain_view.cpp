// The frame around the grid in the main window: the rulers ("Righelli" and
// their tool-bar toggle), the side panel's splitters, the work area's
// pop-up menu of Cruci Puzzle, and the focus going back to the grid after
// every tool-bar action.

#include "frmmain.h"
#include "itemcontroller.h"
#include "searchcontroller.h"
#include "gridzoom.h"
#include "workarea.h"
#include "core/options.h"
#include "core/puzzledocument.h"

#include <QAction>
#include <QMenu>
#include <QListWidget>
#include <QListView>
#include <QSplitter>
#include <QToolBar>

namespace tessaro {

void FrmMain::installView()
{
    // Rulers: off at start, not kept between sessions.
    connect(action(Cmd::ShowRulers), &QAction::toggled, workArea_, &WorkArea::setRulersShown);

    // The grid's zoom, at the end of the Mostra menu.
    QAction *in = action(Cmd::ZoomIn);
    in->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    QAction *out = action(Cmd::ZoomOut);
    QAction *actual = action(Cmd::ZoomActual);
    QAction *fit = action(Cmd::ZoomFit);
    zoom_ = new GridZoomControl(workArea_, in, out, actual, fit);

    // After any tool-bar action the grid (or its cell edit box) has the focus.
    connect(toolBar_, &QToolBar::actionTriggered, this, [this] { workArea_->focusGrid(); });

    // The side panel's width stays between 100 pixels (scaled) from the
    // window's left and from its right; its splitter handle is 6 pixels wide.
    splitter_->setHandleWidth(6);
    workArea_->setMinimumWidth(scaled(100));

    // The gap between the word list and the list of new words: the word
    // list keeps at least 100 pixels; dragging the gap to within 25 pixels
    // of the bottom hides the list of new words ("List&New").
    if (auto *searchPage = sidePanel_->findChild<QSplitter *>(QStringLiteral("SearchPage"))) {
        search_->wordList()->setMinimumHeight(scaled(100));
        searchPage->setCollapsible(0, false);
        searchPage->setCollapsible(1, true);
        connect(searchPage, &QSplitter::splitterMoved, this, [this, searchPage] {
            const QList<int> sizes = searchPage->sizes();
            if (sizes.size() == 2 && search_->newWordList()->isVisible() && sizes[1] < scaled(25)) {
                action(Cmd::ShowNewWords)->setChecked(false);
                const int total = sizes[0] + sizes[1];
                searchPage->setSizes({total * 2 / 3, total / 3});
            }
        });
    }

    // A right click beside the grid of a Cruci Puzzle in design mode opens
    // the item-list menu.
    connect(workArea_, &WorkArea::backgroundMenuRequested, this, [this](const QPoint &globalPos) {
        const PuzzleDocument &doc = document();
        if (traitsOf(doc.PuzzleType).wordSearch && !doc.PlayMode)
            items_->itemListMenu(items_->itemList()->viewport()->mapFromGlobal(globalPos));
    });
}

} // namespace tessaro
