#pragma once
// Shared set-up of the file tests: a program folder in a temporary folder,
// default options, and grids written as rows of characters.

#include "core/options.h"
#include "core/paths.h"
#include "core/puzzledocument.h"
#include "grid/editor.h"
#include "puzzles/numbering.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace filetesting {

// A fresh program folder and the built-in options.
inline void useProgramFolder(const QTemporaryDir &dir)
{
    tessaro::setAppPaths(tessaro::AppPaths::forFolder(dir.path()));
    tessaro::options() = tessaro::ProgramOptions();
}

// Rows of a grid: '#' black, '.' empty, '~' deleted, '+' blank mark,
// anything else a letter; "[xy]" a cell holding several letters.
inline QVector<QStringList> parseRows(const QStringList &rows)
{
    QVector<QStringList> out;
    for (const QString &row : rows) {
        QStringList cells;
        for (qsizetype i = 0; i < row.size(); ++i) {
            const QChar ch = row.at(i);
            if (ch == QLatin1Char('[')) {
                const qsizetype end = row.indexOf(QLatin1Char(']'), i);
                cells << row.mid(i + 1, end - i - 1);
                i = end;
            } else if (ch == QLatin1Char('#')) {
                cells << tessaro::BlackCell;
            } else if (ch == QLatin1Char('.')) {
                cells << tessaro::EmptyCell;
            } else if (ch == QLatin1Char('~')) {
                cells << tessaro::DeletedCell;
            } else if (ch == QLatin1Char('+')) {
                cells << tessaro::BlankMark;
            } else {
                cells << QString(ch);
            }
        }
        out << cells;
    }
    return out;
}

// A puzzle of the given type and grid, numbered, as the window has it.
inline void makePuzzle(tessaro::PuzzleEditor &editor, tessaro::Variant type, const QStringList &rows)
{
    const QVector<QStringList> cells = parseRows(rows);
    editor.setMainLoaded(true);
    editor.newDefaultPuzzle(int(cells.first().size()), int(cells.size()));
    editor.applyVariant(type);
    tessaro::PuzzleDocument &doc = editor.doc();
    for (int r = 1; r <= doc.RowCount; ++r)
        for (int c = 1; c <= doc.ColCount; ++c)
            doc.CellGrid.at(r, c) = cells.at(r - 1).at(c - 1);
    editor.renumber(false);
}

// Clue texts given in list order, written into the arrays and the lists as
// the clue box does.
inline void setClues(tessaro::PuzzleEditor &editor, const QStringList &across, const QStringList &down)
{
    tessaro::PuzzleDocument &doc = editor.doc();
    auto apply = [](QStringList &list, QStringList &arr, const QStringList &texts) {
        for (int i = 0; i < list.size() && i < texts.size(); ++i) {
            arr[i] = texts.at(i);
            list[i] = tessaro::clueEntry(tessaro::entryNumber(list.at(i)), texts.at(i));
        }
    };
    apply(doc.AcrossList, doc.AcrossClues, across);
    apply(doc.DownList, doc.DownClues, down);
}

inline QStringList gridRows(const tessaro::CellLayer &grid)
{
    QStringList out;
    for (int r = 1; r <= grid.rows(); ++r) {
        QString row;
        for (int c = 1; c <= grid.cols(); ++c) {
            const QString &cell = grid.at(r, c);
            if (cell == tessaro::BlackCell)
                row += QLatin1Char('#');
            else if (cell.isEmpty())
                row += QLatin1Char('.');
            else if (cell == tessaro::DeletedCell)
                row += QLatin1Char('~');
            else if (cell == tessaro::BlankMark)
                row += QLatin1Char('+');
            else if (cell.size() > 1)
                row += QLatin1Char('[') + cell + QLatin1Char(']');
            else
                row += cell;
        }
        out << row;
    }
    return out;
}

inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QString fixture(const QString &name)
{
    return QStringLiteral(TESSARO_FIXTURES "/files/") + name;
}

} // namespace filetesting
