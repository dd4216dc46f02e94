/*
 * Shows the editor's grid picture in a scroll area at a zoom and turns the user's keys and clicks
 * into edits. GridRenderer draws the picture and the Senza schema number strip, and every
 * conversion between viewport and picture coordinates goes through pictureOrigin and zoom_, which
 * depend on the scroll bars and the strip margin. Around the grid the area paints the background,
 * the shadow, the rulers and the embedded picture, and it paints the cursor last. Key and mouse
 * events are mapped to picture points and handed to GridInput, the picture tool or the editor.
 * Editor signals drive redraws, scroll bar updates and the scrolling that keeps the cursor in
 * view. A CellEditBox line edit sits over the cursor cell in syllabic variants.
 */
#include "workarea.h"
#include "overview.h"
#include "ruler.h"
#include "core/appearance.h"
#include "core/options.h"
#include "grid/editor.h"
#include "grid/gridpicture.h"
#include "grid/gridrenderer.h"
#include "gridinput.h"
#include "puzzles/numbering.h"
#include "puzzles/variants.h"
#include "clues/cluelists.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QHelpEvent>
#include <QUrl>
#include <QWheelEvent>

namespace tessaro {

WorkArea::WorkArea(PuzzleEditor *editor, QWidget *parent)
    : QAbstractScrollArea(parent)
    , editor_(editor)
{
    setObjectName(QStringLiteral("WorkArea"));
    // The renderer follows the editor before anything here does, so the
    // picture is drawn when the area looks at it.
    renderer_ = new GridRenderer(editor_, this);
    input_ = new GridInput(editor_, this);
    // A new or resized number strip changes contentSize, so the scroll ranges are recomputed
    // before the repaint.
    connect(renderer_, &GridRenderer::stripChanged, this, [this] {
        updateScrollBars();
        viewport()->update();
    });
    viewport()->setObjectName(QStringLiteral("Schema"));
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setFocusProxy(this);
    setFrameShape(QFrame::StyledPanel);
    // The grid picture is drawn for the screen's pixel density.
    setGridPixelRatio(renderRatio());
    // The box stays hidden until updateCellEditBox finds a syllabic variant with a picture.
    cellBox_ = new CellEditBox(editor, this);
    cellBox_->hide();
    rulerH_ = new Ruler(Qt::Horizontal, this);
    rulerV_ = new Ruler(Qt::Vertical, this);
    rulerH_->hide();
    rulerV_->hide();
    corner_ = new OverviewButton(this);
    setCornerWidget(corner_);
    connect(editor_, &PuzzleEditor::pictureChanged, this, [this] {
        viewport()->update();
        DisegnaRighelli();
    });
    connect(editor_, &PuzzleEditor::sizeChanged, this, [this] {
        updateScrollBars();
        viewport()->update();
    });
    // The scroll bars move first, so the cell box is placed with the new scroll values.
    connect(editor_, &PuzzleEditor::cursorChanged, this, [this](int nr) {
        CheckPosition(nr);
        updateCellEditBox();
        viewport()->update();
    });
    // Scrolling moves the cursor cell, so the box over it has to follow.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateCellEditBox(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateCellEditBox(); });
}

int WorkArea::stripMargin() const
{
    // Without a strip image there is no margin, and the picture starts at the content's corner.
    return renderer_->strip().image.isNull() ? 0 : renderer_->strip().margin;
}

int WorkArea::rulerThickness() const
{
    return rulersOn_ ? Ruler::thickness() : 0;
}

QSize WorkArea::pictureSize() const
{
    // An empty size here makes contentSize, fitZoom and the grid's hit tests treat the area as
    // having no grid.
    return renderer_->picture().isNull() ? QSize() : editor_->geometry().pictureSize();
}

QSize WorkArea::contentSize() const
{
    const QSize pic = pictureSize();
    const int m = stripMargin();
    // The picture plus one strip margin, scaled and rounded up. For example a 300x200 picture with
    // a margin of 20 at zoom 1.5 gives 480x330.
    return QSize(int(std::ceil((pic.width() + m) * zoom_)), int(std::ceil((pic.height() + m) * zoom_)));
}

QPoint WorkArea::toPicture(const QPoint &viewportPos) const
{
    // Flooring, not truncating, keeps points left of or above the picture negative (-0.5 becomes
    // -1, not 0), so the containment checks reject them.
    const QPointF p = QPointF(viewportPos - pictureOrigin()) / zoom_;
    return QPoint(int(std::floor(p.x())), int(std::floor(p.y())));
}

QRect WorkArea::toViewport(const QRect &pictureRect) const
{
    const QPoint o = pictureOrigin();
    // Left and top are floored and right and bottom are ceiled, so the result covers every
    // viewport pixel the rect touches. For example x 10 with width 5 at zoom 1.5 gives left 15 and
    // right ceil(22.5) = 23, a width of 8.
    const int l = int(std::floor(pictureRect.left() * zoom_)), t = int(std::floor(pictureRect.top() * zoom_));
    const int r = int(std::ceil((pictureRect.left() + pictureRect.width()) * zoom_));
    const int b = int(std::ceil((pictureRect.top() + pictureRect.height()) * zoom_));
    return QRect(o.x() + l, o.y() + t, r - l, b - t);
}

qreal WorkArea::zoomStep(qreal from, int direction)
{
    // The 0.001 tolerance stops the zoom just reached from matching itself. From 1.0 going up
    // gives 1.1, and from 1.05 going down gives 1.0. Past either end of the table the limits
    // kMaxZoom and kMinZoom are returned.
    static const qreal steps[] = {0.25, 0.33, 0.5, 0.67, 0.75, 0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75,
                                  2.0,  2.5,  3.0, 4.0,  5.0,  6.0, 8.0};
    if (direction > 0) {
        for (qreal z : steps)
            if (z > from + 0.001)
                return z;
        return kMaxZoom;
    }
    for (auto it = std::rbegin(steps); it != std::rend(steps); ++it)
        if (*it < from - 0.001)
            return *it;
    return kMinZoom;
}

qreal WorkArea::fitZoom() const
{
    const QSize pic = pictureSize();
    if (pic.isEmpty())
        return 1.0;
    // The content at zoom 1, with room for the shadow after it.
    const int m = stripMargin();
    // The space kept after the content: 5 scaled pixels, plus one and a half shadow sizes when the
    // shadow is on both in the options and here.
    const int after = scaled(5) + (options().Shadow && shadow_ ? options().shadowSize + options().shadowSize / 2 : 0);
    const QSize vs = maximumViewportSize() - QSize(rulerThickness(), rulerThickness());
    const qreal zx = qreal(vs.width() - after) / qreal(pic.width() + m);
    const qreal zy = qreal(vs.height() - after) / qreal(pic.height() + m);
    // The smaller of the two zooms is floored to hundredths and clamped. For example zx 1.237 and
    // zy 0.984 give 0.98.
    return std::clamp(std::floor(std::min(zx, zy) * 100.0) / 100.0, kMinZoom, kMaxZoom);
}

qreal WorkArea::renderRatio() const
{
    // A grid picture of at most about 24 million device pixels (96 MB): a
    // large grid at a high zoom is drawn a little softer instead.
    qreal ratio = devicePixelRatioF() * zoom_;
    const GridGeometry g = editor_->geometry();
    const double area = double(g.pictureSize().width()) * double(g.pictureSize().height());
    if (area > 0)
        ratio = std::min(ratio, std::sqrt(24e6 / area));
    return std::max(ratio, 0.25);
}

void WorkArea::setZoom(qreal zoom)
{
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    // An unchanged zoom returns early, which also spares the full re-render.
    if (qFuzzyCompare(zoom, zoom_))
        return;
    // The grid point at the viewport's centre stays where it is.
    const QPoint centre = viewport()->rect().center();
    // The grid point under the centre, in picture units at the old zoom. Since pictureOrigin is m
    // minus the scroll value, the scroll value m + anchor*zoom - centre puts that point back under
    // the centre. A bar with no range is left alone, because pictureOrigin centres the grid along
    // that direction.
    const QPointF anchor = QPointF(centre - pictureOrigin()) / zoom_;
    zoom_ = zoom;
    renderForZoom();
    updateScrollBars();
    const int m = int(std::lround(stripMargin() * zoom_));
    if (horizontalScrollBar()->maximum() > 0)
        horizontalScrollBar()->setValue(int(std::lround(m + anchor.x() * zoom_ - centre.x())));
    if (verticalScrollBar()->maximum() > 0)
        verticalScrollBar()->setValue(int(std::lround(m + anchor.y() * zoom_ - centre.y())));
    updateCellEditBox();
    DisegnaRighelli();
    viewport()->update();
    Q_EMIT zoomChanged(zoom_);
}

void WorkArea::setFitToWindow(bool on)
{
    // fit_ is kept so that resizeEvent can fit the zoom again. Turning it off leaves the current
    // zoom as it is.
    fit_ = on;
    if (on)
        setZoom(fitZoom());
}

void WorkArea::renderForZoom()
{
    // renderRatio depends on zoom_, so it is set before PicResize draws the picture again.
    // Renumbering and the picture tool then follow the new size.
    setGridPixelRatio(renderRatio());
    editor_->PicResize();
    editor_->renumber(true);
    if (tool_)
        tool_->fitPicture();
}

// Along a direction where the grid fits it is centred; otherwise the scroll
// value says how far the grid has moved out at the left (top), and the last
// position leaves a small margin after it for the shadow.
QPoint WorkArea::pictureOrigin() const
{
    const QSize content = contentSize();
    const QSize vs = viewport()->size();
    const int m = int(std::lround(stripMargin() * zoom_));
    int x, y;
    // With no scroll range the content is centred. For example a viewport 800 wide with content
    // 480 and m 30 gives x = 160 + 30 = 190.
    if (horizontalScrollBar()->maximum() > 0)
        x = m - horizontalScrollBar()->value();
    else
        x = (vs.width() - content.width()) / 2 + m;
    if (verticalScrollBar()->maximum() > 0)
        y = m - verticalScrollBar()->value();
    else
        y = (vs.height() - content.height()) / 2 + m;
    return QPoint(x, y);
}

QRect WorkArea::visibleContentRect() const
{
    const int m = int(std::lround(stripMargin() * zoom_));
    const QPoint o = pictureOrigin() - QPoint(m, m);
    // The returned rect is in content coordinates, where (0,0) is the strip's corner, clipped to
    // the content.
    return QRect(-o, viewport()->size()).intersected(QRect(QPoint(0, 0), contentSize()));
}

QImage WorkArea::contentImage(qreal scale) const
{
    const QSize content = contentSize();
    if (content.isEmpty())
        return QImage();
    // Each side is at least one pixel, and the image is made at the screen's density so a copy
    // looks as sharp as the screen.
    const QSize size(std::max(1, int(std::lround(content.width() * scale))),
                     std::max(1, int(std::lround(content.height() * scale))));
    const qreal ratio = devicePixelRatioF();
    QImage img(size * ratio, QImage::Format_RGB32);
    img.setDevicePixelRatio(ratio);
    img.fill(palette().color(QPalette::Window));
    QPainter p(&img);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Painting happens in picture units: the strip goes at (0,0), and the picture and any embedded
    // picture go one margin in.
    p.scale(scale * zoom_, scale * zoom_);
    const int m = stripMargin();
    if (m > 0)
        p.drawImage(QPoint(0, 0), renderer_->strip().image);
    p.drawImage(QPoint(m, m), renderer_->picture());
    drawGridPicture(p, QPoint(m, m), editor_->geometry(), editor_->doc(),
                    colorFromRgbInt(editor_->appearance().backColor));
    return img;
}

void WorkArea::scrollContentTo(const QPoint &contentPoint)
{
    // The values are content coordinates, because pictureOrigin subtracts them from the margin.
    horizontalScrollBar()->setValue(contentPoint.x());
    verticalScrollBar()->setValue(contentPoint.y());
}

void WorkArea::updateScrollBars()
{
    const QSize content = contentSize();
    const QSize vs = viewport()->size();
    const int after = scaled(5);
    QScrollBar *h = horizontalScrollBar();
    QScrollBar *v = verticalScrollBar();
    // A range exists only where the content is larger than the viewport, and it leaves 5 scaled
    // pixels after the content. One arrow step moves one cell at the current zoom.
    h->setRange(0, content.width() > vs.width() ? content.width() + after - vs.width() : 0);
    h->setPageStep(std::max(1, vs.width()));
    h->setSingleStep(std::max(1, int(editor_->appearance().cellX * zoom_)));
    v->setRange(0, content.height() > vs.height() ? content.height() + after - vs.height() : 0);
    v->setPageStep(std::max(1, vs.height()));
    v->setSingleStep(std::max(1, int(editor_->appearance().cellY * zoom_)));
    DisegnaRighelli();
    viewport()->update();
}

void WorkArea::setRulersShown(bool on)
{
    if (on == rulersOn_)
        return;
    rulersOn_ = on;
    const int t = rulerThickness();
    // The margins make room at the left and top for the rulers. Thickness 0 gives the viewport
    // back.
    setViewportMargins(t, t, 0, 0);
    rulerH_->setVisible(on);
    rulerV_->setVisible(on);
    layoutRulers();
    updateScrollBars();
}

void WorkArea::layoutRulers()
{
    if (!rulersOn_)
        return;
    const int t = rulerThickness();
    const QRect vg = viewport()->geometry();
    // The horizontal ruler starts t to the left, so it also covers the corner above the vertical
    // ruler.
    rulerH_->setGeometry(vg.left() - t, vg.top() - t, vg.width() + t, t);
    rulerV_->setGeometry(vg.left() - t, vg.top(), t, vg.height());
    DisegnaRighelli();
}

void WorkArea::DisegnaRighelli()
{
    if (!rulersOn_)
        return;
    // Measured from the grid picture's edge, or the number strip's edge in
    // Senza schema.
    const int m = int(std::lround(stripMargin() * zoom_));
    const QPoint o = pictureOrigin() - QPoint(m, m);
    const QSize content = contentSize();
    const int t = rulerThickness();
    // The horizontal ruler starts t pixels to the left of the viewport, which shifts its origin by
    // t. The vertical ruler starts level with the viewport's top.
    rulerH_->setScale(o.x() + t, content.width(), zoom_);
    rulerV_->setScale(o.y(), content.height(), zoom_);
}

void WorkArea::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    // The zoom is fitted before the scroll bars are updated, so the ranges use the new zoom.
    if (fit_)
        setZoom(fitZoom());
    updateScrollBars();
    layoutRulers();
    updateCellEditBox();
}

void WorkArea::scrollContentsBy(int dx, int dy)
{
    // Everything in the viewport moves with the grid (the background
    // pattern is anchored to it), so only the uncovered strip is painted.
    viewport()->scroll(dx, dy);
    DisegnaRighelli();
}

void WorkArea::setBackgroundImage(const QString &path)
{
    backgroundPath_ = path;
    // A path that fails to load gives a null image and a null tile, and paintBackground then falls
    // back to the diagonal lines.
    background_ = path.isEmpty() ? QImage() : QImage(path);
    backgroundTile_ = background_.isNull() ? QPixmap() : QPixmap::fromImage(background_);
    viewport()->update();
}

void WorkArea::setPatternOn(bool on)
{
    pattern_ = on;
    viewport()->update();
}

void WorkArea::setShadowOn(bool on)
{
    shadow_ = on;
    updateScrollBars();
    viewport()->update();
}

void WorkArea::setCursorHighlight(bool on)
{
    highlight_ = on;
    viewport()->update();
}

void WorkArea::setPictureTool(GridPictureTool *tool)
{
    tool_ = tool;
    // changed repaints the whole viewport. bandMoved repaints only a frame around the old and the
    // new band: the rect grown by 3 pixels minus the rect shrunk by 4, so the inside is not
    // redrawn.
    connect(tool_, &GridPictureTool::changed, viewport(), qOverload<>(&QWidget::update));
    connect(tool_, &GridPictureTool::bandMoved, this, [this](const QRect &before, const QRect &after) {
        QRegion dirty;
        for (const QRect &r : {before, after})
            if (!r.isNull())
                dirty += QRegion(toViewport(r).adjusted(-3, -3, 3, 3)).subtracted(
                    QRegion(toViewport(r).adjusted(4, 4, -4, -4)));
        viewport()->update(dirty);
    });
    connect(tool_, &GridPictureTool::insertModeChanged, this, [this](bool on) {
        viewport()->setCursor(on ? Qt::CrossCursor : Qt::ArrowCursor);
    });
}

bool WorkArea::designMode() const
{
    // PlayMode 0 is the design mode, and any other value is play.
    return editor_->doc().PlayMode == 0;
}

bool WorkArea::onPictureFrame(const QPoint &picturePos) const
{
    if (!tool_ || !tool_->frameShown())
        return false;
    const GridGeometry g = editor_->geometry();
    const PictureRect &r = editor_->doc().pictureRect;
    // The cells covered by the picture, offset by one for the grid line. For example left 2 with W
    // 30 starts at x 61.
    const QRect covered(r.left * g.W + 1, r.top * g.H + 1, r.width * g.W + 1, r.height * g.H + 1);
    return covered.contains(picturePos);
}

void WorkArea::updatePointer(const QPoint &picturePos)
{
    // A custom pointer pixmap wins everywhere except in insert mode. The cursor is set only when
    // the shape differs, so a plain mouse move does not reset it.
    if (!gridPointer_.pixmap().isNull() && !(tool_ && tool_->insertMode())) {
        if (viewport()->cursor().shape() != Qt::BitmapCursor)
            viewport()->setCursor(gridPointer_);
        return;
    }
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (tool_ && tool_->insertMode())
        shape = Qt::CrossCursor;
    else if (designMode() && onPictureFrame(picturePos))
        shape = Qt::PointingHandCursor;
    if (viewport()->cursor().shape() != shape)
        viewport()->setCursor(shape);
}

void WorkArea::followPixelRatio()
{
    // The window moved to a screen of another pixel density: the grid is
    // drawn again for it, once the current paint is over.
    const qreal ratio = renderRatio();
    // The flag collapses several paints into one re-render. The zero-time timer defers the
    // re-render until the paint now running has used the current picture.
    if (qFuzzyCompare(ratio, gridPixelRatio()) || ratioPending_)
        return;
    ratioPending_ = true;
    QTimer::singleShot(0, this, [this] {
        ratioPending_ = false;
        renderForZoom();
        viewport()->update();
    });
}

void WorkArea::paintBackground(QPainter &p, const QRect &area, const QPoint &anchor)
{
    p.fillRect(area, palette().color(QPalette::Window));
    if (!pattern_)
        return;
    if (!backgroundTile_.isNull()) {
        const QSize t = backgroundTile_.deviceIndependentSize().toSize();
        // The double modulo keeps the offset in [0, tile) when the area lies before the anchor.
        // For example left 5, anchor 50 and tile 32 give ((-45 % 32) + 32) % 32 = 19.
        const int ox = ((area.left() - anchor.x()) % t.width() + t.width()) % t.width();
        const int oy = ((area.top() - anchor.y()) % t.height() + t.height()) % t.height();
        p.drawTiledPixmap(area, backgroundTile_, QPoint(ox, oy));
        return;
    }
    // Diagonal lines every 12 pixels, anchored to the grid so that they
    // scroll with it.
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    const int step = std::max(6, scaled(12));
    const int lo = area.left() + area.top();
    const int hi = area.right() + area.bottom() + 1;
    const int phase = ((anchor.x() + anchor.y()) % step + step) % step;
    // c is the largest value at or below lo that is congruent to the phase modulo step. For
    // example step 12, phase 5 and lo 30 give 29.
    int c = lo - ((lo - phase) % step + step) % step;
    for (; c <= hi; c += step)
        p.drawLine(c - area.bottom() - 1, area.bottom() + 1, c - area.top() + 1, area.top() - 1);
}

void WorkArea::paintShadow(QPainter &p, const QRect &grid)
{
    const ProgramOptions &opt = options();
    if (!shadow_ || !opt.Shadow || opt.shadowSize <= 0)
        return;
    const int n = opt.shadowSize;
    // The intensity is scaled by 2.56. For example 50 gives a d of 128, and the ring alphas below
    // are clamped to 0..255.
    const int d = int(std::lround(opt.shadowIntensity * 2.56));
    const QColor base = opt.shadowColour ? colorFromRgbInt(editor_->appearance().backColor) : QColor(Qt::white);
    // Outer rings first, lighter; the ring next to the grid is the darkest.
    // Only what the grid does not cover is painted.
    for (int k = n; k >= 1; --k) {
        // The outer ring k = n gets the least alpha. For example n 4 and d 128 give 25 for the
        // outermost ring and 102 for the ring beside the grid.
        const int alpha = std::clamp(d * (n + 1 - k) / (n + 1), 0, 255);
        // Each channel is scaled toward black by alpha, starting from the grid's background colour
        // or from white.
        const QColor c(base.red() * (255 - alpha) / 255, base.green() * (255 - alpha) / 255,
                       base.blue() * (255 - alpha) / 255);
        // Ring k is the grid rect moved down and right by k + n/2.
        const QRect ring(grid.left() + k + n / 2, grid.top() + k + n / 2, grid.width(), grid.height());
        for (const QRect &r : QRegion(ring).subtracted(QRegion(grid)))
            p.fillRect(r, c);
    }
}

void WorkArea::paintPicture(QPainter &p, const QPoint &o)
{
    if (!tool_)
        return;
    const PuzzleDocument &doc = editor_->doc();
    // The embedded picture is drawn only while the tool shows its frame and the document has one.
    if (tool_->frameShown() && doc.hasPicture()) {
        p.save();
        p.translate(o);
        p.scale(zoom_, zoom_);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        drawGridPicture(p, QPoint(0, 0), editor_->geometry(), doc, colorFromRgbInt(editor_->appearance().backColor));
        p.restore();
    }
    const QRect band = tool_->band();
    if (band.isNull())
        return;
    // The rubber band: the cells the picture is going to cover.
    const QRect r = toViewport(band);
    QColor tint = colorFromRgbInt(editor_->appearance().highlighter);
    tint.setAlpha(70);
    // A see-through fill of the highlighter colour (alpha 70) marks the cells, and a dashed
    // cursor-coloured outline goes inside them.
    p.fillRect(r.adjusted(1, 1, -1, -1), tint);
    QPen pen(colorFromRgbInt(editor_->appearance().cursorColor), std::max(1, scaled(2)), Qt::DashLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(1, 1, -2, -2));
}

void WorkArea::paintEvent(QPaintEvent *e)
{
    // This only schedules a re-render, so the paint below still uses the current picture.
    followPixelRatio();
    QPainter p(viewport());
    const QImage &pic = renderer_->picture();
    const QPoint o = pictureOrigin();
    const QRect grid = toViewport(QRect(QPoint(0, 0), pictureSize()));
    const QRect dirty = e->rect();
    // The background where the grid does not cover it.
    const QRegion around = e->region().subtracted(pic.isNull() ? QRegion() : QRegion(grid));
    if (!around.isEmpty()) {
        p.save();
        p.setClipRegion(around);
        paintBackground(p, around.boundingRect(), o);
        if (!pic.isNull())
            paintShadow(p, grid);
        if (!renderer_->strip().image.isNull()) {
            const int m = renderer_->strip().margin;
            p.save();
            p.translate(o);
            p.scale(zoom_, zoom_);
            p.setRenderHint(QPainter::SmoothPixmapTransform, true);
            // The strip is drawn at (-m,-m) in picture units, to the left of and above the grid.
            p.drawImage(QPoint(-m, -m), renderer_->strip().image);
            p.restore();
        }
        p.restore();
    }
    if (pic.isNull())
        return;
    const QRect part = dirty.intersected(grid);
    if (!part.isEmpty()) {
        // Device pixels of the picture per viewport pixel: 1 at the
        // screen's density, unless the picture was drawn softer.
        const qreal k = pic.devicePixelRatio() / zoom_;
        const QRect src = part.translated(-o);
        if (qFuzzyCompare(k, devicePixelRatioF()) || qFuzzyCompare(k, 1.0)) {
            p.drawImage(part, pic,
                        QRect(int(src.x() * k), int(src.y() * k), int(std::ceil(src.width() * k)),
                              int(std::ceil(src.height() * k))));
        } else {
            p.save();
            p.setRenderHint(QPainter::SmoothPixmapTransform, true);
            p.drawImage(QRectF(part), pic,
                        QRectF(src.x() * k, src.y() * k, src.width() * k, src.height() * k));
            p.restore();
        }
    }
    // The order puts the embedded picture and band first, then the overlay, then the cursor, so
    // the cursor stays on top.
    paintPicture(p, o);
    if (overlay_) {
        p.save();
        p.translate(o);
        p.scale(zoom_, zoom_);
        overlay_(p);
        p.restore();
    }
    paintCursor(p);
}

void WorkArea::paintCursor(QPainter &p)
{
    const GridGeometry g = editor_->geometry();
    const GridCursor &c = editor_->cursor;
    const Appearance &a = editor_->appearance();
    const int W = g.W, H = g.H;
    // The cell's top-left corner is offset by one for the grid line. Column 3 with W 30 gives x0
    // 91.
    const int x0 = c.x * W + 1;
    const int y0 = c.y * H + 1;
    p.save();
    p.translate(pictureOrigin());
    p.scale(zoom_, zoom_);
    if (highlight_ && !traitsOf(editor_->doc().PuzzleType).wordSearch) {
        p.save();
        // A multiply blend tints the cell and keeps the letters readable. Word-search variants get
        // no tint.
        p.setCompositionMode(QPainter::CompositionMode_Multiply);
        p.fillRect(QRect(x0 + 1, y0 + 1, W - 1, H - 1), colorFromRgbInt(a.highlighter));
        p.restore();
    }
    // The arrow's point starts at 7/9 of the cell height. For example H 36 gives 28.
    const int k = H * 7 / 9;
    QPen pen(colorFromRgbInt(a.cursorColor));
    pen.setWidth(std::max(1, scaled(1)));
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(pen);
    // Down draws an arrow pointing down, and every other direction one pointing right.
    if (c.dir == Direction::Down) {
        p.drawLine(QPointF(x0 + 3, y0 + 3), QPointF(x0 + 3, y0 + k - 1));
        p.drawLine(QPointF(x0 + 3, y0 + 3), QPointF(x0 + W - 3, y0 + 3));
        p.drawLine(QPointF(x0 + 3, y0 + k - 1), QPointF(x0 + W / 2.0 + 1.5, y0 + H - 1));
        p.drawLine(QPointF(x0 + W - 3, y0 + k - 1), QPointF(x0 + W - 3, y0 + 2));
        p.drawLine(QPointF(x0 + W - 3, y0 + k - 1), QPointF(x0 + W / 2.0 - 1, y0 + H - 1));
    } else {
        p.drawLine(QPointF(x0 + 3, y0 + 3), QPointF(x0 + 3, y0 + H - 3));
        p.drawLine(QPointF(x0 + 3, y0 + H - 3), QPointF(x0 + k - 1, y0 + H - 3));
        p.drawLine(QPointF(x0 + 3, y0 + 3), QPointF(x0 + k - 1, y0 + 3));
        p.drawLine(QPointF(x0 + k - 1, y0 + 3), QPointF(x0 + W - 1, y0 + H / 2.0 + 1));
        p.drawLine(QPointF(x0 + k - 1, y0 + H - 3), QPointF(x0 + W - 1, y0 + H / 2.0));
    }
    p.restore();
    p.restore();
}

void WorkArea::CheckPosition(int nr)
{
    Q_UNUSED(nr);
    const GridGeometry g = editor_->geometry();
    const GridCursor &c = editor_->cursor;
    // The cell plus two pixels, so its lines count when checking visibility.
    const QRect cell = toViewport(QRect(c.x * g.W, c.y * g.H, g.W + 2, g.H + 2));
    const int W = int(g.W * zoom_), H = int(g.H * zoom_);
    const QRect vr = viewport()->rect().adjusted(4, 4, -4, -4);
    QScrollBar *h = horizontalScrollBar();
    QScrollBar *v = verticalScrollBar();
    if (h->maximum() > 0) {
        // The first and last column jump to the ends of the scroll range. Otherwise a cell past
        // the inset edge scrolls by its overshoot plus one more cell width, so the cursor does not
        // sit on the edge.
        if (c.x == 0)
            h->setValue(h->minimum());
        else if (c.x == g.cols - 1)
            h->setValue(h->maximum());
        else if (cell.left() < vr.left())
            h->setValue(h->value() - (vr.left() - cell.left()) - W);
        else if (cell.right() > vr.right())
            h->setValue(h->value() + (cell.right() - vr.right()) + W);
    }
    if (v->maximum() > 0) {
        if (c.y == 0)
            v->setValue(v->minimum());
        else if (c.y == g.rows - 1)
            v->setValue(v->maximum());
        else if (cell.top() < vr.top())
            v->setValue(v->value() - (vr.top() - cell.top()) - H);
        else if (cell.bottom() > vr.bottom())
            v->setValue(v->value() + (cell.bottom() - vr.bottom()) + H);
    }
}

void WorkArea::updateCellEditBox()
{
    // The box exists only for syllabic variants, and only while there is a picture to place it on.
    const bool show = isSyllabicType(editor_->doc().PuzzleType) && !renderer_->picture().isNull();
    if (!show) {
        if (cellBox_->isVisible()) {
            const bool hadFocus = cellBox_->hasFocus();
            cellBox_->hide();
            // If the hidden box had focus, it goes back to the area so that keys keep reaching the
            // grid.
            if (hadFocus)
                setFocus();
        }
        return;
    }
    const GridGeometry g = editor_->geometry();
    const int x0 = editor_->cursor.x * g.W + 1;
    const int y0 = editor_->cursor.y * g.H + 1;
    // The box is a child of the area, not of the viewport, so its viewport rect is moved by the
    // viewport's position, which the ruler margins change.
    cellBox_->setGeometry(toViewport(QRect(x0 + 1, y0 + 1, g.W - 1, g.H - 1)).translated(viewport()->pos()));
    cellBox_->load();
    if (!cellBox_->isVisible())
        cellBox_->show();
    // The box takes focus only in the active window and when focus is on the area or nowhere, so a
    // side panel field being typed in keeps it.
    if (isActiveWindow() && (hasFocus() || QApplication::focusWidget() == nullptr))
        cellBox_->setFocus();
}

void WorkArea::focusGrid()
{
    if (cellBox_->isVisible())
        cellBox_->setFocus();
    else
        setFocus();
}

bool WorkArea::focusNextPrevChild(bool)
{
    return false; // Tab stays on the grid
}

bool WorkArea::viewportEvent(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        // With "ShowDefOnTip" the cursor cell shows the clue of its slot.
        auto *help = static_cast<QHelpEvent *>(e);
        const PuzzleDocument &doc = editor_->doc();
        const Variant t = doc.PuzzleType;
        const QPoint p = toPicture(help->pos());
        const QPoint cell = editor_->geometry().cellAt(p);
        // cellAt counts from 1, hence the cursor + 1. The clue tip shows only over the cursor's
        // own cell.
        const bool onCursor = QRect(QPoint(0, 0), pictureSize()).contains(p) &&
                              cell == QPoint(editor_->cursor.x + 1, editor_->cursor.y + 1);
        const bool clued = typeShowsClueTip(t);
        QString tip;
        // In play mode a Segreto's clue is not shown as a tip.
        if (options().ShowDefOnTip && onCursor && clued && !(doc.PlayMode && t == Variant::Segreto)) {
            const QStringList &list = editor_->cursor.dir == Direction::Down ? doc.DownList : doc.AcrossList;
            const int i = findEntry(list, editor_->currentNumber());
            if (i >= 0)
                tip = entryClue(list[i]).trimmed();
        }
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, viewport());
        // The tooltip event is always consumed, so no other tip appears when this one is empty.
        return true;
    }
    return QAbstractScrollArea::viewportEvent(e);
}

bool WorkArea::event(QEvent *e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        // Ctrl + keypad +/- while C or R is held adds or removes a column or
        // a row: the grid takes the key before the zoom's shortcut does.
        auto *k = static_cast<QKeyEvent *>(e);
        // held_ comes from keyPressEvent, so C or R must have been pressed while the grid had
        // focus.
        if ((k->key() == Qt::Key_Plus || k->key() == Qt::Key_Minus) && (k->modifiers() & Qt::ControlModifier) &&
            (k->modifiers() & Qt::KeypadModifier) && (held_.contains(Qt::Key_C) || held_.contains(Qt::Key_R))) {
            e->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(e);
}

void WorkArea::wheelEvent(QWheelEvent *e)
{
    if (e->modifiers() & Qt::ControlModifier) {
        const int dy = e->angleDelta().y();
        // Each wheel event is one zoom step whatever its delta. The change itself is left to the
        // signal's receiver.
        if (dy != 0)
            Q_EMIT zoomStepRequested(dy > 0 ? 1 : -1);
        e->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(e);
}

void WorkArea::keyPressEvent(QKeyEvent *e)
{
    // held_ lets keyReleaseEvent ignore releases whose press went elsewhere, and lets event see C
    // and R held.
    held_.insert(e->key());
    const bool used = input_->keyDown(e->key(), e->modifiers());
    const QString text = e->text();
    // Printable text goes to the editor as well as the key code to GridInput. Text under 32 and
    // DEL are skipped, as is anything typed with Ctrl or Alt.
    if (!text.isEmpty() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const QChar ch = text.at(0);
        if (ch.unicode() >= 32 && ch != QChar(127))
            editor_->typeChar(ch);
    }
    Q_UNUSED(used);
    e->accept();
}

void WorkArea::keyReleaseEvent(QKeyEvent *e)
{
    // Releases from auto-repeat are ignored, so the key stays in held_ until it is really
    // released.
    if (e->isAutoRepeat()) {
        e->accept();
        return;
    }
    const int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers();
    // A release whose press went elsewhere (Esc that closed a dialog, a key
    // that opened a menu) is not the grid's.
    if (!held_.contains(key)) {
        e->accept();
        return;
    }
    // Copy and paste act on the release of C or V with Ctrl held. Any other key goes to keyUp,
    // which sees held_ before this key leaves it.
    if ((mods & Qt::ControlModifier) && key == Qt::Key_C)
        Q_EMIT copyRequested();
    else if ((mods & Qt::ControlModifier) && key == Qt::Key_V)
        Q_EMIT pasteRequested();
    else
        input_->keyUp(key, mods, held_);
    held_.remove(key);
    // Focus goes back to the cell box when it is shown, otherwise to the area.
    focusGrid();
    e->accept();
}

void WorkArea::mousePressEvent(QMouseEvent *e)
{
    setFocus();
    const QPoint p = toPicture(e->position().toPoint());
    const bool onGrid = QRect(QPoint(0, 0), pictureSize()).contains(p);
    if (onGrid)
        Q_EMIT gridPressed();
    if (tool_) {
        // The picture's menu; in insert mode the left button draws the
        // rectangle instead of editing the grid. The cells under the
        // picture do not take clicks.
        if (designMode() && e->button() == Qt::RightButton && onPictureFrame(p)) {
            Q_EMIT pictureMenuRequested(e->globalPosition().toPoint());
            return;
        }
        if (designMode() && tool_->insertMode()) {
            if (e->button() == Qt::LeftButton && onGrid)
                tool_->pressAt(p);
            return;
        }
        if (onPictureFrame(p))
            return;
    }
    // A right click off the grid opens the background menu. Any other button off the grid does
    // nothing.
    if (!onGrid) {
        if (e->button() == Qt::RightButton)
            Q_EMIT backgroundMenuRequested(e->globalPosition().toPoint());
        return;
    }
    input_->mousePress(p, e->button(), e->modifiers());
}

void WorkArea::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint p = toPicture(e->position().toPoint());
    // During a band drag the tool gets every move, and GridInput sees none.
    if (tool_ && tool_->dragging()) {
        tool_->dragTo(p);
        return;
    }
    updatePointer(p);
    input_->mouseMove(p, e->buttons(), e->modifiers());
    if (QRect(QPoint(0, 0), pictureSize()).contains(p)) {
        // Hovering the grid with no button pressed brings focus back to it, unless a line edit
        // holds focus.
        if (e->buttons() == Qt::NoButton && isActiveWindow() && !hasFocus() && !cellBox_->hasFocus()) {
            QWidget *f = QApplication::focusWidget();
            // Leave text fields of the side panel alone while they are in use.
            if (!f || !qobject_cast<QLineEdit *>(f))
                focusGrid();
        }
    } else if (e->buttons() == Qt::NoButton) {
        Q_EMIT backgroundHovered();
    }
}

void WorkArea::mouseReleaseEvent(QMouseEvent *e)
{
    const QPoint p = toPicture(e->position().toPoint());
    if (tool_ && tool_->dragging()) {
        if (e->button() == Qt::LeftButton)
            tool_->releaseAt(p);
        return;
    }
    if (tool_ && ((designMode() && tool_->insertMode()) || onPictureFrame(p)))
        return;
    // A release off the grid is dropped, except while erasing, so that an erase drag ending
    // outside still finishes.
    if (!input_->erasing() && !QRect(QPoint(0, 0), pictureSize()).contains(p))
        return;
    input_->mouseRelease(p, e->button(), e->modifiers());
    focusGrid();
}

void WorkArea::mouseDoubleClickEvent(QMouseEvent *e)
{
    const QPoint p = toPicture(e->position().toPoint());
    if (tool_) {
        if (designMode() && tool_->insertMode()) {
            // In insert mode a quick second click acts as a new press, not as a double click.
            mousePressEvent(e); // a quick second press starts a new rectangle
            return;
        }
        if (onPictureFrame(p)) {
            if (designMode() && e->button() == Qt::LeftButton)
                Q_EMIT pictureAddRequested();
            return;
        }
    }
    if (!QRect(QPoint(0, 0), pictureSize()).contains(p)) {
        // The Senza schema number strip, left of and above the grid.
        const int m = stripMargin();
        const QRect strip(-m, -m, pictureSize().width() + m, pictureSize().height() + m);
        // Only a left double click inside the strip band, left of or above the grid (x or y
        // negative), toggles the strip's bold.
        if (m > 0 && e->button() == Qt::LeftButton && strip.contains(p) && (p.x() < 0 || p.y() < 0))
            renderer_->toggleStripBold();
        return;
    }
    if (e->button() == Qt::LeftButton)
        input_->doubleClick(p, e->modifiers());
}

// ---------------------------------------------------------------------------

CellEditBox::CellEditBox(PuzzleEditor *editor, WorkArea *area)
    : QLineEdit(area)
    , editor_(editor)
    , area_(area)
{
    setObjectName(QStringLiteral("TxtCell"));
    setFrame(false);
    setAlignment(Qt::AlignCenter);
}

void CellEditBox::load()
{
    const Appearance &a = editor_->appearance();
    QFont f = a.gridFont.font();
    // A point-size font is scaled by the zoom. A font sized in pixels reports a point size of -1
    // and is left as it is.
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * area_->zoom());
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, colorFromRgbInt(a.highlighter));
    pal.setColor(QPalette::Text, colorFromRgbInt(a.gridFont.color));
    setPalette(pal);
    QString cell = editor_->cursorCell();
    // A cell that is not a letter cell shows as empty. The whole text is then selected, so typing
    // replaces it.
    if (!isLetterCell(cell))
        cell.clear();
    setText(cell);
    selectAll();
}

void CellEditBox::commit()
{
    editor_->commitCellText(text());
}

void CellEditBox::keyPressEvent(QKeyEvent *e)
{
    const int key = e->key();
    const Variant type = editor_->doc().PuzzleType;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        commit();
        return;
    case Qt::Key_Pause:
    case Qt::Key_Escape:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Insert:
        // These keys are not line-edit keys: they go to the grid's input as if typed on the grid.
        area_->input()->keyDown(key, e->modifiers());
        return;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const bool autoreverse = options().Autoreverse;
        // With Autoreverse on and the cursor Across, Up or Down first turns the cursor Down and
        // then moves.
        if (!(autoreverse && editor_->cursor.dir == Direction::Across)) {
            area_->input()->keyDown(key, e->modifiers());
            return;
        }
        editor_->MuoviPunto(editor_->cursor.x, editor_->cursor.y, Direction::Down, 1);
        area_->input()->keyDown(key, e->modifiers());
        return;
    }
    case Qt::Key_Left:
        // Left at the start of the text, or Right at its end, turns the cursor Across and leaves
        // the cell. Elsewhere the arrow moves inside the text.
        if (cursorPosition() == 0) {
            editor_->MuoviPunto(editor_->cursor.x, editor_->cursor.y, Direction::Across, 1);
            area_->input()->keyDown(key, e->modifiers());
            return;
        }
        break;
    case Qt::Key_Right:
        if (cursorPosition() >= text().size()) {
            editor_->MuoviPunto(editor_->cursor.x, editor_->cursor.y, Direction::Across, 1);
            area_->input()->keyDown(key, e->modifiers());
            return;
        }
        break;
    case Qt::Key_Space: {
        const Direction dir = editor_->cursor.dir;
        // The cursor's direction is saved and set again after toggling black, and the cursor then
        // steps on in that direction.
        editor_->toggleBlackAt(editor_->cursor.y + 1, editor_->cursor.x + 1);
        editor_->cursor.dir = dir;
        const int n = editor_->stepCursor(dir, 1, false);
        editor_->MuoviPunto(editor_->cursor.x, editor_->cursor.y, kKeepDirection, n);
        return;
    }
    case Qt::Key_Delete:
        editor_->deleteAtCursor(e->modifiers() & Qt::ControlModifier);
        // Reloading shows the cell as deleteAtCursor left it.
        load();
        return;
    default:
        break;
    }
    const QString t = e->text();
    if (!t.isEmpty() && t.at(0).unicode() >= 32 && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Characters that do not normalise to A–Z are swallowed without changing the text.
        const QChar ch = PuzzleEditor::normaliseGridChar(t.at(0));
        const bool letter = !ch.isNull() && ch >= QLatin1Char('A') && ch <= QLatin1Char('Z');
        if (!letter) {
            e->accept();
            return;
        }
        // The selection is replaced by hand. When a variant has more than one letter per cell,
        // reaching that count commits; for example with 2, the second letter commits.
        QString current = hasSelectedText() ? text().remove(selectionStart(), selectedText().size()) : text();
        const int pos = hasSelectedText() ? selectionStart() : cursorPosition();
        current.insert(pos, ch);
        setText(current);
        setCursorPosition(pos + 1);
        if (lettersPerCell(type) > 1 && current.size() >= lettersPerCell(type))
            commit();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void CellEditBox::mouseDoubleClickEvent(QMouseEvent *e)
{
    const GridGeometry g = editor_->geometry();
    // A double click on the box acts as one at the centre of the cursor cell, in picture units.
    area_->input()->doubleClick(QPoint(editor_->cursor.x * g.W + g.W / 2, editor_->cursor.y * g.H + g.H / 2),
                                e->modifiers());
}

} // namespace tessaro
