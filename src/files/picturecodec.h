#pragma once
// Reading the picture laid over the grid from its file bytes (any format Qt
// reads, SVG included), at the size it is drawn, and writing a pasted
// picture as the bitmap the puzzle file keeps.

#include "core/gridgeometry.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

class QImageReader;

namespace tessaro {

struct PuzzleDocument;
struct PictureRect;


enum class PictureProblem {
    None,
    NotAPicture, // no reader knows the data
    Damaged,     // a known format that does not decode completely (cut or corrupt)
    TooLarge,    // more pixels than the program keeps in memory
};

struct DecodedPicture
{
    QImage image;
    QSize fullSize; // the picture's own size
    PictureProblem problem = PictureProblem::None;
    bool ok() const { return problem == PictureProblem::None; }
};

// The largest picture (in pixels) the program decodes; larger pictures are
// refused. JPEG and SVG pictures, which are read directly at a reduced
// size, may be larger as long as they are reduced on reading.
constexpr qint64 kMaxPicturePixels = qint64(8192) * 8192;

// Decodes picture file bytes (any format Qt reads, SVG included). When
// keepSize is valid and the picture is larger than it in either direction,
// the picture is decoded at keepSize (it is drawn stretched to its frame
// anyway), so a large photograph never sits in memory at full resolution.
DecodedPicture decodePicture(const QByteArray &bytes, const QSize &keepSize = QSize(), bool keepAspect = false);

// The size a puzzle's picture is kept at in memory: its frame's size in
// device pixels, with the puzzle's own appearance; a bound for a picture
// without placement.
QSize pictureKeepSize(const PuzzleDocument &doc);
// The same for a placement in a grid of a given geometry.
QSize pictureKeepSizeOfFrame(const GridGeometry &g, const PictureRect &r);

// The pieces of decodePicture for the picture tool, which fits a picture
// already in memory to a new frame: the decode with an aspect mode, the
// size a picture of full size is kept at, a decoded image made ready to
// draw, and a picture's size as the reader shows it (turned by its EXIF
// orientation).
DecodedPicture decodePictureAt(const QByteArray &bytes, const QSize &keepSize, Qt::AspectRatioMode mode);
QSize pictureTargetSize(const QSize &full, const QSize &keepSize, Qt::AspectRatioMode mode);
QImage pictureForDrawing(QImage img);
QSize pictureShownSize(const QImageReader &reader);

// The picture as a Windows bitmap file, the form a pasted picture is stored in.
QByteArray bitmapFileBytes(const QImage &image);

} // namespace tessaro
