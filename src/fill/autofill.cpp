/*
 * Runs the autofill and its helpers (dead ends, candidate marks, a suggested word) over a grid.
 * Each entry point checks the puzzle type and the dictionary, loads the word scores and the ban
 * list through one process-wide cache, builds a FillModel of the grid's slots, and asks for a
 * lexicon covering the open slot lengths before it calls the solver. The cache keeps the scores,
 * the ban list and three lexicons, keyed by file stamps and store stamps, so repeated calls reuse
 * them until a file or store changes or dropFillCaches resets them. loadScores must run before
 * lexiconFor, because lexiconFor reads the cached score file and scores.
 */
#include "autofill.h"
#include <QLocale>
#include "filllexicon.h"
#include "filltexts.h"
#include "wordscores.h"

#include "core/cells.h"
#include "core/wrini.h"
#include "words/wordstore.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <memory>

namespace tessaro {

void AutofillSettings::read(WRini &ini)
{
    const QString F = QStringLiteral("FILL");
    // Out-of-range values are clamped rather than refused, so a stored 150 becomes 100 and -5
    // becomes 0.
    minScore = std::clamp(ini.readInt(F, QStringLiteral("MinScore"), kDefaultMinScore), 0, 100);
    banList = ini.read(F, QStringLiteral("BanList"), QString());
    deadEndMarks = ini.readBool(F, QStringLiteral("DeadEnds"), true);
}

void AutofillSettings::write(WRini &ini) const
{
    const QString F = QStringLiteral("FILL");
    // The three keys are written between beginBatch and endBatch, so they go out as one batch.
    ini.beginBatch();
    ini.write(F, QStringLiteral("MinScore"), QString::number(minScore));
    ini.write(F, QStringLiteral("BanList"), banList);
    ini.write(F, QStringLiteral("DeadEnds"), WRini::boolText(deadEndMarks));
    ini.endBatch();
}

AutofillSettings &autofillSettings()
{
    // A function-local static: one settings object for the whole process, created on the first
    // call.
    static AutofillSettings s;
    return s;
}

namespace {

// A file as last read: it is read again when it changed on disk.
struct FileStamp
{
    QString path;
    QDateTime modified;
    qint64 size = -1;
    bool exists = false;

    // A missing file keeps size -1 and no time, so two stamps of the same missing path compare
    // equal, and the file appearing later changes the stamp.
    static FileStamp of(const QString &path)
    {
        FileStamp s;
        s.path = path;
        const QFileInfo fi(path);
        s.exists = fi.exists();
        if (s.exists) {
            s.modified = fi.lastModified();
            s.size = fi.size();
        }
        return s;
    }
    // Any difference in path, time, size or existence counts as a change on disk and causes a
    // reload.
    bool operator==(const FileStamp &o) const
    {
        return path == o.path && modified == o.modified && size == o.size && exists == o.exists;
    }
};

// Identifies the state of a word store by its address, generation, size and number of length
// groups. A null or empty store gives the default stamp, so a missing dictionary and an empty one
// are treated alike.
struct StoreStamp
{
    const WordStore *store = nullptr;
    quint64 generation = 0;
    qsizetype size = 0;
    qsizetype groups = 0;

    static StoreStamp of(const WordStore *s)
    {
        StoreStamp t;
        if (!s || s->isEmpty())
            return t;
        t.store = s;
        t.generation = s->generation();
        t.size = s->size();
        t.groups = qsizetype(s->LengthIndex.size());
        return t;
    }
    bool operator==(const StoreStamp &o) const
    {
        return store == o.store && generation == o.generation && size == o.size && groups == o.groups;
    }
};

// Everything kept between fills. Lexicon fill serves a minimum score or a ban list, plain serves
// neither (and is shared with dead ends and candidate marks), and wide serves minimum 0 with a ban
// list.
struct Prepared
{
    FileStamp scoreFile;
    WordScores scores;
    WordScores::LoadResult scoreStatus;
    FileStamp banFile;
    BanListResult ban;

    // The keys a lexicon was built under; if any of them differs on the next request, the lexicon
    // is discarded and rebuilt.
    struct Lexicon
    {
        StoreStamp dict, theme;
        FileStamp scores;
        int minScore = -1;
        QSet<quint64> banned;
        std::unique_ptr<FillLexicon> lexicon;
    };
    Lexicon fill, plain, wide;
};

Prepared &prepared()
{
    static Prepared p;
    return p;
}

// The score file is scoresPath when given, otherwise the one scoreFileInUse finds for the
// dictionary path. On a failed load the scores are cleared, so lexicons never use scores from an
// earlier file. The returned reference points into the cache and stays valid until the next reload
// or dropFillCaches.
const WordScores::LoadResult &loadScores(const FillSources &src)
{
    Prepared &p = prepared();
    const FileStamp stamp =
        FileStamp::of(src.scoresPath.isEmpty() ? scoreFileInUse(src.dictionaryPath) : src.scoresPath);
    // The empty-path test forces a load on the first call, while the cached stamp is still the
    // default one.
    if (!(stamp == p.scoreFile) || p.scoreFile.path.isEmpty()) {
        p.scoreFile = stamp;
        p.scoreStatus = p.scores.load(stamp.path);
        if (!p.scoreStatus.ok())
            p.scores.clear();
    }
    return p.scoreStatus;
}

const BanListResult &loadBan(const QString &path)
{
    Prepared &p = prepared();
    if (path.isEmpty()) {
        // An empty path means no ban list: a shared Empty result is returned and the cached ban
        // list is left as it is.
        static const BanListResult none{BanListResult::Status::Empty, 0, {}};
        return none;
    }
    const FileStamp stamp = FileStamp::of(path);
    if (!(stamp == p.banFile) || p.banFile.path.isEmpty()) {
        p.banFile = stamp;
        p.ban = loadBanList(path);
    }
    return p.ban;
}

// The lexicon for the lengths given, built or extended as needed.
const FillLexicon &lexiconFor(Prepared::Lexicon &cache, const FillSources &src, int minScore,
                              const QSet<quint64> &banned, const std::vector<int> &lengths)
{
    Prepared &p = prepared();
    const StoreStamp dict = StoreStamp::of(src.dictionary);
    const StoreStamp theme = StoreStamp::of(src.theme);
    // The lexicon is discarded when the dictionary, theme, score file, minimum score or ban set
    // differs from what it was built with. Otherwise build only adds the lengths not built yet, so
    // a later fill with new slot lengths extends the same lexicon.
    if (!cache.lexicon || !(cache.dict == dict) || !(cache.theme == theme) || !(cache.scores == p.scoreFile)
        || cache.minScore != minScore || cache.banned != banned) {
        cache.lexicon = std::make_unique<FillLexicon>();
        cache.dict = dict;
        cache.theme = theme;
        cache.scores = p.scoreFile;
        cache.minScore = minScore;
        cache.banned = banned;
    }
    LexiconOptions opt;
    opt.minScore = minScore;
    opt.banned = banned;
    // The theme is used only when it exists and is not empty; otherwise build gets no theme store.
    opt.useTheme = src.theme && !src.theme->isEmpty();
    cache.lexicon->build(*src.dictionary, opt.useTheme ? src.theme : nullptr, p.scores, opt, lengths);
    return *cache.lexicon;
}

// The distinct lengths of the incomplete slots, in ascending order: open slots of lengths 5, 3, 5
// and 7 give {3, 5, 7}. Complete slots add no length.
std::vector<int> openLengths(const FillModel &m)
{
    std::vector<int> lengths;
    for (const FillSlot &s : m.slots)
        if (!s.complete && std::find(lengths.begin(), lengths.end(), s.length) == lengths.end())
            lengths.push_back(s.length);
    std::sort(lengths.begin(), lengths.end());
    return lengths;
}

// The words a fill uses by its settings: above the minimum score, without
// the banned ones. Without a minimum score and a ban list the fill reads
// the same words as the dead-end marks.
const FillLexicon &settingsLexicon(const FillSources &src, const BanListResult &ban, const FillModel &m)
{
    // A minimum score of 0 or less, with no banned words, shares the plain lexicon with the
    // dead-end marks. A negative minimum is passed on as 0.
    Prepared::Lexicon &cache =
        src.settings.minScore <= 0 && ban.hashes.isEmpty() ? prepared().plain : prepared().fill;
    return lexiconFor(cache, src, std::max(0, src.settings.minScore), ban.hashes, openLengths(m));
}

// The same words with the last tier back in: the default minimum score
// gives way to them when no fill exists without them.
const FillLexicon &widenedLexicon(const FillSources &src, const BanListResult &ban, const FillModel &m)
{
    // Minimum 0, but banned words stay out. Without a ban list this is the same plain lexicon as
    // the dead-end marks.
    return lexiconFor(ban.hashes.isEmpty() ? prepared().plain : prepared().wide, src, 0, ban.hashes, openLengths(m));
}

bool hasDictionary(const FillSources &src)
{
    // A dictionary counts only when it has at least one length group and at least one non-empty
    // entry.
    return src.dictionary && !src.dictionary->LengthIndex.empty() && src.dictionary->nonEmptyCount() > 0;
}

} // namespace

void dropFillCaches()
{
    Prepared &p = prepared();
    // Replacing the whole cache drops every lexicon, the scores and the ban list. The next call of
    // any entry point reloads the files and rebuilds the lexicons.
    p = Prepared();
}

QString slotName(const FillModel &model, int slot)
{
    // An out-of-range slot, such as the -1 of "no blocking slot", gives an empty name.
    if (slot < 0 || size_t(slot) >= model.slots.size())
        return QString();
    const FillSlot &s = model.slots[size_t(slot)];
    const QString dir = fillText(s.dir == Direction::Across ? FillText::Across : FillText::Down);
    if (s.number > 0)
        return QString::number(s.number) + QLatin1Char(' ') + dir;
    // A slot without a number is named by the row and column of its first cell.
    return fillTextWith(FillText::CellName, {QString::number(s.row), QString::number(s.col)}) + QLatin1Char(' ')
           + dir;
}

AutofillResult runAutofill(const CellLayer &grid, Variant puzzleType, const NumberLayer *numbers, const FillJob &job,
                           const FillSources &src)
{
    AutofillResult res;
    // The result starts out as the input grid, so every refusal below returns the grid unchanged.
    res.grid = grid;
    if (!fillSupportedType(puzzleType)) {
        res.message = fillText(FillText::Unsupported);
        return res;
    }
    if (!hasDictionary(src)) {
        res.message = fillText(FillText::NoDictionary);
        return res;
    }
    const WordScores::LoadResult &scores = loadScores(src);
    switch (scores.status) {
    case WordScores::Status::Loaded:
        break;
    // Missing or empty scores only add a notice, and the fill goes on. A malformed or unreadable
    // score file stops it.
    case WordScores::Status::Missing:
    case WordScores::Status::Empty:
        res.notice = fillText(FillText::ScoresMissing);
        break;
    case WordScores::Status::Malformed:
        res.message = fillTextWith(FillText::ScoresMalformed, {scores.path, QString::number(scores.line)});
        return res;
    case WordScores::Status::Unreadable:
        res.message = fillTextWith(FillText::Unreadable, {scores.path});
        return res;
    }
    const QString banPath = src.settings.banList.trimmed();
    const BanListResult &ban = loadBan(banPath);
    switch (ban.status) {
    case BanListResult::Status::Loaded:
    case BanListResult::Status::Empty:
        break;
    // Unlike the scores, a ban list that is set but missing stops the fill. An empty setting is
    // treated as Empty.
    case BanListResult::Status::Missing:
        res.message = fillTextWith(FillText::BanMissing, {banPath});
        return res;
    case BanListResult::Status::Malformed:
        res.message = fillTextWith(FillText::BanMalformed, {banPath, QString::number(ban.line)});
        return res;
    case BanListResult::Status::Unreadable:
        res.message = fillTextWith(FillText::Unreadable, {banPath});
        return res;
    }

    res.model = buildFillModel(grid, puzzleType, numbers);
    const FillModel &m = res.model;
    std::vector<char> target(m.slots.size(), 0);
    int targets = 0;
    // Marks a slot only when the index is valid, the slot is incomplete and it is not already
    // marked, so targets counts each slot once. A lookup that returned -1 is ignored.
    auto mark = [&](int s) {
        if (s >= 0 && !m.slots[size_t(s)].complete && !target[size_t(s)]) {
            target[size_t(s)] = 1;
            ++targets;
        }
    };
    switch (job.scope) {
    case FillScope::Grid:
        for (size_t s = 0; s < m.slots.size(); ++s)
            mark(int(s));
        break;
    case FillScope::Region:
        for (size_t s = 0; s < m.slots.size(); ++s) {
            const FillSlot &slot = m.slots[s];
            // A slot is inside when each of its empty cells lies in the region; its filled cells
            // may lie outside. QPoint carries the column in x and the row in y.
            bool inside = true;
            for (const QPoint &p : slot.cellPos)
                if (isEmptyCell(grid.at(p.y(), p.x())) && !job.region.contains(p))
                    inside = false;
            if (inside)
                mark(int(s));
        }
        break;
    case FillScope::Slot: {
        // Tries the slot through the cursor in the cursor's direction, then (magic square only)
        // the across slot through the swapped position, then the other direction.
        int s = m.slotThrough(job.cursorRow, job.cursorCol, job.cursorDir);
        if (s < 0 && m.puzzleType == Variant::QuadratoMagico) // the magic square's columns are its rows
            s = m.slotThrough(job.cursorCol, job.cursorRow, Direction::Across);
        if (s < 0)
            s = m.slotThrough(job.cursorRow, job.cursorCol, otherDirection(job.cursorDir));
        if (s < 0) {
            res.message = fillText(FillText::NoSlotAtCursor);
            return res;
        }
        mark(s);
        for (int t : m.crossers(s))
            mark(t);
        break;
    }
    }
    // Nothing to do: all the chosen slots were complete, or the region holds no open slot.
    if (targets == 0) {
        res.message = fillText(job.scope == FillScope::Region ? FillText::EmptyRegion : FillText::NoOpenSlot);
        return res;
    }

    const FillLexicon &lex = settingsLexicon(src, ban, m);
    FillRequest req;
    req.target = target;
    req.seed = job.seed;
    req.timeoutMs = job.timeoutMs;
    req.stop = job.stop;
    req.yield = job.yield;
    req.progress = job.progress;
    req.restartConflicts = job.restartConflicts;
    res.outcome = solveFill(m, lex, req);
    const FillLexicon *used = &lex;
    // The default minimum keeps the last tier (foreign words, elided forms)
    // out; when no fill exists without it, the fill takes it and says so.
    if (res.outcome.status == FillStatus::Impossible && src.settings.minScore == kDefaultMinScore) {
        FillRequest again = req;
        // The retry gets only the time left: a 10000 ms limit with 9400 ms used leaves 600 ms. If
        // the first pass overran, the limit stays at least 1 ms. A limit of 0 is passed on as it
        // is.
        if (req.timeoutMs > 0)
            again.timeoutMs = std::max<qint64>(1, req.timeoutMs - qint64(res.outcome.elapsedMs));
        const FillLexicon &all = widenedLexicon(src, ban, m);
        FillOutcome second = solveFill(m, all, again);
        // With every word the outcome is the final word, also on why no
        // fill exists.
        second.elapsedMs += res.outcome.elapsedMs;
        // widened is set only when the wider lexicon actually found a fill; its outcome replaces
        // the first one either way.
        res.widened = second.status != FillStatus::Impossible;
        res.outcome = second;
        used = &all;
    }
    res.ran = true;
    res.status = res.outcome.status;

    struct Written
    {
        QString word;
        int score;
    };
    std::vector<Written> written;
    for (size_t s = 0; s < m.slots.size(); ++s) {
        const QString &w = res.outcome.words[s];
        if (w.isEmpty())
            continue;
        writeSlotWord(res.grid, m, int(s), w);
        // Scores come from the lexicon that produced the outcome, so after widening they come from
        // the wide or plain lexicon.
        written.push_back({w, used->scoreOf(w)});
        res.lastTierWords += tierOfScore(written.back().score) == WordTier::Other;
    }
    res.changed = res.grid != grid;
    res.wordsWritten = int(written.size());
    if (!written.empty()) {
        double sum = 0;
        for (const Written &w : written)
            sum += w.score;
        // The stable sort orders by score ascending and keeps slot order among equal scores. The
        // first three give entries such as "WORD (12)".
        res.meanScore = sum / double(written.size());
        std::stable_sort(written.begin(), written.end(),
                         [](const Written &a, const Written &b) { return a.score < b.score; });
        for (size_t i = 0; i < written.size() && i < 3; ++i)
            res.weakest << QStringLiteral("%1 (%2)").arg(written[i].word.toUpper()).arg(written[i].score);
    }
    if (res.status == FillStatus::Stopped || res.status == FillStatus::TimedOut) {
        for (size_t s = 0; s < m.slots.size(); ++s)
            if (target[s] && res.outcome.words[s].isEmpty())
                res.unfilled << slotName(m, int(s));
        // Where it stuck: of the slots left, the one no word fits any more
        // with the words written, or else the one with the fewest words.
        const FillModel left = buildFillModel(res.grid, puzzleType, numbers);
        const NextWord n = suggestNextWord(left, *used, job.seed);
        const int stuck = n.impossible ? n.blockingSlot : n.slot;
        if (stuck >= 0 && size_t(stuck) < target.size() && target[size_t(stuck)]) {
            res.stuckName = slotName(left, stuck);
            res.stuckCandidates = n.impossible ? 0 : n.candidates;
        }
    }
    const QString filled = QString::number(res.outcome.filledSlots), total = QString::number(res.outcome.targetSlots);
    switch (res.status) {
    case FillStatus::Filled:
        res.message = fillTextWith(FillText::Filled,
                                   {QString::number(res.meanScore, 'f', 1), res.weakest.join(QStringLiteral(", "))});
        if (res.widened && res.lastTierWords > 0)
            res.message += QLatin1Char(' ') + fillTextWith(FillText::LastTierUsed, {QString::number(res.lastTierWords)});
        break;
    case FillStatus::Stopped:
        res.message = fillTextWith(FillText::Stopped, {filled, total});
        break;
    case FillStatus::TimedOut:
        res.message = fillTextWith(FillText::TimedOut, {filled, total});
        break;
    case FillStatus::NothingToFill:
        res.message = fillText(FillText::NoOpenSlot);
        break;
    case FillStatus::Impossible: {
        // An impossible fill writes nothing: any words placed above are undone by restoring the
        // input grid.
        res.grid = grid;
        res.changed = false;
        res.blockingSlot = res.outcome.blockingSlot;
        res.blockingName = slotName(m, res.blockingSlot);
        FillText why = FillText::Impossible;
        if (res.blockingSlot >= 0 && res.outcome.blockedByOwnLetters) {
            const FillSlot &b = m.slots[size_t(res.blockingSlot)];
            // A slot blocked by its own letters is reported as having no word of its length when
            // it is well formed and the settings lexicon has no list for that length. Otherwise
            // its letters fit no word.
            why = !b.malformed && !lex.list(b.length) ? FillText::NoWordOfLength : FillText::LettersFitNoWord;
        }
        res.message = fillTextWith(why, {res.blockingName});
        break;
    }
    }
    return res;
}

QString partialFillReport(const AutofillResult &r)
{
    QString text = r.message;
    if (r.status == FillStatus::Impossible)
        // Nothing was written: the grid is as it was.
        text += QStringLiteral("\n\n") + fillTextWith(FillText::FilledOf, {QStringLiteral("0"),
                                                                          QString::number(r.outcome.targetSlots)});
    if (!r.unfilled.isEmpty()) {
        constexpr qsizetype kNamed = 30;
        // At most 30 slot names are listed; a longer list ends in ", ...".
        QString names = r.unfilled.mid(0, kNamed).join(QStringLiteral(", "));
        if (r.unfilled.size() > kNamed)
            names += QStringLiteral(", ...");
        text += QStringLiteral("\n\n") + fillTextWith(FillText::NotFilled, {names});
    }
    if (!r.stuckName.isEmpty())
        text += QStringLiteral("\n") +
                (r.stuckCandidates == 0
                     ? fillTextWith(FillText::StuckDead, {r.stuckName})
                     : fillTextWith(FillText::StuckOn, {r.stuckName, QString::number(r.stuckCandidates)}));
    // Elapsed milliseconds are shown as seconds with one decimal in the user's locale: 12345 ms
    // gives 12.3 (12,3 with a comma locale).
    text += QStringLiteral("\n") + fillTextWith(FillText::Duration, {QLocale().toString(r.outcome.elapsedMs / 1000.0, 'f', 1)});
    if (r.changed)
        text += QStringLiteral("\n\n") + fillText(FillText::UndoHint);
    return text;
}

DeadEndReport findGridDeadEnds(const CellLayer &grid, Variant puzzleType, const NumberLayer *numbers,
                               const FillSources &src)
{
    DeadEndReport rep;
    // Returns an empty report, with no slots and empty text, for an unsupported type or when there
    // is no dictionary.
    if (!fillSupportedType(puzzleType) || !hasDictionary(src))
        return rep;
    // Scores are loaded first because lexiconFor keys the lexicon on the cached score file and
    // builds from the cached scores.
    loadScores(src);
    rep.model = buildFillModel(grid, puzzleType, numbers);
    const FillLexicon &lex = lexiconFor(prepared().plain, src, 0, {}, openLengths(rep.model));
    rep.slots = findDeadEnds(rep.model, lex);
    QStringList names;
    for (int s : rep.slots)
        names << slotName(rep.model, s);
    if (!names.isEmpty())
        rep.text = fillTextWith(FillText::DeadEnds, {names.join(QStringLiteral(", "))});
    return rep;
}

CandidateMarks markCandidates(const CellLayer &grid, Variant puzzleType, const NumberLayer *numbers, int row,
                              int col, Direction dir, const QStringList &words, const FillSources &src)
{
    CandidateMarks out;
    if (!fillSupportedType(puzzleType) || !hasDictionary(src))
        return out;
    loadScores(src);
    out.model = buildFillModel(grid, puzzleType, numbers);
    // Only the given direction is tried; when no slot runs through the cell there, ok stays false.
    out.slot = out.model.slotThrough(row, col, dir);
    if (out.slot < 0)
        return out;
    const FillLexicon &lex = lexiconFor(prepared().plain, src, 0, {}, openLengths(out.model));
    out.probes = probeCandidates(out.model, lex, out.slot, words);
    out.ok = true;
    for (const CandidateProbe &p : out.probes)
        out.viable += p.viable;
    return out;
}

SuggestedWord suggestWord(const CellLayer &grid, Variant puzzleType, const NumberLayer *numbers, quint64 seed,
                          const FillSources &src)
{
    SuggestedWord out;
    out.grid = grid;
    if (!fillSupportedType(puzzleType)) {
        out.message = fillText(FillText::Unsupported);
        return out;
    }
    if (!hasDictionary(src)) {
        out.message = fillText(FillText::NoDictionary);
        return out;
    }
    loadScores(src);
    // A ban list that fails to load is not reported here, unlike in runAutofill.
    const BanListResult &ban = loadBan(src.settings.banList.trimmed());
    out.model = buildFillModel(grid, puzzleType, numbers);
    NextWord n = suggestNextWord(out.model, settingsLexicon(src, ban, out.model), seed);
    // As in runAutofill, the widened lexicon is tried only when the default minimum score left no
    // word.
    if (n.impossible && src.settings.minScore == kDefaultMinScore) // as the fill: the last tier when nothing else fits
        n = suggestNextWord(out.model, widenedLexicon(src, ban, out.model), seed);
    // When impossible, slot holds the blocking slot and the grid is left unchanged.
    if (n.impossible) {
        out.slot = n.blockingSlot;
        out.message = fillTextWith(FillText::Impossible, {slotName(out.model, n.blockingSlot)});
        return out;
    }
    if (n.slot < 0) {
        out.message = fillText(FillText::NoOpenSlot);
        return out;
    }
    out.slot = n.slot;
    out.word = n.word;
    writeSlotWord(out.grid, out.model, n.slot, n.word);
    out.written = true;
    return out;
}

} // namespace tessaro
