#pragma once
// The figures of the statistics window ("Statistiche"), computed once from
// the open puzzle: cell counts, word counts, repeated and incomplete words,
// clues still to write, unused letters, the sorted word list and the
// frequency of each word length, and the letter counts of the grid for the
// charts. Texts are formatted with the given locale (decimal separator).

#include <QLocale>
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>

namespace tessaro {

struct PuzzleDocument;

struct PuzzleStatistics
{
    int across = 0;        // entries of the across clue list
    int down = 0;          // entries of the down clue list
    int total = 0;
    int blacks = 0;        // " " cells
    int letters = 0;       // cells with content (syllables in Sillabico)
    int empties = 0;       // "", the backspace mark and "·"
    int cells = 0;         // RowCount x ColCount
    int incomplete = 0;    // words with an empty cell
    int repeated = 0;      // extra occurrences of words
    int cluesToWrite = 0;
    double meanLength = 0; // rounded to 2 decimals
    int twoLetter = 0;
    QString unusedLetters; // A..Z found in no cell
    bool syllabic = false; // Sillabico: letters are syllables

    QStringList words;             // the words page: lower case, "?" for empty cells, sorted
    QMap<int, int> lengths;        // word length 2..150 -> words of that length
    std::array<int, 26> letterCounts{}; // A..Z in the cells, for the chart
};

PuzzleStatistics computeStatistics(const PuzzleDocument &doc);

// A fraction as a percentage with two decimals ("12,50%").
QString percentText(double fraction, const QLocale &locale = QLocale());

// The general page as caption and value pairs, in the window's order:
// "Orizzontali" ... "Parole di due lettere", then "Lettere non usate".
struct StatisticsLine
{
    QString caption;
    QString value;
    bool alert = false; // shown in red ("Parole ripetute" above 0)
};
QList<StatisticsLine> generalLines(const PuzzleStatistics &s, const QLocale &locale = QLocale());

// The frequency list: "5 lettere =\t12", or with percent the count over
// "Totali" ("5 lettere =\t27,27%"). Lengths in ascending order.
QStringList frequencyLines(const PuzzleStatistics &s, bool percent, const QLocale &locale = QLocale());
// The length a frequency line is about.
int frequencyLineLength(const QString &line);

} // namespace tessaro
