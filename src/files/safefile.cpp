#include "safefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tessaro {

bool readWholeFile(const QString &path, qint64 maxSize, QByteArray &out)
{
    out.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > maxSize)
        return false;
    // Read in pieces rather than trusting size(): devices and growing files
    // report sizes that are not what can be read.
    constexpr qint64 chunk = 1 << 16;
    for (;;) {
        const QByteArray piece = f.read(chunk);
        if (piece.isEmpty())
            break;
        if (out.size() + piece.size() > maxSize) {
            out.clear();
            return false;
        }
        out += piece;
    }
    if (f.error() != QFileDevice::NoError) {
        out.clear();
        return false;
    }
    return true;
}

WriteOutcome writeFileSafely(const QString &path, const QByteArray &bytes)
{
    WriteOutcome result;
    const QFileInfo target(path);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        const QFileInfo folder(target.absolutePath());
        if ((target.exists() && !target.isWritable()) || (folder.exists() && !folder.isWritable())) {
            result.message = 1026;
        } else {
            result.message = -1;
            result.errorText = f.errorString();
        }
        return result;
    }
    if (f.write(bytes) != bytes.size()) {
        result.message = -1;
        result.errorText = f.errorString();
        f.cancelWriting(); // the temporary file goes, the old file stays
    } else if (!f.commit()) {
        result.message = -1;
        result.errorText = f.errorString();
    }
    return result;
}

} // namespace tessaro
