/*
 * Reads and writes word score files: lines of a word and a score from 1 to 100, plus an optional
 * "*" line giving the default. Loading keeps each score under a 64-bit hash of the word's
 * normalised key, so a lookup can hash either a string (wordHash) or a row of letter codes
 * (codesHash) and reach the same entry. Writing merges ranked frequency lists, a MyThes thesaurus
 * and an optional spelling check into one score per dictionary key, graded in tiers, and leaves
 * out the words that sit at the default score.
 */
#include "wordscores.h"

#include "core/atomicfile.h"
#include "core/textutil.h"
#include "words/normalise.h"
#include "words/wildcard.h"
#include "words/wordstore.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <cmath>

namespace tessaro {

namespace {

// The fixed scores writeScoreFile gives by source; a ranked word gets scoreOfRank's value (40 to
// 100) instead, raised to kCommonScore when the thesaurus has it too.
constexpr int kRareScore = 10;        // the last tier
constexpr int kRankedForeignScore = 15; // ranked, but not an Italian word
constexpr int kThesaurusOnlyScore = 25;
constexpr int kItalianScore = 35;       // the spelling dictionary's, lower case
constexpr int kNameScore = 32;          // a name or a sigla (only capitals pass)
constexpr int kItalianCommonScore = 39; // the spelling dictionary's and the thesaurus's
constexpr int kCommonScore = 55;
constexpr int kLowestRankedScore = 40;
// Score files are small text files; anything far larger is not one.
constexpr qint64 kMaxScoreFileBytes = 64 * 1024 * 1024;

// The form a word is compared in: lower case, accents folded, letters only.
QString wordKey(const QString &word)
{
    QString w = normalisedWord(word.trimmed());
    return strippedLetters(w, false);
}

} // namespace

namespace {
inline quint64 mixStep(quint64 h, quint64 v)
{
    // Adding 1 keeps a code of 0 from leaving h unchanged; wordHash and codesHash must both mix
    // through here so that their hashes agree.
    h ^= v + 1;
    h *= 0x100000001b3ull;
    return h;
}
} // namespace

quint64 wordHash(QStringView key)
{
    // A key made only of letters with codes hashes the same as codesHash over those codes; any
    // other character mixes in 0xFFFF plus its code point, above every quint8 code, so it cannot
    // pass for a letter.
    quint64 h = 0xcbf29ce484222325ull;
    for (QChar c : key) {
        const int code = letterCode(c.unicode());
        h = mixStep(h, code < 0 ? 0xFFFFu + c.unicode() : quint64(code));
    }
    return h;
}

quint64 codesHash(const quint8 *codes, int length)
{
    quint64 h = 0xcbf29ce484222325ull;
    for (int i = 0; i < length; ++i)
        h = mixStep(h, codes[i]);
    return h;
}

WordScores::LoadResult WordScores::load(const QString &path)
{
    LoadResult res;
    res.path = path;
    QFile f(path);
    if (!f.exists()) {
        clear();
        res.status = Status::Missing;
        return res;
    }
    // An unreadable or oversized file returns without touching the scores held, while a missing
    // one clears them.
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxScoreFileBytes) {
        res.status = Status::Unreadable;
        return res;
    }
    const QByteArray data = f.readAll();
    const QString text = decodeText(data);
    // Parsed into locals and swapped in only at the end, so a malformed line leaves the previous
    // scores, default and path in force.
    QHash<quint64, quint8> scores;
    int def = kUniformScore;
    bool haveDefault = false;
    int lineNo = 0;
    for (QStringView line : QStringView(text).split(u'\n')) {
        ++lineNo;
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // A tab separates first; without one the last space does, so "a b 40" gives the word "a
        // b". A separator at position 0, or none, leaves value 0, which is reported as malformed.
        qsizetype sep = line.indexOf(u'\t');
        if (sep < 0)
            sep = line.lastIndexOf(u' ');
        bool ok = false;
        const int value = sep > 0 ? line.mid(sep + 1).trimmed().toInt(&ok) : 0;
        if (!ok || value < 1 || value > 100) {
            res.status = Status::Malformed;
            res.line = lineNo;
            return res;
        }
        const QString word = line.left(sep).trimmed().toString();
        if (word == QLatin1String("*")) {
            def = value;
            haveDefault = true;
            continue;
        }
        const QString key = wordKey(word);
        if (key.isEmpty()) {
            res.status = Status::Malformed;
            res.line = lineNo;
            return res;
        }
        // Two lines whose keys hash alike keep the later score, since QHash::insert replaces.
        scores.insert(wordHash(key), quint8(value));
    }
    scores_ = std::move(scores);
    default_ = scores_.isEmpty() && !haveDefault ? kUniformScore : def;
    path_ = path;
    res.status = scores_.isEmpty() ? Status::Empty : Status::Loaded;
    // A file with only a "*" line, or only comments, counts as Empty and falls back to
    // kUniformScore, whatever default it gave.
    if (scores_.isEmpty())
        default_ = kUniformScore;
    return res;
}

void WordScores::clear()
{
    scores_.clear();
    default_ = kUniformScore;
    path_.clear();
}

WordTier tierOfScore(int score)
{
    // Thresholds are checked from the top, so a score lands in the highest tier whose lower bound
    // it exceeds.
    if (score > kTierItalianTop)
        return WordTier::Ranked;
    if (score > kTierThesaurusTop)
        return WordTier::Italian;
    if (score > kTierOtherTop)
        return WordTier::Thesaurus;
    return WordTier::Other;
}

QString scoreFileFor(const QString &dictionaryPath)
{
    const QFileInfo fi(dictionaryPath);
    // Same folder, last suffix replaced: "/d/it.IT.dic" gives "/d/it.IT.scores".
    return fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".scores");
}

QString scoreFileInUse(const QString &dictionaryPath)
{
    const QString own = scoreFileFor(dictionaryPath);
    if (QFileInfo::exists(own))
        return own;
    // Falls back to a shared file in the dictionary's folder; when neither file exists, the
    // dictionary's own name is returned.
    const QString shared = QFileInfo(dictionaryPath).path() + QStringLiteral("/dizionario.scores");
    return QFileInfo::exists(shared) ? shared : own;
}

int scoreOfRank(qsizetype rank, qsizetype total)
{
    if (rank < 1 || total < 1)
        return kRareScore;
    if (total < 2)
        return 100;
    // Log scale: with 10000 words, rank 1 gives 100, rank 100 gives share 0.5 and so 70, and rank
    // 10000 gives 40; a rank past total is capped at 40.
    const double share = std::log(double(rank)) / std::log(double(total));
    const int s = int(std::lround(100.0 - (100.0 - kLowestRankedScore) * std::min(1.0, share)));
    return std::clamp(s, kLowestRankedScore, 100);
}

namespace {

// The words of a ranked list, most frequent first.
bool readRankList(const QString &path, QStringList &words)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxScoreFileBytes)
        return false;
    const QByteArray data = f.readAll();
    const QByteArray trimmed = data.trimmed();
    // A JSON array is read value by value, and a non-string entry gives an empty word; anything
    // else is one word per line. Blank entries stay in the list and count in its size.
    if (trimmed.startsWith('[')) {
        QJsonParseError err;
        const QJsonDocument doc = QJsonDocument::fromJson(trimmed, &err);
        if (err.error != QJsonParseError::NoError || !doc.isArray())
            return false;
        for (const QJsonValue &v : doc.array())
            words << v.toString();
    } else {
        for (const QString &line : decodeText(data).split(QLatin1Char('\n')))
            words << line.trimmed();
    }
    return !words.isEmpty();
}

// The single words of a MyThes data file: its entries and their synonyms.
bool readThesaurusWords(const QString &path, QSet<QString> &words)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QString text = QString::fromUtf8(f.readAll());
    bool first = true;
    for (QStringView line : QStringView(text).split(u'\n')) {
        // The first line is skipped unread; the rest is decoded as UTF-8 whatever encoding that
        // line names.
        if (first) { // the encoding line
            first = false;
            continue;
        }
        for (QStringView part : line.split(u'|')) {
            part = part.trimmed();
            // Parenthesised parts, phrases with spaces and all-digit parts (such as an entry's
            // count) are not taken as words.
            if (part.isEmpty() || part.startsWith(u'(') || part.contains(u' '))
                continue;
            bool digits = true;
            for (QChar c : part)
                digits = digits && c.isDigit();
            if (!digits)
                words.insert(wordKey(part.toString()));
        }
    }
    return !words.isEmpty();
}

} // namespace

ScoreBuildReport writeScoreFile(const QString &path, const WordStore &dictionary, const ScoreSources &sources)
{
    ScoreBuildReport rep;
    QHash<QString, int> best;
    for (const QString &file : sources.rankFiles) {
        QStringList words;
        if (!readRankList(file, words))
            continue;
        ++rep.sourcesRead;
        qsizetype rank = 0;
        // Rank counts only nonblank entries, including those whose key comes out empty, while the
        // total is the whole list with its blanks; a word found in several lists keeps its best
        // score.
        for (const QString &w : words) {
            const QString key = wordKey(w);
            if (w.trimmed().isEmpty())
                continue;
            ++rank;
            if (key.isEmpty())
                continue;
            const int s = scoreOfRank(rank, words.size());
            int &slot = best[key];
            slot = std::max(slot, s);
        }
    }
    QSet<QString> common;
    if (!sources.thesaurus.isEmpty() && readThesaurusWords(sources.thesaurus, common))
        ++rep.sourcesRead;
    // With no source read at all, no file is written and ok stays false.
    if (rep.sourcesRead == 0) {
        rep.error = QStringLiteral("no source of word scores could be read");
        return rep;
    }

    // How the spelling dictionary takes a word the word list keeps in lower
    // case without accents: 2 as it is, 1 only in capitals (a name, a
    // sigla), 0 not at all. The accent the list dropped may sit on the last
    // vowel ("perche", "citta").
    auto italian = [&](const QString &k) -> int {
        // With no spelling check, every word counts as spelled as it is.
        if (!sources.spelling)
            return 2;
        QStringList forms{k};
        static const QHash<QChar, QStringList> accented{{u'a', {QStringLiteral("à")}},
                                                        {u'e', {QStringLiteral("è"), QStringLiteral("é")}},
                                                        {u'i', {QStringLiteral("ì")}},
                                                        {u'o', {QStringLiteral("ò")}},
                                                        {u'u', {QStringLiteral("ù")}}};
        // k is never empty here, since the loop skips empty keys, so back() is valid. "perche" is
        // tried as "perche", "perchè" and "perché", and any lower-case form wins over the
        // capitals.
        const auto acc = accented.constFind(k.back());
        if (acc != accented.constEnd())
            for (const QString &a : acc.value())
                forms << k.left(k.size() - 1) + a;
        for (const QString &f : forms)
            if (sources.spelling(f))
                return 2;
        for (const QString &f : forms)
            if (sources.spelling(f.toUpper()))
                return 1;
        return 0;
    };

    QByteArray out = "# Tessaro: word scores for the autofill (1-100) in tiers: 40-100 ranked, 30-39 Italian, "
                     "21-29 thesaurus only, 1-20 other\n*\t"
                     + QByteArray::number(kItalianScore) + "\n";
    QSet<QString> written;
    QString scratch;
    for (qsizetype i = 0; i < dictionary.size(); ++i) {
        const QStringView key = dictionary.keyView(i, scratch);
        if (key.isEmpty())
            continue;
        const QString k = key.toString();
        // Several dictionary entries can share one key; only the first is scored and written.
        if (written.contains(k))
            continue;
        written.insert(k);
        const auto it = best.constFind(k);
        const bool ranked = it != best.constEnd();
        const bool inThesaurus = common.contains(k);
        const int spelled = italian(k);
        int s = kRareScore;
        // A ranked word keeps its rank score only with the spelling check or the thesaurus behind
        // it, and the thesaurus lifts it to at least kCommonScore (45 becomes 55). Otherwise:
        // spelled and in the thesaurus 39, spelled as is 35, only in capitals 32, thesaurus only
        // 25, ranked only 15, none of these 10.
        if (ranked && (spelled || inThesaurus)) {
            s = inThesaurus ? std::max(it.value(), kCommonScore) : it.value();
            ++rep.ranked;
        } else if (spelled) {
            s = inThesaurus ? kItalianCommonScore : spelled == 2 ? kItalianScore : kNameScore;
        } else if (inThesaurus) {
            s = kThesaurusOnlyScore;
        } else if (ranked) {
            s = kRankedForeignScore;
        }
        // common counts the thesaurus words that did not keep a rank score.
        if (inThesaurus && !(ranked && (spelled || inThesaurus)))
            ++rep.common;
        ++rep.tiers[int(tierOfScore(s))];
        // The most common score is the default line's: the file stays short
        // and loads fast, and a word of another dictionary sharing the file
        // counts as an ordinary Italian word.
        if (s == kItalianScore)
            continue;
        // Written with a tab, which load splits on before trying a space.
        out += k.toUtf8() + '\t' + QByteArray::number(s) + '\n';
    }
    AtomicFile file(path);
    // On failure the file's error string is returned and ok stays false.
    if (!file.open() || !file.write(out) || !file.commit()) {
        rep.error = file.errorString();
        return rep;
    }
    rep.ok = true;
    return rep;
}

} // namespace tessaro
