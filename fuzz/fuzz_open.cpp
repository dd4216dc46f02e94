// libFuzzer target: the whole open command on a hostile puzzle file (read,
// variant, numbering and drawing, clue lists, play mode), then the save
// command on what was opened. Slower than the reader targets; it finds
// what a document that passed the reader can still do to the editor.
// A cell height near the appearance limit makes the grid picture of a
// 50 x 50 puzzle very large: run it with -malloc_limit_mb to see those.

#include "core/paths.h"
#include "grid/editorfiles.h"
#include "grid/editor.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace tessaro;

namespace {
QString &inputPath()
{
    static QString path;
    return path;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    static QTemporaryDir dir;
    setAppPaths(AppPaths::forFolder(dir.path()));
    inputPath() = dir.filePath(QStringLiteral("input.scm"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    {
        QFile f(inputPath());
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    static PuzzleEditor editor;
    editor.mainLoaded = true;
    if (openPuzzleFile(editor, inputPath()).ok) {
        editor.MuoviPunto(1, 1, 2, 1);
        savePuzzleFile(editor, inputPath() + QStringLiteral(".saved.scm"), [](int, const QString &) { return true; });
    }
    return 0;
}
