#pragma once
// The program's tool-bar and window icons, drawn rather than shipped so they
// stay crisp at every scale.

#include <QIcon>

namespace tessaro {

// Names: new, open, save, print, database, undo, redo, clues, newterms,
// convert, find, preview, highlighter, panel, ontop, protect, picture,
// rulers, eraser, mode, run, stop, functions, close, app.
QIcon toolIcon(const QString &name);

} // namespace tessaro
