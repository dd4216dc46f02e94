/*
 * Paints each tool icon with QPainter on a 24-by-24 design grid. toolIcon renders the named
 * drawing into transparent pixmaps of 16, 24, 32 and 48 pixels, scaling the painter by size/24,
 * and gathers them into one QIcon. For "app" it uses the desktop SVG and PNG resources instead,
 * when the SVG is present. draw picks the picture by name, using the helpers page, miniGrid and
 * arrow and the shared colours. A name it does not know draws nothing and leaves the pixmaps
 * transparent.
 */
#include "icons.h"

#include <QFile>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tessaro {

namespace {

// Colours shared by the drawings; kInk is the outline and text colour of most of them.
const QColor kInk(45, 55, 72);
const QColor kBlue(52, 101, 164);
const QColor kRed(204, 0, 0);
const QColor kGreen(78, 154, 6);
const QColor kYellow(252, 233, 79);
const QColor kPaper(250, 250, 247);

// A sheet of paper with a 5-unit diagonal cut at the top-right corner, outlined in ink.
void page(QPainter &p, const QRectF &r)
{
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 5, r.top());
    path.lineTo(r.right(), r.top() + 5);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setBrush(kPaper);
    p.setPen(QPen(kInk, 1.2));
    p.drawPath(path);
}

// An n-by-n grid whose cell size comes from the width alone, so r should be square. For n = 3 on a
// width of 8, s is about 2.67. With blacks, the cell in column 1 of row 0 and the cell in column 2
// of row 2 are filled.
void miniGrid(QPainter &p, const QRectF &r, int n, bool blacks)
{
    const double s = r.width() / n;
    p.setPen(QPen(kInk, 0.8));
    p.setBrush(Qt::white);
    p.drawRect(r);
    for (int i = 1; i < n; ++i) {
        p.drawLine(QPointF(r.left() + i * s, r.top()), QPointF(r.left() + i * s, r.bottom()));
        p.drawLine(QPointF(r.left(), r.top() + i * s), QPointF(r.right(), r.top() + i * s));
    }
    if (blacks) {
        p.setBrush(kInk);
        p.drawRect(QRectF(r.left() + s, r.top(), s, s));
        p.drawRect(QRectF(r.left() + 2 * s, r.top() + 2 * s, s, s));
    }
}

// The arrow is drawn in 24-unit coordinates. For redo, translate(24) then scale(-1) maps x to 24 -
// x, so the tail at x = 19 lands at 5. save and restore keep that transform from reaching later
// drawing.
void arrow(QPainter &p, bool redo)
{
    // The redo arrow is the undo arrow mirrored.
    p.save();
    if (redo) {
        p.translate(24, 0);
        p.scale(-1, 1);
    }
    QPainterPath path;
    path.moveTo(19, 18);
    // The curved shaft runs from lower right up to the left; the filled triangle at its left end
    // is the head.
    path.cubicTo(19, 9, 13, 7, 7, 9);
    p.setPen(QPen(kBlue, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    QPolygonF head{QPointF(3, 9), QPointF(9, 4), QPointF(10, 13)};
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPolygon(head);
    p.restore();
}

void draw(QPainter &p, const QString &name)
{
    // Antialiasing holds for every drawing, since the fractional coordinates rely on it.
    p.setRenderHint(QPainter::Antialiasing);
    if (name == QLatin1String("new")) {
        page(p, QRectF(5, 2.5, 14, 19));
        miniGrid(p, QRectF(8, 8, 8, 8), 3, true);
    } else if (name == QLatin1String("open")) {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(233, 185, 110));
        p.drawRect(QRectF(2.5, 6.5, 19, 13));
        p.setBrush(QColor(252, 215, 145));
        QPolygonF front{QPointF(2.5, 19.5), QPointF(6, 10.5), QPointF(22.5, 10.5), QPointF(19.5, 19.5)};
        p.drawPolygon(front);
    } else if (name == QLatin1String("save")) {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 3.5, 10, 6));
        p.setBrush(QColor(220, 220, 220));
        p.drawRect(QRectF(6.5, 13, 11, 7.5));
    } else if (name == QLatin1String("print")) {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 3, 10, 7));
        p.setBrush(QColor(186, 189, 182));
        p.drawRoundedRect(QRectF(3, 9, 18, 8), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 14, 10, 7));
    } else if (name == QLatin1String("database")) {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(138, 226, 52));
        p.drawRect(QRectF(5, 6, 14, 12));
        p.drawEllipse(QRectF(5, 15, 14, 5));
        p.drawEllipse(QRectF(5, 3.5, 14, 5));
    } else if (name == QLatin1String("undo")) {
        arrow(p, false);
    } else if (name == QLatin1String("redo")) {
        arrow(p, true);
    } else if (name == QLatin1String("clues")) {
        page(p, QRectF(4, 2.5, 16, 19));
        p.setPen(QPen(kInk, 1.3));
        for (int i = 0; i < 5; ++i)
            p.drawLine(QPointF(7, 7 + i * 3), QPointF(i % 2 ? 14 : 17, 7 + i * 3));
    } else if (name == QLatin1String("newterms")) {
        miniGrid(p, QRectF(3, 3, 14, 14), 4, false);
        p.setPen(QPen(kRed, 2));
        p.setFont(QFont(QStringLiteral("Sans"), 11, QFont::Bold));
        // A red question mark over the lower-right part of the grid.
        p.drawText(QRectF(11, 9, 13, 15), Qt::AlignCenter, QStringLiteral("?"));
    } else if (name == QLatin1String("convert")) {
        miniGrid(p, QRectF(2.5, 2.5, 11, 11), 3, true);
        p.setPen(QPen(kGreen, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 18), QPointF(21, 18));
        p.drawLine(QPointF(18, 15), QPointF(21, 18));
        p.drawLine(QPointF(18, 21), QPointF(21, 18));
    } else if (name == QLatin1String("find")) {
        p.setPen(QPen(kInk, 2.2));
        p.setBrush(QColor(220, 235, 250));
        p.drawEllipse(QRectF(3.5, 3.5, 11, 11));
        p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(13.5, 13.5), QPointF(20, 20));
    } else if (name == QLatin1String("preview")) {
        page(p, QRectF(3, 2.5, 14, 19));
        p.setPen(QPen(kInk, 2));
        p.setBrush(QColor(220, 235, 250, 200));
        p.drawEllipse(QRectF(10, 10, 8, 8));
        p.drawLine(QPointF(17, 17), QPointF(21.5, 21.5));
    } else if (name == QLatin1String("highlighter")) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(kYellow);
        QPolygonF pen{QPointF(6, 15), QPointF(16, 3), QPointF(21, 7), QPointF(10, 19)};
        p.drawPolygon(pen);
        p.setPen(QPen(kYellow.darker(120), 3));
        p.drawLine(QPointF(2, 21), QPointF(12, 21));
    } else if (name == QLatin1String("panel")) {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 3.5, 19, 17));
        p.setBrush(QColor(186, 189, 182));
        p.drawRect(QRectF(2.5, 3.5, 7, 17));
    } else if (name == QLatin1String("ontop")) {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(186, 189, 182));
        p.drawRect(QRectF(2.5, 9.5, 13, 11));
        p.setBrush(QColor(114, 159, 207));
        p.drawRect(QRectF(8.5, 3.5, 13, 11));
    } else if (name == QLatin1String("protect")) {
        p.setPen(QPen(kInk, 2));
        p.setBrush(Qt::NoBrush);
        // Arc angles are in sixteenths of a degree: 0 to 180 * 16 is the upper half-ellipse, used
        // as the padlock shackle above the body.
        p.drawArc(QRectF(7, 3, 10, 11), 0, 180 * 16);
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(237, 212, 0));
        p.drawRoundedRect(QRectF(5, 10, 14, 11), 2, 2);
    } else if (name == QLatin1String("picture")) {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(114, 159, 207));
        p.drawRect(QRectF(2.5, 4.5, 19, 15));
        p.setBrush(kGreen);
        QPolygonF hill{QPointF(3, 19), QPointF(10, 11), QPointF(15, 16), QPointF(18, 13), QPointF(21, 19)};
        p.drawPolygon(hill);
        p.setBrush(kYellow);
        p.drawEllipse(QRectF(14, 6.5, 4, 4));
    } else if (name == QLatin1String("rulers")) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(252, 233, 79));
        p.drawRect(QRectF(2.5, 2.5, 19, 5));
        p.drawRect(QRectF(2.5, 2.5, 5, 19));
        for (int i = 0; i < 5; ++i) {
            p.drawLine(QPointF(9 + i * 3, 2.5), QPointF(9 + i * 3, 5));
            p.drawLine(QPointF(2.5, 9 + i * 3), QPointF(5, 9 + i * 3));
        }
    } else if (name == QLatin1String("eraser")) {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(239, 41, 41));
        QPolygonF body{QPointF(3, 15), QPointF(12, 5), QPointF(20, 12), QPointF(11, 21)};
        p.drawPolygon(body);
        p.setBrush(Qt::white);
        QPolygonF tip{QPointF(3, 15), QPointF(7.5, 10), QPointF(15.5, 17), QPointF(11, 21)};
        p.drawPolygon(tip);
    } else if (name == QLatin1String("mode")) {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(173, 127, 168));
        p.drawEllipse(QRectF(3, 3, 18, 18));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        QPolygonF play{QPointF(9, 7), QPointF(17, 12), QPointF(9, 17)};
        p.drawPolygon(play);
    } else if (name == QLatin1String("run")) {
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        QPolygonF play{QPointF(6, 4), QPointF(20, 12), QPointF(6, 20)};
        p.drawPolygon(play);
    } else if (name == QLatin1String("stop")) {
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawRoundedRect(QRectF(5, 5, 14, 14), 2, 2);
    } else if (name == QLatin1String("functions")) {
        p.setPen(QPen(kInk, 1.2));
        p.setFont(QFont(QStringLiteral("Serif"), 13, QFont::Bold, true));
        // An italic bold serif letter "ƒ", centred in the whole 24-unit square.
        p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("ƒ"));
    } else if (name == QLatin1String("close")) {
        p.setPen(QPen(kInk, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7, 7), QPointF(17, 17));
        p.drawLine(QPointF(17, 7), QPointF(7, 17));
    } else if (name == QLatin1String("app")) {
        p.setPen(QPen(kInk, 1.4));
        miniGrid(p, QRectF(2.5, 2.5, 19, 19), 4, false);
        p.setBrush(kInk);
        // The fallback app icon: s = 19 / 4 = 4.75, four black cells, and a red "T" in the
        // top-left cell. The 5-pixel font is in painter units, so it scales with the pixmap.
        const double s = 19.0 / 4;
        p.drawRect(QRectF(2.5 + s, 2.5 + s, s, s));
        p.drawRect(QRectF(2.5 + 3 * s, 2.5, s, s));
        p.drawRect(QRectF(2.5, 2.5 + 3 * s, s, s));
        p.drawRect(QRectF(2.5 + 2 * s, 2.5 + 2 * s, s, s));
        p.setPen(kRed);
        QFont f(QStringLiteral("Sans"));
        f.setPixelSize(5);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(2.5, 2.5, s, s), Qt::AlignCenter, QStringLiteral("T"));
    }
}

} // namespace

QIcon toolIcon(const QString &name)
{
    // When the desktop SVG resource exists, it is used instead of the drawing.
    if (name == QLatin1String("app") && QFile::exists(QStringLiteral(":/desktop/tessaro.svg"))) {
        // The program's own icon, as installed for the desktop: drawn for
        // each small size, scalable above.
        QIcon app(QStringLiteral(":/desktop/tessaro.svg"));
        // Each PNG is registered at its own size, so QIcon uses it for that size and falls back to
        // the SVG at other sizes.
        for (int size : {16, 24, 32, 48, 64})
            app.addFile(QStringLiteral(":/desktop/hicolor/%1x%1/tessaro.png").arg(size), QSize(size, size));
        return app;
    }
    QIcon icon;
    for (int size : {16, 24, 32, 48}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        // All drawing code works in 24 units; at 16 pixels the scale is 2/3, at 48 it is 2.
        p.scale(size / 24.0, size / 24.0);
        draw(p, name);
        // The painter is ended before the pixmap is added, so the painting is finished on it.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace tessaro
