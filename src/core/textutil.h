#pragma once
// Text helpers shared by every part of the program: the 8-bit code page of
// dictionaries and puzzle files, the Italian text order, path pieces and
// the rounding rules the program uses for sizes.

#include <QByteArray>
#include <QCollatorSortKey>
#include <QString>
#include <QStringList>

namespace tessaro {

// Windows-1252, the code page of every 8-bit file the program reads or writes.
QString fromAnsi(const QByteArray &bytes);
QByteArray toAnsi(const QString &text);
// One character in the code page; '?' for characters it cannot hold.
unsigned char ansiByte(QChar c);
QChar ansiChar(unsigned char b);

// Text files: UTF-8 when it has a BOM or is valid UTF-8 with non-ASCII bytes,
// Windows-1252 otherwise.
QString decodeText(const QByteArray &bytes);
bool looksLikeUtf8(const QByteArray &bytes);

// Text order: Italian, case ignored, accented letters next to their base
// letters (the accent decides only between otherwise equal words).
int textCompare(const QString &a, const QString &b);
bool textEqual(const QString &a, const QString &b);
bool textLess(const QString &a, const QString &b);
// Sort key with the same order as textCompare, for sorting many texts.
QCollatorSortKey textSortKey(const QString &s);

// Cell contents and extensions compare without regard to case.
inline bool sameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

enum class PathSelector { Folder, BaseName, Extension, FileName, WithoutExtension };
QString PathPart(const QString &path, PathSelector which);
QString WithSlash(const QString &folder);
bool FileExists(const QString &path);

// Rounding: halves up to n decimals, and halves to even to a whole number.
double roundHalfUp(double x, int decimals);
long roundHalfEven(double x);

// First letter of each word upper case, the rest lower case.
QString properCase(const QString &s);

// Value of a decimal number written with '.' or ',' as separator; ok false
// when the text is not a number.
double parseLocaleNumber(const QString &text, bool *ok = nullptr);
// Numeric value at the start of a text (the leading digits, with a sign),
// like the classic Val() of BASIC: "12: casa" gives 12, "casa" gives 0.
double leadingNumber(const QString &text);
// True when the whole text (trimmed) reads as a number.
bool isNumeric(const QString &text);

} // namespace tessaro
