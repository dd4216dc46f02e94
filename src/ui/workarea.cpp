#include "workarea.h"
#include "core/appearance.h"
#include "core/options.h"
#include "grid/editor.h"
#include "puzzles/numbering.h"
#include "puzzles/variants.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QHelpEvent>
#include <QUrl>

namespace tessaro {

namespace {
constexpr int kPad = 12;
}

WorkArea::WorkArea(PuzzleEditor *editor, QWidget *parent)
    : QAbstractScrollArea(parent)
    , editor_(editor)
{
    setObjectName(QStringLiteral("WorkArea"));
    viewport()->setObjectName(QStringLiteral("Schema"));
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setFocusProxy(this);
    setFrameShape(QFrame::StyledPanel);
    cellBox_ = new CellEditBox(editor, this);
    cellBox_->hide();
    connect(editor_, &PuzzleEditor::pictureChanged, this, [this] {
        viewport()->update();
    });
    connect(editor_, &PuzzleEditor::sizeChanged, this, [this] {
        updateScrollBars();
        viewport()->update();
    });
    connect(editor_, &PuzzleEditor::cursorChanged, this, [this](int nr) {
        CheckPosition(nr);
        updateCellEditBox();
        viewport()->update();
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateCellEditBox(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateCellEditBox(); });
}

int WorkArea::stripMargin() const
{
    return editor_->strip().image.isNull() ? 0 : editor_->strip().margin;
}

QSize WorkArea::contentSize() const
{
    const QSize pic = editor_->picture().size();
    const int m = stripMargin();
    return QSize(pic.width() + m, pic.height() + m);
}

QPoint WorkArea::pictureOrigin() const
{
    const QSize content = contentSize();
    const QSize vs = viewport()->size();
    const int m = stripMargin();
    const int shadow = options().Shadow ? options().shadowSize : 0;
    int x, y;
    if (content.width() + 2 * kPad + shadow > vs.width())
        x = kPad + m - horizontalScrollBar()->value();
    else
        x = (vs.width() - content.width()) / 2 + m;
    if (content.height() + 2 * kPad + shadow > vs.height())
        y = kPad + m - verticalScrollBar()->value();
    else
        y = (vs.height() - content.height()) / 2 + m;
    return QPoint(x, y);
}

void WorkArea::updateScrollBars()
{
    const QSize content = contentSize();
    const QSize vs = viewport()->size();
    const int shadow = options().Shadow ? options().shadowSize : 0;
    const int needW = content.width() + 2 * kPad + shadow;
    const int needH = content.height() + 2 * kPad + shadow;
    horizontalScrollBar()->setRange(0, std::max(0, needW - vs.width()));
    horizontalScrollBar()->setPageStep(vs.width());
    horizontalScrollBar()->setSingleStep(std::max(1, editor_->appearance().cellX));
    verticalScrollBar()->setRange(0, std::max(0, needH - vs.height()));
    verticalScrollBar()->setPageStep(vs.height());
    verticalScrollBar()->setSingleStep(std::max(1, editor_->appearance().cellY));
}

void WorkArea::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    updateScrollBars();
    updateCellEditBox();
}

void WorkArea::scrollContentsBy(int, int)
{
    viewport()->update();
}

void WorkArea::setBackgroundImage(const QString &path)
{
    backgroundPath_ = path;
    background_ = path.isEmpty() ? QImage() : QImage(path);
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

void WorkArea::paintBackground(QPainter &p)
{
    const QRect r = viewport()->rect();
    p.fillRect(r, palette().color(QPalette::Window));
    if (!pattern_)
        return;
    if (!background_.isNull()) {
        p.drawTiledPixmap(r, QPixmap::fromImage(background_));
        return;
    }
    QPen pen(palette().color(QPalette::Mid));
    pen.setWidth(1);
    p.setPen(pen);
    const int step = std::max(6, scaled(12));
    for (int x = -r.height(); x < r.width(); x += step)
        p.drawLine(x, r.height(), x + r.height(), 0);
}

void WorkArea::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    paintBackground(p);
    const QImage &pic = editor_->picture();
    if (pic.isNull())
        return;
    const QPoint o = pictureOrigin();
    const ProgramOptions &opt = options();
    if (shadow_ && opt.Shadow && opt.shadowSize > 0) {
        const int n = opt.shadowSize;
        const int d = int(std::lround(opt.shadowIntensity * 2.56));
        const QColor base = opt.shadowColour ? colorFromRgbInt(editor_->appearance().backColor) : QColor(Qt::white);
        const QRect g(o, pic.size());
        // Outer rings first, lighter; the ring next to the grid is the darkest.
        for (int k = n; k >= 1; --k) {
            const int alpha = std::clamp(d * (n + 1 - k) / (n + 1), 0, 255);
            QColor c(base.red() * (255 - alpha) / 255, base.green() * (255 - alpha) / 255, base.blue() * (255 - alpha) / 255);
            p.fillRect(QRect(g.left() + k + n / 2, g.top() + k + n / 2, g.width(), g.height()), c);
        }
    }
    if (!editor_->strip().image.isNull()) {
        const int m = editor_->strip().margin;
        p.drawImage(o - QPoint(m, m), editor_->strip().image);
    }
    p.drawImage(o, pic);
    if (overlay_) {
        p.save();
        p.translate(o);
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
    const QPoint o = pictureOrigin();
    const int W = g.W, H = g.H;
    const int x0 = o.x() + c.x * W + 1;
    const int y0 = o.y() + c.y * H + 1;
    if (highlight_ && editor_->doc().PuzzleType != CruciPuzzle) {
        p.save();
        p.setCompositionMode(QPainter::CompositionMode_Multiply);
        p.fillRect(QRect(x0 + 1, y0 + 1, W - 1, H - 1), colorFromRgbInt(a.highlighter));
        p.restore();
    }
    const int k = H * 7 / 9;
    QPen pen(colorFromRgbInt(a.cursorColor));
    pen.setWidth(std::max(1, scaled(1)));
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(pen);
    if (c.dir == 2) {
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
}

void WorkArea::CheckPosition(int nr)
{
    Q_UNUSED(nr);
    const GridGeometry g = editor_->geometry();
    const GridCursor &c = editor_->cursor;
    const QPoint o = pictureOrigin();
    const QRect cell(o.x() + c.x * g.W, o.y() + c.y * g.H, g.W + 2, g.H + 2);
    const QRect vr = viewport()->rect().adjusted(4, 4, -4, -4);
    QScrollBar *h = horizontalScrollBar();
    QScrollBar *v = verticalScrollBar();
    if (h->maximum() > 0) {
        if (c.x == 0)
            h->setValue(h->minimum());
        else if (c.x == g.cols - 1)
            h->setValue(h->maximum());
        else if (cell.left() < vr.left())
            h->setValue(h->value() - (vr.left() - cell.left()) - g.W);
        else if (cell.right() > vr.right())
            h->setValue(h->value() + (cell.right() - vr.right()) + g.W);
    }
    if (v->maximum() > 0) {
        if (c.y == 0)
            v->setValue(v->minimum());
        else if (c.y == g.rows - 1)
            v->setValue(v->maximum());
        else if (cell.top() < vr.top())
            v->setValue(v->value() - (vr.top() - cell.top()) - g.H);
        else if (cell.bottom() > vr.bottom())
            v->setValue(v->value() + (cell.bottom() - vr.bottom()) + g.H);
    }
}

void WorkArea::updateCellEditBox()
{
    const bool show = isSyllabicType(editor_->doc().PuzzleType) && !editor_->picture().isNull();
    if (!show) {
        if (cellBox_->isVisible()) {
            const bool hadFocus = cellBox_->hasFocus();
            cellBox_->hide();
            if (hadFocus)
                setFocus();
        }
        return;
    }
    const GridGeometry g = editor_->geometry();
    const QPoint o = pictureOrigin() + viewport()->pos();
    const int x0 = editor_->cursor.x * g.W + 1;
    const int y0 = editor_->cursor.y * g.H + 1;
    cellBox_->setGeometry(o.x() + x0 + 1, o.y() + y0 + 1, g.W - 1, g.H - 1);
    cellBox_->load();
    if (!cellBox_->isVisible())
        cellBox_->show();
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
        const int t = doc.PuzzleType;
        const QPoint p = toPicture(help->pos());
        const QPoint cell = editor_->geometry().cellAt(p);
        const bool onCursor = QRect(QPoint(0, 0), editor_->picture().size()).contains(p) &&
                              cell == QPoint(editor_->cursor.x + 1, editor_->cursor.y + 1);
        const bool clued = t == 0 || t == 2 || t == 3 || t == 4 || t == 5 || t == 6 || t == 12;
        QString tip;
        if (options().ShowDefOnTip && onCursor && clued && !(doc.PlayMode && t == Segreto)) {
            const QStringList &list = editor_->cursor.dir == 2 ? doc.DownList : doc.AcrossList;
            const int i = findEntry(list, editor_->currentNumber());
            if (i >= 0)
                tip = entryClue(list[i]).trimmed();
        }
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, viewport());
        return true;
    }
    return QAbstractScrollArea::viewportEvent(e);
}

void WorkArea::keyPressEvent(QKeyEvent *e)
{
    held_.insert(e->key());
    const bool used = editor_->keyDown(e->key(), e->modifiers());
    const QString text = e->text();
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
    if ((mods & Qt::ControlModifier) && key == Qt::Key_C)
        Q_EMIT copyRequested();
    else if ((mods & Qt::ControlModifier) && key == Qt::Key_V)
        Q_EMIT pasteRequested();
    else
        editor_->keyUp(key, mods, held_);
    held_.remove(key);
    focusGrid();
    e->accept();
}

void WorkArea::mousePressEvent(QMouseEvent *e)
{
    setFocus();
    const QPoint p = toPicture(e->position().toPoint());
    if (!QRect(QPoint(0, 0), editor_->picture().size()).contains(p))
        return;
    editor_->mousePress(p, e->button(), e->modifiers());
}

void WorkArea::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint p = toPicture(e->position().toPoint());
    editor_->mouseMove(p, e->buttons(), e->modifiers());
    if (QRect(QPoint(0, 0), editor_->picture().size()).contains(p)) {
        if (e->buttons() == Qt::NoButton && isActiveWindow() && !hasFocus() && !cellBox_->hasFocus()) {
            QWidget *f = QApplication::focusWidget();
            // Leave text fields of the side panel alone while they are in use.
            if (!f || !qobject_cast<QLineEdit *>(f))
                focusGrid();
        }
    }
}

void WorkArea::mouseReleaseEvent(QMouseEvent *e)
{
    const QPoint p = toPicture(e->position().toPoint());
    if (!editor_->erasing() && !QRect(QPoint(0, 0), editor_->picture().size()).contains(p))
        return;
    editor_->mouseRelease(p, e->button(), e->modifiers());
    focusGrid();
}

void WorkArea::mouseDoubleClickEvent(QMouseEvent *e)
{
    const QPoint p = toPicture(e->position().toPoint());
    if (!QRect(QPoint(0, 0), editor_->picture().size()).contains(p))
        return;
    if (e->button() == Qt::LeftButton)
        editor_->doubleClick(p, e->modifiers());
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
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, colorFromRgbInt(a.highlighter));
    pal.setColor(QPalette::Text, colorFromRgbInt(a.gridFont.color));
    setPalette(pal);
    QString cell = editor_->cursorCell();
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
    const int type = editor_->doc().PuzzleType;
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
        editor_->keyDown(key, e->modifiers());
        return;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const bool autoreverse = options().Autoreverse;
        if (!(autoreverse && editor_->cursor.dir == 1)) {
            editor_->keyDown(key, e->modifiers());
            return;
        }
        editor_->MuoviPunto(editor_->cursor.x, editor_->cursor.y, 2, 1);
        editor_->keyDown(key, e->modifiers());
        return;
    }
    case Qt::Key_Left:
        if (cursorPosition() == 0) {
            editor_->MuoviPunto(editor_->cursor.x, editor_->cursor.y, 1, 1);
            editor_->keyDown(key, e->modifiers());
            return;
        }
        break;
    case Qt::Key_Right:
        if (cursorPosition() >= text().size()) {
            editor_->MuoviPunto(editor_->cursor.x, editor_->cursor.y, 1, 1);
            editor_->keyDown(key, e->modifiers());
            return;
        }
        break;
    case Qt::Key_Space: {
        const int dir = editor_->cursor.dir;
        editor_->toggleBlackAt(editor_->cursor.y + 1, editor_->cursor.x + 1);
        editor_->cursor.dir = dir;
        const int n = editor_->stepCursor(dir, 1, false);
        editor_->MuoviPunto(editor_->cursor.x, editor_->cursor.y, 0, n);
        return;
    }
    case Qt::Key_Delete:
        editor_->deleteAtCursor(e->modifiers() & Qt::ControlModifier);
        load();
        return;
    default:
        break;
    }
    const QString t = e->text();
    if (!t.isEmpty() && t.at(0).unicode() >= 32 && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const QChar ch = PuzzleEditor::normaliseGridChar(t.at(0));
        const bool letter = !ch.isNull() && ch >= QLatin1Char('A') && ch <= QLatin1Char('Z');
        if (!letter) {
            e->accept();
            return;
        }
        QString current = hasSelectedText() ? text().remove(selectionStart(), selectedText().size()) : text();
        const int pos = hasSelectedText() ? selectionStart() : cursorPosition();
        current.insert(pos, ch);
        setText(current);
        setCursorPosition(pos + 1);
        if ((type == 5 && current.size() >= 2) || (type == 6 && current.size() >= 3))
            commit();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void CellEditBox::mouseDoubleClickEvent(QMouseEvent *e)
{
    const GridGeometry g = editor_->geometry();
    editor_->doubleClick(QPoint(editor_->cursor.x * g.W + g.W / 2, editor_->cursor.y * g.H + g.H / 2), e->modifiers());
}

} // namespace tessaro
