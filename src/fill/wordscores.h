#pragma once
// WordScores: how good a word is for a crossword, from 1 to 100, kept in a
// side file beside the dictionary ("dizionario.txt" -> "dizionario.scores"),
// so the dictionary itself stays as other programs read it. The set-up
// writes the file from word frequencies and the thesaurus; without it every
// word scores the same and the autofill still works.
//
// File format (UTF-8 text, one entry a line): "word<TAB>score"; a line
// "*<TAB>score" gives the score of the words not listed; lines starting
// with "#" are comments. Words are compared as the search compares them
// (lower case, accents folded).

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

namespace tessaro {

class WordStore;

// A 64-bit hash of a word's letters; the same for its text (lower case,
// folded) and for its letter codes.
quint64 wordHash(QStringView key);
quint64 codesHash(const quint8 *codes, int length);

class WordScores
{
public:
    // The score of every word when there is no score file.
    static constexpr int kUniformScore = 50;

    enum class Status { Loaded, Missing, Empty, Malformed, Unreadable };
    struct LoadResult
    {
        Status status = Status::Missing;
        int line = 0;      // the first malformed line (Malformed)
        QString path;
        bool ok() const { return status == Status::Loaded || status == Status::Missing || status == Status::Empty; }
    };

    // Reads a score file. A missing or empty file leaves every word at the
    // uniform score; a malformed one is refused whole (nothing changes).
    LoadResult load(const QString &path);
    void clear();

    // True when the scores tell words apart.
    bool hasScores() const { return !scores_.isEmpty(); }
    int defaultScore() const { return default_; }
    int score(QStringView key) const { return scoreOfHash(wordHash(key)); }
    // The score of a word given by its letter codes (wildcard.h).
    int score(const quint8 *codes, int length) const { return scoreOfHash(codesHash(codes, length)); }
    int scoreOfHash(quint64 h) const
    {
        const auto it = scores_.constFind(h);
        return it == scores_.constEnd() ? default_ : int(it.value());
    }
    qsizetype size() const { return scores_.size(); }
    const QString &path() const { return path_; }

private:
    QHash<quint64, quint8> scores_; // by wordHash of the key
    int default_ = kUniformScore;
    QString path_;
};

// The quality tiers of the score file, best first. Scores say the tier:
// 40-100 a word ranked by frequency (and Italian), 30-39 an Italian word
// the spelling dictionary accepts (lower case, a name, a sigla, or with the
// accent on its last vowel the word list drops), 21-29 a thesaurus word
// only, 1-20 anything else (a foreign word, an elided form with its
// apostrophe dropped, a typing slip of a word list).
enum class WordTier { Ranked, Italian, Thesaurus, Other };
constexpr int kTierOtherTop = 20;     // the highest score of the last tier
constexpr int kTierThesaurusTop = 29;
constexpr int kTierItalianTop = 39;
WordTier tierOfScore(int score);
// The default minimum score of the fill: the last tier stays out unless
// no fill exists without it.
constexpr int kDefaultMinScore = kTierOtherTop + 1;

// The side file of a dictionary: same folder and name, extension ".scores".
QString scoreFileFor(const QString &dictionaryPath);
// The score file the autofill uses for a dictionary: its own side file, or
// else the one of the default dictionary in the same folder (an imported
// dictionary keeps the scores of the words both share).
QString scoreFileInUse(const QString &dictionaryPath);

// The sources the set-up derives the scores from.
struct ScoreSources
{
    // Word lists ranked by frequency, most frequent first: JSON arrays of
    // strings (the frequency lists of @zxcvbn-ts/language-it) or plain text,
    // one word a line.
    QStringList rankFiles;
    // A MyThes thesaurus data file (th_it_IT_v2.dat): its words count as common.
    QString thesaurus;
    // Whether the spelling dictionary accepts a word as written (Hunspell
    // it_IT); unset: no spelling dictionary, words not ranked nor in the
    // thesaurus are taken as Italian.
    std::function<bool(const QString &)> spelling;
};

struct ScoreBuildReport
{
    bool ok = false;
    QString error;
    qsizetype ranked = 0;   // dictionary words with a frequency rank
    qsizetype common = 0;   // further dictionary words found in the thesaurus
    qsizetype sourcesRead = 0;
    // Dictionary words in each tier (WordTier order).
    qsizetype tiers[4] = {0, 0, 0, 0};
};

// Scores the dictionary's words from the sources and writes the score file.
// Ranked Italian words score from 100 (most frequent) down to 40 on a
// logarithmic scale of their rank (the best of the lists), thesaurus words
// among them at least 55. Words the spelling dictionary accepts score 30-39
// (39 when the thesaurus has them too), words of the thesaurus alone 25,
// all others 10, or 15 when a frequency list ranks them (a foreign word of
// the subtitles). The default line gives 35, the score of most words, and
// of words the dictionary lacks (another dictionary sharing the file). With
// no readable source nothing is written and ok is false.
ScoreBuildReport writeScoreFile(const QString &path, const WordStore &dictionary, const ScoreSources &sources);

// The score of a rank (1 = most frequent) in a list of total words.
int scoreOfRank(qsizetype rank, qsizetype total);

} // namespace tessaro
