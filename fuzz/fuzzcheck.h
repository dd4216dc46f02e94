#pragma once
// What every reader promises for any input: a document it accepts has a
// size in the puzzle limits, layers of that size, a known type and clue
// arrays with at least one element. A broken promise stops the fuzzer.

#include "core/options.h"
#include "core/puzzledocument.h"
#include "files/scmformat.h"

#include <QByteArray>
#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>

namespace fuzzcheck {

inline void require(bool condition)
{
    if (!condition)
        std::abort();
}

inline void checkAccepted(const tessaro::PuzzleDocument &doc)
{
    using namespace tessaro;
    require(doc.RowCount >= kMinGridSize && doc.RowCount <= kMaxGridSize);
    require(doc.ColCount >= kMinGridSize && doc.ColCount <= kMaxGridSize);
    require(doc.CellGrid.rows() == doc.RowCount && doc.CellGrid.cols() == doc.ColCount);
    require(doc.SolutionGrid.rows() == doc.RowCount && doc.SolutionGrid.cols() == doc.ColCount);
    require(isVariantCode(code(doc.PuzzleType)));
    require(!doc.AcrossClues.isEmpty() && !doc.DownClues.isEmpty());
    if (doc.hasPicture()) {
        const PictureRect &p = doc.pictureRect;
        require(p.left >= 0 && p.top >= 0 && p.width >= 0 && p.height >= 0);
        require(p.left + p.width <= doc.ColCount && p.top + p.height <= doc.RowCount);
    }
}

inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Image plugins are found through the application's library paths.
inline void initialise(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
}

} // namespace fuzzcheck
