#pragma once
// The word-search engine (Cruci Puzzle) and its highlighter. The engine
// hides the words of the item list in a grid of fillers at random places
// and in the directions allowed, letting words cross where their letters
// agree; the highlighter finds the words in a grid and returns the strokes
// that strike them through. Strokes are data: the window, the printer and
// the solution reader draw or read them.
//
// All randomness comes from one seeded source, so a seed gives the same
// grid every time (the window seeds it from the clock, tests and the
// command line pass their own).

#include "core/grid.h"

#include <QColor>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <functional>
#include <random>

class QPainter;

namespace tessaro {


// Row and column step of the direction codes 1..8: right, down, left, up,
// down-right, up-left, up-right, down-left.
struct DirectionStep
{
    int row;
    int col;
};
DirectionStep directionStep(int code);
// Whether the mode (0 forwards, 1 and backwards, 2 and diagonals, 3 all
// eight) allows the direction code.
bool directionAllowed(int mode, int code);
// The mode of the write options "Capovolgi" (backwards) and "Diagonale".
inline int DirectionMode(bool backwards, bool diagonal)
{
    return (backwards ? 1 : 0) + (diagonal ? 2 : 0);
}

struct WordSearchSettings
{
    int directionMode = 3;
    int maxIter = 100; // attempts per word; 0 counts as 10
    quint64 seed = 0;
};

// What a run did. placedText is WordSearchText: the words placed, each
// followed by CR LF, in placing order.
struct WordSearchResult
{
    QString placedText;
    QStringList placed;  // in placing order, as listed
    QStringList skipped; // listed words that are not in placedText
    bool stopped = false;
    bool noCellLeft = false; // the long beep: the grid had no free cell
    int availableCells = 0;
};

// The hooks through which the window follows a run; tests and tessaro-cli
// pass none.
struct WordSearchHooks
{
    // Progress of the pass: word k of n.
    std::function<void(int k, int n)> progress;
    // Lets pending input run (the window throttles it).
    std::function<void()> yield;
    // A word was placed: the grid as it is now and the word (stripped).
    std::function<void(const CellLayer &grid, const QString &word)> placed;
    const std::atomic_bool *stop = nullptr;
    bool stopRequested() const { return stop && stop->load(std::memory_order_relaxed); }
};

// The engine of one run (FillTwist). It works on the grid it is given.
class WordSearchEngine
{
public:
    WordSearchEngine(CellLayer &grid, const WordSearchSettings &settings, const WordSearchHooks &hooks = {});

    // Runs the engine over the item list: every non-black cell becomes a
    // filler, then the words are placed longest first.
    WordSearchResult FillTwist(const QStringList &items);

    // One placing pass; true when it reached the end of the list.
    bool FitWordOnGrid();
    // Chooses a start cell and a direction for word (direction 0: none).
    void RandPos(int &row, int &col, int &direction, const QString &word);
    // Places word from (row, col) in direction, or leaves the grid untouched.
    bool FitWord(const QString &word, int row, int col, int direction);

    int AvailableCells() const { return available_; }
    // Recounts the free cells (the status bar's recount).
    int recountAvailable();

private:
    bool fits(const QString &word, int row, int col, int direction) const;
    double uniform();
    void pause();

    CellLayer &grid_;
    WordSearchSettings settings_;
    WordSearchHooks hooks_;
    std::mt19937_64 random_;
    QStringList words_;     // capitals, longest first
    QString placedText_;
    QStringList placed_;
    int available_ = 0;
    int maxIter_ = 100;
};

// The words of a list file or pasted text ready for the engine: trimmed,
// capitals, accents folded, non-letters removed (spaces between the words
// of a phrase kept); empty lines, duplicates and words that do not fit in
// a grid of maxDimension are left out and reported in skipped.
QStringList prepareWordList(const QStringList &lines, int maxDimension, QStringList *skipped = nullptr);

// ---- highlighter ------------------------------------------------------------

// A stroke from the centre of one cell to the centre of another, cells as
// (column, row) from 1.
struct Stroke
{
    QPoint from;
    QPoint to;
    QColor color;
    // The cells the stroke covers.
    QVector<QPoint> cells() const;
};

// The colours of the strokes: the highlighter colour, or, with the random
// switch on, light colours of random hue that change after each diagonal
// pass (hue RandomInRange(1, 240), luminance 215, saturation 240 on the
// 0..240 scale).
class StrokeColours
{
public:
    StrokeColours(const QColor &highlighter, bool random);
    QColor current() const { return current_; }
    void next();

private:
    QColor highlighter_;
    bool random_;
    QColor current_;
};

// The lines of a grid (rows, columns and both diagonals) as texts of one
// character per cell, read once for many words.
class GridLines
{
public:
    explicit GridLines(const CellLayer &grid);
    // FindWordInGrid: the first occurrence of the word and of its reverse
    // in every line (case ignored) as strokes; colours changes after each
    // diagonal pass.
    QVector<Stroke> find(const QString &word, StrokeColours &colours) const;

private:
    struct Line
    {
        QString text;
        QPoint start; // first cell (column, row)
        DirectionStep step;
        int pass;     // 0 rows, 1 columns, 2 and 3 the diagonals
    };
    QVector<Line> lines_;
};

// The occurrences of word in grid as strokes.
QVector<Stroke> FindWordInGrid(const CellLayer &grid, const QString &word, StrokeColours &colours);

// HighlightWords with an empty text: every word of the placed list checked.
struct HighlightReport
{
    QVector<Stroke> strokes;
    QStringList missing;   // " - WORD" lines
    QStringList ambiguous; // "2  WORD" lines (found more than once)
    int m = 0;             // minus the number of missing words
    bool hasReport() const { return m != 0 || !ambiguous.isEmpty(); }
    // "[-2]  Doppie"
    QString title() const;
    // The missing lines, a line break, then the ambiguous lines.
    QString text() const;
};
HighlightReport HighlightWords(const CellLayer &grid, const QString &wordSearchText, StrokeColours &colours);
// The word as the highlighter looks for it: non-letters removed unless it
// is a number.
QString highlighterWord(const QString &word);

// Cells of the grid covered by no stroke, in row order, with their letters:
// the solution letters of a word search ("·" removed).
struct FreeLetters
{
    QVector<QPoint> cells; // (column, row)
    QString letters;
};
FreeLetters freeLetters(const CellLayer &grid, const QVector<Stroke> &strokes);

} // namespace tessaro
