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

void FillWordList::finish()
{
    words64 = (count + 63) / 64;
    allWords.assign(size_t(words64), 0);
    for (int w = 0; w < count; ++w)
        allWords[size_t(w) >> 6] |= quint64(1) << (w & 63);
    letterMask.assign(size_t(length), 0);
    std::vector<int> seen(size_t(length) * kLetterCodes, 0);
    for (int w = 0; w < count; ++w)
        for (int p = 0; p < length; ++p)
            ++seen[size_t(p) * kLetterCodes + code(w, p)];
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

namespace {

// A fixed shuffle for words of equal rank, so that equal scores do not
// favour the start of the alphabet.
quint32 mixHash(QStringView s)
{
    quint32 h = 2166136261u;
    for (QChar c : s) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return h;
}

struct Candidate
{
    QString text;
    std::vector<quint8> codes;
    int score;
    bool theme;
    quint32 tie;
};

void collectGroup(const WordStore &store, int length, bool isTheme, const WordScores &scores,
                  const LexiconOptions &opt, QHash<QString, int> &seen, std::vector<Candidate> &out)
{
    for (size_t g = 0; g < store.LengthIndex.size(); ++g) {
        const LengthRange &range = store.LengthIndex[g];
        if (range.Length != length || range.isEmpty())
            continue;
        const GroupIndex &index = store.groupIndex(g);
        if (index.length() != length)
            continue;
        for (qint32 r = 0; r < index.count(); ++r) {
            if (index.memberCode(0, r) < 0 || store.word(index.first() + r).isEmpty())
                continue;
            Candidate c;
            c.codes.resize(size_t(length));
            QString text(length, Qt::Uninitialized);
            for (int p = 0; p < length; ++p) {
                const int code = index.memberCode(p, r);
                c.codes[size_t(p)] = quint8(code);
                text[p] = QChar(letterOfCode(code));
            }
            if ((!opt.banned.isEmpty() && opt.banned.contains(text)) || (!seen.isEmpty() && seen.contains(text)))
                continue;
            c.score = scores.score(text);
            if (!isTheme && c.score < opt.minScore)
                continue;
            c.theme = isTheme;
            c.tie = mixHash(text);
            if (isTheme)
                seen.insert(text, 1);
            c.text = std::move(text);
            out.push_back(std::move(c));
        }
    }
}

} // namespace

void FillLexicon::build(const WordStore &dictionary, const WordStore *theme, const WordScores &scores,
                        const LexiconOptions &options, const std::vector<int> &lengths)
{
    scores_ = &scores;
    for (int length : lengths) {
        if (length < 1 || length > WordStore::kMaxEntryLength || built(length))
            continue;
        if (size_t(length) >= lists_.size()) {
            lists_.resize(size_t(length) + 1);
            builtLengths_.resize(size_t(length) + 1, false);
        }
        builtLengths_[size_t(length)] = true;
        std::vector<Candidate> cands;
        QHash<QString, int> seen;
        if (theme && options.useTheme)
            collectGroup(*theme, length, true, scores, options, seen, cands);
        collectGroup(dictionary, length, false, scores, options, seen, cands);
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
        list->codes.reserve(cands.size() * size_t(length));
        list->scores.reserve(cands.size());
        list->theme.reserve(cands.size());
        list->texts.reserve(qsizetype(cands.size()));
        for (const Candidate &c : cands) {
            list->codes.insert(list->codes.end(), c.codes.begin(), c.codes.end());
            list->scores.push_back(quint8(std::clamp(c.score, 1, 100)));
            list->theme.push_back(c.theme ? 1 : 0);
            list->texts.append(c.text);
        }
        list->finish();
        lists_[size_t(length)] = std::move(list);
    }
}

int FillLexicon::scoreOf(const QString &word) const
{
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
    if (!f.open(QIODevice::ReadOnly) || f.size() > 64 * 1024 * 1024) {
        res.status = BanListResult::Status::Unreadable;
        return res;
    }
    const QByteArray data = f.readAll();
    if (data.contains('\0')) {
        res.status = BanListResult::Status::Malformed;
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
            if (!(isAlphabetLetter(c) || c == QLatin1Char(' ') || c == QLatin1Char('\'') || c == QLatin1Char('-'))) {
                res.status = BanListResult::Status::Malformed;
                res.line = lineNo;
                res.words.clear();
                return res;
            }
        }
        QString key = normalisedWord(t);
        key = strippedLetters(key, false);
        if (!key.isEmpty())
            res.words.insert(key);
    }
    res.status = res.words.isEmpty() ? BanListResult::Status::Empty : BanListResult::Status::Loaded;
    return res;
}

} // namespace tessaro
