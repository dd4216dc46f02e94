#pragma once
// The cell markers every grid operation relies on, and the tests on them.

#include <QChar>
#include <QString>

namespace tessaro {

inline const QString EmptyCell;                                 // white square, no content
inline const QString BlankMark = QString(QChar(char16_t(8)));   // white square, no content
inline const QString BlackCell = QStringLiteral(" ");           // black square
inline const QString DeletedCell = QString(QChar(char16_t(13)));// outside the grid's shape
inline const QString FillerCell = QString(QChar(char16_t(183)));// free cell of a word search

inline bool isEmptyCell(const QString &c) { return c.isEmpty() || c == BlankMark; }
inline bool isBlackCell(const QString &c) { return c == BlackCell; }
inline bool isDeletedCell(const QString &c) { return c == DeletedCell; }
inline bool isFillerCell(const QString &c) { return c == FillerCell; }
// Black or deleted: the end of a word for GetWord, GetNumber and the cursor.
inline bool isBlockOrDeleted(const QString &c) { return c == BlackCell || c == DeletedCell; }
// A cell that holds content (a letter, syllable or digit).
inline bool isLetterCell(const QString &c)
{
    return !c.isEmpty() && c != BlankMark && c != BlackCell && c != DeletedCell && c != FillerCell;
}
// First character a letter A..Z (either case), or the cell is a number.
bool isLetterOrNumberCell(const QString &c);
// Sum of the digits of a word (Kakuro runs); other characters count 0.
int digitSum(const QString &word);

} // namespace tessaro
