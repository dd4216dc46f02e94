#pragma once
// PrintPuzzle's page layout: the title and author over the grid, the grid
// in print form, the notes, the clue block (two columns or continuous text)
// or the word list, and the footer, on as many pages as the clues need.
// The result is a set of pages that any target paints: the printer, a PDF,
// SVG or PNG file, the preview. The layout never changes the puzzle.

#include "core/direction.h"
#include "printcanvas.h"
#include "printsetup.h"
#include "placement/wordsearch.h"

#include <QStringList>
#include <memory>

namespace tessaro {

struct PuzzleDocument;
struct Appearance;
struct ProgramOptions;
class PrintGrid;

// Everything a print run reads besides PrintSetup.
struct PrintSource
{
    const PuzzleDocument *doc = nullptr;
    const Appearance *look = nullptr;
    int cursorCol = 1; // the cursor cell, from 1
    int cursorRow = 1;
    Direction cursorDir = Direction::Across;
    QStringList acrossEntries; // "12. clue", as the lists show them
    QStringList downEntries;
    QStringList wordList;      // the word list box (Intarsio, Linotipia, Cruci Puzzle)
    QVector<Stroke> strokes;   // the highlighter's strokes over a word search
    int strokeWidth = 1;
    QString defAcross;
    QString defDown;
    QString noDefin;
    bool logo = true;
    QString programTitle = QStringLiteral("Tessaro");
};

// The source of a puzzle as the program holds it: the clue entries with
// their texts, the word list of its type, the headings and options.
PrintSource printSourceOf(const PuzzleDocument &doc, const Appearance &look, const ProgramOptions &opt);
// The clue entries of one direction: the numbers of the
// lists with the clue texts of the puzzle.
QStringList clueEntriesOf(const PuzzleDocument &doc, Direction dir);
// The word list of Intarsio and Linotipia (the grid's words by length) and
// of Cruci Puzzle (its words).
QStringList wordListOf(const PuzzleDocument &doc);

struct PrintLayout
{
    PrintPages pages;
    int message = 0;      // 1095: outside the printable area
    QString errorText;    // any other failure
    QStringList notices;  // things the user should know (a grid reduced to fit)
    QRectF gridRect;      // where the grid went on page 1, millimetres
    bool ok() const { return message == 0 && errorText.isEmpty(); }
};

// Lays the puzzle out on pages of geometry. forPrinter tests the margins
// (a grid or a line outside the printable area is refused with 1095);
// the preview shows everything. setup keeps the capabilities of geometry.
PrintLayout layoutPuzzle(const PrintSource &src, PrintSetup &setup, const PageGeometry &geometry, bool forPrinter);

// The part of a title, author or notes before the first "#" (what follows
// it is kept off the page).
QString printedPart(const QString &text);
// The title a print run names its document with: the printed part of the
// puzzle's title, else the base name of file.
QString printedTitle(const PuzzleDocument &doc, const QString &file);
// "Printed with Tessaro" at the foot of every page, when the source asks
// for it; and the room its line takes.
void drawPrintedWith(PrintCanvas &c, const PrintSource &src);
double printedWithHeight(const PrintCanvas &c);

// The grid in print form of a source and set-up (the clipboard's picture).
std::shared_ptr<PrintGrid> printGridOf(const PrintSource &src, const PrintSetup &setup);
// The grid's printed size in millimetres: the set-up's, or its screen size.
QSizeF printedGridSize(const PrintGrid &grid, const PrintSetup &setup);

} // namespace tessaro
