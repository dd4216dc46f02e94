#pragma once
// The work area of the main window: the grid picture on its background
// (pattern and drop shadow), the picture laid over the grid, the cursor
// drawn over it, scrolling with the rulers and the overview miniature, and
// the grid's mouse and keys, which go to the editor (or, in insert mode, to
// the picture).

#include <QAbstractScrollArea>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QCursor>
#include <QSet>
#include <functional>

namespace tessaro {

class PuzzleEditor;
class GridRenderer;
class GridInput;
class CellEditBox;
class GridPictureTool;
class Ruler;
class OverviewButton;

class WorkArea : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit WorkArea(PuzzleEditor *editor, QWidget *parent = nullptr);
    // The grid picture and the number strip shown here.
    GridRenderer *renderer() const { return renderer_; }
    // The grid's keys and mouse, turned into edit commands.
    GridInput *input() const { return input_; }

    // The view's zoom: the grid is shown at zoom times its picture's size
    // (1: cells at their set size). A view setting only: the picture keeps
    // its size in picture pixels, and the file and the print do not change.
    qreal zoom() const { return zoom_; }
    void setZoom(qreal zoom);
    // The zoom that shows the whole grid (and the number strip) in the area.
    qreal fitZoom() const;
    // "Adatta alla finestra": the zoom follows the area's size.
    void setFitToWindow(bool on);
    bool fitToWindow() const { return fit_; }
    static constexpr qreal kMinZoom = 0.25;
    static constexpr qreal kMaxZoom = 8.0;
    // The next zoom step up or down from a zoom.
    static qreal zoomStep(qreal from, int direction);

    // Top-left of the grid picture in viewport coordinates.
    QPoint pictureOrigin() const;
    // A viewport point in grid picture pixels, and back.
    QPoint toPicture(const QPoint &viewportPos) const;
    QRect toViewport(const QRect &pictureRect) const;
    // The grid picture's size in its own pixels.
    QSize pictureSize() const;
    // The grid picture with the Senza schema number strip, as shown (zoom
    // included): its size, the part the viewport shows (content
    // coordinates, the strip's corner at 0, 0), and the whole of it as an
    // image at a scale (the miniature).
    QSize contentSize() const;
    QRect visibleContentRect() const;
    QImage contentImage(qreal scale) const;
    // Scrolls so that a content point is at the viewport's top-left corner
    // (as far as the scroll bars reach).
    void scrollContentTo(const QPoint &contentPoint);

    // The picture laid over the grid (insert mode, frame, band).
    void setPictureTool(GridPictureTool *tool);
    // Rulers ("Righelli"), 16 pixels (scaled) along the top and the left.
    void setRulersShown(bool on);
    bool rulersShown() const { return rulersOn_; }
    Ruler *ruler(Qt::Orientation o) const { return o == Qt::Horizontal ? rulerH_ : rulerV_; }
    // Redraws both rulers for the current scrolling.
    void DisegnaRighelli();
    OverviewButton *overviewButton() const { return corner_; }

    void setBackgroundImage(const QString &path); // "" removes it
    QString backgroundPath() const { return backgroundPath_; }
    void setPatternOn(bool on);
    void setShadowOn(bool on);
    void setCursorHighlight(bool on);
    // Drawn over the grid picture (origin at its top-left), under the cursor.
    void setOverlay(std::function<void(QPainter &)> paint) { overlay_ = std::move(paint); }
    // The grid's own pointer (the highlighter of a word search in play);
    // a cursor without a picture gives the usual pointers back.
    void setGridPointer(const QCursor &pointer)
    {
        gridPointer_ = pointer;
        viewport()->setCursor(pointer.pixmap().isNull() ? QCursor(Qt::ArrowCursor) : pointer);
    }

    // Shows the cell edit box of the syllabic variants.
    void updateCellEditBox();
    CellEditBox *cellEditBox() const { return cellBox_; }
    void focusGrid();

    // Keeps the cursor cell visible after a move of nr cells.
    void CheckPosition(int nr);

Q_SIGNALS:
    void copyRequested();
    void pasteRequested();
    void pictureMenuRequested(const QPoint &globalPos); // right click on the picture
    void pictureAddRequested();                         // double click on the picture
    void backgroundMenuRequested(const QPoint &globalPos);
    void backgroundHovered(); // the pointer moved over the area around the grid
    void gridPressed();       // any mouse press on the grid
    void zoomChanged(qreal zoom);
    void zoomStepRequested(int direction); // Ctrl+wheel

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    bool focusNextPrevChild(bool next) override;
    bool viewportEvent(QEvent *e) override;
    bool event(QEvent *e) override;

private:
    void updateScrollBars();
    void layoutRulers();
    void paintBackground(QPainter &p, const QRect &area, const QPoint &anchor);
    void paintShadow(QPainter &p, const QRect &grid);
    void paintPicture(QPainter &p, const QPoint &origin);
    void paintCursor(QPainter &p);
    void followPixelRatio();
    bool onPictureFrame(const QPoint &picturePos) const;
    bool designMode() const;
    void updatePointer(const QPoint &picturePos);
    int stripMargin() const;
    int rulerThickness() const;
    // Draws the grid again at the pixel density the screen and zoom need.
    void renderForZoom();
    // Device pixels of the grid picture per picture pixel: the screen's
    // density times the zoom, held to a budget of pixels for a large grid.
    qreal renderRatio() const;

    PuzzleEditor *editor_;
    GridRenderer *renderer_ = nullptr;
    GridInput *input_ = nullptr;
    GridPictureTool *tool_ = nullptr;
    CellEditBox *cellBox_;
    Ruler *rulerH_;
    Ruler *rulerV_;
    OverviewButton *corner_;
    QImage background_;
    QPixmap backgroundTile_;
    QString backgroundPath_;
    bool pattern_ = true;
    bool shadow_ = true;
    bool highlight_ = true;
    bool rulersOn_ = false;
    bool ratioPending_ = false;
    qreal zoom_ = 1.0;
    bool fit_ = false;
    QSet<int> held_;
    std::function<void(QPainter &)> overlay_;
    QCursor gridPointer_;
};

// The small box laid over the cursor cell in the syllabic variants.
class CellEditBox : public QLineEdit
{
    Q_OBJECT
public:
    CellEditBox(PuzzleEditor *editor, WorkArea *area);
    void load();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    void commit();
    PuzzleEditor *editor_;
    WorkArea *area_;
};

} // namespace tessaro
