// The word games that fill the word list from one text: arrangements,
// phrase anagrams, one-letter changes, palindromes and the vowel lists, and
// the dispatch of the game texts that cerca recognises.

#include "wordgames.h"
#include "gameloop.h"
#include "normalise.h"
#include "searchpattern.h"
#include "wordsort.h"
#include "wordstore.h"
#include "core/messages.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <string>
#include <vector>

namespace tessaro {

using detail::GameOutput;
using detail::Ticker;
using detail::displayWord;

namespace {

// The theme marker as a one-character string, built once, appended to every theme word a game
// lists.
const QString &themeMark()
{
    static const QString mark{QChar(kThemeMarker)};
    return mark;
}

// The theme is scanned only when it is loaded and holds words.
bool useTheme(const SearchContext &c)
{
    return c.themeLoaded && c.theme && !c.theme->isEmpty();
}

// With onlyTheme set but no theme loaded, the dictionary is still scanned.
bool useDictionary(const SearchContext &c)
{
    return c.dictionary && !(c.onlyTheme && c.themeLoaded);
}

// Equal to itself read backwards (case ignored, accents count).
bool isPalindrome(QStringView w)
{
    // Pairs are compared from both ends; the middle character of an odd length is never checked,
    // and an empty or one-character word counts as a palindrome.
    const qsizetype n = w.size();
    for (qsizetype i = 0; i < n / 2; ++i) {
        const char16_t a = w[i].unicode(), b = w[n - 1 - i].unicode();
        if (a == b)
            continue;
        // Two different ASCII letters or digits decide at once; any other difference hands the
        // whole word to wordsEqual against its reverse, whose rules then decide.
        const bool plain = a < 0x80 && b < 0x80 && QChar(a).isLetterOrNumber() && QChar(b).isLetterOrNumber();
        if (plain)
            return false;
        return wordsEqual(w, ReverseText(w));
    }
    return true;
}

bool hasAllVowels(QStringView w)
{
    // One bit per vowel, so 31 means all five were seen; accented vowels set no bit.
    unsigned seen = 0;
    for (QChar c : w) {
        switch (c.unicode()) {
        case 'a': seen |= 1; break;
        case 'e': seen |= 2; break;
        case 'i': seen |= 4; break;
        case 'o': seen |= 8; break;
        case 'u': seen |= 16; break;
        default: break;
        }
    }
    return seen == 31;
}

bool hasNoVowel(QStringView w)
{
    // Only the five plain vowels count; a word holding only accented vowels passes.
    for (QChar c : w) {
        switch (c.unicode()) {
        case 'a': case 'e': case 'i': case 'o': case 'u':
            return false;
        default:
            break;
        }
    }
    return true;
}

// Every entry of the store that passes test, with marker; entries whose
// letter mask fails maskTest are passed over without looking at them.
template<typename MaskTest, typename Test>
void listWhere(const WordStore &store, const QString &marker, GameOutput &out, MaskTest maskTest, Test test)
{
    // The ticker counts every entry, skipped ones included; masks is indexed by store position,
    // one mask per entry.
    Ticker ticker(out, store.size(), &store);
    const std::vector<quint64> &masks = store.letterMasks();
    QString lower;
    for (qsizetype k = 0; k < store.size(); ++k) {
        QStringView w = store.word(k);
        if (!w.isEmpty() && maskTest(masks[size_t(k)])) {
            // An entry that is not its own key is lower-cased into lower, which outlives the view
            // w for the rest of this iteration.
            if (!store.isOwnKey(k)) {
                lower = w.toString().toLower();
                w = lower;
            }
            // A false from out.add (limit reached or stop) ends the listing.
            if (test(w) && !out.add(w.toString() + marker))
                return;
        }
        if (!ticker.tick())
            return;
    }
}

QString groupedNumber(qint64 n)
{
    QLocale locale;
    // Group separators are forced on in the default locale, so 1234567 reads "1,234,567" in
    // English and "1.234.567" in Italian.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(qlonglong(n));
}

} // namespace

void ListArrangements(const QString &word, const SearchContext &context, SearchResult &result)
{
    result.game = WordGame::Arrangements;
    GameOutput out(context, result);
    // An empty word lists nothing and leaves count as it was.
    if (word.isEmpty())
        return;
    const qint32 total = CountArrangements(word);
    // CountArrangements gives 0 only when the count exceeds 32 bits; then nothing is listed, only
    // the error box is set.
    if (total == 0) {
        result.errorTitle = QStringLiteral(" Function Anagrammi");
        result.errorText = QStringLiteral("Err. N° 6  Overflow\r\n");
        return;
    }
    // At least one arrangement is listed even when maxItems is zero or negative.
    const qint64 wanted = std::min<qint64>(total, std::max(1, context.maxItems));

    // Distinct arrangements one at a time: at each place the letters of the
    // pool are tried in their order, a letter equal to one tried there
    // already is skipped, and the next place draws on the pool without the
    // letter chosen ("aab" gives aab, aba, baa).
    struct Frame
    {
        // pool holds the letters still to place, next the index of the next one to try, tried the
        // letters already placed at this position.
        std::u16string pool;
        size_t next = 0;
        std::u16string tried;
    };
    std::vector<Frame> stack;
    stack.reserve(size_t(word.size()) + 1);
    // The root frame holds the word in its own order, so arrangements follow that order: "baa"
    // gives baa, aba, aab.
    stack.push_back(Frame{std::u16string(QStringView(word).utf16(), size_t(word.size())), 0, {}});
    std::u16string current;
    qint64 listed = 0;
    Ticker ticker(out, wanted);
    while (!stack.empty() && listed < wanted) {
        Frame &f = stack.back();
        // An empty pool is a complete arrangement: it is listed, then this frame and its letter
        // are dropped.
        if (f.pool.empty()) {
            out.add(QString::fromStdU16String(current));
            ++listed;
            stack.pop_back();
            current.pop_back();
            if (!ticker.tick())
                break;
            continue;
        }
        while (f.next < f.pool.size() && f.tried.find(f.pool[f.next]) != std::u16string::npos)
            ++f.next;
        if (f.next >= f.pool.size()) {
            stack.pop_back();
            // The root frame placed no letter, so current is empty when it is dropped.
            if (!current.empty())
                current.pop_back();
            continue;
        }
        const char16_t c = f.pool[f.next];
        f.tried += c;
        std::u16string rest = f.pool;
        rest.erase(f.next, 1);
        ++f.next;
        current += c;
        stack.push_back(Frame{std::move(rest), 0, {}}); // no reallocation: reserved for every place
    }
    result.limitReached = false; // the arrangements have their own capacity message
    // A stopped run reports only what was listed.
    if (result.stopped) {
        result.count = listed;
        return;
    }
    // Otherwise count is the full total even when fewer were listed, and the message then gives
    // that total with group separators.
    result.count = total;
    if (total > listed) {
        result.errorTitle.clear();
        result.errorText = QStringLiteral("Err. N° 6  \r\n") + Msg(1035) + QStringLiteral("\r\n\r\nE ")
                           + groupedNumber(total) + QStringLiteral("\r\n");
    }
}

void AnaFrase(const QString &givenIn, QStringList candidates, const SearchContext &context, SearchResult &result)
{
    result.game = WordGame::PhraseAnagrams;
    GameOutput out(context, result);
    // Only non-letters are removed; the case of the given text is kept.
    const QString given = strippedLetters(givenIn, false);

    // The collected words without their marks, each once, longest first.
    QStringList words;
    words.reserve(candidates.size());
    QSet<QString> seen;
    for (QString &c : candidates) {
        // Marked candidates are reduced to their letters, so a word found in both the theme ("»")
        // and the dictionary is kept once.
        if (c.contains(QLatin1Char('*')) || c.contains(QLatin1Char(' ')) || c.contains(QLatin1Char('\''))
            || c.contains(QChar(kThemeMarker)))
            StripNonLetters(c, false);
        if (c.isEmpty() || seen.contains(c))
            continue;
        seen.insert(c);
        words.append(std::move(c));
    }
    SortByLength(words, 0, words.size() - 1, true);

    // The later words of each sorted-letter key, so that the second word of
    // a phrase is looked up instead of searched for.
    QHash<QString, std::vector<qint32>> byLetters;
    // Indices are pushed in ascending order, which the upper_bound below needs.
    byLetters.reserve(words.size());
    for (qint32 i = 0; i < qint32(words.size()); ++i)
        byLetters[SortLetters(words[i])].push_back(i);

    Ticker ticker(out, words.size());
    for (qint32 i = 0; i < qint32(words.size()); ++i) {
        const QString &c = words[i];
        // A candidate as long as the given letters uses them all and is a phrase of one word,
        // marked " *".
        if (c.size() == given.size()) {
            if (!out.add(c + QStringLiteral(" *")))
                return;
        } else {
            // The given letters the candidate leaves over: "casa" against "casale" leaves "le".
            const QString rest = SubtractLetters(c, given);
            if (rest.size() == 1) {
                if (!out.add(c + QLatin1Char(' ') + rest))
                    return;
            } else {
                // Only words after c in the longest-first order are taken, so each pair is listed
                // once with the longer word first.
                const auto it = byLetters.constFind(SortLetters(rest));
                if (it != byLetters.constEnd()) {
                    for (auto p = std::upper_bound(it->begin(), it->end(), i); p != it->end(); ++p)
                        if (!out.add(c + QLatin1Char(' ') + words[*p]))
                            return;
                }
            }
        }
        if (!ticker.tick())
            return;
    }
}

qint64 OneLetterChanges(const QString &wordIn, const SearchContext &context, SearchResult &result)
{
    result.game = WordGame::OneLetterChange;
    GameOutput out(context, result);
    // Non-letters are removed and the rest lower-cased; an empty result lists nothing and returns
    // 0.
    const QString word = strippedLetters(wordIn, false).toLower();
    const qsizetype n = word.size();
    if (n == 0)
        return 0;
    auto scan = [&](const WordStore &store, const QString &marker) {
        LengthFilter filter = LengthFilter::any();
        const LengthRange range = FindLengthRange(store, word, filter);
        if (range.isEmpty())
            return;
        Ticker ticker(out, range.count(), &store);
        QString scratch;
        for (qint32 k = range.First; k <= range.Last; ++k) {
            const QStringView key = store.keyView(k, scratch);
            // Only keys of the word's length are compared.
            if (key.size() == n) {
                int differences = 0;
                // Counting stops at two differences; exactly one is wanted, so the word itself
                // (none) is left out: "casa" and "cara" differ once.
                for (qsizetype j = 0; j < n && differences < 2; ++j)
                    differences += key[j] != word[j];
                if (differences == 1 && !out.add(displayWord(store, k) + marker))
                    return;
            }
            if (!ticker.tick())
                return;
        }
    };
    if (useTheme(context))
        scan(*context.theme, themeMark());
    // The dictionary is scanned only when the theme scan did not reach the limit or a stop.
    if (!out.finished() && useDictionary(context))
        scan(*context.dictionary, QString());
    return out.count();
}

qint64 ListPalindromes(const SearchContext &context, SearchResult &result)
{
    result.game = WordGame::Palindromes;
    GameOutput out(context, result);
    auto any = [](quint64) { return true; };
    // Words of one or two characters are not listed.
    auto test = [](QStringView w) { return w.size() > 2 && isPalindrome(w); };
    if (useTheme(context))
        listWhere(*context.theme, themeMark(), out, any, test);
    if (!out.finished() && useDictionary(context))
        listWhere(*context.dictionary, QString(), out, any, test);
    return out.count();
}

qint64 ListVowelWords(bool all, const SearchContext &context, SearchResult &result)
{
    result.game = all ? WordGame::AllVowels : WordGame::NoVowels;
    GameOutput out(context, result);
    // The letter masks settle most words: a, e, i, o, u are the codes 0, 4,
    // 8, 14 and 20 (accented vowels have codes of their own).
    constexpr quint64 vowels = (1u << 0) | (1u << 4) | (1u << 8) | (1u << 14) | (1u << 20);
    // The mask test alone rules out words lacking a vowel (all) or holding one (none); the text
    // test then checks the characters and, for all, a length over five.
    auto maskTest = [all](quint64 m) { return all ? (m & vowels) == vowels : (m & vowels) == 0; };
    auto test = [all](QStringView w) { return all ? w.size() > 5 && hasAllVowels(w) : hasNoVowel(w); };
    if (useTheme(context))
        listWhere(*context.theme, themeMark(), out, maskTest, test);
    if (!out.finished() && useDictionary(context))
        listWhere(*context.dictionary, QString(), out, maskTest, test);
    return out.count();
}

void runWordGame(const SearchQuery &query, const SearchContext &context, SearchResult &result)
{
    result.listCleared = true;
    switch (query.game) {
    case WordGame::Arrangements:
        // A text longer than kMaxArrangedLength is refused before any work, with InvalidPattern
        // and no list.
        if (query.gameText.size() > kMaxArrangedLength) {
            // Beyond the longest word there is nothing to arrange, only
            // memory to exhaust.
            result.outcome = SearchOutcome::InvalidPattern;
            result.status = Msg(1017);
            return;
        }
        ListArrangements(query.gameText, context, result);
        break;
    case WordGame::OneLetterChange:
        OneLetterChanges(query.gameText, context, result);
        break;
    case WordGame::Palindromes:
        ListPalindromes(context, result);
        break;
    case WordGame::AllVowels:
    case WordGame::NoVowels:
        ListVowelWords(query.game == WordGame::AllVowels, context, result);
        break;
    // Phrase anagrams need the candidates cerca collects, so nothing runs here.
    case WordGame::PhraseAnagrams: // cerca collects the words first
    case WordGame::None:
        break;
    }
    result.outcome = SearchOutcome::Listed;
    // An empty list gets a single message item; count stays as the game left it.
    if (result.items.isEmpty())
        result.items = QStringList{Msg(1036)};
    result.status = searchCountText(result.count);
}

} // namespace tessaro
