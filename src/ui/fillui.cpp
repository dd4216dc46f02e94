/*
 * Draws the autofill's marks over the grid, blocks input while a fill runs, asks for the region to
 * fill and builds the autofill block of the options. GridOverlay is a child of the work area's
 * viewport that keeps the viewport's size through an event filter and repaints on scrolling.
 * DeadEndOverlay and RegionOverlay store what they mark, repaint only when it changes, and ask for
 * the cell geometry again at each paint. FillInputGuard filters every event of the application
 * from its construction to its destruction, so the guard object's lifetime is the span of input
 * blocking. FrmFillRegion gives back its region with each pair of bounds in order, and
 * createFillOptions writes each change to the settings and the ini file at once.
 */
#include "fillui.h"
#include "language.h"
#include "workarea.h"
#include "core/wrini.h"
#include "fill/autofill.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaro {

// ---------------------------------------------------------------------------

GridOverlay::GridOverlay(WorkArea *area, std::function<GridGeometry()> geometry)
    : QWidget(area->viewport())
    , area_(area)
    , geometry_(std::move(geometry))
{
    // Clicks and mouse moves fall through to the viewport beneath, so the grid keeps working while
    // marks are shown.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // No background is painted, so only the marks cover the grid.
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // The first size comes from the viewport here; later resizes arrive through eventFilter.
    setGeometry(area->viewport()->rect());
    area->viewport()->installEventFilter(this);
    // Scrolling moves the grid but not the overlay, so a repaint is needed; paintEvent maps the
    // cells to the viewport again each time.
    connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    show();
}

// Acts only on the parent viewport's resize; the base filter is called for every event, so the
// viewport still gets the event itself.
bool GridOverlay::eventFilter(QObject *o, QEvent *e)
{
    if (o == parent() && e->type() == QEvent::Resize)
        setGeometry(static_cast<QWidget *>(o)->rect());
    return QWidget::eventFilter(o, e);
}

// Cell rectangles take row then column, so y goes first; the union spans both ends. Example: first
// (3,2) and last (7,2) give one rectangle over columns 3 to 7 of row 2, then mapped into viewport
// coordinates by the work area.
QRect GridOverlay::cellsRect(const GridGeometry &g, const QPoint &first, const QPoint &last) const
{
    const QRect a = g.cellRect(first.y(), first.x());
    const QRect b = g.cellRect(last.y(), last.x());
    return area_->toViewport(a.united(b));
}

// g.W times the zoom, over ten, with 2 as the floor: g.W 30 at zoom 1.0 gives 3, g.W 10 gives 1
// and so 2.
qreal GridOverlay::penWidth(const GridGeometry &g) const
{
    return std::max(2.0, g.W * area_->zoom() / 10.0);
}

DeadEndOverlay::DeadEndOverlay(WorkArea *area, std::function<GridGeometry()> geometry)
    : GridOverlay(area, std::move(geometry))
{
    setObjectName(QStringLiteral("DeadEndMarks"));
}

void DeadEndOverlay::setSlots(const QVector<QPair<QPoint, QPoint>> &slots)
{
    // An equal list skips the repaint, so repeated refreshes with the same result draw nothing.
    if (slots == slots_)
        return;
    slots_ = slots;
    update();
}

void DeadEndOverlay::paintEvent(QPaintEvent *)
{
    // With no slots no painter is made and nothing is drawn.
    if (slots_.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const GridGeometry g = geometry_();
    // One hue at two alphas: a strong frame (200) and a faint fill (40) that lets the cells show
    // through.
    QColor line = color_;
    line.setAlpha(200);
    QColor fill = color_;
    fill.setAlpha(40);
    QPen pen(line);
    pen.setWidthF(penWidth(g));
    p.setPen(pen);
    p.setBrush(fill);
    for (const auto &s : slots_)
        p.drawRoundedRect(cellsRect(g, s.first, s.second).adjusted(2, 2, -2, -2), 3, 3);
}

RegionOverlay::RegionOverlay(WorkArea *area, std::function<GridGeometry()> geometry)
    : GridOverlay(area, std::move(geometry))
{
    setObjectName(QStringLiteral("FillRegionMark"));
}

void RegionOverlay::setRegion(const QRect &cells)
{
    if (cells == region_)
        return;
    region_ = cells;
    update();
}

void RegionOverlay::paintEvent(QPaintEvent *)
{
    // A null rectangle means no region; a single cell, from (c,r) to (c,r), has size 1 and is not
    // null.
    if (region_.isNull())
        return;
    QPainter p(this);
    const GridGeometry g = geometry_();
    QPen pen(QColor(30, 90, 200, 220));
    pen.setWidthF(penWidth(g));
    pen.setStyle(Qt::DashLine);
    p.setPen(pen);
    p.setBrush(QColor(30, 90, 200, 35));
    // topLeft and bottomRight are the inclusive first and last cells, so cellsRect covers the
    // whole region.
    p.drawRect(cellsRect(g, region_.topLeft(), region_.bottomRight()).adjusted(1, 1, -1, -1));
}

// ---------------------------------------------------------------------------

FillInputGuard::FillInputGuard(QWidget *window, QWidget *stopButton, std::function<void()> stop)
    : window_(window)
    , stopButton_(stopButton)
    , stop_(std::move(stop))
{
    // Installed on the application, the filter sees each event of every object before its
    // receiver; the destructor removes it.
    qApp->installEventFilter(this);
}

FillInputGuard::~FillInputGuard()
{
    qApp->removeEventFilter(this);
}

bool FillInputGuard::eventFilter(QObject *o, QEvent *e)
{
    switch (e->type()) {
    case QEvent::Shortcut:
    // All Shortcut events are swallowed, so no menu action fires; only the overrides of Esc and
    // Pause go on, so those keys still arrive as KeyPress below.
    case QEvent::ShortcutOverride:
        // Menu shortcuts reach their actions before any widget sees the key.
        if (e->type() == QEvent::ShortcutOverride) {
            const int key = static_cast<QKeyEvent *>(e)->key();
            if (key == Qt::Key_Escape || key == Qt::Key_Pause)
                return false;
        }
        return true;
    default:
        break;
    }
    if (!o->isWidgetType())
        return false; // the window system's windows pass events on to widgets
    switch (e->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(e)->key();
        // Esc and Pause call stop; every key press, those two included, is then swallowed.
        if (key == Qt::Key_Escape || key == Qt::Key_Pause)
            stop_();
        return true;
    }
    case QEvent::KeyRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::DragEnter:
    case QEvent::ContextMenu:
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        // Only the stop button takes a click.
        return o != stopButton_;
    // Closing the main window asks the fill to stop and is refused; closes of other widgets pass.
    case QEvent::Close:
        if (o == window_) {
            stop_();
            e->ignore();
            return true;
        }
        return false;
    // Paint, resize, timer and mouse move events pass, so the window keeps repainting during the
    // fill.
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------

FrmFillRegion::FrmFillRegion(QWidget *parent, int rows, int cols, const QRect &initial)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmFillRegion"));
    setWindowTitle(QStringLiteral("Zona da riempire"));
    auto *form = new QFormLayout;
    // Every box runs from 1 to its maximum and clamps the start value: a null initial rectangle
    // (top 0, bottom -1) starts every box at 1.
    auto spin = [&](const char *name, int max, int value) {
        auto *s = new QSpinBox(this);
        s->setObjectName(QString::fromLatin1(name));
        s->setRange(1, max);
        s->setValue(std::clamp(value, 1, max));
        return s;
    };
    // initial holds columns as x and rows as y, so top and bottom feed the rows.
    rowFrom_ = spin("TxtRowFrom", rows, initial.top());
    rowTo_ = spin("TxtRowTo", rows, initial.bottom());
    colFrom_ = spin("TxtColFrom", cols, initial.left());
    colTo_ = spin("TxtColTo", cols, initial.right());
    auto pair = [&](QSpinBox *a, QSpinBox *b) {
        auto *h = new QHBoxLayout;
        h->addWidget(a);
        auto *l = new QLabel(QStringLiteral("-"), this);
        h->addWidget(l);
        h->addWidget(b);
        return h;
    };
    auto *rowsLabel = new QLabel(QStringLiteral("Righe"), this);
    rowsLabel->setObjectName(QStringLiteral("LblRows"));
    auto *colsLabel = new QLabel(QStringLiteral("Colonne"), this);
    colsLabel->setObjectName(QStringLiteral("LblCols"));
    form->addRow(rowsLabel, pair(rowFrom_, rowTo_));
    form->addRow(colsLabel, pair(colFrom_, colTo_));
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("CmdOk"));
    QPushButton *cancel = buttons->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CmdCancel"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(buttons);
    ApplyLanguage(this, objectName());
}

QRect FrmFillRegion::region() const
{
    // Bounds entered in either order are sorted: rows 5 to 2 give rows 2 to 5; the QRect corners
    // are inclusive cells.
    const int r1 = std::min(rowFrom_->value(), rowTo_->value()), r2 = std::max(rowFrom_->value(), rowTo_->value());
    const int c1 = std::min(colFrom_->value(), colTo_->value()), c2 = std::max(colFrom_->value(), colTo_->value());
    return QRect(QPoint(c1, r1), QPoint(c2, r2));
}

// ---------------------------------------------------------------------------

QWidget *createFillOptions(QWidget *parent, std::function<void()> changed)
{
    // s gives only the starting values; the handlers read autofillSettings() again when they run.
    AutofillSettings &s = autofillSettings();
    auto *box = new QGroupBox(QStringLiteral("Riempimento automatico"), parent);
    box->setObjectName(QStringLiteral("FraFill"));
    auto *form = new QFormLayout(box);
    // Every change writes all the settings to the ini file, then calls changed when one was given;
    // the lambda holds changed by value, so it outlives this function.
    auto save = [changed] {
        autofillSettings().write(WRini::instance());
        if (changed)
            changed();
    };

    auto *minScore = new QSpinBox(box);
    minScore->setObjectName(QStringLiteral("TxtMinScore"));
    minScore->setRange(0, 100);
    minScore->setValue(s.minScore);
    // Each step of the spin box is written at once.
    QObject::connect(minScore, &QSpinBox::valueChanged, box, [save](int v) {
        autofillSettings().minScore = v;
        save();
    });
    auto *minLabel = new QLabel(QStringLiteral("Punteggio minimo"), box);
    minLabel->setObjectName(QStringLiteral("LblMinScore"));
    form->addRow(minLabel, minScore);

    auto *banRow = new QHBoxLayout;
    auto *ban = new QLineEdit(s.banList, box);
    ban->setObjectName(QStringLiteral("TxtBanList"));
    ban->setClearButtonEnabled(true);
    // editingFinished comes on Enter and on losing focus; comparing the trimmed text skips the
    // write when nothing changed.
    QObject::connect(ban, &QLineEdit::editingFinished, box, [ban, save] {
        if (autofillSettings().banList == ban->text().trimmed())
            return;
        autofillSettings().banList = ban->text().trimmed();
        save();
    });
    auto *browse = new QToolButton(box);
    browse->setObjectName(QStringLiteral("CmdBanList"));
    browse->setText(QStringLiteral("..."));
    // The picker opens at the current text; on cancel it returns an empty name and the setting
    // stays as it was.
    QObject::connect(browse, &QToolButton::clicked, box, [box, ban, save] {
        const QString f = QFileDialog::getOpenFileName(box, QStringLiteral("Parole escluse"), ban->text(),
                                                       QStringLiteral("Testo (*.txt);;Tutti i file (*)"));
        if (f.isEmpty())
            return;
        ban->setText(f);
        autofillSettings().banList = f;
        save();
    });
    banRow->addWidget(ban, 1);
    banRow->addWidget(browse);
    auto *banLabel = new QLabel(QStringLiteral("Parole escluse"), box);
    banLabel->setObjectName(QStringLiteral("LblBanList"));
    form->addRow(banLabel, banRow);

    auto *marks = new QCheckBox(QStringLiteral("Segna le parole senza soluzione"), box);
    marks->setObjectName(QStringLiteral("ChkDeadEnds"));
    marks->setChecked(s.deadEndMarks);
    QObject::connect(marks, &QCheckBox::toggled, box, [save](bool on) {
        autofillSettings().deadEndMarks = on;
        save();
    });
    form->addRow(marks);
    return box;
}

} // namespace tessaro
