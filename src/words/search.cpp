/*
 * Runs one search box query against the theme store and then the dictionary store, and fills a
 * SearchResult the window only displays. cerca rejects the query when a search is already running
 * or the text is empty, then sets the global busy flag for the rest of the call. It handles the
 * puzzle types and the word games, compiles the wildcard for ordinary patterns, and drives a
 * Scanner over the length range of each store. The Scanner stops early on the item limit or a stop
 * request. For phrase anagrams, the collected words are then turned into phrases.
 */
#include "search.h"
#include "dictionary.h"
#include "searchindex.h"
#include "wildcard.h"
#include "wordgames.h"
#include "wordsort.h"
#include "wordstore.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/textutil.h"

#include <QLocale>
#include <algorithm>
#include <string>

namespace tessaro {

namespace {

// The one flag shared by BusyFlag, SearchBusyScope and searchBusy(). A call nested from the pause
// hook sees it and returns at once.
bool gSearchBusy = false;

// BusyFlag sets the flag unconditionally and clears it on destruction. cerca builds it only after
// checking that the flag is clear, so every later return path clears it.
struct BusyFlag
{
    BusyFlag() { gSearchBusy = true; }
    ~BusyFlag() { gSearchBusy = false; }
};

// The given letters of a contained or containing search, counted per
// character.
class GivenLetters
{
public:
    GivenLetters() = default;
    // slot_ maps each UTF-16 unit to a counter index, and its 65536 entries cover every QChar.
    // Example: "casa" gives c→slot 1 (count 1), a→slot 2 (count 2) and s→slot 3 (count 1).
    explicit GivenLetters(const QString &letters)
        : text_(letters), mask_(WordStore::letterMask(letters)), slot_(65536, 0)
    {
        counts_.push_back(0); // slot 0: not a given letter
        for (QChar c : letters) {
            quint16 &s = slot_[c.unicode()];
            if (!s) {
                s = quint16(counts_.size());
                counts_.push_back(0);
            }
            ++counts_[s];
        }
    }

    // Whether a key with these letters may be made of the given letters.
    bool mayContain(quint64 keyMask) const
    {
        // The mask test is only a prefilter before contains(). Key letters outside the given ones
        // are allowed only when the sole extra bit is the other-characters bit and the given
        // letters carry that bit too.
        const quint64 missing = keyMask & ~mask_;
        return missing == 0
               || (missing == WordStore::kOtherCharacters && (mask_ & WordStore::kOtherCharacters));
    }
    // Whether a key with these letters may hold all the given letters.
    bool mayBeContainedIn(quint64 keyMask) const
    {
        // Every given letter bit, other than the other-characters bit, must be present in the key.
        // Given other characters require the key to have some as well.
        return (mask_ & ~keyMask & ~WordStore::kOtherCharacters) == 0
               && (!(mask_ & WordStore::kOtherCharacters) || (keyMask & WordStore::kOtherCharacters));
    }

    // Every character of key comes from the given letters, each used once.
    bool contains(QStringView key, std::vector<int> &work) const
    {
        // Each key character uses up one unit of its count. Example: given "casa" and key "sacca",
        // the second c finds a count of 0 and the key is rejected.
        work = counts_;
        for (QChar c : key) {
            const quint16 s = slot_[c.unicode()];
            if (!s || work[s]-- == 0)
                return false;
        }
        return true;
    }

    // Every given letter is found in key, each letter of key used once.
    bool containedIn(QStringView key, std::vector<int> &work) const
    {
        // A key shorter than the given text cannot hold every given letter.
        if (key.size() < text_.size())
            return false;
        work = counts_;
        qsizetype missing = text_.size();
        for (QChar c : key) {
            const quint16 s = slot_[c.unicode()];
            if (s && work[s] > 0) {
                --work[s];
                // The test succeeds as soon as all given letters are matched, so the rest of the
                // key is never read.
                if (--missing == 0)
                    return true;
            }
        }
        return false;
    }

    // Appends to out the given letters that key left unused, after
    // contains(key, work), in byte order.
    void appendUnusedGiven(std::vector<int> &work, std::u16string &out) const
    {
        // Reads the counts that contains() left in work and walks text_ so that repeated letters
        // come out as often as they are unused. Only the newly appended tail gets sorted.
        const size_t from = out.size();
        for (QChar c : text_) {
            const quint16 s = slot_[c.unicode()];
            if (work[s] > 0) {
                --work[s];
                out += c.unicode();
            }
        }
        byteOrder(out, from);
    }

    // Appends to out the letters of key that the given letters do not use,
    // in byte order.
    void appendExtraInKey(QStringView key, std::vector<int> &work, std::u16string &out) const
    {
        // Rebuilds work from counts_, so the result does not depend on what containedIn() left
        // behind.
        work = counts_;
        const size_t from = out.size();
        for (QChar c : key) {
            const quint16 s = slot_[c.unicode()];
            if (s && work[s] > 0)
                --work[s];
            else
                out += c.unicode();
        }
        byteOrder(out, from);
    }

    const QString &text() const { return text_; }

private:
    static void byteOrder(std::u16string &letters, size_t from)
    {
        // Non-ASCII characters sort by the byte ansiByte gives them, and ties are broken by code
        // unit.
        auto byte = [](char16_t c) { return c < 0x80 ? int(c) : int(ansiByte(QChar(c))); };
        std::sort(letters.begin() + qsizetype(from), letters.end(), [&](char16_t a, char16_t b) {
            const int x = byte(a), y = byte(b);
            return x != y ? x < y : a < b;
        });
    }

    QString text_;
    quint64 mask_ = 0;
    // Left empty by the default constructor, which is used in Ordinary mode. That mode never
    // reaches passes() or the given-letter tests.
    std::vector<quint16> slot_;
    std::vector<int> counts_;
};

class Scanner
{
public:
    // limit_ is at least 1, so a maxItems of zero or less still lists one word.
    Scanner(const SearchQuery &query, const WildcardPattern &wildcard, const SearchContext &context,
            SearchResult &result)
        : q_(query), wild_(wildcard), ctx_(context), res_(result),
          given_(query.mode == SearchMode::Ordinary ? GivenLetters() : GivenLetters(query.pattern)),
          limit_(std::max(1, context.maxItems))
    {
    }

    bool finished() const { return res_.stopped || res_.limitReached; }

    void scan(const WordStore &store, const LengthRange &range, const QString &marker)
    {
        marker_ = marker;
        if (checkStop())
            return;
        // Only ordinary patterns without "*" can use the per-group index; every other query is
        // scanned linearly.
        if (q_.mode == SearchMode::Ordinary && !wild_.hasStar()) {
            scanByIndex(store, range);
            return;
        }
        scanLinear(store, range.First, range.Last, range);
    }

private:
    void add(QStringView text)
    {
        QString item;
        item.reserve(text.size() + marker_.size());
        item.append(text);
        item.append(marker_);
        res_.items.append(std::move(item));
        // Once the count reaches limit_, finished() becomes true and every scanning loop returns.
        if (++res_.count >= limit_)
            res_.limitReached = true;
    }

    void addPosition(const WordStore &store, qsizetype k)
    {
        const QStringView w = store.word(k);
        // Own-key entries are stored as their key; every other word is lower-cased for display.
        if (store.isOwnKey(k))
            add(w); // already in lower case
        else
            add(w.toString().toLower());
    }

    bool checkStop()
    {
        if (ctx_.hooks.stopRequested())
            res_.stopped = true;
        return res_.stopped;
    }

    // Slot patterns: the group index answers each whole group in range.
    void scanByIndex(const WordStore &store, const LengthRange &range)
    {
        // next is the first position not yet handled. The break below relies on the LengthIndex
        // groups being in ascending position order.
        qint32 next = range.First;
        std::vector<qint32> found;
        for (size_t g = 0; g < store.LengthIndex.size() && next <= range.Last && !finished(); ++g) {
            const LengthRange &group = store.LengthIndex[g];
            if (group.isEmpty() || group.Last < next)
                continue;
            if (group.First > range.Last)
                break;
            if (group.First < next || group.Last > range.Last) {
                // Only part of the group is in range.
                scanLinear(store, next, std::min(group.Last, range.Last), range);
            } else {
                found.clear();
                // Passes the remaining room, so the index stops collecting as soon as the list
                // would be full.
                store.groupIndex(g).collect(store, wild_, found, limit_ - res_.count);
                for (qint32 k : found)
                    addPosition(store, k);
                ctx_.hooks.report(group.Last - range.First, range.Last - range.First);
                checkStop();
            }
            next = std::min(group.Last, range.Last) + 1;
        }
        if (next <= range.Last && !finished())
            scanLinear(store, next, range.Last, range); // words added since loading
    }

    void scanLinear(const WordStore &store, qint32 from, qint32 to, const LengthRange &range)
    {
        QString scratch;
        std::vector<int> work;
        // Masks are used only by the contained and containing modes, where the letter-mask
        // prefilter skips most keys before the exact count test runs.
        const quint64 *masks = q_.mode == SearchMode::Ordinary ? nullptr : store.letterMasks().data();
        const qint64 total = qint64(range.Last) - range.First;
        // Progress is reported about every hundredth of the range. Example: a total of 25000 gives
        // step 251, and the first report comes after the first position.
        const qint64 step = total / 100 + 1;
        qint64 untilReport = 1, untilCheck = 256;
        for (qint32 k = from; k <= to; ++k) {
            if (!masks || passes(masks[k])) {
                const QStringView key = store.keyView(k, scratch);
                // Empty keys, which are blanked entries, are skipped.
                if (!key.isEmpty())
                    test(store, k, key, work);
                if (finished())
                    return;
            }
            if (--untilReport == 0) {
                untilReport = step;
                ctx_.hooks.report(qint64(k) - range.First, total);
            }
            if (--untilCheck == 0) {
                untilCheck = 256;
                if (checkStop())
                    return;
                // Only some of the 256-step checks pause, and that choice depends on k's low bits.
                // If the store's generation changed during the pause, the positions may no longer
                // mean the same words, so the scan stops.
                if ((k & (kYieldEvery - 1)) < 256) {
                    const quint64 before = store.generation();
                    ctx_.hooks.pause();
                    if (store.generation() != before) {
                        res_.stopped = true; // the words changed meanwhile
                        return;
                    }
                }
            }
        }
    }

    bool passes(quint64 keyMask) const
    {
        return q_.mode == SearchMode::Contained ? given_.mayContain(keyMask) : given_.mayBeContainedIn(keyMask);
    }

    void test(const WordStore &store, qsizetype k, QStringView key, std::vector<int> &work)
    {
        switch (q_.mode) {
        case SearchMode::Ordinary:
            if (wild_.matches(key))
                addPosition(store, k);
            return;
        case SearchMode::Contained:
            // A key equal to the given text is not listed. Example: given "rosa", the key "ora"
            // lists as "ora [s]" when leftovers are shown, and "orsa" lists as "orsa *" because it
            // uses every letter.
            if (given_.contains(key, work) && !wordsEqual(key, given_.text())) {
                text_.assign(key.utf16(), size_t(key.size()));
                if (q_.showLeftovers && key.size() < given_.text().size()) {
                    text_ += u" [";
                    given_.appendUnusedGiven(work, text_);
                    text_ += u']';
                }
                if (key.size() == given_.text().size())
                    text_ += u" *";
                add(QStringView(text_.data(), qsizetype(text_.size())));
            }
            return;
        case SearchMode::Containing:
            // Example: given "ora", the key "corsa" passes and lists as "corsa [cs]". The c and s
            // are the key letters the given text does not use, in byte order.
            if (given_.containedIn(key, work) && !wordsEqual(key, given_.text())) {
                text_.assign(key.utf16(), size_t(key.size()));
                if (q_.showLeftovers && key.size() > given_.text().size()) {
                    text_ += u" [";
                    given_.appendExtraInKey(key, work, text_);
                    text_ += u']';
                }
                if (key.size() == given_.text().size())
                    text_ += u" *";
                add(QStringView(text_.data(), qsizetype(text_.size())));
            }
            return;
        }
    }

    const SearchQuery &q_;
    const WildcardPattern &wild_;
    const SearchContext &ctx_;
    SearchResult &res_;
    GivenLetters given_;
    qint64 limit_;
    QString marker_;
    // Reused across keys so that building each decorated line does not allocate anew.
    std::u16string text_;
};

} // namespace

SearchContext SearchContext::fromProgram()
{
    const DictionaryState &st = dictionaryState();
    SearchContext c;
    c.dictionary = &dictionaryStore();
    c.theme = &themeStore();
    c.themeLoaded = !st.ThemePath.isEmpty();
    c.onlyTheme = st.OnlyTheme;
    c.maxItems = options().MaxItem;
    return c;
}

bool searchBusy()
{
    return gSearchBusy;
}

// The scope claims the flag only when it was free. Its destructor clears only what it set, so an
// inner scope never releases an outer search.
SearchBusyScope::SearchBusyScope()
    : acquired_(!gSearchBusy)
{
    if (acquired_)
        gSearchBusy = true;
}

SearchBusyScope::~SearchBusyScope()
{
    if (acquired_)
        gSearchBusy = false;
}

QString searchCountText(qint64 count)
{
    QLocale locale;
    // Forces thousands grouping on; in a locale grouping with "." the count 1234 becomes "1.234".
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(qlonglong(count)) + QLatin1Char(' ') + Msg(1037);
}

// Enables the button for texts with any wildcard or game mark, a leading or trailing "=", either
// game word, or a non-empty all-digit text. Any other text, plain letters included, returns false.
bool runButtonAvailable(const QString &textIn)
{
    const QString text = textIn.trimmed();
    static const QString marks = QStringLiteral("*?#@<§_![]");
    for (QChar c : text)
        if (marks.contains(c))
            return true;
    if (text.startsWith(QLatin1Char('=')) || text.endsWith(QLatin1Char('=')))
        return true;
    if (sameText(text, QStringLiteral("&palindromi&")) || sameText(text, QStringLiteral("&panvocali&")))
        return true;
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
    return true;
}

SearchResult cerca(const QString &patternIn, const SearchContext &context)
{
    SearchResult result;
    const QString pattern = patternIn.trimmed();
    // Checked before BusyFlag exists, so a nested call returns NotRun without touching the outer
    // search's flag.
    if (gSearchBusy || pattern.isEmpty())
        return result;
    BusyFlag busy;
    if (context.puzzleType == Variant::Kakuro) {
        result.outcome = SearchOutcome::Kakuro;
        return result;
    }
    // Sudoku returns the default result, whose outcome is NotRun.
    if (context.puzzleType == Variant::Sudoku)
        return result;

    const SearchQuery query = prepareSearch(pattern);
    // Copied before the status checks, so even a failed query can ask for the list to be cleared.
    result.listCleared = query.listCleared;
    switch (query.status) {
    case SearchQuery::InvalidPattern:
        result.outcome = SearchOutcome::InvalidPattern;
        result.status = Msg(1017);
        return result;
    case SearchQuery::InvalidRange:
        result.outcome = SearchOutcome::InvalidRange;
        result.status = Msg(1063);
        return result;
    case SearchQuery::Game:
        if (query.game != WordGame::PhraseAnagrams) {
            runWordGame(query, context, result);
            return result;
        }
        break; // the phrases are made of the words the contained scan below collects
    case SearchQuery::Ok:
        break;
    }
    WildcardPattern wildcard;
    // Only ordinary patterns are wildcards; the other modes read query.pattern as the given
    // letters.
    if (query.mode == SearchMode::Ordinary && !wildcard.compile(query.pattern)) {
        // "c]a[", "[e-a]": the matcher cannot read it.
        result.outcome = SearchOutcome::InvalidPattern;
        result.status = Msg(1017);
        return result;
    }

    result.outcome = SearchOutcome::Listed;
    result.listCleared = true;
    // The reservation is capped at 64 so that a large maxItems does not allocate up front.
    result.items.reserve(std::min(context.maxItems, 64));
    Scanner scanner(query, wildcard, context, result);
    const LengthFilter filter = query.filter();
    const bool useTheme = context.themeLoaded && context.theme;
    if (useTheme) {
        LengthFilter f = filter;
        // Each store gets its own copy of the filter, so both start from the same length filter.
        const LengthRange range = FindLengthRange(*context.theme, query.lengthPattern, f);
        if (!range.isEmpty())
            scanner.scan(*context.theme, range,
                         context.onlyTheme ? QString() : QString(QChar(kThemeMarker)));
    }
    // fromTheme is the number of theme words. The separator line goes in only when the theme
    // listed words and the dictionary range is not empty, and it is never counted.
    const qint64 fromTheme = result.count;
    // The dictionary is skipped when only the theme is wanted and it is in use, or when the limit
    // or a stop already ended the scan.
    if (context.dictionary && !(context.onlyTheme && useTheme) && !scanner.finished()) {
        LengthFilter f = filter;
        const LengthRange range = FindLengthRange(*context.dictionary, query.lengthPattern, f);
        if (!range.isEmpty()) {
            if (fromTheme > 0)
                result.items.append(searchSeparatorLine());
            scanner.scan(*context.dictionary, range, QString());
        }
    }
    if (query.game == WordGame::PhraseAnagrams) {
        // The scanned words, markers and separator included, become AnaFrase's input. The count
        // and limit are reset so the result describes the phrases, and a stopped scan yields none.
        const QStringList collected = std::move(result.items);
        const bool stopped = result.stopped;
        result.items = QStringList();
        result.count = 0;
        result.limitReached = false;
        if (!stopped)
            AnaFrase(query.pattern, collected, context, result);
        result.game = WordGame::PhraseAnagrams;
    }
    // With nothing matched, message 1036 is the only item, and the count stays 0.
    if (result.count == 0)
        result.items = QStringList{Msg(1036)};
    result.status = searchCountText(result.count);
    return result;
}

} // namespace tessaro
