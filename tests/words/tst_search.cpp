// The search box language over a small dictionary and theme: every symbol,
// the contained and containing modes, the theme marker and separator, the
// result limit, the word-game texts, and the slot-to-pattern builder.

#include "testmain.h"
#include "wordfixture.h"
#include "core/messages.h"
#include "core/textutil.h"
#include "words/dictionary.h"
#include "words/search.h"
#include "words/slotpattern.h"
#include "words/wildcard.h"
#include "words/wordfile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaro;

// A store of random words of 3 to 8 letters, read as a file in the sorting
// mode: common and rare letters, accents, a few hyphenated keys.
bool makeRandomStore(WordStore &store, int words)
{
    QTemporaryDir tmp;
    // A fixed seed gives the same words on every run, so a failing pattern can be reproduced.
    QRandomGenerator rng(20240611);
    // Letters are repeated to weight how often they are picked: a comes four times, z and the
    // accented letters once.
    const QString letters = QString::fromUtf8("aaaaeeeiiioouucdlmnprsttvzbgòé");
    QByteArray text;
    for (int i = 0; i < words; ++i) {
        // bounded(6) returns 0 to 5, so words have 3 to 8 letters.
        const int length = 3 + int(rng.bounded(6));
        QString w;
        for (int k = 0; k < length; ++k)
            w += letters[int(rng.bounded(int(letters.size())))];
        // Every 41st word gets one letter replaced with q, so q stays rare.
        if (i % 41 == 0)
            w[int(rng.bounded(length))] = QLatin1Char('q'); // a rare letter
        // Every 997th word, starting with word 0, gets a hyphen after its first letter: 31 such
        // keys among 30000 words.
        if (i % 997 == 0)
            w.insert(1, QLatin1Char('-')); // a few keys that are not plain letters
        text += w.toUtf8() + '\n';
    }
    QFile f(tmp.filePath(QStringLiteral("list.txt")));
    // Any failure to create or fully write the file makes the whole store creation fail.
    if (!tmp.isValid() || !f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        return false;
    f.close();
    // The file is read in the sorting mode and then removed with the temporary folder when the
    // function returns.
    return readWordFiles(store, {f.fileName()}, true, false).ok;
}

// All tests share one fixture, loaded once in initTestCase: the dictionary unsorted and the theme
// sorted. Most tests use a context built from it.
class TestSearch : public QObject
{
    Q_OBJECT

    test::WordFixture words_;
    WordStore &dict = words_.dict;
    // By default: no theme, the theme not exclusive, and a limit of 32767 items.
    SearchContext context(bool withTheme = false, bool onlyTheme = false, int maxItems = 32767) const
    {
        return words_.context(withTheme, onlyTheme, maxItems);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The message table is loaded first, so Msg gives the same texts that the search puts into
        // its results and status.
        MessageTable::instance().load();
        QVERIFY(words_.load("dizionario.txt", "tema.txt", false));
    }

    void patterns_data()
    {
        QTest::addColumn<QString>("pattern");
        // When nothing matches, the only entry expected is message 1036.
        QTest::addColumn<QString>("expected"); // entries joined by "|"
        const QString none = Msg(1036);
        // Plain letters match the start of words. Results are ordered by length, then text.
        QTest::newRow("plain letters begin words") << "cas" << "casa|case|cast|cassa|casale|casinò|casetta|cassapanca";
        QTest::newRow("leading number is the shortest length") << "5cas" << "cassa|casale|casinò|casetta|cassapanca";
        QTest::newRow("trailing number is the longest length") << "cas7" << "casa|case|cast|cassa|casale|casinò|casetta";
        QTest::newRow("both numbers") << "5cas6" << "cassa|casale|casinò";
        QTest::newRow("question marks fix the length") << "c?s?" << "casa|case|cast|cosa|cose";
        // Each ? is one character of any kind, so a pattern of ?s alone fixes the length.
        QTest::newRow("two-letter words") << "??" << "al|di|il|la|ma|re";
        // @ stands for a vowel and # for a consonant.
        QTest::newRow("vowels") << "c@s@" << "casa|case|cosa|cose";
        QTest::newRow("vowels then anything") << "c@s@*" << "casa|case|cosa|cose|casale|casinò|casetta";
        QTest::newRow("consonants and vowels") << "#@#@" << "casa|case|cosa|cose|mari|rami|rima";
        // < before a letter excludes that letter at that position; before a bracket list, it
        // excludes the whole list.
        QTest::newRow("not a first letter") << "<a???" << "casa|case|cast|cosa|cose|mari|rami|rima";
        QTest::newRow("not a second letter") << "c<as*" << "cosa|cose|cesto|cisti";
        QTest::newRow("not in a list") << "<[ac]???" << "mari|rami|rima";
        QTest::newRow("range") << "[a-c]???" << "alba|armi|casa|case|cast|cosa|cose";
        QTest::newRow("negated list") << "[!ac]???" << "mari|rami|rima";
        // Round brackets list letters like square ones; here a word must start with a or o.
        QTest::newRow("round brackets") << "(ao)???" << "alba|armi";
        QTest::newRow("class of several letters keeps the length") << "[cm]a??" << "casa|case|cast|mari";
        QTest::newRow("star inside") << "c*a" << "casa|cosa|cassa|casetta|cassapanca";
        QTest::newRow("ending") << "*ca" << "tasca|cassapanca";
        QTest::newRow("spaces are ignored") << "c ? s ?" << "casa|case|cast|cosa|cose";
        // A plain letter must match accents exactly: perche does not find perché, but ? does.
        QTest::newRow("accent must match") << "perche" << "perche";
        QTest::newRow("question mark takes an accent") << "perch?" << "perche|perché";
        QTest::newRow("apostrophe in a word") << "l?amico" << "l'amico";
        // Spaces in dictionary words are not part of the match, so newyork finds "new york". An
        // apostrophe is one character: l?amico.
        QTest::newRow("two words found joined") << "newyork" << "new york";
        // A lone number is an exact length; l'amico counts 7 characters with its apostrophe.
        QTest::newRow("a number alone") << "7" << "casetta|l'amico";
        QTest::newRow("number and equals") << "7=" << "casetta|l'amico";
        QTest::newRow("no word of that length") << "9" << none;
        QTest::newRow("longer than every word") << "c??????????????" << none;
        QTest::newRow("longer than every word, star") << "c??????????????*" << none;
        // _ lists words made from some of the letters of rami. Words that use all of them end with
        // " *". The word itself is never listed, so _casa gives only "a".
        QTest::newRow("contained") << "_rami" << "a|i|ma|ami|ira|mai|armi *|mari *|rima *";
        QTest::newRow("contained, never the word itself") << "_casa" << "a";
        // A double _ also shows the letters each word leaves unused: ma from rami leaves [ir].
        QTest::newRow("contained with leftovers") << "__rami"
                                                  << "a [imr]|i [amr]|ma [ir]|ami [r]|ira [m]|mai [r]|armi *|mari *|rima *";
        QTest::newRow("contained, letters first") << "rami_" << "a|i|ma|ami|ira|mai|armi *|mari *|rima *";
        // § lists words holding all the given letters in any order, so tasca is found for cas.
        QTest::newRow("containing") << "§cas" << "casa|case|cast|cosa|cassa|tasca|casale|casinò|casetta|cassapanca";
        // §§ adds the extra letters of each word in brackets: casale minus c, a, s leaves [ael].
        QTest::newRow("containing with extras")
            << "§§cas"
            << "casa [a]|case [e]|cast [t]|cosa [o]|cassa [as]|tasca [at]|casale [ael]|casinò [inò]|casetta [aett]|"
               "cassapanca [aaacnps]";
        QTest::newRow("containing, longest length") << "§cas5" << "casa|case|cast|cosa|cassa|tasca";
    }
    // The expected count is the number of | separators plus one: "casa|case" gives 2. It is 0 when
    // the expected text is the no-result message, and the status must be searchCountText of that
    // same count.
    void patterns()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        const SearchResult r = cerca(pattern, context());
        QCOMPARE(r.outcome, SearchOutcome::Listed);
        QCOMPARE(r.items.join(QLatin1Char('|')), expected);
        const qint64 count = expected == Msg(1036) ? 0 : expected.count(QLatin1Char('|')) + 1;
        QCOMPARE(r.count, count);
        QCOMPARE(r.status, searchCountText(count));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("outcome");
        // Range errors are lengths that fit the syntax but cannot be met; every other rejection is
        // a pattern error.
        const int pattern = int(SearchOutcome::InvalidPattern), range = int(SearchOutcome::InvalidRange);
        QTest::newRow("open bracket") << "ca[" << pattern;
        QTest::newRow("close bracket") << "c]a" << pattern;
        QTest::newRow("brackets the wrong way") << "c]a[" << pattern;
        QTest::newRow("star inside brackets") << "[a*]" << pattern;
        QTest::newRow("range mark outside brackets") << "c-a" << pattern;
        QTest::newRow("negation outside brackets") << "c!a?" << pattern;
        QTest::newRow("digit inside brackets") << "[a1]??" << pattern;
        QTest::newRow("reversed range") << "[e-a]??" << pattern;
        QTest::newRow("other character") << "ca.a" << pattern;
        QTest::newRow("both letter modes") << "_ab§" << pattern;
        QTest::newRow("contained too short") << "_a" << pattern;
        QTest::newRow("number above 99") << "120" << pattern;
        QTest::newRow("equals too short") << "ab=" << pattern;
        QTest::newRow("zero and equals") << "0=" << pattern;
        QTest::newRow("longest length above 50") << "cas60" << range;
        // §casa3 caps the length at 3, below the 4 letters every result must hold; 5_casa asks for
        // at least 5 letters made from only 4.
        QTest::newRow("containing, longest below the letters") << "§casa3" << range;
        QTest::newRow("contained, shortest above the letters") << "5_casa" << range;
    }
    void failures()
    {
        QFETCH(QString, pattern);
        QFETCH(int, outcome);
        const SearchResult r = cerca(pattern, context());
        QCOMPARE(int(r.outcome), outcome);
        QVERIFY(r.items.isEmpty());
        // The status is message 1063 for a range error and 1017 for any other rejection.
        QCOMPARE(r.status, Msg(outcome == int(SearchOutcome::InvalidRange) ? 1063 : 1017));
    }

    void wordGames_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("game");
        QTest::addColumn<QString>("text");
        // The ! mark may come first or last; either way it is removed from gameText.
        QTest::newRow("arrangements, mark last") << "aab!" << int(WordGame::Arrangements) << "aab";
        QTest::newRow("arrangements, mark first") << "!aab" << int(WordGame::Arrangements) << "aab";
        QTest::newRow("phrase anagrams") << "casale=" << int(WordGame::PhraseAnagrams) << "casale";
        // The letters for the game are lowercased: <>Casa gives casa.
        QTest::newRow("one letter change") << "<>Casa" << int(WordGame::OneLetterChange) << "casa";
        // &…& names a game, with any letter case, and its gameText is empty; &< before the name
        // picks the opposite game.
        QTest::newRow("palindromes") << "&palindromi&" << int(WordGame::Palindromes) << "";
        QTest::newRow("all vowels") << "&PanVocali&" << int(WordGame::AllVowels) << "";
        QTest::newRow("no vowels") << "&<panvocali&" << int(WordGame::NoVowels) << "";
    }
    void wordGames()
    {
        QFETCH(QString, pattern);
        QFETCH(int, game);
        QFETCH(QString, text);
        // prepareSearch only classifies the text; cerca on the same text must report the same
        // game.
        const SearchQuery q = prepareSearch(pattern);
        QCOMPARE(q.status, SearchQuery::Game);
        QCOMPARE(int(q.game), game);
        QCOMPARE(q.gameText, text);
        QCOMPARE(int(cerca(pattern, context()).game), game);
    }

    void puzzleTypesWithoutWordSearch()
    {
        SearchContext c = context();
        c.puzzleType = Variant::Kakuro;
        // The puzzle type decides first: with Kakuro, digits go to the combination search; with
        // Sudoku, even a valid pattern is not run.
        QCOMPARE(cerca(QStringLiteral("15"), c).outcome, SearchOutcome::Kakuro);
        c.puzzleType = Variant::Sudoku;
        QCOMPARE(cerca(QStringLiteral("c?s?"), c).outcome, SearchOutcome::NotRun);
        // Text that is only spaces is not run, whatever the puzzle type.
        QCOMPARE(cerca(QStringLiteral("   "), context()).outcome, SearchOutcome::NotRun);
    }

    void theme_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("onlyTheme");
        QTest::addColumn<QString>("expected");
        const QString sep = searchSeparatorLine();
        // Theme matches come first, marked with », then the separator line, then the dictionary
        // matches.
        QTest::newRow("theme first, then the separator")
            << "c?s?" << false << "casa»|" + sep + "|casa|case|cast|cosa|cose";
        QTest::newRow("prefix") << "cas" << false
                                << "casa»|cassa»|" + sep + "|casa|case|cast|cassa|casale|casinò|casetta|cassapanca";
        // corner is found in the theme after its words are normalised. The dictionary has no
        // match, so the list ends at the separator and no no-result message is added.
        QTest::newRow("theme words normalised") << "corner" << false << "corner»|" + sep;
        // No theme word has two letters, so there is neither a marker nor a separator.
        QTest::newRow("theme outside the lengths") << "??" << false << "al|di|il|la|ma|re";
        QTest::newRow("only the theme, no marker") << "c?s?" << true << "casa";
        QTest::newRow("only the theme, nothing") << "??" << true << Msg(1036);
    }
    void theme()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, onlyTheme);
        QFETCH(QString, expected);
        QCOMPARE(cerca(pattern, context(true, onlyTheme)).items.join(QLatin1Char('|')), expected);
    }

    void resultLimit()
    {
        // With a limit of 2, cas stops after casa and case and sets limitReached.
        SearchResult r = cerca(QStringLiteral("cas"), context(false, false, 2));
        QCOMPARE(r.items, QStringList({QStringLiteral("casa"), QStringLiteral("case")}));
        QVERIFY(r.limitReached);
        QCOMPARE(r.count, 2);
        r = cerca(QStringLiteral("c?s?"), context(false, false, 3)); // answered by the index
        QCOMPARE(r.items.size(), 3);
        // With the theme and a limit of 3: two theme entries, the separator, then one dictionary
        // word. count is 3 because the separator line is not counted.
        r = cerca(QStringLiteral("cas"), context(true, false, 3));
        QCOMPARE(r.items, QStringList({QStringLiteral("casa»"), QStringLiteral("cassa»"), searchSeparatorLine(),
                                       QStringLiteral("casa")}));
        QCOMPARE(r.count, 3);
    }

    void stopFlag()
    {
        // The flag is set before the call, so cerca stops before collecting anything.
        std::atomic_bool stop{true};
        SearchContext c = context();
        c.hooks.stop = &stop;
        const SearchResult r = cerca(QStringLiteral("c?s?"), c);
        QVERIFY(r.stopped);
        QCOMPARE(r.count, 0);
    }

    // The group index must give exactly what a plain scan gives, in the same
    // order, on a dictionary large enough to use its bitsets.
    void indexAgreesWithPlainScan()
    {
        // 30000 words, enough for the search to use its group index.
        WordStore big;
        QVERIFY(makeRandomStore(big, 30000));
        // One word of the length-2 group is blanked to act as a deleted word; the plain scan below
        // skips empty keys, and the index must skip it too.
        big.setWord(big.LengthIndex[2].First + 5, QString()); // a deleted word

        // The patterns mix vowel and consonant classes, exclusions, ranges, accents and the rare
        // q, so different letter groups of the index are used.
        const QStringList patterns = {
            QStringLiteral("?a?e?"),    QStringLiteral("@@@@"),        QStringLiteral("#@#@#@"),
            QStringLiteral("c????"),    QStringLiteral("????z"),       QStringLiteral("<a<e<i"),
            QStringLiteral("[a-d]?o?"), QStringLiteral("[!aeiou]??é"), QStringLiteral("?????"),
            QStringLiteral("t?tt??"),   QStringLiteral("[éò]???"),     QStringLiteral("a???"),
            QStringLiteral("q????"),    QStringLiteral("??q?@"),       QStringLiteral("[qz]?#?"),
        };
        // A context with only the dictionary set: no theme, so the results can be compared as they
        // are.
        SearchContext c;
        c.dictionary = &big;
        for (const QString &p : patterns) {
            const SearchQuery q = prepareSearch(p);
            QCOMPARE(q.status, SearchQuery::Ok);
            const WildcardPattern wild(q.pattern);
            LengthFilter filter = q.filter();
            // The expected list comes from a plain scan: every key in the length range found for
            // the pattern is tested with the wildcard, in store order.
            const LengthRange range = FindLengthRange(big, q.lengthPattern, filter);
            QStringList expected;
            QString scratch;
            for (qint32 k = range.First; k <= range.Last; ++k) {
                const QStringView key = big.keyView(k, scratch);
                if (!key.isEmpty() && wild.matches(key))
                    expected.append(big.wordAt(k));
            }
            const SearchResult r = cerca(p, c);
            // When nothing matches, cerca returns message 1036 as its one item, so the expected
            // list gets the same entry.
            if (expected.isEmpty())
                expected.append(Msg(1036));
            QCOMPARE(r.items, expected);
        }
    }

    // A range takes the letters between its ends in text order, accented
    // letters next to their base letters.
    void classRanges_data()
    {
        QTest::addColumn<QString>("lo");
        QTest::addColumn<QString>("hi");
        QTest::addColumn<bool>("negated");
        QTest::newRow("a-e") << "a" << "e" << false;
        QTest::newRow("not c-m") << "c" << "m" << true;
        QTest::newRow("accented ends") << QString::fromUtf8("à") << QString::fromUtf8("é") << false;
        QTest::newRow("one letter") << "o" << "o" << false;
    }
    void classRanges()
    {
        QFETCH(QString, lo);
        QFETCH(QString, hi);
        QFETCH(bool, negated);
        // Builds "[lo-hi]", or "[!lo-hi]" when negated.
        const WildcardPattern wild(QStringLiteral("[") + (negated ? QStringLiteral("!") : QString()) + lo
                                   + QLatin1Char('-') + hi + QLatin1Char(']'));
        QVERIFY(wild.isValid());
        const QString alphabet = QString::fromUtf8("abcdefghijklmnopqrstuvwxyzàáâãäåçèéêëìíîïðñòóôõöùúûüýÿ");
        for (QChar c : alphabet) {
            const QString s(c);
            const bool inRange = textCompare(lo, s) <= 0 && textCompare(s, hi) <= 0;
            // A letter must match exactly when textCompare puts it between the two ends, inverted
            // for a negated range: [!c-m] rejects d and accepts a.
            QVERIFY2(wild.matches(s) == (inRange != negated), qPrintable(s));
        }
        // A range whose ends are reversed is invalid.
        QVERIFY(!WildcardPattern(QStringLiteral("[e-a]")).isValid());
    }

    // The scan reports its progress, lets the window run, and ends safely
    // when the words change while the window runs.
    void hooks()
    {
        WordStore big;
        // 40000 words, so the scan runs long enough to give many progress reports.
        QVERIFY(makeRandomStore(big, 40000));
        SearchContext c;
        c.dictionary = &big;
        qint64 reports = 0, last = -1, yields = 0;
        bool ordered = true;
        // Each report must be above the previous one and not above the total.
        c.hooks.progress = [&](qint64 value, qint64 total) {
            ++reports;
            ordered = ordered && value > last && value <= total;
            last = value;
        };
        c.hooks.yield = [&] { ++yields; };
        SearchResult r = cerca(QStringLiteral("*a*"), c);
        QVERIFY(!r.stopped);
        QVERIFY(ordered);
        // A full scan of this size must report between 50 and 150 times and must yield at least
        // once.
        QVERIFY(reports >= 50 && reports <= 150);
        QVERIFY(yields > 0);

        // This time each yield changes word 0, so the scan sees the store change under it and
        // stops, with fewer results than the store has words.
        c.hooks.yield = [&] { big.setWord(0, QStringLiteral("changed")); };
        r = cerca(QStringLiteral("*a*"), c);
        QVERIFY(r.stopped);
        QVERIFY(r.count < 40000);
    }

    void countText()
    {
        // The count is followed by a space and message 1037; zero is written as "0".
        QCOMPARE(searchCountText(0), QStringLiteral("0 ") + Msg(1037));
        QLocale locale;
        locale.setNumberOptions(QLocale::DefaultNumberOptions);
        // Large counts are written with the locale's default options. The size check requires the
        // formatted count to be longer than the bare digits, so group separators must be present.
        QCOMPARE(searchCountText(1234567), locale.toString(1234567) + QLatin1Char(' ') + Msg(1037));
        QVERIFY(searchCountText(1234567).size() > QStringLiteral("1234567 ").size() + Msg(1037).size());
    }

    void runButton_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        // Plain letters alone do not enable the button; any wildcard, mode mark, bracket or game
        // name does.
        QTest::newRow("plain letters") << "casa" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("question mark") << "c?sa" << true;
        QTest::newRow("star") << "ca*" << true;
        QTest::newRow("vowel") << "c@sa" << true;
        QTest::newRow("consonant") << "#asa" << true;
        QTest::newRow("not") << "<asa" << true;
        QTest::newRow("containing") << "§cas" << true;
        QTest::newRow("contained") << "cas_" << true;
        QTest::newRow("arrangements") << "abc!" << true;
        QTest::newRow("bracket") << "[ab]" << true;
        QTest::newRow("equals last") << "casa=" << true;
        // = enables the button only as the last character.
        QTest::newRow("equals inside") << "ca=sa" << false;
        QTest::newRow("palindromes") << "&Palindromi&" << true;
        QTest::newRow("all vowels") << "&panvocali&" << true;
        // Digits alone enable it; digits mixed with letters do not.
        QTest::newRow("digits") << "12" << true;
        QTest::newRow("digits and letters") << "12a" << false;
    }
    void runButton()
    {
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        QCOMPARE(runButtonAvailable(text), enabled);
    }

    void slotPattern_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<Variant>("type");
        QTest::addColumn<bool>("play");
        // The keys column is a set of letters: c for Ctrl, s for Shift and a for Alt.
        QTest::addColumn<QString>("keys"); // c = Ctrl, s = Shift, a = Alt
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("pattern");
        // Character 8 marks a cell as blank; in the pattern it becomes ?.
        const QString b(QChar(8));
        const int search = SlotPattern::Search, invalid = SlotPattern::InvalidSelection,
                  nothing = SlotPattern::Nothing;
        // With no keys, the slot text is the pattern, with spaces removed.
        QTest::newRow("empty cells") << "c?s?" << Variant::Classico << false << "" << false << search << "c?s?";
        QTest::newRow("blank-marked cell") << "c" + b + "sa" << Variant::Classico << false << "" << false << search << "c?sa";
        QTest::newRow("spaces removed") << "c a ? a" << Variant::Classico << false << "" << false << search << "ca?a";
        // Ctrl turns the slot into "begins with": the ?s become * and the slot length becomes the
        // longest length. In play mode Ctrl is ignored.
        QTest::newRow("ctrl: begins with") << "ca??" << Variant::Classico << false << "c" << false << search << "ca*4";
        QTest::newRow("ctrl in play mode") << "ca??" << Variant::Classico << true << "c" << false << search << "ca??";
        QTest::newRow("ctrl shift: backwards") << "ca??" << Variant::Classico << false << "cs" << false << search << "??ac";
        // Shift or Alt alone gives no search. A one-letter slot or a black cursor cell is an
        // invalid selection.
        QTest::newRow("shift alone") << "ca??" << Variant::Classico << false << "s" << false << nothing << "";
        QTest::newRow("alt alone") << "ca??" << Variant::Classico << false << "a" << false << nothing << "";
        QTest::newRow("one letter") << "a" << Variant::Classico << false << "" << false << invalid << "";
        QTest::newRow("black cursor cell") << "c?s?" << Variant::Classico << false << "" << true << invalid << "";
        // A syllabic slot becomes a star pattern with length bounds around it, not a fixed number
        // of ?s. A one-cell syllabic slot gives no search.
        QTest::newRow("syllabic, empty slot") << "???" << Variant::Sillabico << false << "" << false << search << "5*9";
        QTest::newRow("syllabic, some syllables") << "ca?ta" << Variant::Sillabico << false << "" << false << search << "5ca*ta7";
        QTest::newRow("syllabic, one cell") << "?" << Variant::Sillabico << false << "" << false << nothing << "";
        QTest::newRow("two letters per cell") << "ca?" << Variant::Biletterale << false << "" << false << search << "ca??";
        QTest::newRow("two letters, blank mark") << "ca" + b << Variant::Biletterale << false << "" << false << search << "ca?";
        QTest::newRow("three letters per cell") << "?ca" << Variant::Triletterale << false << "" << false << search << "???ca";
    }
    void slotPattern()
    {
        QFETCH(QString, slot);
        QFETCH(Variant, type);
        QFETCH(bool, play);
        QFETCH(QString, keys);
        QFETCH(bool, blocked);
        QFETCH(int, kind);
        QFETCH(QString, pattern);
        SlotPatternInput in;
        in.slotText = slot;
        in.puzzleType = type;
        in.playMode = play;
        // The keys string is turned into the three modifier flags, one letter each.
        in.ctrl = keys.contains(QLatin1Char('c'));
        in.shift = keys.contains(QLatin1Char('s'));
        in.alt = keys.contains(QLatin1Char('a'));
        in.cursorCellBlocked = blocked;
        const SlotPattern out = slotSearchPattern(in);
        QCOMPARE(int(out.kind), kind);
        QCOMPARE(out.pattern, pattern);
    }
};

TESSARO_TEST_GUILESS_MAIN(TestSearch)
#include "tst_search.moc"
