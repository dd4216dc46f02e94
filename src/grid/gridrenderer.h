#pragma once
// The grid picture and the Senza schema number strip of an editor's puzzle:
// drawn from the document (shape, contents, numbers, cipher numbers) each
// time the editor reports a change, and sized each time the cell size or
// the grid's size changes. The work area shows them; printing draws the
// grid on its own. The editor itself draws nothing.

#include "gridpainter.h"

#include <QImage>
#include <QObject>

namespace tessaro {

class PuzzleEditor;

class GridRenderer : public QObject
{
    Q_OBJECT
public:
    // Follows the editor from now on (connect before anything that shows
    // the picture, so that it is drawn before they look) and draws at once.
    explicit GridRenderer(PuzzleEditor *editor, QObject *parent = nullptr);

    const QImage &picture() const { return picture_; }
    const NumberStrip &strip() const { return strip_; }
    // Senza schema: a double click on the number strip switches its numbers
    // between bold and plain.
    void toggleStripBold();

    // Sizes the picture for the grid's geometry and the drawing density.
    void resize();
    // Draws the whole picture from the document.
    void render();

Q_SIGNALS:
    void stripChanged();

private:
    PuzzleEditor *editor_;
    QImage picture_;
    NumberStrip strip_;
};

} // namespace tessaro
