/*
 * Builds the per-length word lists that the fill searches, drawn from the dictionary and theme
 * stores, and reads the ban list. build collects the candidates for each requested length not yet
 * built and ranks them: theme words first, then higher score, then a fixed hash-based shuffle. It
 * stores their letter codes in one flat array per length. finish then builds, for each position
 * and letter code, a bitset of the words that have that letter there, plus a mask of the letters
 * seen at each position. loadBanList yields normalised words and their hashes, which build skips
 * through LexiconOptions.
 */
#include "filllexicon.h"
#include "wordscores.h"

#include "core/textutil.h"
#include "words/normalise.h"
#include "words/searchindex.h"
#include "words/wordstore.h"

#include <QFile>
#include <algorithm>
#include <numeric>

namespace tessaro {

// Needs length, count and codes filled in first. Clearing index_ makes indexOf rebuild its lookup
// on the next call.
void FillWordList::finish()
{
    index_.clear();
    // The number of 64-bit words per bitset: 130 words need 3.
    words64 = (count + 63) / 64;
    allWords.assign(size_t(words64), 0);
    for (int w = 0; w < count; ++w)
        allWords[size_t(w) >> 6] |= quint64(1) << (w & 63);
    letterMask.assign(size_t(length), 0);
    std::vector<int> seen(size_t(length) * kLetterCodes, 0);
    for (int w = 0; w < count; ++w)
        for (int p = 0; p < length; ++p)
            ++seen[size_t(p) * kLetterCodes + code(w, p)];
    // Only the (position, letter) pairs that occur get storage; the others keep offset -1. A list
    // of length 3 with 20 occurring pairs and 130 words uses 20 × 3 quint64 values in bits_.
    bitOffset_.assign(size_t(length) * kLetterCodes, -1);
    size_t total = 0;
    for (size_t k = 0; k < seen.size(); ++k)
        if (seen[k] > 0) {
            bitOffset_[k] = qint32(total);
            total += size_t(words64);
            letterMask[k / kLetterCodes] |= quint64(1) << (k % kLetterCodes);
        }
    bits_.assign(total, 0);
    for (int w = 0; w < count; ++w)
        for (int p = 0; p < length; ++p) {
            quint64 *b = bits_.data() + bitOffset_[size_t(p) * kLetterCodes + code(w, p)];
            b[w >> 6] |= quint64(1) << (w & 63);
        }
}

QString FillWordList::text(int w) const
{
    QString t(length, Qt::Uninitialized);
    for (int p = 0; p < length; ++p)
        t[p] = QChar(letterOfCode(code(w, p)));
    return t;
}

// Returns -1 for text of the wrong length or containing a character with no letter code.
int FillWordList::indexOf(const QString &text) const
{
    if (text.size() != length)
        return -1;
    QByteArray want(length, Qt::Uninitialized);
    for (int p = 0; p < length; ++p) {
        const int c = letterCode(text.at(p).unicode());
        if (c < 0)
            return -1;
        want[p] = char(c);
    }
    // The lookup is built on the first call, keyed by each word's row of codes. Inserting from the
    // last word back makes the earliest of equal words win.
    if (index_.isEmpty() && count > 0) {
        index_.reserve(count);
        for (int w = count - 1; w >= 0; --w) // the first of equal words stays
            index_.insert(QByteArray(reinterpret_cast<const char *>(codes.data()) + qsizetype(w) * length, length), w);
    }
    return index_.value(want, -1);
}

namespace {

struct Candidate
{
    // Points into the store's group index by member row, so a candidate is valid only while the
    // store it came from is alive.
    const GroupIndex *index;
    qint32 member;
    quint8 score;
    bool theme;
    quint32 tie; // a fixed shuffle of equal ranks, so that they do not favour the start of the alphabet
};

// The theme pass must run first: it records theme hashes so the dictionary pass skips those words.
// Banned hashes are skipped in both passes.
void collectGroup(const WordStore &store, int length, bool isTheme, const WordScores &scores,
                  const LexiconOptions &opt, QSet<quint64> &themeWords, std::vector<Candidate> &out)
{
    std::vector<quint8> codes(static_cast<size_t>(length));
    for (size_t g = 0; g < store.LengthIndex.size(); ++g) {
        const LengthRange &range = store.LengthIndex[g];
        if (range.Length != length || range.isEmpty())
            continue;
        const GroupIndex &index = store.groupIndex(g);
        if (index.length() != length)
            continue;
        for (qint32 r = 0; r < index.count(); ++r) {
            // Members with a negative first code or an empty stored word are skipped.
            if (index.memberCode(0, r) < 0 || store.word(index.first() + r).isEmpty())
                continue;
            for (int p = 0; p < length; ++p)
                codes[size_t(p)] = quint8(index.memberCode(p, r));
            const quint64 h = codesHash(codes.data(), length);
            if (!opt.banned.isEmpty() && opt.banned.contains(h))
                continue;
            if (isTheme)
                themeWords.insert(h);
            else if (!themeWords.isEmpty() && themeWords.contains(h))
                continue;
            // Scores are clamped to 1..100. The minimum score applies to dictionary words only;
            // theme words are kept at any score.
            const int score = std::clamp(scores.scoreOfHash(h), 1, 100);
            if (!isTheme && score < opt.minScore)
                continue;
            out.push_back({&index, r, quint8(score), isTheme, quint32(h ^ (h >> 32)) * 0x9E3779B1u});
        }
    }
}

} // namespace

void FillLexicon::build(const WordStore &dictionary, const WordStore *theme, const WordScores &scores,
                        const LexiconOptions &options, const std::vector<int> &lengths)
{
    // Only a pointer to the scores is kept, so they must outlive the lexicon for scoreOf.
    scores_ = &scores;
    for (int length : lengths) {
        if (length < 1 || length > WordStore::kMaxEntryLength || built(length))
            continue;
        if (size_t(length) >= lists_.size()) {
            lists_.resize(size_t(length) + 1);
            builtLengths_.resize(size_t(length) + 1, false);
        }
        // A length is marked built before collecting, so one with no candidates keeps a null list
        // and is not collected again.
        builtLengths_[size_t(length)] = true;
        std::vector<Candidate> cands;
        QSet<quint64> themeWords;
        if (theme && options.useTheme)
            collectGroup(*theme, length, true, scores, options, themeWords, cands);
        collectGroup(dictionary, length, false, scores, options, themeWords, cands);
        if (cands.empty())
            continue;
        std::sort(cands.begin(), cands.end(), [](const Candidate &a, const Candidate &b) {
            if (a.theme != b.theme)
                return a.theme;
            if (a.score != b.score)
                return a.score > b.score;
            return a.tie < b.tie;
        });
        auto list = std::make_unique<FillWordList>();
        list->length = length;
        list->count = int(cands.size());
        list->codes.resize(cands.size() * size_t(length));
        list->scores.reserve(cands.size());
        list->theme.reserve(cands.size());
        quint8 *c = list->codes.data();
        for (const Candidate &k : cands) {
            for (int p = 0; p < length; ++p)
                *c++ = quint8(k.index->memberCode(p, k.member));
            list->scores.push_back(k.score);
            list->theme.push_back(k.theme ? 1 : 0);
        }
        list->finish();
        lists_[size_t(length)] = std::move(list);
    }
}

int FillLexicon::scoreOf(const QString &word) const
{
    // Before any build there are no scores, and every word gets the uniform score.
    return scores_ ? scores_->score(word) : WordScores::kUniformScore;
}

BanListResult loadBanList(const QString &path)
{
    BanListResult res;
    QFile f(path);
    if (!f.exists()) {
        res.status = BanListResult::Status::Missing;
        return res;
    }
    // A file that cannot be opened, or that is larger than 64 MiB, is Unreadable.
    if (!f.open(QIODevice::ReadOnly) || f.size() > 64 * 1024 * 1024) {
        res.status = BanListResult::Status::Unreadable;
        return res;
    }
    const QByteArray data = f.readAll();
    if (data.contains('\0')) {
        res.status = BanListResult::Status::Malformed;
        // A NUL byte makes the file Malformed at the line of its first NUL: one more than the
        // newlines before it.
        res.line = 1 + int(data.left(data.indexOf('\0')).count('\n'));
        return res;
    }
    const QString text = decodeText(data);
    int lineNo = 0;
    for (QStringView line : QStringView(text).split(u'\n')) {
        ++lineNo;
        const QString t = line.trimmed().toString();
        if (t.isEmpty() || t.startsWith(QLatin1Char('#')))
            continue;
        for (QChar c : t) {
            // Letters, spaces, apostrophes and hyphens only. Any other character rejects the whole
            // file at that line, and the words gathered so far are dropped.
            if (!(isAlphabetLetter(c) || c == QLatin1Char(' ') || c == QLatin1Char('\'') || c == QLatin1Char('-'))) {
                res.status = BanListResult::Status::Malformed;
                res.line = lineNo;
                res.words.clear();
                return res;
            }
        }
        QString key = normalisedWord(t);
        key = strippedLetters(key, false);
        // Lines whose key is empty after normalising and stripping add nothing.
        if (!key.isEmpty()) {
            res.words.insert(key);
            res.hashes.insert(wordHash(key));
        }
    }
    // A file with only blank or comment lines counts as Empty, which the fill accepts like no ban
    // list.
    res.status = res.words.isEmpty() ? BanListResult::Status::Empty : BanListResult::Status::Loaded;
    return res;
}

} // namespace tessaro
