// libFuzzer target: the reader of the ".txt" exchange form, with the
// block character of the data's first byte; an accepted file is written
// again as text.

#include "fuzzcheck.h"

#include "files/textformat.h"

using namespace tessaro;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzcheck::initialise(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    options().BlocChar = size > 0 && data[0] % 2 ? QStringLiteral("#") : QStringLiteral(".");
    PuzzleDocument doc;
    if (!ImportaTxt(fuzzcheck::bytesOf(data, size), doc).ok)
        return 0;
    fuzzcheck::checkAccepted(doc);
    fuzzcheck::require(doc.PuzzleType == Variant::Classico || doc.PuzzleType == Variant::CruciPuzzle);
    fuzzcheck::require(!SalvaTesto(doc).isEmpty());
    return 0;
}
