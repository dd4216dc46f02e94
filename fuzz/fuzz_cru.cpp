// libFuzzer target: the reader of Lumetta's ".cru" files; an accepted file
// that can be written as ".cru" is written and must read back the same grid.

#include "fuzzcheck.h"

#include "core/textutil.h"
#include "files/cruformat.h"

using namespace tessaro;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzcheck::initialise(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    PuzzleDocument doc;
    if (!ImportaCru(fuzzcheck::bytesOf(data, size), doc).ok)
        return 0;
    fuzzcheck::checkAccepted(doc);
    fuzzcheck::require(doc.PuzzleType == Variant::Classico);

    const CruFormat format;
    if (format.checkWrite(doc) != 0)
        return 0;
    // Letters outside Windows-1252 are written as "?", and Windows-1252 text
    // that looks like UTF-8 (valid, or with its byte-order
    // mark) reads back as UTF-8; any other written
    // file reads back with the same grid.
    for (const QString &cell : doc.CellGrid.cells())
        if (fromAnsi(toAnsi(cell)) != cell)
            return 0;
    const QByteArray written = SalvaCru(doc);
    if (written.startsWith("\xEF\xBB\xBF") || looksLikeUtf8(written))
        return 0;
    PuzzleDocument again;
    fuzzcheck::require(ImportaCru(written, again).ok);
    fuzzcheck::require(again.CellGrid == doc.CellGrid);
    return 0;
}
