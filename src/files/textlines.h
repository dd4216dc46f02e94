#pragma once
// Line handling shared by the exchange formats (".cru", ".txt"): text files
// in Windows-1252 with CR LF line ends, read back also as UTF-8 and with any
// line end.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tessaro {

// The lines of a text file: UTF-8 (with a BOM, or valid UTF-8) or
// Windows-1252; lines end at CR LF, LF or CR; a line end at the very end
// of the file does not start another line.
QStringList textLines(const QByteArray &data);

// The lines in Windows-1252, each followed by CR LF.
QByteArray ansiLines(const QStringList &lines);

// The clue of a clue line: the text after the leading number and one more
// character (the separator), trimmed. The number is the numeric value at the
// start of the line, and its length is the length of that value written as
// a plain number, so "12: casa" gives "casa" and "casa" (the number 0) gives
// "sa".
QString clueOfLine(const QString &line);

} // namespace tessaro
