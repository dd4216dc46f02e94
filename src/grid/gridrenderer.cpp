/*
 * Keeps a grid picture and a Senza schema number strip in step with a PuzzleEditor. The
 * constructor ties the editor's sizeChanged signal to resize and pictureChanged to render, then
 * runs both once so the picture exists before anything shows it. resize reallocates the picture
 * for the editor's geometry and either redraws the strip or empties it. render repaints the
 * picture from the document. toggleStripBold flips the strip's bold flag, redraws the strip and
 * emits stripChanged.
 */
#include "gridrenderer.h"
#include "editor.h"
#include "puzzles/playmode.h"
#include "puzzles/variants.h"

namespace tessaro {

GridRenderer::GridRenderer(PuzzleEditor *editor, QObject *parent)
    : QObject(parent)
    , editor_(editor)
{
    connect(editor_, &PuzzleEditor::sizeChanged, this, &GridRenderer::resize);
    connect(editor_, &PuzzleEditor::pictureChanged, this, &GridRenderer::render);
    resize();
    render();
}

void GridRenderer::resize()
{
    const PuzzleDocument &doc = editor_->doc();
    const GridGeometry g = editor_->geometry();
    PicResize(picture_, g);
    // Other variants get an empty strip image, but the bold choice is carried over so it survives
    // a switch back to Senza schema.
    if (doc.PuzzleType == Variant::SenzaSchema)
        drawNumberStrip(strip_, doc, editor_->appearance(), g.pictureSize());
    else
        strip_ = NumberStrip{QImage(), 0, strip_.bold};
}

void GridRenderer::render()
{
    // The drawing reads the document and keeps the displayed shape (the
    // MirrorGrid) as the numbering left it.
    PuzzleDocument &doc = editor_->doc();
    const Appearance &look = editor_->appearance();
    const Variant type = doc.PuzzleType;
    const GridGeometry g = editor_->geometry();
    // Resizes when the picture no longer matches the geometry or the drawing density, so drawing
    // never lands on an image of the wrong size.
    if (picture_.size() != pictureDeviceSize(g) || picture_.devicePixelRatio() != gridPixelRatio())
        resize();
    SchemaAggiorna(picture_, doc, look, true, true, false);
    QVector<QPoint> cells;
    QVector<int> numbers;
    // Collects the numbered cells in row-major order as QPoint(column, row); only positive numbers
    // count.
    for (int r = 1; r <= doc.NumberGrid.rows(); ++r)
        for (int c = 1; c <= doc.NumberGrid.cols(); ++c)
            if (const int n = doc.NumberGrid.at(r, c); n > 0) {
                cells << QPoint(c, r);
                numbers << n;
            }
    if (doc.PlayMode && type == Variant::Segreto && !gridHasLetters(doc.CellGrid)) {
        // The solver starts from a blank grid: the designed number 1 alone,
        // in the letter font.
        if (!cells.isEmpty())
            drawCellNumber(picture_, look, g, cells.first().y(), cells.first().x(), numbers.first(), true);
        return;
    }
    // The grid numbers are drawn unless the variant hides them.
    if (!hidesNumbers(type))
        drawCellNumbers(picture_, look, g, cells, numbers);
    if (type == Variant::Cifrato) {
        cells.clear();
        numbers.clear();
        // Cifrato also draws its cipher numbers, reusing the two vectors; unlike the grid numbers,
        // any non-zero value is drawn, negative ones too.
        for (int r = 1; r <= doc.CipherGrid.rows(); ++r)
            for (int c = 1; c <= doc.CipherGrid.cols(); ++c)
                if (const int n = doc.CipherGrid.at(r, c); n != 0) {
                    cells << QPoint(c, r);
                    numbers << n;
                }
        drawCellNumbers(picture_, look, g, cells, numbers);
    }
    // The strip is redrawn with the picture because both come from the same document.
    if (type == Variant::SenzaSchema)
        drawNumberStrip(strip_, doc, look, g.pictureSize());
}

void GridRenderer::toggleStripBold()
{
    if (editor_->doc().PuzzleType != Variant::SenzaSchema)
        return;
    strip_.bold = !strip_.bold;
    drawNumberStrip(strip_, editor_->doc(), editor_->appearance(), editor_->geometry().pictureSize());
    Q_EMIT stripChanged();
}

} // namespace tessaro
