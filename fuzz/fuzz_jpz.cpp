// libFuzzer target: the reader of ".jpz" files (XML, plain or in a ZIP
// container). An accepted file that can be written as ".jpz" is written and
// must read back the same grid, variant and clues.

#include "fuzzcheck.h"

#include "files/jpzformat.h"

using namespace tessaro;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzcheck::initialise(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const JpzFormat format;
    PuzzleDocument doc;
    if (!format.readBytes(fuzzcheck::bytesOf(data, size), doc).ok)
        return 0;
    fuzzcheck::checkAccepted(doc);
    if (format.checkWrite(doc) != 0)
        return 0;
    PuzzleDocument again;
    fuzzcheck::require(format.readBytes(format.writeBytes(doc), again).ok);
    fuzzcheck::require(again.CellGrid == doc.CellGrid);
    fuzzcheck::require(again.PuzzleType == doc.PuzzleType);
    fuzzcheck::require(again.AcrossClues == doc.AcrossClues && again.DownClues == doc.DownClues);
    return 0;
}
