#pragma once
// The data behind the file browser "Scegli schema": the folders it scans,
// the header of each puzzle file (type, size, author, title, notes) and the
// list of the puzzles of one variant. The browser window shows these.

#include "core/variant.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>

namespace tessaro {

// The start of a puzzle file, read as a version 2 header; magic and version
// are not checked, so older files show whatever their first bytes say.
struct PuzzleHeader
{
    QByteArray magic;
    qint16 version = 0;
    qint32 length = 0;
    int typeCode = 0;   // the variant's code as the file has it
    int cols = 0;
    int rows = 0;
    std::array<QString, 4> info; // author, title, notes, spare
};

// The header of the data, or nothing when it is too short for it.
std::optional<PuzzleHeader> parsePuzzleHeader(const QByteArray &data);
// The header of a file, reading only its first bytes.
std::optional<PuzzleHeader> readPuzzleHeader(const QString &path);

// The folders the browser scans: all subfolders of root at any depth (the
// direct subfolders of a folder in name order, then the subfolders of each
// of them), root itself last; each ends with "/". Links to folders already
// listed are not followed again.
QStringList browserFolders(const QString &root);

struct BrowserEntry
{
    QString displayName; // the file name, after "<folder>/" when folders are shown
    QString path;
    PuzzleHeader header;
};

// The files "*.<extension>" of the folders whose type byte is type, folder
// by folder in the given order, files in name order. Unreadable files are
// skipped.
QVector<BrowserEntry> listPuzzles(const QStringList &folders, const QString &extension, Variant type,
                                  bool showFolders);

// The header panel's text for a pointed file: author and title, then the size.
QString browserHeaderText(const PuzzleHeader &header);

} // namespace tessaro
