// libFuzzer target: the reader of Across Lite ".puz" files. An accepted
// file that can be written as ".puz" is written and must read back the same
// grid (in capitals, as written) and clues, without a damage warning.

#include "fuzzcheck.h"

#include "files/puzformat.h"

using namespace tessaro;

namespace {
// Text that ISO-8859-1 holds as it is: typographic quotes and dashes are
// written in their plain forms, control characters as spaces.
bool plainLatin1(const QStringList &texts)
{
    for (const QString &t : texts)
        for (const QChar ch : t)
            if (ch.unicode() < 0x20 || (ch.unicode() >= 0x7F && ch.unicode() < 0xA0) || ch.unicode() > 0xFF)
                return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzcheck::initialise(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const PuzFormat format;
    PuzzleDocument doc;
    if (!format.readBytes(fuzzcheck::bytesOf(data, size), doc).ok)
        return 0;
    fuzzcheck::checkAccepted(doc);
    if (format.checkWrite(doc) != 0)
        return 0;
    PuzzleDocument again;
    const ReadOutcome back = format.readBytes(format.writeBytes(doc), again);
    fuzzcheck::require(back.ok && back.notice == 0);
    for (QString &cell : doc.CellGrid.cells())
        cell = cell.toUpper();
    fuzzcheck::require(again.CellGrid == doc.CellGrid);
    if (plainLatin1(doc.AcrossClues) && plainLatin1(doc.DownClues))
        fuzzcheck::require(again.AcrossClues == doc.AcrossClues && again.DownClues == doc.DownClues);
    return 0;
}
