/*
 * Draws a puzzle grid for print from private copies of the document, appearance and set-up; the
 * constructor turns its colours and picture to grey for black-and-white printing. paint scales the
 * grid's own pixel geometry into the target rectangle and chooses, from the set-up and the puzzle
 * type, whether letters and black squares appear. It then layers on the cell numbers, the cipher
 * numbers, the starting word, the picture, the strokes and, for SenzaSchema, the number strip.
 * image renders the same into a white raster of a given width and dpi. doc_ is mutable because
 * paint writes the numbering into the copy.
 */
#include "printgrid.h"
#include "core/cells.h"
#include "grid/strokepainter.h"
#include "core/tables.h"
#include "core/textutil.h"
#include "grid/gridpainter.h"
#include "puzzles/numbering.h"
#include "puzzles/variants.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace tessaro {

namespace {

// Colours are stored as packed integers, so they are unpacked, greyed and packed again.
qint64 greyInt(qint64 v)
{
    return rgbIntFromColor(PrintGrid::grey(colorFromRgbInt(v)));
}

// A cell of the word drawn in clear: one letter A-Z or a number.
bool showsInClear(const QString &cell)
{
    if (cell.isEmpty())
        return false;
    // A single character counts only when it is A to Z after upper-casing; longer texts count only
    // when isNumeric accepts them.
    if (cell.size() == 1) {
        const QChar ch = cell[0].toUpper();
        if (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'))
            return true;
    }
    return isNumeric(cell);
}

} // namespace

QColor PrintGrid::grey(const QColor &c)
{
    // Integer luminance with weights 0.299, 0.587 and 0.114; for example, pure red (255, 0, 0)
    // gives 76.
    const int g = (299 * c.red() + 587 * c.green() + 114 * c.blue()) / 1000;
    return QColor(g, g, g);
}

QImage PrintGrid::greyImage(const QImage &img)
{
    // Converting to ARGB32 lets each scanline be read as QRgb values; alpha is kept as it was.
    QImage out = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb px = line[x];
            const int g = (299 * qRed(px) + 587 * qGreen(px) + 114 * qBlue(px)) / 1000;
            line[x] = qRgba(g, g, g, qAlpha(px));
        }
    }
    return out;
}

PrintGrid::PrintGrid(const PuzzleDocument &doc, const Appearance &look, const PrintSetup &setup, int cursorCol,
                     int cursorRow, Direction cursorDir)
    : doc_(doc)
    , look_(look)
    , setup_(setup)
    , cursorCol_(cursorCol)
    , cursorRow_(cursorRow)
    , cursorDir_(cursorDir)
{
    look_.updateCellSize(doc_.PuzzleType);
    if (!setup_.colour()) {
        look_.backColor = greyInt(look_.backColor);
        look_.blocksColor = greyInt(look_.blocksColor);
        look_.lineColor = greyInt(look_.lineColor);
        look_.gridFont.color = greyInt(look_.gridFont.color);
        if (doc_.hasPicture())
            doc_.GridPicture = greyImage(doc_.GridPicture);
    }
    if (doc_.PuzzleType == Variant::SenzaSchema)
        strip_ = numberStripMargin(look_, false);
    // The mirror grid is resized to the grid's rows and columns when they differ, which touches
    // only the copy.
    if (doc_.MirrorGrid.rows() != doc_.RowCount || doc_.MirrorGrid.cols() != doc_.ColCount)
        doc_.MirrorGrid.reset(doc_.RowCount, doc_.ColCount);
}

void PrintGrid::setStrokes(const QVector<Stroke> &strokes, int width)
{
    strokes_ = strokes;
    // A stroke width below 1 becomes 1; in black and white, stroke colours become grey too.
    strokeWidth_ = std::max(1, width);
    if (!setup_.colour())
        for (Stroke &s : strokes_)
            s.color = grey(s.color);
}

QSize PrintGrid::pictureSize() const
{
    return geometryOf(doc_, look_).pictureSize();
}

void PrintGrid::paint(QPainter &p, const QRectF &rect) const
{
    const GridGeometry g = geometryOf(doc_, look_);
    const QSize ps = g.pictureSize();
    // An empty picture size or rectangle draws nothing, which also keeps the scale free of
    // division by zero.
    if (ps.isEmpty() || rect.isEmpty())
        return;
    p.save();
    p.translate(rect.topLeft());
    // One picture pixel maps onto the rectangle; for example, a 300 × 200 picture in a 60 × 40
    // rectangle is scaled by 0.2.
    p.scale(rect.width() / ps.width(), rect.height() / ps.height());

    const Variant type = doc_.PuzzleType;
    bool letters = setup_.PrintSolved;
    bool blocks = setup_.PrintGrid;
    bool transparent = false;
    if (type == Variant::Cifrato) {
        letters = blocks = true;
        transparent = setup_.CipherUnsolved;
    } else if (traitsOf(type).wordSearch || type == Variant::Sudoku) {
        letters = blocks = true; // as the screen shows them
    }
    // A Segreto printed with neither solution nor grid shows only the cell numbered 1.
    const bool onlyNumberOne = type == Variant::Segreto && !setup_.PrintSolved && !setup_.PrintGrid;
    // In play mode the solution grid is shown. Numbering reads the cell grid, except for
    // CruciForma, whose numbers follow the shown grid.
    const CellLayer &shown = doc_.PlayMode ? doc_.SolutionGrid : doc_.CellGrid;
    const CellLayer &scan = type == Variant::CruciForma ? shown : doc_.CellGrid;
    const NumberingResult numbering = computeNumbering(scan, type, look_.kakuroSumMode);
    // The numbers are written into the copy only when black squares are drawn.
    if (numbering.numbered && blocks)
        doc_.NumberGrid = numbering.numbers;

    SchemaAggiorna(p, doc_, look_, letters, blocks, transparent);

    if (onlyNumberOne) {
        const QPoint at = locateNumber(scan, type, 1);
        // The number is drawn only when the located column is above 0.
        if (at.x() > 0)
            drawCellNumber(p, look_, g, at.y(), at.x(), 1);
    } else if (numbering.numbered && blocks && !hidesNumbers(type)) {
        QVector<QPoint> cells;
        QVector<int> numbers;
        for (const NumberedCell &n : numbering.cells) {
            cells << QPoint(n.col, n.row);
            numbers << n.number;
        }
        drawCellNumbers(p, look_, g, cells, numbers);
    }
    if (type == Variant::Cifrato) {
        QVector<QPoint> cells;
        QVector<int> numbers;
        // Every cell whose content gives a nonzero cipher number carries that number; rows and
        // columns count from 1.
        for (int r = 1; r <= doc_.RowCount; ++r) {
            for (int c = 1; c <= doc_.ColCount; ++c) {
                const int n = cipherNumber(shown.value(r, c));
                if (n != 0) {
                    cells << QPoint(c, r);
                    numbers << n;
                }
            }
        }
        drawCellNumbers(p, look_, g, cells, numbers);
    }
    // The starting word is drawn only when the cursor lies inside the grid, and only its cells
    // that showsInClear accepts.
    if ((type == Variant::Cifrato || type == Variant::Intarsio || type == Variant::Linotipia) && doc_.CellGrid.inside(cursorRow_, cursorCol_)) {
        // The solver's starting word, in clear.
        const QFont f = onDevice(gridLetterFont(look_), p);
        const QFontMetricsF m(f, p.device());
        p.save();
        p.setFont(f);
        p.setPen(colorFromRgbInt(look_.gridFont.color));
        for (const QPoint &cell : slotCells(shown, cursorDir_, cursorCol_, cursorRow_)) {
            const QString &v = shown.value(cell.y(), cell.x());
            if (!showsInClear(v))
                continue;
            // Each letter is centred in its cell using the metrics of the font as set on the
            // device.
            const QRectF rc((cell.x() - 1) * g.W + 1, (cell.y() - 1) * g.H + 1, g.W + 1, g.H + 1);
            const double x = rc.x() + (rc.width() - m.horizontalAdvance(v)) / 2.0;
            const double y = rc.y() + (rc.height() - m.height()) / 2.0 + m.ascent();
            p.drawText(QPointF(x, y), v);
        }
        p.restore();
    }
    if (doc_.hasPicture() && !doc_.pictureRect.isEmpty()) {
        const PictureRect &pr = doc_.pictureRect;
        // The frame is given in cell units and inset by 2 pixels. It is filled with the background
        // first, so the grid under the picture does not show through.
        const QRectF frame(pr.left * g.W + 2, pr.top * g.H + 2, pr.width * g.W - 1, pr.height * g.H - 1);
        p.fillRect(frame, colorFromRgbInt(look_.backColor));
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(frame, doc_.GridPicture);
    }
    if (!strokes_.isEmpty())
        paintStrokes(p, g, strokes_, strokeWidth_);
    if (type == Variant::SenzaSchema && strip_ > 0) {
        // Moving back by the strip width places the numbers left of and above the grid, in picture
        // pixels, since the scale is still active.
        p.translate(-strip_, -strip_);
        drawNumberStrip(p, doc_, look_, strip_, false);
    }
    p.restore();
}

QImage PrintGrid::image(double widthMm, double dpi) const
{
    const QSize ps = pictureSize();
    // scale is output pixels per picture pixel; for example, 50 mm at 300 dpi is about 590.6
    // pixels, which is about 1.97 for a picture 300 wide.
    const double scale = widthMm / 25.4 * dpi / std::max(1, ps.width());
    // The scaled strip, rounded up, is added to both dimensions, and the grid is painted offset by
    // it so the strip fits above and to its left.
    const int s = int(std::ceil(strip_ * scale));
    const QSize size(std::max(1, int(std::lround(ps.width() * scale)) + s),
                     std::max(1, int(std::lround(ps.height() * scale)) + s));
    QImage img(size, QImage::Format_RGB32);
    const int dpm = int(std::lround(dpi / 0.0254));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    // The image is filled white first because RGB32 pixels start undefined.
    img.fill(Qt::white);
    QPainter p(&img);
    paint(p, QRectF(s, s, size.width() - s, size.height() - s));
    return img;
}

} // namespace tessaro
