#pragma once
// The autofill as the program uses it: the settings, the words prepared for
// a fill (scores, ban list, the lexicon, kept between fills as long as the
// dictionary and the theme do not change), one fill of a grid (the whole of
// it, a region, or the slot at the cursor with its crossings), and the dead
// ends of a grid. The window and tessaro-cli both go through here.

#include "core/variant.h"
#include "fillmodel.h"
#include "fillsolver.h"
#include "wordscores.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

namespace tessaro {

class WRini;
class WordStore;
class FillLexicon;

// Options of the autofill (settings section FILL).
struct AutofillSettings
{
    // MinScore: words scoring less are not used (1..100; 0 none). The
    // default keeps the last tier of the word scores out unless no fill
    // exists without it.
    int minScore = kDefaultMinScore;
    QString banList;       // BanList: the file of "Parole escluse"; empty for none
    bool deadEndMarks = true; // DeadEnds: mark slots that no word can fill

    void read(WRini &ini);
    void write(WRini &ini) const;
};
AutofillSettings &autofillSettings();

enum class FillScope {
    Grid,   // every open slot
    Region, // the open slots whose empty cells all lie in the region
    Slot,   // the slot at the cursor and the slots crossing it
};

struct FillJob
{
    FillScope scope = FillScope::Grid;
    QRect region;      // cells: x columns, y rows, from 1
    int cursorCol = 1; // from 1
    int cursorRow = 1;
    Direction cursorDir = Direction::Across;
    quint64 seed = 1;
    qint64 timeoutMs = 0;
    const std::atomic_bool *stop = nullptr;
    int restartConflicts = 64; // see FillRequest
    std::function<void()> yield;
    std::function<void(int done, int total, qint64 moves)> progress;
};

struct AutofillResult
{
    bool ran = false;      // the solver ran (false: refused with message)
    bool changed = false;  // grid differs from the input
    FillStatus status = FillStatus::NothingToFill;
    CellLayer grid;        // the grid with the words written in
    QString message;       // what to tell the user
    QString notice;        // a remark that does not stop the fill (no scores)
    int blockingSlot = -1;
    QString blockingName;
    double meanScore = 0;  // of the words written
    QStringList weakest;   // the lowest-scored words written, lowest first
    int wordsWritten = 0;
    // Words of the last tier written (foreign words, elided forms), and
    // whether the fill had to widen to them to exist at all.
    int lastTierWords = 0;
    bool widened = false;
    // A fill that ended before filling everything (stopped, out of time):
    // the slots to fill that got no word.
    QStringList unfilled;
    // And the slot it stuck on: the open slot that no word fits any more,
    // or else the one left the fewest words (stuckCandidates of them).
    QString stuckName;
    int stuckCandidates = 0;
    FillModel model;
    FillOutcome outcome;
};

// The inputs a fill reads besides the grid.
struct FillSources
{
    const WordStore *dictionary = nullptr;
    const WordStore *theme = nullptr; // nullptr or empty: no theme
    QString dictionaryPath;           // for the score file beside it
    QString scoresPath;               // another score file; empty: the one beside the dictionary
    AutofillSettings settings;
};

// Fills grid (of puzzleType, numbered by numbers when given) as job says.
AutofillResult runAutofill(const CellLayer &grid, Variant puzzleType, const NumberLayer *numbers, const FillJob &job,
                           const FillSources &sources);

// The name of a slot in messages: "12 orizzontale", or its first cell.
QString slotName(const FillModel &model, int slot);

// The report of a fill that ended without filling everything: the message
// (an impossible fill names the slot that blocks it), the slots left open
// (the first 30 named) and the one it stuck on or, when impossible, none of
// all filled, how long it
// ran and, when it wrote something, that Ctrl+Z takes it back.
QString partialFillReport(const AutofillResult &r);

struct DeadEndReport
{
    std::vector<int> slots;
    FillModel model;
    QString text; // "Vicoli ciechi: 12 orizzontale, 3 verticale", or empty
};
// The open slots of grid that no word of the dictionary and theme can fill
// given their letters and crossings (no minimum score, no ban list).
DeadEndReport findGridDeadEnds(const CellLayer &grid, Variant puzzleType, const NumberLayer *numbers,
                               const FillSources &sources);

// The word list of a slot filled by hand: each word marked by what it
// leaves the crossings (see probeCandidates), with the dictionary and theme
// the fill uses (no minimum score, no ban list: the list shows them all).
struct CandidateMarks
{
    bool ok = false;  // false: no slot there, no dictionary or a variant without fill
    int slot = -1;
    FillModel model;
    std::vector<CandidateProbe> probes; // in the order of the words asked
    int viable = 0;
};
CandidateMarks markCandidates(const CellLayer &grid, Variant puzzleType, const NumberLayer *numbers, int row,
                              int col, Direction dir, const QStringList &words, const FillSources &sources);

// "Parola suggerita": the grid with the one next word the solver would
// choose written in (the most constrained slot, its best word).
struct SuggestedWord
{
    bool written = false;
    CellLayer grid;
    FillModel model;
    int slot = -1;
    QString word;    // lower case
    QString message; // what to tell the user when nothing is written
};
SuggestedWord suggestWord(const CellLayer &grid, Variant puzzleType, const NumberLayer *numbers, quint64 seed,
                          const FillSources &sources);

// Forgets the prepared words (after the dictionary or the settings changed
// in a way the checks below cannot see).
void dropFillCaches();

} // namespace tessaro
