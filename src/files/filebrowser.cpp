/*
 * Reads the headers of puzzle files and gathers the files the browser lists. browserFolders walks
 * the tree through addSubfolders; listPuzzles reads each matching file with readPuzzleHeader,
 * which parses through parsePuzzleHeader, and keeps those of one variant; browserHeaderText turns
 * a header into the panel's text.
 */
#include "filebrowser.h"
#include "binaryio.h"
#include "core/messages.h"
#include "core/textutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace tessaro {

namespace {
// The bytes before the four strings: 3 of magic, 2 of version, 4 of length and one each for type,
// columns and rows.
constexpr qsizetype kFixedHeader = 12;
// Enough for the header of nearly every file in one read.
constexpr qint64 kFirstRead = 4096;
// The largest header: the fixed part and four strings of 65535 bytes.
constexpr qint64 kMaxHeader = kFixedHeader + 4 * (2 + 0xFFFF);

// Lists a folder's direct subfolders in name order before recursing into each: with A and B under
// root and A1 inside A, the order is A, B, A1. seen holds canonical paths, so a link to a folder
// already listed is skipped, and so is an entry whose canonical path is empty.
void addSubfolders(const QString &folder, QStringList &out, QSet<QString> &seen)
{
    const QDir dir(folder);
    const QFileInfoList subs =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    QStringList direct;
    for (const QFileInfo &fi : subs) {
        const QString canonical = fi.canonicalFilePath();
        if (canonical.isEmpty() || seen.contains(canonical))
            continue;
        seen.insert(canonical);
        direct << WithSlash(fi.absoluteFilePath());
    }
    out << direct;
    for (const QString &sub : direct)
        addSubfolders(sub, out, seen);
}
} // namespace

std::optional<PuzzleHeader> parsePuzzleHeader(const QByteArray &data)
{
    ByteReader in(data);
    PuzzleHeader h;
    h.magic = in.bytes(3);
    h.version = in.i16();
    h.length = in.i32();
    h.typeCode = in.u8();
    h.cols = in.u8();
    h.rows = in.u8();
    for (QString &s : h.info)
        s = in.string();
    if (in.failed())
        return std::nullopt;
    return h;
}

std::optional<PuzzleHeader> readPuzzleHeader(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray data = f.read(kFirstRead);
    std::optional<PuzzleHeader> h = parsePuzzleHeader(data);
    // Only a read that filled all 4096 bytes can have stopped short of a longer header; the rest
    // up to kMaxHeader is read and the parse tried once more.
    if (!h && data.size() == kFirstRead) {
        data += f.read(kMaxHeader - kFirstRead);
        h = parsePuzzleHeader(data);
    }
    return h;
}

QStringList browserFolders(const QString &root)
{
    QStringList out;
    QSet<QString> seen;
    const QFileInfo rootInfo(root);
    // Marking root first keeps a link back to it from being listed as a subfolder.
    seen.insert(rootInfo.canonicalFilePath());
    addSubfolders(root, out, seen);
    out << WithSlash(rootInfo.absoluteFilePath());
    return out;
}

QVector<BrowserEntry> listPuzzles(const QStringList &folders, const QString &extension, Variant type, bool showFolders)
{
    QVector<BrowserEntry> out;
    const QString ext = extension.toLower();
    const QString suffix = QLatin1Char('.') + ext;
    const QStringList filter{QStringLiteral("*.") + ext};
    for (const QString &folder : folders) {
        const QDir dir(folder);
        const QString folderName = QFileInfo(QDir::cleanPath(folder)).fileName();
        const QStringList names = dir.entryList(filter, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
        for (const QString &name : names) {
            if (!name.toLower().endsWith(suffix))
                continue;
            const QString path = dir.filePath(name);
            const std::optional<PuzzleHeader> h = readPuzzleHeader(path);
            if (!h || h->typeCode != code(type))
                continue;
            BrowserEntry e;
            e.displayName = showFolders ? folderName + QLatin1Char('/') + name : name;
            e.path = path;
            e.header = *h;
            out << e;
        }
    }
    return out;
}

QString browserHeaderText(const PuzzleHeader &header)
{
    const QString none = QStringLiteral(" - - - - ");
    auto orNone = [&](const QString &s) { return s.isEmpty() ? none : s; };
    return Msg(1102) + QStringLiteral(": ") + orNone(header.info[0]) + QStringLiteral(" / ") + Msg(1103) +
           QStringLiteral(": ") + orNone(header.info[1]) + QLatin1Char('\n') + QStringLiteral("Righe = ") +
           QString::number(header.rows) + QStringLiteral(" / Colonne = ") + QString::number(header.cols);
}

} // namespace tessaro
