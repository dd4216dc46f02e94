#pragma once
// Following shortcuts to the files they stand for: symbolic links, and the
// Windows shortcut files (".lnk") that come along with puzzles copied from
// Windows machines, read by a scan of their bytes.

#include <QByteArray>
#include <QString>

namespace tessaro {

// The target path written in the bytes of a ".lnk" file: from the first
// drive letter that is preceded by a zero byte and followed by ":\", up to
// the next zero byte. Empty when there is none.
QString lnkTarget(const QByteArray &bytes);

// True for a symbolic link or a file with the extension "lnk".
bool isShortcut(const QString &path);

// One step: the target of a shortcut when that target exists, "" when it
// does not; any other path unchanged.
QString resolveShortcut(const QString &path);

// Resolves again as long as the target is itself a shortcut (at most a few
// steps, so that shortcuts pointing at each other end); "" when a target
// does not exist.
QString resolveShortcutChain(const QString &path);

} // namespace tessaro
