// libFuzzer target: the reader of the program's own puzzle files. A file
// that is accepted is written again and must read back the same.

#include "fuzzcheck.h"

#include "files/scmformat.h"

using namespace tessaro;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzcheck::initialise(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    PuzzleDocument doc;
    if (!ImportaScm(fuzzcheck::bytesOf(data, size), doc).ok)
        return 0;
    fuzzcheck::checkAccepted(doc);

    PuzzleDocument again;
    const QByteArray written = scmFileBytes(doc);
    fuzzcheck::require(ImportaScm(written, again).ok);
    fuzzcheck::require(again.CellGrid == doc.CellGrid);
    if (doc.PlayMode)
        fuzzcheck::require(again.SolutionGrid == doc.SolutionGrid);
    fuzzcheck::require(again.PuzzleType == doc.PuzzleType);
    fuzzcheck::require(again.AcrossClues == doc.AcrossClues && again.DownClues == doc.DownClues);
    fuzzcheck::require(again.PuzzleInfo == doc.PuzzleInfo);
    fuzzcheck::require(again.pictureRect == doc.pictureRect);
    fuzzcheck::require(again.hasPicture() == doc.hasPicture());
    return 0;
}
