#pragma once
// A booklet: several puzzles in one file, each starting on a new page with
// the automatic layout, their solutions gathered on the last pages under
// the puzzles' titles, the pages numbered in the footer.

#include "printpuzzle.h"
#include "files/puzzlefiles.h"

#include <QVector>

#include <memory>
#include <vector>

namespace tessaro {

struct BookletPuzzle
{
    PrintSource source;
    PrintSetup setup;  // the puzzle's own (its variant's print selection, its clue font)
    QString title;     // under its solution: the title, or the file's name
};

PrintLayout layoutBooklet(QVector<BookletPuzzle> &puzzles, const PageGeometry &geometry, bool forPrinter);

// The puzzles of a booklet as opened from their files, kept while the pages
// are made (the sources point into them).
class BookletFiles
{
public:
    // Adds an opened puzzle with its set-up; its title is the puzzle's, or
    // the file's name.
    void add(OpenedPuzzle opened, const PrintSetup &setup, const QString &file);
    QVector<BookletPuzzle> &puzzles() { return puzzles_; }

private:
    std::vector<std::unique_ptr<OpenedPuzzle>> opened_;
    std::vector<std::unique_ptr<Appearance>> looks_;
    QVector<BookletPuzzle> puzzles_;
};

// Appends the pages of from after those of to (fonts and pictures merged).
void appendPages(PrintPages &to, const PrintPages &from);

} // namespace tessaro
