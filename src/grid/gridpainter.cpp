/*
 * Paints the puzzle grid, either into the editor's picture or through any QPainter such as a
 * printer or PDF. SchemaDisegna lays down the empty frame: the background, the cell lines or a
 * shaped outline, and the Sudoku box lines. While doing so it brings MirrorGrid to the grid's
 * size, and for shaped variants it copies the displayed shape into MirrorGrid. SchemaAggiorna
 * repaints that frame, then draws black squares, Kakuro sums and letters. Cell numbers and the row
 * and column strip are drawn by separate calls afterwards. The image overloads size the picture
 * first, and fonts are rescaled so text keeps its size in grid pixels on any device.
 */
#include "gridpainter.h"
#include "core/appearance.h"
#include "core/options.h"
#include "core/puzzledocument.h"
#include "puzzles/numbering.h"
#include "puzzles/variants.h"

#include <QFontMetrics>
#include <QHash>
#include <QStaticText>
#include <QPainter>
#include <cmath>

namespace tessaro {

int gridDotsPerMeter()
{
    // 96 dots per inch times the scale factor, turned into dots per metre. With a scale factor of
    // 1 this gives 96 / 0.0254 ≈ 3780.
    return int(std::lround(96.0 * ScaleFactor() / 0.0254));
}

QFont onDevice(QFont f, const QPainter &p)
{
    // The grid is laid out in the pixels of its picture, whose resolution
    // follows the screen's. A painter whose device has another resolution
    // (a printer, a PDF, scaled by the painter's transform) gets point sizes
    // that come out the same in those pixels.
    const int deviceDpi = p.device() ? p.device()->logicalDpiY() : 0;
    // Converts back to dots per inch, for example 3780 × 0.0254 ≈ 96.
    const int gridDpi = qRound(gridDotsPerMeter() * 0.0254);
    // Worked example: a 10 pt font on a 600 dpi device with a 96 dpi grid becomes 10 × 96 / 600 =
    // 1.6 pt, which the painter's transform then scales back up. Fonts sized in pixels, where
    // pointSizeF is not positive, are left alone.
    if (deviceDpi > 0 && deviceDpi != gridDpi && f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * gridDpi / deviceDpi);
    return f;
}

QSize pictureDeviceSize(const GridGeometry &g)
{
    const QSize s = g.pictureSize();
    const qreal ratio = gridPixelRatio();
    // Logical size times the device pixel ratio. For example, 300×200 at ratio 2 gives a 600×400
    // pixel image.
    return QSize(int(std::lround(s.width() * ratio)), int(std::lround(s.height() * ratio)));
}

void PicResize(QImage &img, const GridGeometry &g)
{
    const qreal ratio = gridPixelRatio();
    const QSize device = pictureDeviceSize(g);
    // The image is reallocated only when its size, format or ratio no longer fits. Either way it
    // is refilled with white below, so nothing from the previous picture remains.
    if (img.size() != device || img.format() != QImage::Format_RGB32 || img.devicePixelRatio() != ratio) {
        img = QImage(device, QImage::Format_RGB32);
        img.setDevicePixelRatio(ratio);
    }
    // Point sizes follow the screen's resolution, like everything else.
    const int dpm = gridDotsPerMeter();
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(Qt::white);
}

QFont gridLetterFont(const Appearance &a)
{
    QFont f = a.gridFont.font();
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QFont gridNumberFont(const Appearance &a)
{
    QFont f = a.gridFont.font();
    // Cell numbers share the letters' family but take the appearance's number size and bold
    // setting, and are never italic.
    f.setPointSizeF(a.numSize);
    f.setBold(a.gridFont.bold);
    f.setItalic(false);
    return f;
}

QFont stripFont(const Appearance &a, bool bold)
{
    QFont f = a.gridFont.font();
    f.setPointSizeF(a.numSize);
    // The strip's boldness comes from the caller rather than from the grid font.
    f.setBold(bold);
    f.setItalic(false);
    return f;
}

namespace {

const CellLayer &displayedGrid(const PuzzleDocument &doc)
{
    // In play mode the shape and letters come from the solution rather than from the player's
    // grid.
    return doc.PlayMode ? doc.SolutionGrid : doc.CellGrid;
}

// A one-pixel stroke on the screen's picture covers the pixel right of and
// below its coordinates; a scaled painter (a printer, a PDF) centres it on
// them instead, so there the strokes move by half a pixel.
double strokeOffset(const QPainter &p)
{
    // An identity transform means the screen picture, which is drawn with integer coordinates. Any
    // other transform shifts strokes by half a pixel so they land where the screen picture has
    // them.
    return p.transform().isIdentity() ? 0.0 : 0.5;
}

void strokeRect(QPainter &p, double x, double y, double w, double h)
{
    const double o = strokeOffset(p);
    if (o == 0)
        p.drawRect(int(x), int(y), int(w), int(h));
    else
        p.drawRect(QRectF(x + o, y + o, w, h));
}

void strokeLine(QPainter &p, double x1, double y1, double x2, double y2)
{
    const double o = strokeOffset(p);
    if (o == 0)
        p.drawLine(int(x1), int(y1), int(x2), int(y2));
    else
        p.drawLine(QPointF(x1 + o, y1 + o), QPointF(x2 + o, y2 + o));
}

void drawEmptyGrid(QPainter &p, PuzzleDocument &doc, const Appearance &a)
{
    const GridGeometry g = geometryOf(doc, a);
    const QRect whole(QPoint(0, 0), g.pictureSize());
    p.fillRect(whole, Qt::white);
    const QColor back = colorFromRgbInt(a.backColor);
    const QColor line = colorFromRgbInt(a.lineColor);
    const int w = whole.width(), h = whole.height();
    const Variant type = doc.PuzzleType;

    // Word searches have no cell lines: only the background, one black frame and, with a border, a
    // second frame one pixel inside it.
    if (traitsOf(type).wordSearch) {
        p.fillRect(whole, back);
        p.setPen(Qt::black);
        strokeRect(p, 0, 0, w - 1, h - 1);
        if (a.border)
            strokeRect(p, 1, 1, w - 3, h - 3);
        return;
    }

    // MirrorGrid is kept the size of the grid here, which is why kakuroRunMismatch can trust it
    // once its row count matches.
    if (doc.MirrorGrid.rows() != doc.RowCount || doc.MirrorGrid.cols() != doc.ColCount)
        doc.MirrorGrid.reset(doc.RowCount, doc.ColCount);

    if (!isShapedType(type)) {
        if (a.border) {
            p.setPen(Qt::black);
            strokeRect(p, 0, 0, w - 1, h - 1);
        }
        // Every cell framed: one background and the shared lines.
        const int right = doc.ColCount * g.W + 1, bottom = doc.RowCount * g.H + 1;
        p.fillRect(QRect(1, 1, right, bottom), back);
        for (int r = 0; r <= doc.RowCount; ++r)
            p.fillRect(QRect(1, r * g.H + 1, right, 1), line);
        for (int c = 0; c <= doc.ColCount; ++c)
            p.fillRect(QRect(c * g.W + 1, 1, 1, bottom), line);
    } else {
        const CellLayer &shown = displayedGrid(doc);
        for (int r = 1; r <= doc.RowCount; ++r) {
            for (int c = 1; c <= doc.ColCount; ++c) {
                // Each cell is first marked deleted and then overwritten with its shown text when
                // it takes part. MirrorGrid thus ends up matching the displayed shape, and deleted
                // cells are never framed.
                doc.MirrorGrid.at(r, c) = DeletedCell;
                const QString &cell = shown.value(r, c);
                if (cell == DeletedCell)
                    continue;
                const QRect rc = g.cellRect(r, c);
                p.fillRect(rc, back);
                p.setPen(line);
                strokeRect(p, rc.x(), rc.y(), g.W, g.H);
                doc.MirrorGrid.at(r, c) = cell;
            }
        }
        if (a.border) {
            p.setPen(Qt::black);
            for (int r = 1; r <= doc.RowCount; ++r) {
                for (int c = 1; c <= doc.ColCount; ++c) {
                    if (shown.value(r, c) == DeletedCell)
                        continue;
                    const int left = (c - 1) * g.W + 1, top = (r - 1) * g.H + 1;
                    // A side counts as outer when its neighbour is off the grid or deleted, and
                    // the black edge is drawn just outside the cell's line on that side.
                    auto outside = [&](int rr, int cc) { return !shown.inside(rr, cc) || shown.at(rr, cc) == DeletedCell; };
                    if (outside(r, c - 1))
                        strokeLine(p, left - 1, top, left - 1, top + g.H + 1);
                    if (outside(r, c + 1))
                        strokeLine(p, left + g.W + 1, top, left + g.W + 1, top + g.H + 1);
                    if (outside(r - 1, c))
                        strokeLine(p, left, top - 1, left + g.W + 1, top - 1);
                    if (outside(r + 1, c))
                        strokeLine(p, left, top + g.H + 1, left + g.W + 1, top + g.H + 1);
                }
            }
        }
    }

    if (type == Variant::Sudoku) {
        // The box size is the rounded square root of the row count. For 9 rows b = 3, giving bands
        // 3 pixels thick after cells 3 and 6; the same b is used for both axes.
        const int b = int(std::lround(std::sqrt(double(doc.RowCount))));
        if (b > 0) {
            for (int d = b; d <= doc.RowCount - 1; d += b) {
                p.fillRect(QRect(d * g.W, 1, b, h - 2), line);
                p.fillRect(QRect(1, d * g.H, w - 2, b), line);
            }
        }
    }
}


} // namespace

void SchemaDisegna(QImage &img, PuzzleDocument &doc, const Appearance &a)
{
    PicResize(img, geometryOf(doc, a));
    QPainter p(&img);
    SchemaDisegna(p, doc, a);
}

void SchemaDisegna(QPainter &p, PuzzleDocument &doc, const Appearance &a)
{
    p.save();
    drawEmptyGrid(p, doc, a);
    p.restore();
}

void SchemaAggiorna(QImage &img, PuzzleDocument &doc, const Appearance &a, bool bLettere, bool bCaselle,
                    bool bTrasparente)
{
    PicResize(img, geometryOf(doc, a));
    QPainter p(&img);
    SchemaAggiorna(p, doc, a, bLettere, bCaselle, bTrasparente);
}

void SchemaAggiorna(QPainter &p, PuzzleDocument &doc, const Appearance &a, bool bLettere, bool bCaselle,
                    bool bTrasparente)
{
    // Every refresh repaints the whole empty frame first, so cells that became empty or deleted
    // need no erasing of their own.
    SchemaDisegna(p, doc, a);
    const GridGeometry g = geometryOf(doc, a);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const QColor fill = colorFromRgbInt(a.blocksColor);
    // When black squares share the background colour, they are outlined in the line colour so they
    // stay visible.
    const QColor frame = a.blocksColor == a.backColor ? colorFromRgbInt(a.lineColor) : fill;
    // The transparent mode paints letters in the background colour, hiding them while keeping
    // their layout.
    const QColor textColor = bTrasparente ? colorFromRgbInt(a.backColor) : colorFromRgbInt(a.gridFont.color);
    const QFont letterFont = onDevice(gridLetterFont(a), p);
    const QFont numberFont = onDevice(gridNumberFont(a), p);
    const QFontMetricsF letterMetrics(letterFont, p.device());
    // Prepared texts only pay off on the screen's picture; a scaled painter
    // (a printer, a PDF) gets plain text.
    const bool statics = p.transform().isIdentity();
    struct Placement
    {
        QPointF offset; // where the text's box starts inside its cell
        bool clipped;   // wider than the cell
        QStaticText text;
    };
    // One placement is kept per distinct cell text, so the centring and the prepared text are
    // computed once for a text however many cells hold it.
    QHash<QString, Placement> offsets;
    p.setFont(letterFont);
    p.setPen(textColor);
    const Variant type = doc.PuzzleType;
    const int inset = a.blockSet;

    for (int r = 1; r <= doc.RowCount; ++r) {
        for (int c = 1; c <= doc.ColCount; ++c) {
            const QString &cell = doc.CellGrid.at(r, c);
            // Empty, blank-marked and deleted cells get nothing drawn over the frame.
            if (cell.isEmpty() || cell == BlankMark || cell == DeletedCell)
                continue;
            const QRect rc = g.cellRect(r, c);
            if (cell == BlackCell) {
                // The inset shrinks the block on every side, and the extra pixel covers the shared
                // line. With W = 30 and an inset of 2 the block is 27 pixels wide, never less than
                // 1.
                const QRect block(rc.x() + inset, rc.y() + inset, std::max(1, g.W + 1 - 2 * inset),
                                  std::max(1, g.H + 1 - 2 * inset));
                // Kakuro blocks are always drawn, even when bCaselle is off, because they carry
                // the run sums.
                if (type == Variant::Kakuro) {
                    p.fillRect(block, fill);
                    p.setPen(frame);
                    strokeRect(p, block.x(), block.y(), block.width() - 1, block.height() - 1);
                    // The sums of the runs to the right and below.
                    const QColor sumColor = a.numberColor();
                    p.setFont(numberFont);
                    p.setPen(sumColor);
                    const int shift = g.W * 3 / 30;
                    const QRect area = block.adjusted(shift, shift, 0, 0);
                    bool drew = false;
                    QString top, bottom;
                    // In sum mode the sums are the clue texts of the entries numbered in the cell
                    // to the right (across) and the cell below (down).
                    if (a.kakuroSumMode) {
                        const int n = doc.NumberGrid.value(r, c + 1);
                        if (n > 0 && doc.CellGrid.value(r, c + 1) != DeletedCell) {
                            const int i = findEntry(doc.AcrossList, n);
                            if (i >= 0)
                                top = entryClue(doc.AcrossList[i]).trimmed();
                        }
                        const int m = doc.NumberGrid.value(r + 1, c);
                        if (m > 0 && doc.CellGrid.value(r + 1, c) != DeletedCell) {
                            const int i = findEntry(doc.DownList, m);
                            if (i >= 0)
                                bottom = entryClue(doc.DownList[i]).trimmed();
                        }
                    } else {
                        // Without sum mode the sums are computed from the digits of each run. Only
                        // runs of at least two cells with a nonzero total are shown.
                        const CellLayer &src = doc.PlayMode ? doc.SolutionGrid : doc.CellGrid;
                        auto isDigitCell = [](const QString &s) {
                            return !s.isEmpty() && s[0] >= QLatin1Char('0') && s[0] <= QLatin1Char('9');
                        };
                        if (isDigitCell(src.value(r, c + 1))) {
                            const QString w = GetWord(src, Direction::Across, c + 1, r);
                            if (w.size() >= 2 && digitSum(w) != 0)
                                top = QString::number(digitSum(w));
                        }
                        if (isDigitCell(src.value(r + 1, c))) {
                            const QString w = GetWord(src, Direction::Down, c, r + 1);
                            if (w.size() >= 2 && digitSum(w) != 0)
                                bottom = QString::number(digitSum(w));
                        }
                    }
                    if (!top.isEmpty()) {
                        p.drawText(area.adjusted(0, 0, -1, 0), Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, top);
                        drew = true;
                    }
                    if (!bottom.isEmpty()) {
                        p.drawText(area.adjusted(0, 0, 0, -1), Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, bottom);
                        drew = true;
                    }
                    // The diagonal splitting the block is drawn for the block style, or whenever
                    // at least one sum was written.
                    if (a.blockStyle || drew) {
                        p.setPen(sumColor);
                        strokeLine(p, block.left(), block.top(), block.right(), block.bottom());
                    }
                    // The letter font and text pen are restored because the loop relies on them
                    // for the cells that follow.
                    p.setFont(letterFont);
                    p.setPen(textColor);
                    continue;
                }
                if (!bCaselle)
                    continue;
                p.setPen(frame);
                p.setBrush(fill);
                if (a.blockStyle) {
                    p.fillRect(block, fill);
                } else {
                    p.setRenderHint(QPainter::Antialiasing, true);
                    // Without the block style black cells are antialiased circles. The half-pixel
                    // shrink keeps the outline inside the block.
                    p.drawEllipse(QRectF(block).adjusted(0.5, 0.5, -0.5, -0.5));
                    p.setRenderHint(QPainter::Antialiasing, false);
                }
                p.setBrush(Qt::NoBrush);
                p.setPen(textColor);
                continue;
            }
            if (!bLettere)
                continue;
            // Filler cells show only in word searches, where they are letters of the grid.
            if (cell == FillerCell && !traitsOf(type).wordSearch)
                continue;
            auto it = offsets.constFind(cell);
            if (it == offsets.constEnd()) {
                const double adv = letterMetrics.horizontalAdvance(cell);
                // Centres the text's advance and line height in the cell. Text wider than the cell
                // gets a negative x and is clipped to the cell below.
                const double x = (rc.width() - adv) / 2.0;
                const double y = (rc.height() - letterMetrics.height()) / 2.0;
                QStaticText st(cell);
                st.setTextFormat(Qt::PlainText);
                if (statics)
                    st.prepare(QTransform(), letterFont);
                it = offsets.insert(cell, Placement{QPointF(x, y), adv > rc.width(), st});
            }
            if (it->clipped) {
                p.save();
                p.setClipRect(rc);
            }
            if (statics)
                p.drawStaticText(rc.topLeft() + it->offset, it->text);
            else
                p.drawText(rc.topLeft() + it->offset + QPointF(0, letterMetrics.ascent()), cell);
            if (it->clipped)
                p.restore();
        }
    }
    p.restore();
}

void drawCellNumbers(QImage &img, const Appearance &a, const GridGeometry &g, const QVector<QPoint> &cells,
                     const QVector<int> &numbers)
{
    if (cells.isEmpty())
        return;
    QPainter p(&img);
    drawCellNumbers(p, a, g, cells, numbers);
}

void drawCellNumbers(QPainter &p, const Appearance &a, const GridGeometry &g, const QVector<QPoint> &cells,
                     const QVector<int> &numbers)
{
    if (cells.isEmpty())
        return;
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const QFont f = onDevice(gridNumberFont(a), p);
    p.setFont(f);
    p.setPen(a.numberColor());
    const QFontMetricsF m(f, p.device());
    if (p.transform().isIdentity()) {
        // Whole pixels on the screen's picture.
        const double ascent = double(QFontMetrics(f, p.device()).ascent());
        for (int i = 0; i < cells.size(); ++i) {
            // Cells hold (column, row) from 1, matched by index with numbers. On screen a number
            // starts 2 pixels right of the cell's left line and 1 pixel below its top line,
            // measured to the text's top.
            const int x = (cells[i].x() - 1) * g.W + 2;
            const int y = (cells[i].y() - 1) * g.H + 1;
            p.drawText(QPointF(x, y + ascent), QString::number(numbers[i]));
        }
    } else {
        // On paper the digits stand clear of the lines, as in every printed
        // crossword: inset by a fraction of the cell (0.4 mm of a 7 mm cell)
        // from the line, measured to the digits themselves.
        const QPointF inset = printedNumberInset(g);
        // The tight bounds of all ten digits give a common top, so every number sits at the same
        // height whatever its digits.
        const double digitTop = -m.tightBoundingRect(QStringLiteral("0123456789")).top();
        for (int i = 0; i < cells.size(); ++i) {
            const double x = (cells[i].x() - 1) * g.W + 1 + inset.x();
            const double y = (cells[i].y() - 1) * g.H + 1 + inset.y();
            const QString text = QString::number(numbers[i]);
            // Subtracting the text's own left bearing puts the ink of the first digit exactly at
            // the inset.
            p.drawText(QPointF(x - m.tightBoundingRect(text).left(), y + digitTop), text);
        }
    }
    p.restore();
}

QPointF printedNumberInset(const GridGeometry &g)
{
    // The cell's line (one pixel) plus 6 % of the cell.
    return QPointF(1 + 0.06 * g.W, 1 + 0.06 * g.H);
}

void drawCellNumber(QImage &img, const Appearance &a, const GridGeometry &g, int r, int c, int number,
                    bool letterFont)
{
    QPainter p(&img);
    drawCellNumber(p, a, g, r, c, number, letterFont);
}

void drawCellNumber(QPainter &p, const Appearance &a, const GridGeometry &g, int r, int c, int number,
                    bool letterFont)
{
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(onDevice(letterFont ? gridLetterFont(a) : gridNumberFont(a), p));
    p.setPen(letterFont ? colorFromRgbInt(a.gridFont.color) : a.numberColor());
    // Numbers on a scaled painter use drawCellNumbers' paper placement. The pen and font set above
    // are discarded by the restore before that call.
    if (!p.transform().isIdentity() && !letterFont) {
        p.restore();
        drawCellNumbers(p, a, g, {QPoint(c, r)}, {number});
        return;
    }
    const int x = (c - 1) * g.W + 2;
    const int y = (r - 1) * g.H + 1;
    // The rectangle is twice the cell width and unclipped, so long numbers may run past the cell.
    p.drawText(QRect(x, y, g.W * 2, g.H), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
               QString::number(number));
    p.restore();
}

int numberStripMargin(const Appearance &a, bool bold)
{
    // A one-pixel image at the grid's resolution lets the font metrics match the strip image. The
    // margin is the width of "999", room for three-digit row numbers.
    QImage probe(1, 1, QImage::Format_RGB32);
    const int dpm = gridDotsPerMeter();
    probe.setDotsPerMeterX(dpm);
    probe.setDotsPerMeterY(dpm);
    return QFontMetrics(stripFont(a, bold), &probe).horizontalAdvance(QStringLiteral("999"));
}

void drawNumberStrip(NumberStrip &strip, const PuzzleDocument &doc, const Appearance &a, const QSize &gridSize)
{
    const int margin = numberStripMargin(a, strip.bold);
    strip.margin = margin;
    const qreal ratio = gridPixelRatio();
    // The strip image adds the margin above and to the left of the grid and starts transparent, so
    // only the numbers cover what lies beneath.
    const QSize size = gridSize + QSize(margin, margin);
    strip.image = QImage(QSize(int(std::lround(size.width() * ratio)), int(std::lround(size.height() * ratio))),
                         QImage::Format_ARGB32_Premultiplied);
    strip.image.setDevicePixelRatio(ratio);
    const int dpm = gridDotsPerMeter();
    strip.image.setDotsPerMeterX(dpm);
    strip.image.setDotsPerMeterY(dpm);
    strip.image.fill(Qt::transparent);
    QPainter p(&strip.image);
    drawNumberStrip(p, doc, a, margin, strip.bold);
}

void drawNumberStrip(QPainter &p, const PuzzleDocument &doc, const Appearance &a, int margin, bool bold)
{
    const GridGeometry g = geometryOf(doc, a);
    p.save();
    p.setFont(onDevice(stripFont(a, bold), p));
    p.setPen(colorFromRgbInt(a.lineColor));
    // Column numbers are centred over their cells at the bottom of the top margin. Row numbers are
    // right-aligned two pixels short of the grid and vertically centred on their rows.
    for (int c = 1; c <= doc.ColCount; ++c)
        p.drawText(QRect(margin + (c - 1) * g.W + 1, 0, g.W, margin), Qt::AlignHCenter | Qt::AlignBottom,
                   QString::number(c));
    for (int r = 1; r <= doc.RowCount; ++r)
        p.drawText(QRect(0, margin + (r - 1) * g.H + 1, margin - 2, g.H), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(r));
    p.restore();
}

} // namespace tessaro
