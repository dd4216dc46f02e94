// The word games over a small dictionary and theme: each game as the search
// box runs it (through cerca), the anagram classes in their three modes,
// the limits of the arrangements, the stop button, and the letter
// utilities with MakeFrase.

#include "testmain.h"
#include "wordfixture.h"
#include "core/messages.h"
#include "words/search.h"
#include "words/wordfile.h"
#include "words/wordgames.h"

#include <QLocale>
#include <QTest>

using namespace tessaro;

// Plays the word games on a small dictionary and theme loaded once through test::WordFixture,
// mostly by passing patterns to cerca as the search box would and comparing the joined items, the
// count and the status text. context builds each SearchContext from the fixture, with flags for
// using the theme and for using only the theme, plus an item limit; every slot therefore reads the
// same shared stores. Other slots call runAnagramClasses, CountArrangements, anagramClassesStatus
// and the letter helpers directly. stopAndBusy sets the stop hook before any game starts, and it
// also starts one game from inside another's yield hook, to check that a running search blocks a
// second one and that the busy flag clears afterwards.
class TestWordGames : public QObject
{
    Q_OBJECT

    test::WordFixture words_;
    WordStore &dict = words_.dict;
    // The default limit of 32767 matches the list capacity that arrangementLimits sees when a
    // search is cut short.
    SearchContext context(bool withTheme = false, bool onlyTheme = false, int maxItems = 32767) const
    {
        return words_.context(withTheme, onlyTheme, maxItems);
    }

private Q_SLOTS:
    void initTestCase()
    {
        MessageTable::instance().load();
        QVERIFY(words_.load("giochi.txt", "tema_giochi.txt", true));
    }

    // Every game reached from the search box, with and without the theme.
    void games_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("theme"); // 0 none, 1 theme first, 2 only the theme
        QTest::addColumn<QString>("expected");
        // The single item listed when a game finds nothing; games counts it as zero results.
        const QString none = Msg(1036);
        // A repeated letter gives each distinct arrangement once: 3!/2! = 3 for aab, not 6.
        QTest::newRow("arrangements in the order of the pool") << "aab!" << 0 << "aab|aba|baa";
        QTest::newRow("arrangements, a repeated letter skipped") << "!aba" << 0 << "aba|aab|baa";
        QTest::newRow("arrangements of one letter") << "a!" << 0 << "a";
        QTest::newRow("arrangements of nothing") << "!" << 0 << none;
        // The letters are split into two dictionary words, the longer one first.
        QTest::newRow("phrases: two words, the longer first") << "casale=" << 0 << "casa le|case al|case la";
        // With the theme in use, a word found in both the theme and the dictionary still gives
        // each phrase only once.
        QTest::newRow("phrases: the theme's copy counts once") << "=casale" << 1 << "casa le|case al|case la";
        // A single word using every letter is listed with * in place of the second word.
        QTest::newRow("phrases: full anagrams") << "roma=" << 0 << "amor *|armo *|mora *|orma *|ramo *";
        // casa uses four of the five letters; the leftover s is shown as the second part.
        QTest::newRow("phrases: a letter left over") << "cassa=" << 0 << "casa s";
        QTest::newRow("phrases: nothing") << "zzz=" << 0 << none;
        QTest::newRow("one letter changed") << "<>casa" << 0 << "cala|cara|case|cosa";
        // Theme matches come first, marked with », and the dictionary list follows in full, so
        // cosa appears twice.
        QTest::newRow("one letter changed, theme first and marked") << "<>casa" << 1 << "cosa»|cala|cara|case|cosa";
        QTest::newRow("one letter changed, only the theme keeps its mark") << "<>casa" << 2 << "cosa»";
        // Capitals, hyphens and apostrophes are removed first, so Ca-s'a is searched as casa.
        QTest::newRow("one letter changed, letters only") << "<>Ca-s'a" << 0 << "cala|cara|case|cosa";
        QTest::newRow("one letter changed, no letters") << "<>123" << 0 << none;
        // Sorted by length and then alphabetically: three letters, then four, five and seven.
        QTest::newRow("palindromes") << "&palindromi&" << 0 << "ala|oro|anna|osso|otto|aerea|radar|ingegni";
        QTest::newRow("palindromes, theme first")
            << "&palindromi&" << 1 << "osso»|radar»|ala|oro|anna|osso|otto|aerea|radar|ingegni";
        QTest::newRow("palindromes, only the theme") << "&palindromi&" << 2 << "osso»|radar»";
        // Only words with all five vowels; aiuole is in the theme as well, so it comes first with
        // the mark.
        QTest::newRow("all five vowels") << "&panvocali&" << 1 << "aiuole»|aiuole|sequoia";
        QTest::newRow("no vowel") << "&<panvocali&" << 0 << "brr|pst";
    }
    void games()
    {
        QFETCH(QString, pattern);
        QFETCH(int, theme);
        QFETCH(QString, expected);
        const SearchResult r = cerca(pattern, context(theme > 0, theme == 2));
        QCOMPARE(r.outcome, SearchOutcome::Listed);
        QCOMPARE(r.items.join(QLatin1Char('|')), expected);
        // The expected count is the number of '|'-separated items, or 0 when only the placeholder
        // is shown.
        const qint64 count = expected == Msg(1036) ? 0 : expected.count(QLatin1Char('|')) + 1;
        QCOMPARE(r.count, count);
        QCOMPARE(r.status, searchCountText(count));
        QVERIFY(r.errorText.isEmpty());
    }

    // Counts, the list's capacity and the 32-bit limit.
    void arrangementLimits()
    {
        // Seven distinct letters give 7! = 5040 arrangements, all listed: the letters' own order
        // first and the reverse last.
        SearchResult r = cerca(QStringLiteral("abcdefg!"), context());
        QCOMPARE(r.items.size(), 5040);
        QCOMPARE(r.items.first(), QStringLiteral("abcdefg"));
        QCOMPARE(r.items.last(), QStringLiteral("gfedcba"));
        QVERIFY(r.errorText.isEmpty());

        // 8! = 40320 exceeds the list's 32767 slots, so the list is cut while the count keeps the
        // full total.
        r = cerca(QStringLiteral("abcdefgh!"), context());
        QCOMPARE(r.items.size(), 32767);
        QCOMPARE(r.count, 40320); // the count is every arrangement
        QVERIFY(r.errorText.contains(Msg(1035)));
        QLocale locale;
        // The total appears in the error text with group separators, so they are switched on here
        // to format the expected number the same way.
        locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
        QVERIFY(r.errorText.contains(QStringLiteral("E ") + locale.toString(40320)));
        QVERIFY(r.errorTitle.isEmpty()); // the program's title

        // 13! = 6227020800, more than 4294967295, so nothing is listed and a numbered error is
        // returned instead.
        r = cerca(QStringLiteral("abcdefghijklm!"), context()); // 13! does not fit in 32 bits
        QCOMPARE(r.items, QStringList{Msg(1036)});
        QCOMPARE(r.errorTitle, QStringLiteral(" Function Anagrammi"));
        QVERIFY(r.errorText.startsWith(QStringLiteral("Err. N° 6  ")));

        // A 200-letter pool is rejected as a pattern before any arrangement is tried.
        r = cerca(QString(200, QLatin1Char('a')) + QLatin1Char('!'), context());
        QCOMPARE(r.outcome, SearchOutcome::InvalidPattern);

        // 3!/2! = 3; 4!/4! = 1; 14!/(2!)^7 = 87178291200/128 = 681080400; and 0 where 13!
        // overflows.
        QCOMPARE(CountArrangements(u"aab"), 3);
        QCOMPARE(CountArrangements(u"aaaa"), 1);
        QCOMPARE(CountArrangements(u"aabbccddeeffgg"), 681080400);
        QCOMPARE(CountArrangements(u"abcdefghijklm"), 0);
    }

    void anagramClasses_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withTheme");
        QTest::addColumn<QString>("expected");
        const int anagrams = int(ClassMode::Anagrams), antipodes = int(ClassMode::Antipodes),
                  reversals = int(ClassMode::Reversals);
        // Each class starts unindented and every further member is indented two more spaces; the
        // classes are ordered by length and then alphabetically.
        QTest::newRow("classes of every length, indented")
            << anagrams << "" << false
            << "are|  era|    rea|amor|  armo|    mora|      orma|        ramo|          roma|asso|  ossa";
        QTest::newRow("classes of one length") << anagrams << "3" << false << "are|  era|    rea";
        // An empty string: the joined list of no items.
        QTest::newRow("a length without classes") << anagrams << "5" << false << "";
        // A word gives its anagrams flat, without the word itself, and then every class of its
        // length.
        QTest::newRow("a word: its anagrams, then the classes of its length")
            << anagrams << "Roma" << false
            << "amor|armo|mora|orma|ramo|amor|  armo|    mora|      orma|        ramo|          roma|asso|  ossa";
        // With the theme, the theme's classes of the length come before the dictionary's.
        QTest::newRow("the theme's classes first")
            << anagrams << "4" << true << "amor|  roma|amor|  armo|    mora|      orma|        ramo|          roma|asso|  ossa";
        // Each word and its reversal appear on one line, separated by two spaces, and each pair is
        // listed once.
        QTest::newRow("reversals, each pair once") << reversals << "" << false << "are  era|amor  roma|asso  ossa";
        QTest::newRow("reversals of a word: only its length") << reversals << "ossa" << false << "amor  roma|asso  ossa";
        QTest::newRow("antipodes") << antipodes << "" << false << "I   era rea|I   mora roma|D   ramo roma";
        // A word gives its own rows, with the word first, and then every row of its length.
        QTest::newRow("antipodes of a word")
            << antipodes << "roma" << false << "I   roma  mora|D   roma  ramo|I   mora roma|D   ramo roma";
    }
    void anagramClasses()
    {
        QFETCH(int, mode);
        QFETCH(QString, text);
        QFETCH(bool, withTheme);
        QFETCH(QString, expected);
        const QString caption = QStringLiteral("Anagrammi 2...");
        const SearchResult r = runAnagramClasses(ClassMode(mode), text, context(withTheme), caption);
        QCOMPARE(r.outcome, SearchOutcome::Listed);
        QCOMPARE(r.items.join(QLatin1Char('|')), expected);
        // The status is built from the number of items listed and the caption that was passed in.
        QCOMPARE(r.status, anagramClassesStatus(r.items.size(), caption));
    }

    void anagramClassesStatus_()
    {
        // The count is right-aligned in five characters; a wider count is printed whole and pushes
        // the caption right.
        QCOMPARE(anagramClassesStatus(11, QStringLiteral("Bifronti...")), QStringLiteral("   11 Bifronti..."));
        QCOMPARE(anagramClassesStatus(123456, QStringLiteral("Antipodi")), QStringLiteral("123456 Antipodi"));
    }

    // The stop button ends every game, and a running game keeps a second
    // one from starting.
    void stopAndBusy()
    {
        // Stop is already set before any game begins, so each game returns stopped after very
        // little work; the count bound shows how little.
        std::atomic_bool stop{true};
        SearchContext c = context();
        c.hooks.stop = &stop;
        for (const char *pattern : {"&palindromi&", "&<panvocali&", "<>casa", "abcdefgh!", "casale="}) {
            const SearchResult r = cerca(QString::fromUtf8(pattern), c);
            QVERIFY2(r.stopped, pattern);
            QVERIFY2(r.count < 300, pattern);
        }
        // The class listing obeys the same stop flag.
        QVERIFY(runAnagramClasses(ClassMode::Anagrams, QString(), c, QString()).stopped);

        SearchContext nested = context();
        SearchResult inner;
        // The yield hook runs while the outer search is still running, so the inner listing must
        // refuse to start.
        nested.hooks.yield = [&] { inner = runAnagramClasses(ClassMode::Anagrams, QString(), context(), QString()); };
        // Cleared so that the outer search runs long enough to yield.
        stop = false;
        nested.hooks.stop = &stop;
        cerca(QStringLiteral("abcdefgh!"), nested);
        QCOMPARE(inner.outcome, SearchOutcome::NotRun);
        // Once the outer search ends, the busy flag is clear again.
        QVERIFY(!searchBusy());
    }

    void resultLimit()
    {
        // With a limit of 3, the two theme matches use up two slots and only one dictionary word
        // fits; limitReached reports the cut.
        const SearchResult r = cerca(QStringLiteral("&palindromi&"), context(true, false, 3));
        QCOMPARE(r.items, QStringList({QStringLiteral("osso»"), QStringLiteral("radar»"), QStringLiteral("ala")}));
        QVERIFY(r.limitReached);
        // The limit counts every listed line, indented members included, so 4 of the 11 lines are
        // kept.
        QCOMPARE(runAnagramClasses(ClassMode::Anagrams, QString(), context(false, false, 4), QString()).items.size(), 4);
    }

    void letters_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("expected");
        // The shorter word's letters are taken out of the longer one, whichever argument comes
        // first.
        QTest::newRow("subtract from the longer") << "subtract" << "casa" << "casale" << "le";
        QTest::newRow("subtract, either order") << "subtract" << "casale" << "casa" << "le";
        // With equal lengths, the first word's letters are removed from the second.
        QTest::newRow("subtract, same length uses the second") << "subtract" << "abc" << "abd" << "d";
        QTest::newRow("subtract, case ignored") << "subtract" << "CASA" << "casale" << "le";
        QTest::newRow("sort") << "sort" << "roma" << "" << "amor";
        QTest::newRow("sort drops leading spaces") << "sort" << "b a " << "" << "ab";
        // è sorts after a, following the code page order named in the row.
        QTest::newRow("sort by code page order") << "sort" << "èa" << "" << "aè";
        QTest::newRow("reverse") << "reverse" << "roma" << "" << "amor";
        // The letters fill words of the given lengths, each followed by a space; the leftover e is
        // dropped.
        QTest::newRow("phrase") << "phrase" << "cassasole" << "(5,3)" << "cassa sol ";
        QTest::newRow("phrase, hyphen") << "phrase" << "cassasole" << "(5-3)" << "cassa sol ";
        // When the letters run out, the first word takes what remains and the second stays empty.
        QTest::newRow("phrase, too few letters") << "phrase" << "ab" << "(5,3)" << "ab  ";
        QTest::newRow("phrase, no lengths") << "phrase" << "abc" << "" << "";
        // A length too large for any integer type still just takes every letter.
        QTest::newRow("phrase, huge length") << "phrase" << "abc" << "(99999999999999)" << "abc ";
    }
    void letters()
    {
        QFETCH(QString, function);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, expected);
        QString got;
        // Any function name other than the three checked here goes to MakeFrase.
        if (function == QLatin1String("subtract"))
            got = SubtractLetters(a, b);
        else if (function == QLatin1String("sort"))
            got = SortLetters(a);
        else if (function == QLatin1String("reverse"))
            got = ReverseText(a);
        else
            got = MakeFrase(a, b);
        QCOMPARE(got, expected);
    }
};

TESSARO_TEST_GUILESS_MAIN(TestWordGames)
#include "tst_wordgames.moc"
