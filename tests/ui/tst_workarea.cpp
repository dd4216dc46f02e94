// The work area and the frame around it on the real main window: a picture
// placed, saved, reopened and removed with the mouse and the menus; the
// scrolling, the rulers and the overview miniature; the status panes; the
// tool bar's picture and on-top toggles.
#include "testmain.h"
#include "uitest.h"
#include "files/filetesting.h"
#include "core/wrini.h"
#include "grid/gridpicture.h"
#include "grid/gridrenderer.h"
#include "puzzles/variants.h"
#include "ui/overview.h"
#include "ui/ruler.h"
#include "ui/statusbar.h"
#include "ui/workarea.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QPainter>
#include <QScrollBar>
#include <QToolBar>
#include <QToolTip>
#include <QWheelEvent>
#include <QtTest>

using namespace tessaro;

namespace {

// Draws a w×h blue image with a yellow rectangle over its middle half and returns its PNG bytes.
// The same call always gives the same bytes, which lets a reloaded picture be compared with a
// fresh call. For 90×60 the rectangle is 45×30 at (22,15).
QByteArray pngFile(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(52, 101, 164));
    QPainter(&img).fillRect(QRect(w / 4, h / 4, w / 2, h / 2), Qt::yellow);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The image is saved into a QBuffer that writes into bytes, so no file is needed.
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// e_ and area_ point into the window without owning anything. They are valid only between init()
// and cleanup().
class TestWorkArea : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<test::ProgramFolder> folder_;
    std::unique_ptr<FrmMain> w_;
    PuzzleEditor *e_ = nullptr;
    WorkArea *area_ = nullptr;

    // Viewport point at the middle of cell (r, c), counted from 1: pictureOrigin + ((c−1)·W + W/2,
    // (r−1)·H + H/2). With W = H = 30, cell (3, 2) is origin + (45, 75).
    QPoint cellCentre(int r, int c) const
    {
        const GridGeometry g = e_->geometry();
        return area_->pictureOrigin() + QPoint((c - 1) * g.W + g.W / 2, (r - 1) * g.H + g.H / 2);
    }
    QStringList rows() const { return test::gridText(e_->doc().CellGrid); }
    // Starts a new cols×rows puzzle and copies each pattern string over the row of the same order,
    // starting from row 1. Cells outside the pattern keep their defaults.
    void fill(int cols, int rows, const QStringList &pattern = {})
    {
        e_->newDefaultPuzzle(cols, rows);
        for (int r = 1; r <= pattern.size(); ++r)
            for (int c = 1; c <= pattern[r - 1].size(); ++c)
                e_->doc().CellGrid.at(r, c) = test::gridFrom(pattern).at(r, c);
        // The grid is renumbered, the cursor moved to the first cell across, and events processed,
        // so the window is updated before the test measures it.
        e_->renumber(false);
        e_->MuoviPunto(0, 0, Direction::Across, 1);
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void init();
    void cleanup();
    void placeSaveReopenAndRemoveAPicture();
    void badPicturesAndAnEmptyClipboardSaySo();
    void statusPanes_data();
    void statusPanes();
    void scrollingRulersAndOverview();
    void pictureToggleFollowsTheVariant();
    void longStatusTexts();
    void stripBoldOnDoubleClick();
    void zoomChangesTheScreenOnly();
};

void TestWorkArea::init()
{
    folder_ = std::make_unique<test::ProgramFolder>();
    w_.reset(test::startMain());
    e_ = w_->editor();
    area_ = w_->workArea();
    // A fixed window size gives the same viewport, centring and scrolling numbers on every run.
    w_->resize(1000, 760);
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    // The window is made active so focus and pop-ups go to it.
    QApplication::setActiveWindow(w_.get());
}

void TestWorkArea::cleanup()
{
    // A clean editor lets close() go through without a question about saving.
    e_->setDirty(false);
    w_->close();
    w_.reset();
    folder_.reset();
}

void TestWorkArea::placeSaveReopenAndRemoveAPicture()
{
    fill(15, 15, {"CASA#ROMA#MARE."});
    const QString picture = folder_->file(QStringLiteral("quadro.png"));
    folder_->writeFile(QStringLiteral("quadro.png"), pngFile(90, 60));
    // The tooltip reads Msg(1002) outside insert mode and Msg(1001) inside it.
    QAction *toggle = w_->action(Cmd::TogglePicture);
    QVERIFY(toggle->isEnabled());
    QCOMPARE(toggle->toolTip(), Msg(1002));

    // Insert mode from the tool bar, a rectangle dragged over the grid.
    toggle->trigger();
    QVERIFY(w_->action(Cmd::InsertPicture)->isChecked());
    QCOMPARE(toggle->toolTip(), Msg(1001));
    QCOMPARE(area_->viewport()->cursor().shape(), Qt::CrossCursor);
    QWidget *vp = area_->viewport();
    // Dragging from cell (3,2) to (5,4) covers 3×3 cells. The frame is stored as PictureRect{1, 2,
    // 3, 3}: column and row less one, then width and height.
    QTest::mousePress(vp, Qt::LeftButton, {}, cellCentre(3, 2));
    QTest::mouseMove(vp, cellCentre(4, 3));
    QTest::mouseMove(vp, cellCentre(5, 4));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, cellCentre(5, 4));
    QCOMPARE(e_->doc().pictureRect, (PictureRect{1, 2, 3, 3}));
    // The picture file fills the frame. The second toggle below leaves insert mode and confirms
    // the placement.
    QVERIFY(w_->picture()->cmdAddPicture(picture));
    toggle->trigger(); // confirmed
    QVERIFY(!w_->picture()->pictureTool()->insertMode());
    QCOMPARE(toggle->toolTip(), Msg(1002));
    // The covered cells become "#" in rows 2–4 and columns 1–3, counted from 0.
    QCOMPARE(rows().mid(2, 3), QStringList({".###...........", ".###...........", ".###..........."}));
    QVERIFY(w_->action(Cmd::Undo)->isEnabled());
    QVERIFY(e_->dirty());

    // Clicks on the picture do not reach the cells under it.
    const GridCursor before = e_->cursor;
    // A shift-click over the picture changes neither the cells nor the cursor column.
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ShiftModifier, cellCentre(4, 3));
    QCOMPARE(rows().at(3), QStringLiteral(".###..........."));
    QCOMPARE(e_->cursor.x, before.x);

    // Saved and opened again.
    const QString file = folder_->file(QStringLiteral("quadro.scm"));
    QVERIFY(w_->files()->SalvaFile(file, false));
    // After saving and loading, the frame and the PNG bytes match a fresh pngFile(90, 60).
    QVERIFY(w_->files()->Carica(file));
    QCOMPARE(e_->doc().pictureRect, (PictureRect{1, 2, 3, 3}));
    QCOMPARE(e_->doc().pictureBytes, pngFile(90, 60));
    QCOMPARE(rows().at(2), QStringLiteral(".###..........."));

    // Deleted from its menu; the clues are protected when the answer is yes.
    const int n = int(e_->doc().AcrossList.size());
    QStringList texts;
    for (int i = 0; i < n; ++i)
        texts << QStringLiteral("definizione %1").arg(i + 1);
    filetesting::setClues(*e_, texts, {});
    QString question;
    // Both the message box and the pop-up are armed before the right click that opens the
    // picture's menu.
    test::answerNextMessageBox(QMessageBox::Yes, &question);
    test::triggerNextPopup(commandKey(Cmd::PictureErase));
    QTest::mouseClick(vp, Qt::RightButton, {}, cellCentre(4, 3));
    // QTRY_VERIFY waits because the deletion runs after the menu and the question close.
    QTRY_VERIFY(!e_->doc().hasPicture());
    QCOMPARE(question, Msg(1023));
    QCOMPARE(rows().at(2), QStringLiteral("..............."));
    QCOMPARE(e_->doc().AcrossClues.mid(0, n), texts);
    // The covered cells are free again, the clue texts are unchanged and DeletePicture is
    // disabled.
    QVERIFY(!w_->action(Cmd::DeletePicture)->isEnabled());
}

void TestWorkArea::badPicturesAndAnEmptyClipboardSaySo()
{
    fill(8, 8);
    PuzzleDocument &doc = e_->doc();
    // The frame is set directly: the top-left 2×2 cells, with no picture yet.
    doc.pictureRect = PictureRect{0, 0, 2, 2}; // a frame waiting for its picture
    // A .jpg file whose 15 bytes do not make a readable image.
    folder_->writeFile(QStringLiteral("rotto.jpg"), QByteArray("\xFF\xD8\xFF\xE0 not really", 15));
    QString text;
    test::answerNextMessageBox(QMessageBox::Ok, &text);
    // The failure is reported with Msg(1021) and the file name, and the grid stays as it was.
    QVERIFY(!w_->picture()->cmdAddPicture(folder_->file(QStringLiteral("rotto.jpg"))));
    QVERIFY(text.startsWith(Msg(1021)));
    QVERIFY(text.contains(QStringLiteral("rotto.jpg")));
    QVERIFY(!doc.hasPicture());
    QCOMPARE(rows().first(), QStringLiteral("........"));

    QGuiApplication::clipboard()->setText(QStringLiteral("solo testo"));
    test::answerNextMessageBox(QMessageBox::Ok, &text);
    // Text on the clipboard is not an image, so the paste fails with its message.
    QVERIFY(!w_->picture()->cmdPastePicture());
    QCOMPARE(text, QStringLiteral("Gli appunti non contengono un'immagine."));

    QImage img(30, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(img);
    QVERIFY(w_->picture()->cmdPastePicture());
    // The pasted image is stored as BMP bytes, which start with "BM", and it fills the top row of
    // the 2×2 frame.
    QVERIFY(doc.pictureBytes.startsWith("BM"));
    QCOMPARE(rows().first(), QStringLiteral("##......"));

    // A puzzle whose picture lies outside the grid opens without placement.
    doc.pictureRect = PictureRect{6, 6, 5, 5};
    const QString file = folder_->file(QStringLiteral("fuori.scm"));
    QVERIFY(w_->files()->SalvaFile(file, false));
    // Armed before Carica because the message opens while the file loads.
    test::answerNextMessageBox(QMessageBox::Ok, &text);
    QVERIFY(w_->files()->Carica(file));
    QCOMPARE(text, Msg(1020));
    QVERIFY(e_->doc().pictureRect.isEmpty());
}

void TestWorkArea::statusPanes_data()
{
    // Each row gives a variant, a grid pattern, a cursor as column and row counted from 1, a
    // direction and the expected text of pane 2.
    QTest::addColumn<Variant>("type");
    QTest::addColumn<QStringList>("grid");
    QTest::addColumn<QPoint>("cursor"); // column, row from 1
    QTest::addColumn<Direction>("dir");
    QTest::addColumn<QString>("pane");
    const QStringList grid{"..........", "..........", "..........", "..........", "..........", "..........",
                           "#.....#..."};
    // In row 7, "#.....#...", column 3 lies in the run of columns 2–6, so 5 letters across. Column
    // 3 is open in all 7 rows, so 7 letters down.
    QTest::newRow("classico across") << Variant::Classico << grid << QPoint(3, 7) << Direction::Across
                                     << QStringLiteral("3:7      5 lettere orizzontali");
    QTest::newRow("classico down") << Variant::Classico << grid << QPoint(3, 7) << Direction::Down
                                   << QStringLiteral("3:7      7 lettere verticali");
    // A 5×2 CruciPuzzle with "A" and "B" placed: its 10 cells less those two leave 8 available.
    QTest::newRow("cruci puzzle") << Variant::CruciPuzzle << QStringList{"AB...", "....."} << QPoint(2, 1) << Direction::Across
                                  << QStringLiteral("2:1     5x2     Caselle disponibili.: 8     FM = 0");
}

void TestWorkArea::statusPanes()
{
    QFETCH(Variant, type);
    QFETCH(QStringList, grid);
    QFETCH(QPoint, cursor);
    QFETCH(Direction, dir);
    QFETCH(QString, pane);
    // Width is the length of the first pattern row; height is the number of rows.
    e_->newDefaultPuzzle(int(grid.first().size()), int(grid.size()));
    e_->applyVariant(type);
    const CellLayer cells = test::gridFrom(grid);
    for (int r = 1; r <= cells.rows(); ++r)
        for (int c = 1; c <= cells.cols(); ++c)
            e_->doc().CellGrid.at(r, c) = type == Variant::CruciPuzzle && cells.at(r, c).isEmpty() ? FillerCell : cells.at(r, c);
    e_->renumber(false);
    // MuoviPunto counts from 0, so the cursor from the data is lowered by one on both axes.
    e_->MuoviPunto(cursor.x() - 1, cursor.y() - 1, dir, 1);
    StatusPanes *status = w_->statusPanes();
    QCOMPARE(status->pane(2), pane);
    // Every variant's pane 1 ends with " ]" and contains Msg(1034).
    QVERIFY(status->pane(1).endsWith(QStringLiteral(" ]")));
    QVERIFY(status->pane(1).contains(Msg(1034)));
}

void TestWorkArea::scrollingRulersAndOverview()
{
    // A small grid is centred without scroll bars.
    fill(5, 5);
    QScrollBar *h = area_->horizontalScrollBar();
    QScrollBar *v = area_->verticalScrollBar();
    // A 5×5 grid fits the 1000×760 window: both scroll ranges are 0 and the picture is centred,
    // (viewport width − picture width) / 2 from the left.
    QCOMPARE(h->maximum(), 0);
    QCOMPARE(v->maximum(), 0);
    QVERIFY(!h->isVisible());
    const QSize pic = area_->pictureSize();
    QCOMPARE(area_->pictureOrigin().x(), (area_->viewport()->width() - pic.width()) / 2);

    // Rulers from the tool bar: the viewport gives them 16 pixels.
    const int width = area_->viewport()->width();
    w_->action(Cmd::ToggleRulers)->trigger();
    QVERIFY(w_->action(Cmd::ShowRulers)->isChecked());
    QVERIFY(area_->rulersShown());
    // The viewport shrinks by exactly Ruler::thickness() to make room for the rulers.
    QCOMPARE(area_->viewport()->width(), width - Ruler::thickness());
    Ruler *top = area_->ruler(Qt::Horizontal);
    Ruler *left = area_->ruler(Qt::Vertical);
    QVERIFY(top->isVisible());
    QCOMPARE(top->extent(), pic.width());
    // The top ruler's origin includes the left ruler's thickness; the left ruler's origin equals
    // the picture's y.
    QCOMPARE(top->origin(), area_->pictureOrigin().x() + Ruler::thickness());
    QCOMPARE(left->origin(), area_->pictureOrigin().y());

    // A 50 x 50 grid scrolls both ways; the rulers follow.
    fill(50, 50);
    // QTRY_VERIFY waits for the scroll bars, which appear after the layout updates.
    QTRY_VERIFY(h->isVisible() && v->isVisible());
    QVERIFY(area_->overviewButton()->isVisible());
    h->setValue(300);
    v->setValue(200);
    // Scrolling to (300, 200) moves the picture origin to (−300, −200). The visible content then
    // starts at (300, 200), and both rulers shift to match.
    QCOMPARE(area_->pictureOrigin(), QPoint(-300, -200));
    QCOMPARE(top->origin(), -300 + Ruler::thickness());
    QCOMPARE(left->origin(), -200);
    QCOMPARE(area_->visibleContentRect().topLeft(), QPoint(300, 200));
    h->setValue(h->maximum());
    // At the far right, the picture's right edge plus a scaled(5) margin meets the viewport's
    // right edge.
    QCOMPARE(area_->pictureOrigin().x() + area_->pictureSize().width() + scaled(5), area_->viewport()->width());

    // The overview: shown while "Tutto" is held, dragging over it scrolls.
    OverviewButton *all = area_->overviewButton();
    QTest::mousePress(all, Qt::LeftButton, {}, QPoint(2, 2));
    OverviewMiniature *mini = all->miniature();
    QVERIFY(mini && mini->isVisible());
    // While "Tutto" is held, the miniature sits scaled(4) from the window's right edge. Its width
    // is the content width divided by kScale, plus 2.
    QCOMPARE(mini->geometry().right() + scaled(4), w_->width() - 1);
    QCOMPARE(mini->width(), area_->contentSize().width() / OverviewMiniature::kScale + 2);
    const QRect r = mini->globalRect();
    // A point 20 right and 30 down from the miniature's corner scrolls to h = 200 and v = 300.
    QTest::mouseMove(all, all->mapFromGlobal(r.topLeft() + QPoint(20, 30)));
    QCOMPARE(h->value(), 200);
    QCOMPARE(v->value(), 300);
    QTest::mouseRelease(all, Qt::LeftButton, {}, all->mapFromGlobal(r.topLeft() + QPoint(20, 30)));
    // Releasing the button hides the miniature again.
    QVERIFY(!mini->isVisible());

    // ShowRulers and ToggleRulers stay in step: either one hides the rulers and unchecks the
    // other.
    w_->action(Cmd::ShowRulers)->trigger();
    QVERIFY(!top->isVisible());
    QVERIFY(!w_->action(Cmd::ToggleRulers)->isChecked());
}

void TestWorkArea::pictureToggleFollowsTheVariant()
{
    fill(9, 9);
    QAction *toggle = w_->action(Cmd::TogglePicture);
    QVERIFY(toggle->isEnabled());
    // Converting to Sudoku disables both picture actions; converting back to Classico enables the
    // toggle again.
    w_->action(Cmd::ConvertTo, variantPositionOfType(Variant::Sudoku))->trigger();
    QVERIFY(!toggle->isEnabled());
    QVERIFY(!w_->action(Cmd::InsertPicture)->isEnabled());
    w_->action(Cmd::ConvertTo, variantPositionOfType(Variant::Classico))->trigger();
    QVERIFY(toggle->isEnabled());

    // After a tool-bar action the grid has the focus again.
    w_->search()->searchBox()->setFocus();
    QWidget *button = w_->findChild<QToolBar *>(QStringLiteral("Toolbar1"))->widgetForAction(toggle);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(w_->picture()->pictureTool()->insertMode());
    // QTRY_VERIFY waits because the focus comes back after the click has been handled.
    QTRY_VERIFY(area_->hasFocus());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!w_->picture()->pictureTool()->insertMode());

    // "Primo/secondo piano" keeps the window in front and shows it.
    QAction *onTop = w_->action(Cmd::ToggleOnTop);
    // ToggleOnTop checks OnTop and sets WindowStaysOnTopHint; a second trigger clears the flag.
    onTop->trigger();
    QVERIFY(w_->action(Cmd::OnTop)->isChecked());
    QVERIFY(w_->windowFlags() & Qt::WindowStaysOnTopHint);
    onTop->trigger();
    QVERIFY(!(w_->windowFlags() & Qt::WindowStaysOnTopHint));
}

// Senza schema: a double click on the number strip makes its numbers bold,
// another makes them plain again; a double click on the grid does not.
void TestWorkArea::stripBoldOnDoubleClick()
{
    fill(6, 6);
    w_->action(Cmd::ConvertTo, variantPositionOfType(Variant::SenzaSchema))->trigger();
    QCOMPARE(e_->doc().PuzzleType, Variant::SenzaSchema);
    // After the conversion the strip image exists and its numbers start plain.
    QVERIFY(!area_->renderer()->strip().image.isNull());
    QVERIFY(!area_->renderer()->strip().bold);
    const int m = area_->renderer()->strip().margin;
    // Half a margin left of the picture and two cell heights down lands on the number strip.
    const QPoint onStrip = area_->pictureOrigin() + QPoint(-m / 2, e_->geometry().H * 2);
    QTest::mouseDClick(area_->viewport(), Qt::LeftButton, {}, onStrip);
    QVERIFY(area_->renderer()->strip().bold);
    // This point works out to origin + (−m/2, −m/2 + 1): still in the strip's column, just above
    // the top row. A second double click there makes the numbers plain again.
    QTest::mouseDClick(area_->viewport(), Qt::LeftButton, {}, area_->pictureOrigin() + QPoint(m / 2, -m / 2 + 1) - QPoint(m, 0));
    QVERIFY(!area_->renderer()->strip().bold);
    e_->setDirty(false);
}

// A long message takes the room it needs; one that still does not fit is
// cut in the middle and shown whole as the tooltip.
void TestWorkArea::longStatusTexts()
{
    fill(10, 10);
    StatusPanes *status = w_->statusPanes();
    const QString deadEnds = QStringLiteral("Vicoli ciechi: 12 orizzontale, 3 verticale, 15 verticale");
    // A medium message widens pane 0 beyond scaled(100) − scaled(5) but stays left of pane 2,
    // which still shows its whole text.
    status->setPane(0, deadEnds);
    QCOMPARE(status->shownText(0), deadEnds);
    QVERIFY(status->paneRect(0).width() > scaled(100) - scaled(5));
    QVERIFY(status->paneRect(0).right() < status->paneRect(2).left()); // the cursor pane keeps its place
    QCOMPARE(status->shownText(2), status->pane(2));

    QStringList names;
    // Sixty entries make a text too long for any pane width.
    for (int i = 1; i <= 60; ++i)
        names << QStringLiteral("%1 orizzontale").arg(i);
    const QString longText = QStringLiteral("Vicoli ciechi: ") + names.join(QStringLiteral(", "));
    status->setPane(0, longText);
    const QString shown = status->shownText(0);
    QVERIFY(shown != longText);
    QVERIFY(shown.startsWith(QStringLiteral("Vicoli ciechi: 1 orizzontale")));
    QVERIFY(shown.endsWith(QStringLiteral("60 orizzontale"))); // cut in the middle
    // The tooltip event is sent straight to the pane's centre. QTRY_COMPARE waits for the tip to
    // show.
    QHelpEvent tip(QEvent::ToolTip, status->paneRect(0).center(), status->mapToGlobal(status->paneRect(0).center()));
    QApplication::sendEvent(status, &tip);
    QTRY_COMPARE(QToolTip::text(), longText);
    // The tip is hidden so it does not stay on screen for the next test.
    QToolTip::hideText();
}

// The zoom changes the cells on the screen, not the puzzle: the stored
// cell size, the file saved and the clicks' cells stay right.
void TestWorkArea::zoomChangesTheScreenOnly()
{
    fill(13, 13, {"CASA#"});
    const GridGeometry g = e_->geometry();
    const QString first = folder_->file(QStringLiteral("a.scm")), second = folder_->file(QStringLiteral("b.scm"));
    // The first file is saved at zoom 1 so later saves can be compared with it byte for byte.
    QVERIFY(w_->files()->SalvaFile(first, false));
    // On-screen width of one stored cell after the zoom is applied.
    auto cellOnScreen = [&] { return area_->toViewport(QRect(0, 0, g.W, g.H)).width(); };
    QCOMPARE(cellOnScreen(), g.W);

    w_->action(Cmd::ZoomIn)->trigger(); // Ctrl++
    QCOMPARE(area_->zoom(), 1.1);
    // One Ctrl+wheel notch (angle delta 120) raises the zoom from 1.1 to 1.25. A cell then takes
    // ceil(W · 1.25) pixels, so W = 30 gives 38.
    QWheelEvent wheel(QPointF(20, 20), area_->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(area_->viewport(), &wheel);
    QCOMPARE(area_->zoom(), 1.25);
    QCOMPARE(cellOnScreen(), int(std::ceil(g.W * 1.25)));
    // pictureSize() stays the unzoomed geometry, so only the screen mapping changes.
    QCOMPARE(area_->pictureSize(), g.pictureSize());
    // A click finds its cell at the new size.
    const QRect cell = area_->toViewport(g.cellRect(4, 6));
    // The cell rectangle is mapped through toViewport, so the click at the new size still selects
    // the intended cell.
    QTest::mouseClick(area_->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(QPoint(e_->cursor.x, e_->cursor.y), QPoint(5, 3));

    // Fit to the window: the whole grid, as large as the area allows.
    w_->action(Cmd::ZoomFit)->trigger();
    QVERIFY(w_->action(Cmd::ZoomFit)->isChecked());
    const QSize shown = area_->contentSize(), room = area_->viewport()->size();
    // Fit keeps the whole content inside the viewport, fills more than 80% of at least one side
    // and leaves nothing to scroll.
    QVERIFY(shown.width() <= room.width() && shown.height() <= room.height());
    QVERIFY(shown.width() > room.width() * 8 / 10 || shown.height() > room.height() * 8 / 10);
    QCOMPARE(area_->horizontalScrollBar()->maximum(), 0);

    // The file and the cell size are as before.
    QCOMPARE(e_->geometry().W, g.W);
    QCOMPARE(e_->appearance().cellX, g.W);
    QVERIFY(w_->files()->SalvaFile(second, false));
    QCOMPARE(filetesting::fileBytes(second), filetesting::fileBytes(first));

    // Ctrl+- and Ctrl+0 (the fit gives way), and the zoom is kept.
    w_->action(Cmd::ZoomOut)->trigger();
    // Zooming out unchecks ZoomFit, and ZoomActual brings the zoom back to 1.0.
    QVERIFY(!w_->action(Cmd::ZoomFit)->isChecked());
    w_->action(Cmd::ZoomActual)->trigger();
    QCOMPARE(area_->zoom(), 1.0);
    QCOMPARE(cellOnScreen(), g.W);
    // Zooming in once gives 1.1. Closing the window stores it under VIEW/GridZoom as the
    // percentage "110".
    w_->action(Cmd::ZoomIn)->trigger();
    e_->setDirty(false);
    w_->close();
    QCOMPARE(WRini::instance().read(QStringLiteral("VIEW"), QStringLiteral("GridZoom"), QString()),
             QStringLiteral("110"));
}

TESSARO_TEST_MAIN(TestWorkArea)
#include "tst_workarea.moc"
