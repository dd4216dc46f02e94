// libFuzzer target: the whole open command on a hostile puzzle file (read,
// variant, numbering, clue lists, play mode), then the save command on
// what was opened, on a document as tessaro-cli does it: no editor and no
// GUI application. Slower than the reader targets; it finds what a
// document that passed the reader can still do to the numbering and the
// conversions.

#include "core/paths.h"
#include "files/puzzlefiles.h"

#include <QFile>
#include <QCoreApplication>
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
    static QCoreApplication app(*argc, *argv);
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
    OpenedPuzzle opened = openPuzzleDocument(inputPath());
    if (opened.result.ok)
        savePuzzleDocument(opened.doc, opened.look, inputPath() + QStringLiteral(".saved.scm"),
                           [](int, const QString &) { return true; });
    return 0;
}
