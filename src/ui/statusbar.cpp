/*
 * Draws the status bar's three text panes and, over the middle pane, the progress display.
 * paneRect derives every pane's place from the current texts and width on each call, so painting,
 * tooltips and clicks always agree. Text too long for its pane is elided in the middle and offered
 * whole as a tooltip, and a right click on the third pane is passed on as a signal.
 */
#include "statusbar.h"
#include "core/options.h"

#include <QHelpEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace tessaro {

StatusPanes::StatusPanes(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PicStatus"));
    setMinimumHeight(fontMetrics().height() + 8);
}

QSize StatusPanes::sizeHint() const
{
    return QSize(600, fontMetrics().height() + 8);
}

void StatusPanes::setPane(int index, const QString &text)
{
    // An index outside 0 to 2 and an unchanged text are ignored; otherwise update schedules a
    // repaint.
    if (index < 0 || index > 2 || panes_[index] == text)
        return;
    panes_[index] = text;
    update();
}

void StatusPanes::setProgress(qint64 value, qint64 total)
{
    value_ = value;
    total_ = total;
    // repaint paints at once, not at the next event-loop pass.
    repaint();
}

QRect StatusPanes::paneRect(int index) const
{
    // Example, taking scaled(n) as n: width 600, empty pane 1, pane 3 needing 105. Then room1 =
    // 445, p1r = 100, p2l = 110, p2r = 300, p3l = 310 and p3r = 585. The panes are 5–100, 110–300
    // and 310–585.
    const int s5 = scaled(5), s10 = scaled(10), s15 = scaled(15);
    const int w = width();
    const QFontMetrics fm = fontMetrics();
    const int need1 = panes_[0].isEmpty() ? 0 : fm.horizontalAdvance(panes_[0]) + s5;
    const int need3 = fm.horizontalAdvance(panes_[2]) + s5;
    // Pane 1 keeps its 100 pixels and widens for its text, up to what
    // leaves pane 3 its text (or a third of the bar when that is longer).
    const int p1l = s5;
    const int room1 = w - s15 - std::min(need3, w / 3) - 2 * s10 - s10 - p1l;
    const int p1r = p1l + std::max(scaled(100) - p1l, std::min(need1, room1));
    const int p2l = p1r + s10;
    // Pane 2 ends at half the bar, earlier when pane 3 needs the room,
    // later when pane 1 took it.
    int p2r = std::max(p2l + 10, w / 2);
    const int p3r = w - s15;
    // Pane 2 shrinks when pane 3 lacks room for its text. If pane 3 is still under 80 wide, it
    // starts just after pane 1 instead and overlaps pane 2.
    if (p3r - (p2r + s10) < need3)
        p2r = std::max(p2l + 10, p3r - need3 - s10);
    int p3l = p2r + s10;
    if (p3r - p3l < 80)
        p3l = p1r + s5;
    switch (index) {
    case 0:
        return QRect(p1l, 0, p1r - p1l, height());
    case 1:
        return QRect(p2l, 0, p2r - p2l, height());
    default:
        return QRect(p3l, 0, std::max(0, p3r - p3l), height());
    }
}

QString StatusPanes::shownText(int index) const
{
    if (index < 0 || index > 2)
        return QString();
    // Elided to the pane's current width, so a text that fits comes back unchanged; event compares
    // the two to detect a cut.
    return fontMetrics().elidedText(panes_[index], Qt::ElideMiddle, paneRect(index).width());
}

bool StatusPanes::event(QEvent *e)
{
    if (e->type() == QEvent::ToolTip) {
        // The whole text of a pane that shows it cut.
        auto *help = static_cast<QHelpEvent *>(e);
        // Only a cut text gets a tooltip, and the middle pane gets none while progress covers it.
        // Otherwise any tooltip is hidden and the event is ignored but still reported as handled,
        // so the widget shows no tooltip of its own.
        for (int i = 0; i < 3; ++i) {
            if (!paneRect(i).contains(help->pos()) || (i == 1 && progressVisible()))
                continue;
            if (shownText(i) != panes_[i]) {
                QToolTip::showText(help->globalPos(), panes_[i], this, paneRect(i));
                return true;
            }
        }
        QToolTip::hideText();
        e->ignore();
        return true;
    }
    return QWidget::event(e);
}

void StatusPanes::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor face = palette().color(QPalette::Button);
    QLinearGradient grad(0, 0, 0, height());
    grad.setColorAt(0, face.lighter(108));
    grad.setColorAt(1, face.darker(104));
    p.fillRect(rect(), grad);
    p.setPen(palette().color(QPalette::WindowText));
    for (int i = 0; i < 3; ++i) {
        const QRect r = paneRect(i);
        if (i == 1 && progressVisible())
            continue;
        const QString t = shownText(i);
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, t);
        // Panes 1 and 2 get a separator 5 px past their right edge: a dark line and a light line
        // beside it.
        if (i < 2) {
            const int x = r.right() + scaled(5);
            p.setPen(palette().color(QPalette::Dark));
            p.drawLine(x, 3, x, height() - 4);
            p.setPen(palette().color(QPalette::Light));
            p.drawLine(x + 1, 3, x + 1, height() - 4);
            p.setPen(palette().color(QPalette::WindowText));
        }
    }
    if (progressVisible()) {
        // The percentage centred, the bar over it in exclusive-or so the text
        // shows inverted where the bar covers it.
        const QRect r = paneRect(1).adjusted(0, 3, 0, -3);
        p.fillRect(r, palette().color(QPalette::Base));
        // Progress is valid only with total above 0, so the division is safe. Example: 1 of 3
        // shows "33%" and fills a third of the pane, 60 px of 180.
        const int percent = int(std::lround(double(value_) / double(total_) * 100.0));
        p.setPen(palette().color(QPalette::Text));
        p.drawText(r, Qt::AlignCenter, QString::number(std::clamp(percent, 0, 100)) + QLatin1Char('%'));
        const int w = int(double(r.width()) * std::clamp(double(value_) / double(total_), 0.0, 1.0));
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.fillRect(QRect(r.left(), r.top(), w, r.height()), QColor(0, 0, 128).rgb() ^ 0xFFFFFF);
    }
}

void StatusPanes::mousePressEvent(QMouseEvent *e)
{
    // Only a right click inside pane 3 emits the signal; the base handler runs for every press.
    if (e->button() == Qt::RightButton && paneRect(2).contains(e->position().toPoint()))
        Q_EMIT paneMenuRequested(2, e->globalPosition().toPoint());
    QWidget::mousePressEvent(e);
}

} // namespace tessaro
