/*
 * Reads and writes the program's own puzzle file. ImportaScm tells the two versions apart by the
 * three-byte "SCM" magic, case ignored. Version 2 has a header whose version and total length are
 * checked against the data, while version 1 starts straight with its strings. Both readers set the
 * size first, then call createLayers(), then read the grids, the clue arrays and the optional
 * picture, which comes last and runs to the end of the data. scmFileBytes writes version 2 in the
 * same order and patches the length field once the size is known.
 */
#include "scmformat.h"
#include "binaryio.h"
#include "core/puzzledocument.h"
#include "files/picturecodec.h"

#include <QBuffer>
#include <QImage>

namespace tessaro {

namespace {

bool validSize(int n)
{
    return n >= kMinGridSize && n <= kMaxGridSize;
}

bool sameMagic(const QByteArray &magic)
{
    return magic.size() == 3 && qstrnicmp(magic.constData(), "SCM", 3) == 0;
}

// A grid of rows x cols strings stored column by column.
bool readGrid(ByteReader &in, CellLayer &grid, int rows, int cols)
{
    grid.reset(rows, cols);
    // The loop is refused up front unless at least two bytes per cell remain, e.g. 450 for 15x15;
    // the product is taken in qsizetype.
    if (!in.has(qsizetype(rows) * cols * 2))
        return false;
    // Column-major order, column 1 from top to bottom and then column 2; writeGrid uses the same
    // order.
    for (int c = 1; c <= cols; ++c) {
        for (int r = 1; r <= rows; ++r) {
            grid.at(r, c) = in.string();
            if (in.failed())
                return false;
        }
    }
    return true;
}

void writeGrid(ByteWriter &out, const CellLayer &grid, int rows, int cols)
{
    for (int c = 1; c <= cols; ++c)
        for (int r = 1; r <= rows; ++r)
            out.string(grid.value(r, c));
}

// Clue array of count strings; a count of 0 or less reads nothing and
// leaves the array with its one empty element.
bool readClues(ByteReader &in, int count, QStringList &clues)
{
    if (count <= 0) {
        PuzzleDocument::resetClues(clues);
        return true;
    }
    return in.strings(count, clues);
}

// PictureRect and the image bytes up to the end of the data. A placement
// that does not lie inside the grid is dropped (notice 1020): the picture
// stays loaded, ready to be placed again. The picture is kept in memory at
// the size its frame is drawn, not at the file's full resolution.
ReadOutcome readPicture(ByteReader &in, PuzzleDocument &doc)
{
    PictureRect rect;
    rect.left = in.i32();
    rect.top = in.i32();
    rect.width = in.i32();
    rect.height = in.i32();
    if (in.failed())
        return ReadOutcome::failure();
    int notice = 0;
    // An empty rectangle means a picture that is not placed and gives no notice; a rectangle
    // outside the grid is cleared with notice 1020, but the image is still decoded.
    if (rect.isEmpty()) {
        rect = PictureRect();
    } else if (!fitsGrid(rect, doc.RowCount, doc.ColCount)) {
        rect = PictureRect();
        notice = 1020;
    }
    doc.pictureRect = rect;
    // Everything after the rectangle is the image, and these original bytes are kept so that
    // pictureFileBytes writes them back unchanged.
    doc.pictureBytes = in.rest();
    const DecodedPicture picture = decodePicture(doc.pictureBytes, pictureKeepSize(doc), rect.isEmpty());
    // An image that cannot be decoded fails the whole read with 1021 then 1022, after the picture
    // fields are cleared.
    if (!picture.ok()) {
        doc.pictureBytes.clear();
        doc.pictureRect = PictureRect();
        return ReadOutcome::failure({1021, 1022});
    }
    doc.GridPicture = picture.image;
    return ReadOutcome::success(notice);
}

void setInfo(PuzzleDocument &doc, const QStringList &info)
{
    // Missing entries of a short info list become empty strings through value().
    for (int i = 0; i < 4; ++i)
        doc.PuzzleInfo[std::size_t(i)] = info.value(i);
}

void wordSearchFromClues(PuzzleDocument &doc)
{
    doc.WordSearchText.clear();
    // For types without a word search WordSearchText stays empty; otherwise each across clue
    // becomes one line ended by CRLF.
    if (!traitsOf(doc.PuzzleType).wordSearch)
        return;
    for (const QString &w : doc.AcrossClues)
        doc.WordSearchText += w + QStringLiteral("\r\n");
}

ReadOutcome readVersion2(const QByteArray &data, PuzzleDocument &doc)
{
    ByteReader in(data);
    const QByteArray magic = in.bytes(3);
    const qint16 version = in.i16();
    const qint32 length = in.i32();
    const int type = in.u8();
    const int cols = in.u8();
    const int rows = in.u8();
    QStringList info, graphic;
    in.strings(4, info);
    in.strings(31, graphic);
    // All header fields are read before failed() is tested once; length must equal the whole data
    // size, so a file that is cut short or extended is rejected.
    if (in.failed() || !validSize(cols) || !validSize(rows) || type > kMaxPuzzleType || length != data.size() ||
        !sameMagic(magic))
        return ReadOutcome::failure();
    // A well-formed header with another version gets message 1066 before the generic 1022.
    if (version != kScmVersion)
        return ReadOutcome::failure({1066, 1022});

    // The clue counts are signed 16-bit values; a count of 0 or less leaves a one-element empty
    // array through readClues.
    const int n1 = in.i16();
    const int n2 = in.i16();
    doc.ColCount = cols;
    doc.RowCount = rows;
    doc.createLayers();
    for (int i = 0; i < 31; ++i)
        doc.GraphicSettings[std::size_t(i)] = graphic.at(i);
    setInfo(doc, info);
    // The play flag comes from the appearance record just read, and it decides whether one grid or
    // two follow.
    const bool play = doc.GraphicSettings[gs::PlayFlag] == QLatin1String("1");
    if (play) {
        // The solution comes first, then the player's entries.
        if (!readGrid(in, doc.SolutionGrid, rows, cols) || !readGrid(in, doc.CellGrid, rows, cols))
            return ReadOutcome::failure();
    } else if (!readGrid(in, doc.CellGrid, rows, cols)) {
        return ReadOutcome::failure();
    }
    if (!readClues(in, n1, doc.AcrossClues) || !readClues(in, n2, doc.DownClues))
        return ReadOutcome::failure();
    const qint16 pictureFlag = in.i16();
    if (in.failed())
        return ReadOutcome::failure();
    // The type is set before wordSearchFromClues, which depends on it.
    doc.PuzzleType = variantOfCode(type);
    doc.PlayMode = play ? 1 : 0;
    doc.FileVersion = kScmVersion;
    wordSearchFromClues(doc);
    // Any non-zero picture flag means a rectangle and an image follow; the picture read then gives
    // the final outcome.
    if (pictureFlag != 0)
        return readPicture(in, doc);
    return ReadOutcome::success();
}

// Old appearance record entry i goes to GraphicSettings entry kOldToNew[i].
constexpr int kOldToNew[13] = {0, 1, 3, 5, 6, 9, 10, 11, 12, 13, 14, 15, 16};

ReadOutcome readVersion1(const QByteArray &data, PuzzleDocument &doc)
{
    ByteReader in(data);
    QStringList info, old;
    in.strings(4, info);
    in.strings(13, old);
    const int cols = in.u8();
    const int rows = in.u8();
    const int type = in.u8();
    in.u8(); // not used
    const int n1 = in.i16();
    const int n2 = in.i16();
    const qint16 pictureFlag = in.i16();
    // Version 1 has no length or magic, so only the sizes and a type no higher than Segreto's code
    // reject bad data.
    if (in.failed() || !validSize(cols) || !validSize(rows) || type > code(Variant::Segreto))
        return ReadOutcome::failure();
    doc.ColCount = cols;
    doc.RowCount = rows;
    doc.createLayers();
    if (!readGrid(in, doc.CellGrid, rows, cols) || !readClues(in, n1, doc.AcrossClues) ||
        !readClues(in, n2, doc.DownClues))
        return ReadOutcome::failure();
    setInfo(doc, info);
    // The record is emptied first; entries that kOldToNew does not name stay empty, and Symmetry
    // and PlayFlag are then set to "0".
    doc.GraphicSettings.fill(QString());
    for (int i = 0; i < 13; ++i)
        doc.GraphicSettings[std::size_t(kOldToNew[i])] = old.at(i);
    doc.GraphicSettings[gs::Symmetry] = QStringLiteral("0");
    doc.GraphicSettings[gs::PlayFlag] = QStringLiteral("0");
    doc.PuzzleType = variantOfCode(type);
    doc.PlayMode = 0;
    doc.FileVersion = kScmVersion; // saved again as the current version
    // A failed picture read ends the read with the picture's own messages.
    if (pictureFlag != 0) {
        const ReadOutcome pic = readPicture(in, doc);
        if (!pic.ok)
            return pic;
    }
    return ReadOutcome::success(1068); // the older version's notice comes first
}

} // namespace

PictureRect clampPictureRect(PictureRect p, int rows, int cols)
{
    // Left and top are clamped first, so width and height are bounded by what remains: cols 15,
    // left 12, width 10 gives width 3; negative values become 0.
    p.left = std::clamp(p.left, 0, cols);
    p.top = std::clamp(p.top, 0, rows);
    p.width = std::clamp(p.width, 0, cols - p.left);
    p.height = std::clamp(p.height, 0, rows - p.top);
    return p;
}

ReadOutcome ImportaScm(const QByteArray &data, PuzzleDocument &doc)
{
    // The information is cleared before either reader runs.
    doc.PuzzleInfo.fill(QString());
    // Fewer than three bytes, or no magic, goes to the version 1 reader, which rejects data whose
    // fields do not fit.
    if (data.size() >= 3 && sameMagic(data.left(3)))
        return readVersion2(data, doc);
    return readVersion1(data, doc);
}

QByteArray pictureFileBytes(const PuzzleDocument &doc)
{
    if (!doc.hasPicture())
        return QByteArray();
    // The bytes read from the file win over the image in memory, which may be a reduced copy.
    if (!doc.pictureBytes.isEmpty())
        return doc.pictureBytes;
    return bitmapFileBytes(doc.GridPicture);
}

QByteArray scmFileBytes(const PuzzleDocument &doc)
{
    // The counts are signed 16-bit numbers, at least 1: an absent array is
    // written as one empty string.
    auto clues = [](const QStringList &arr) {
        // An empty array becomes one empty string, and a longer one is cut to 32767, the largest
        // count an i16 holds.
        QStringList out = arr.isEmpty() ? QStringList{QString()} : arr;
        if (out.size() > 32767)
            out.resize(32767);
        return out;
    };
    const QStringList across = clues(doc.AcrossClues);
    const QStringList down = clues(doc.DownClues);
    const int rows = doc.RowCount, cols = doc.ColCount;

    ByteWriter out;
    out.bytes(QByteArrayLiteral("SCM"));
    out.i16(kScmVersion);
    out.i32(0); // the file length, written last
    out.u8(quint8(doc.PuzzleType));
    out.u8(quint8(cols));
    out.u8(quint8(rows));
    // The information and appearance strings are written whole, in the order readVersion2 reads
    // its 4 and 31 strings.
    for (const QString &s : doc.PuzzleInfo)
        out.string(s);
    for (const QString &s : doc.GraphicSettings)
        out.string(s);
    out.i16(qint16(across.size()));
    out.i16(qint16(down.size()));
    // Solution before entries, matching the play-mode order of readVersion2.
    if (doc.GraphicSettings[gs::PlayFlag] == QLatin1String("1"))
        writeGrid(out, doc.SolutionGrid, rows, cols);
    writeGrid(out, doc.CellGrid, rows, cols);
    for (const QString &s : across)
        out.string(s);
    for (const QString &s : down)
        out.string(s);
    if (doc.hasPicture()) {
        // -1 is written as the picture flag; on reading, any non-zero value counts.
        out.i16(-1);
        out.i32(doc.pictureRect.left);
        out.i32(doc.pictureRect.top);
        out.i32(doc.pictureRect.width);
        out.i32(doc.pictureRect.height);
        out.bytes(pictureFileBytes(doc));
    } else {
        out.i16(0);
    }
    // Offset 5 is the length field, after 3 magic bytes and the 2-byte version; it receives the
    // total size, which readVersion2 compares with the data size.
    out.patchI32(5, qint32(out.data().size()));
    return out.take();
}

ReadOutcome ScmFormat::readBytes(const QByteArray &data, PuzzleDocument &doc) const
{
    return ImportaScm(data, doc);
}

QByteArray ScmFormat::writeBytes(const PuzzleDocument &doc) const
{
    return scmFileBytes(doc);
}

} // namespace tessaro
