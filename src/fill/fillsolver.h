#pragma once
// The autofill's solver: a constraint solver over the slots of a FillModel
// with the words of a FillLexicon.
//
// Each open slot keeps its candidates as a bitset over the list of its
// length. Letters placed in the grid narrow the sets; every change of a set
// narrows the crossing slots to the words whose letter at the crossing is
// still possible (arc consistency), and a slot left with one word gives that
// word up in every other slot (no word twice). The slot with the fewest
// candidates (weighed by how often it led to a dead end) is chosen next;
// of its best-scored words and a seeded draw of others, the one that leaves
// its crossings most room goes first. A dead end jumps straight back to the
// last choice that caused it (conflict-directed backjumping) and is learned
// as a set of slot-word pairs that cannot stand together. The search
// restarts now and then with growing patience, keeping what it learned; at
// each restart the words of the slots with few words are tried one by one
// and those that fail at once go for good (probing). When the search runs
// out of choices, or probing empties a slot, there is no fill, and the slot
// that failed most often is named.

#include "fillmodel.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <vector>

namespace tessaro {

class FillLexicon;

struct FillRequest
{
    // Slots to fill (one flag per slot of the model); empty: every open slot.
    // The other open slots must stay fillable but are not written.
    std::vector<char> target;
    quint64 seed = 1;
    qint64 timeoutMs = 0; // 0: no limit
    const std::atomic_bool *stop = nullptr;
    // Dead ends before the first restart (the later ones wait longer, in
    // the Luby sequence); 1 restarts at every dead end, which the tests use
    // to put learning and probing to work on small grids.
    int restartConflicts = 64;
    // Called about every 10 ms: the window handles its input.
    std::function<void()> yield;
    // Slots decided so far of the slots to fill, and the moves (words
    // tried) so far, with each yield.
    std::function<void(int done, int total, qint64 moves)> progress;
};

enum class FillStatus {
    Filled,        // every slot to fill has a word
    TimedOut,      // time ran out: the best partial fill is given
    Stopped,       // the stop button: the best partial fill is given
    Impossible,    // no fill exists (blockingSlot names the culprit)
    NothingToFill, // no open slot among the slots to fill
};

struct FillOutcome
{
    FillStatus status = FillStatus::NothingToFill;
    // Per slot of the model: the word for it (lower case), empty when the
    // slot keeps what it has. Only slots to fill receive words.
    std::vector<QString> words;
    int blockingSlot = -1;
    // The blocking slot has no candidate by its own letters (or no word of
    // its length), before anything else is considered.
    bool blockedByOwnLetters = false;
    int targetSlots = 0;  // open slots to fill
    int filledSlots = 0;  // of those, slots with a word in words
    qint64 nodes = 0;
    qint64 conflicts = 0;
    qint64 restarts = 0;
    qint64 learned = 0; // dead ends kept as slot-word pairs that cannot stand together
    qint64 probes = 0;  // words tried one at a time at the root
    double elapsedMs = 0;
};

FillOutcome solveFill(const FillModel &model, const FillLexicon &lexicon, const FillRequest &request);

// Open slots that no word of the lexicon can fill any more, given their own
// letters and what their crossings still allow (the filler's propagation,
// without choosing anything). Each dead end is reported once, and a dead
// end does not spread to its neighbours.
std::vector<int> findDeadEnds(const FillModel &model, const FillLexicon &lexicon);

// What a word would leave the crossings of a slot, for the word list of a
// slot filled by hand.
struct CandidateProbe
{
    QString word;       // lower case, as asked
    bool known = false; // the lexicon has the word (a word of another length never is)
    // The word still fits once every slot's candidates are narrowed by
    // their crossings: no crossing is left without a word by it.
    bool viable = false;
    // How much room the word leaves its open crossings: the sum over them
    // of log2(1 + words with its letter at the crossing). Higher is better.
    double room = 0;
};
// Probes each word for slot s of the model (an open slot). The slots'
// candidates are narrowed once, as for the dead-end marks, so a probe is a
// few bitset counts: a whole word list of a 15x15 takes milliseconds.
std::vector<CandidateProbe> probeCandidates(const FillModel &model, const FillLexicon &lexicon, int slot,
                                            const QStringList &words);

// The one next word the solver would write: the most constrained open slot
// and its best word after the crossings are narrowed.
struct NextWord
{
    int slot = -1;     // -1: nothing to suggest
    QString word;      // lower case
    bool impossible = false; // a slot has no word left (blockingSlot names it)
    int blockingSlot = -1;
    int candidates = 0; // words still possible in the slot chosen
};
NextWord suggestNextWord(const FillModel &model, const FillLexicon &lexicon, quint64 seed);

} // namespace tessaro
