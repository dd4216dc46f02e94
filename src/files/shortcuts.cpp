/*
 * Resolves symbolic links through QFileInfo and ".lnk" files by a scan of their bytes, with a size
 * cap on what is read and a step limit on chains.
 */
#include "shortcuts.h"
#include "safefile.h"
#include "core/textutil.h"

#include <QFileInfo>

namespace tessaro {

namespace {
// Shortcut files are a few kilobytes; anything far larger is not one.
constexpr qint64 kMaxLnkSize = 1 << 20;
constexpr int kMaxChain = 16;
} // namespace

QString lnkTarget(const QByteArray &bytes)
{
    const qsizetype n = bytes.size();
    // i starts at 2 because the byte two places before the colon must be zero; the byte at i-1
    // starts the path, e.g. bytes 0, 'C', ':', '\' give a path starting at 'C'.
    for (qsizetype i = 2; i + 1 < n; ++i) {
        if (bytes.at(i) != ':' || bytes.at(i + 1) != '\\' || bytes.at(i - 2) != '\0')
            continue;
        const qsizetype start = i - 1;
        qsizetype end = bytes.indexOf('\0', start);
        if (end < 0)
            end = n;
        // Up to the next zero byte, or the end of the data, decoded as ANSI text.
        return fromAnsi(bytes.mid(start, end - start));
    }
    return QString();
}

bool isShortcut(const QString &path)
{
    const QFileInfo fi(path);
    return fi.isSymLink() || sameText(fi.suffix(), QStringLiteral("lnk"));
}

QString resolveShortcut(const QString &path)
{
    const QFileInfo fi(path);
    if (fi.isSymLink()) {
        const QString target = fi.symLinkTarget();
        // A link whose target does not exist gives an empty string.
        return QFileInfo::exists(target) ? target : QString();
    }
    if (!sameText(fi.suffix(), QStringLiteral("lnk")))
        return path;
    QByteArray bytes;
    if (!readWholeFile(path, kMaxLnkSize, bytes))
        return QString();
    const QString target = lnkTarget(bytes);
    // The same rule holds for a ".lnk" file that has no readable target.
    return FileExists(target) ? target : QString();
}

QString resolveShortcutChain(const QString &path)
{
    QString current = path;
    // A path still on a shortcut after kMaxChain steps gives an empty string, which ends loops
    // such as two links naming each other.
    for (int step = 0; step < kMaxChain; ++step) {
        if (current.isEmpty() || !isShortcut(current))
            return current;
        current = resolveShortcut(current);
    }
    return QString();
}

} // namespace tessaro
