/*
 * Reads a whole file while enforcing the byte limit on what is actually read, and turns a failed
 * AtomicFile write into a WriteOutcome message.
 */
#include "safefile.h"
#include "core/atomicfile.h"

#include <QFile>
#include <QFileInfo>

namespace tessaro {

bool readWholeFile(const QString &path, qint64 maxSize, QByteArray &out)
{
    out.clear();
    QFile f(path);
    // The reported size is checked first, so an obviously oversized file is refused before
    // anything is read.
    if (!f.open(QIODevice::ReadOnly) || f.size() > maxSize)
        return false;
    // Read in pieces rather than trusting size(): devices and growing files
    // report sizes that are not what can be read.
    constexpr qint64 chunk = 1 << 16;
    for (;;) {
        const QByteArray piece = f.read(chunk);
        if (piece.isEmpty())
            break;
        // The limit is checked again on the bytes really read; out is emptied on every failure, so
        // a caller never sees a partial file.
        if (out.size() + piece.size() > maxSize) {
            out.clear();
            return false;
        }
        out += piece;
    }
    // An empty piece means either the end or an error; error() tells the two apart.
    if (f.error() != QFileDevice::NoError) {
        out.clear();
        return false;
    }
    return true;
}

WriteOutcome writeFileSafely(const QString &path, const QByteArray &bytes)
{
    WriteOutcome result;
    QString error;
    bool permission = false;
    if (!AtomicFile::writeAll(path, bytes, &error, &permission)) {
        // Permission failures get message 1026; any other failure passes the system text along
        // with -1.
        if (permission) {
            result.message = 1026;
        } else {
            result.message = -1;
            result.errorText = error;
        }
    }
    return result;
}

} // namespace tessaro
