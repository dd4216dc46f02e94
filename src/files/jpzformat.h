#pragma once
// The ".jpz" file, the XML of the crossword web players many publishers use
// (crossword-compiler-applet, rectangular-puzzle), plain or in a ZIP
// container: size, the grid with its blocks and cells outside the shape
// ("void"), the solution, the numbers, the words, the clue lists with their
// numbers, title, author, copyright and notes. It keeps no appearance and no
// picture. The reader never trusts the file: sizes are bounded, and a file
// that declares a document type (entities) is refused outright.

#include "puzzleformat.h"

namespace tessaro {

class JpzFormat final : public PuzzleFormat
{
public:
    QStringList extensions() const override { return {QStringLiteral("jpz")}; }
    QString description() const override { return QStringLiteral("jpz"); }
    bool keepsEverything() const override { return false; }
    bool keepsInformation() const override { return true; }
    ReadOutcome readBytes(const QByteArray &data, PuzzleDocument &doc) const override;
    // 1024 for a variant a crossword file cannot hold, as for ".ipuz".
    int checkWrite(const PuzzleDocument &doc) const override;
    QByteArray writeBytes(const PuzzleDocument &doc) const override;
};

// Largest ".jpz" read, compressed or not, and largest XML inside a ZIP.
constexpr qint64 kMaxJpzFileSize = 8 * 1024 * 1024;
constexpr qint64 kMaxJpzXmlSize = 16 * 1024 * 1024;

// The XML of the first file in a ZIP container (stored or deflated); empty
// when the container is damaged or the file larger than limit.
QByteArray firstZipEntry(const QByteArray &zip, qint64 limit);

} // namespace tessaro
