#pragma once
// Reading a whole file with a size limit, and writing one without ever
// destroying the previous version: the bytes go to a temporary file in the
// same folder, which then replaces the old file (its permissions kept).

#include "puzzleformat.h"

#include <QByteArray>
#include <QString>

namespace tessaro {

// Reads the file into out; false when it cannot be read or is larger than
// maxSize bytes.
bool readWholeFile(const QString &path, qint64 maxSize, QByteArray &out);

// Writes bytes to path through a temporary file and a rename. Returns
// message 1026 for a file or folder that cannot be written (read-only or
// in use), -1 with the system's text for any other failure.
WriteOutcome writeFileSafely(const QString &path, const QByteArray &bytes);

} // namespace tessaro
