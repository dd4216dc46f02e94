// The autofill engine on small grids with a fixture dictionary: fills that
// are unique, fills that cannot exist, the preferences (theme, scores, ban
// list), the cell rules of the variants, repeatability, dead ends, the
// refusals on bad input, and tessaro-cli fill as a user runs it.

#include "testmain.h"
#include "cliprocess.h"
#include "testutil.h"
#include "fill/autofill.h"
#include "fill/filllexicon.h"
#include "fill/wordscores.h"
#include "words/dictionary.h"
#include "words/wordstore.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaro;
using tessaro::test::gridFrom;
using tessaro::test::gridText;

// Each test loads nothing itself: initTestCase reads the two fixture word lists once into dict_
// and theme_, and init clears the fill caches so no test can pass on state a previous test left
// behind.
class TestAutofill : public QObject
{
    Q_OBJECT

    QString fixture(const char *name) const { return QStringLiteral(TESSARO_FIXTURES "/fill/") + QLatin1String(name); }

    // dict_ is the main fixture dictionary and theme_ the theme list; sources() hands out pointers
    // to them, so both must outlive every FillSources built from them.
    WordStore dict_, theme_;

    // Builds the inputs for one fill: the fixture dictionary, the theme list only when asked, and
    // the given settings. Tests that need other score or ban files change the returned copy.
    FillSources sources(const AutofillSettings &settings = {}, bool withTheme = false) const
    {
        FillSources s;
        s.dictionary = &dict_;
        s.theme = withTheme ? &theme_ : nullptr;
        s.dictionaryPath = fixture("parole.txt");
        s.settings = settings;
        return s;
    }
    // Runs a fill on a grid written as row strings, where '.' is an empty cell and '#' a black
    // one. When src is null it uses the default sources, so a test needs to build sources only
    // when it changes the settings.
    AutofillResult fill(const QStringList &rows, Variant type = Variant::Classico, const FillJob &job = {},
                        const FillSources *src = nullptr) const
    {
        const CellLayer g = gridFrom(rows);
        const FillSources s = src ? *src : sources();
        return runAutofill(g, type, nullptr, job, s);
    }
    // Every across and down word of a filled grid (runs of 2+ cells).
    static QStringList words(const CellLayer &g)
    {
        QStringList out;
        for (int dir = 1; dir <= 2; ++dir)
            for (int a = 1; a <= (dir == 1 ? g.rows() : g.cols()); ++a) {
                QString run;
                const int n = dir == 1 ? g.cols() : g.rows();
                for (int b = 1; b <= n + 1; ++b) {
                    // Step b == n + 1 reads an imaginary black cell past the edge, so a run that
                    // touches the last cell, such as "MAR" in a full row, is still flushed. Cells
                    // are addressed as (row, column) from 1, so across uses at(a, b) and down uses
                    // at(b, a).
                    const QString c = b <= n ? (dir == 1 ? g.at(a, b) : g.at(b, a)) : BlackCell;
                    if (isBlockOrDeleted(c)) {
                        if (run.size() >= 2)
                            out << run;
                        run.clear();
                    } else {
                        run += c;
                    }
                }
            }
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A failed QVERIFY here aborts the whole test case, since every test after it depends on
        // these two stores.
        QVERIFY(LoadWordFile(dict_, fixture("parole.txt"), true, true, true));
        QVERIFY(LoadWordFile(theme_, fixture("tema.txt"), true, true, true));
    }
    // sameSeedSameFill calls dropFillCaches between its two runs as well, so equal results there
    // come from the seed, not from a cache.
    void init() { dropFillCaches(); }

    void uniqueFill_data()
    {
        QTest::addColumn<QStringList>("grid");
        QTest::addColumn<QStringList>("expected");
        // In each row the expected value is the whole grid after the fill. The test requires
        // exactly that grid, so the fixture dictionary must allow only one fill around the given
        // letter.
        QTest::newRow("one letter decides the square") << QStringList{".G.", "...", "..."}
                                                       << QStringList{"AGO", "MAR", "OSA"};
        QTest::newRow("the transposed square") << QStringList{"...", "G..", "..."}
                                               << QStringList{"AMO", "GAS", "ORA"};
        QTest::newRow("black squares and two-letter words") << QStringList{"...", "##.", "..#"}
                                                            << QStringList{"MAR", "##E", "DI#"};
    }
    // Besides the grid, the test requires changed, because this fill writes every open cell.
    void uniqueFill()
    {
        QFETCH(QStringList, grid);
        QFETCH(QStringList, expected);
        const AutofillResult r = fill(grid);
        QCOMPARE(r.status, FillStatus::Filled);
        QCOMPARE(gridText(r.grid), expected);
        QVERIFY(r.changed);
    }

    // A fill that ends early (the stop button here) names what it left
    // open, how long it ran, and that Ctrl+Z takes back what it wrote.
    void partialFillReport()
    {
        // The stop flag is already set before the fill starts, so the fill ends at once with
        // nothing written. That is why the report must say 0 of 6: a 3x3 open grid has three
        // across slots and three down slots.
        std::atomic_bool stop{true};
        FillJob job;
        job.stop = &stop;
        AutofillSettings every; // the fixture's three-letter words are all of the last tier
        every.minScore = 0;
        const FillSources src = sources(every);
        const AutofillResult r = fill({"...", "...", "..."}, Variant::Classico, job, &src);
        QCOMPARE(r.status, FillStatus::Stopped);
        QCOMPARE(r.unfilled.size(), 6);
        QVERIFY(r.unfilled.contains(QStringLiteral("1 orizzontale")));
        const QString report = tessaro::partialFillReport(r);
        QVERIFY2(report.startsWith(QStringLiteral("Riempimento interrotto: 0 parole su 6 inserite.")), qPrintable(report));
        QVERIFY(report.contains(QStringLiteral("Non riempite: 1 orizzontale")));
        // Where it stuck: one of the slots left, with the words it still has.
        QVERIFY(r.unfilled.contains(r.stuckName));
        QVERIFY(r.stuckCandidates > 0);
        QVERIFY2(report.contains(QStringLiteral("Bloccato su: %1 (%2 parole possibili)").arg(r.stuckName).arg(r.stuckCandidates)),
                 qPrintable(report));
        QVERIFY(report.contains(QStringLiteral("Durata: ")));
        // The Ctrl+Z line must appear exactly when the fill changed the grid. The copy below
        // forces changed to true so the text of that last line is checked even when the stopped
        // run wrote nothing.
        QCOMPARE(report.contains(QStringLiteral("Ctrl+Z")), r.changed);
        AutofillResult wrote = r;
        wrote.changed = true;
        QVERIFY(tessaro::partialFillReport(wrote).endsWith(QStringLiteral("Ctrl+Z annulla il riempimento.")));
    }

    void impossible_data()
    {
        QTest::addColumn<QStringList>("grid");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<bool>("ownLetters");
        // The slots are numbered in reading order: (1,1), (1,2) and (1,3) start 1, 2 and 3, and
        // (2,1) starts 4. So the Z at (2,2) lies in 4 across and 2 down, and here the fill must
        // name 4 across.
        QTest::newRow("letters that fit no word") << QStringList{"...", ".Z.", "..."} << "4 orizzontale" << true;
        // The only open cell of the second row makes a two-letter down slot in column 2. The
        // seven-letter slot 1 across is the one that must block the fill.
        QTest::newRow("slot longer than any word") << QStringList{".......", "#.#####"} << "1 orizzontale" << true;
        // The slot name is left empty because this case does not fix which crossing is reported.
        // With ownLetters false, the blocking comes from the crossings, not from the slot's own
        // letters.
        QTest::newRow("crossings that cannot agree") << QStringList{"U..", "...", "..."} << QString() << false;
    }
    void impossible()
    {
        QFETCH(QStringList, grid);
        QFETCH(QString, slot);
        QFETCH(bool, ownLetters);
        const AutofillResult r = fill(grid);
        QCOMPARE(r.status, FillStatus::Impossible);
        QVERIFY(!r.changed);
        // gridText returns the same row strings that gridFrom read, so the rows can be compared
        // with the input directly.
        QCOMPARE(gridText(r.grid), grid); // the grid is left as it was
        QCOMPARE(r.outcome.blockedByOwnLetters, ownLetters);
        QVERIFY(!r.blockingName.isEmpty());
        QVERIFY(r.message.contains(r.blockingName));
        if (!slot.isEmpty())
            QCOMPARE(r.blockingName, slot);
        // Its box: the blocking slot, none of all filled, the time, no Ctrl+Z.
        const QString report = tessaro::partialFillReport(r);
        QVERIFY2(report.startsWith(r.message), qPrintable(report));
        // targetSlots must be positive so that "su N" in the report refers to a real count of
        // slots.
        QVERIFY2(report.contains(QStringLiteral("Riempite 0 parole su %1.").arg(r.outcome.targetSlots)), qPrintable(report));
        QVERIFY(r.outcome.targetSlots > 0);
        QVERIFY(report.contains(QStringLiteral("Durata: ")));
        QVERIFY(!report.contains(QStringLiteral("Ctrl+Z")));
    }

    void preferences_data()
    {
        QTest::addColumn<int>("minScore");
        QTest::addColumn<QString>("ban");
        QTest::addColumn<bool>("theme");
        QTest::addColumn<QString>("expected");
        // The grid {"....", "####"} has a single slot, 1 across, because each column holds only
        // one open cell. Each row names the word the fill must put there: the empty expected value
        // in the last row means that no fixture word reaches a minimum score of 95, so the fill
        // must be Impossible.
        QTest::newRow("highest score") << 0 << QString() << false << "CASA";
        QTest::newRow("theme first") << 0 << QString() << true << "ARTE";
        QTest::newRow("banned word never used") << 0 << "escluse.txt" << false << "REMO";
        QTest::newRow("minimum score") << 95 << QString() << false << QString();
    }
    void preferences()
    {
        QFETCH(int, minScore);
        QFETCH(QString, ban);
        QFETCH(bool, theme);
        QFETCH(QString, expected);
        AutofillSettings set;
        set.minScore = minScore;
        if (!ban.isEmpty())
            set.banList = fixture(ban.toLatin1().constData());
        const FillSources src = sources(set, theme);
        // Four seeds must all give the same word, so the preference decides the word and the
        // random order does not.
        for (quint64 seed : {1ull, 2ull, 3ull, 4ull}) {
            FillJob job;
            job.seed = seed;
            const AutofillResult r = fill({"....", "####"}, Variant::Classico, job, &src);
            if (expected.isEmpty()) {
                QCOMPARE(r.status, FillStatus::Impossible);
                continue;
            }
            QCOMPARE(r.status, FillStatus::Filled);
            QCOMPARE(gridText(r.grid).first(), expected);
        }
    }

    void noWordTwice()
    {
        // Two slots of three letters crossing nothing: the fill must not put
        // the same word in both, whatever the seed.
        for (quint64 seed = 1; seed <= 8; ++seed) {
            FillJob job;
            job.seed = seed;
            // Both across slots have three letters and the columns have single cells, so words()
            // must return exactly two entries.
            const AutofillResult r = fill({"...", "###", "..."}, Variant::Classico, job);
            QCOMPARE(r.status, FillStatus::Filled);
            const QStringList w = words(r.grid);
            QCOMPARE(w.size(), 2);
            QVERIFY2(w[0] != w[1], qPrintable(w.join(',')));
        }
        // A word already in the grid is not used again.
        const AutofillResult r = fill({"AGO", "###", "..."});
        QCOMPARE(r.status, FillStatus::Filled);
        // at(2) is the third row, the only open slot left after the row holding AGO.
        QVERIFY(gridText(r.grid).at(2) != QLatin1String("AGO"));
    }

    void variants_data()
    {
        QTest::addColumn<Variant>("type");
        QTest::addColumn<QStringList>("grid");
        QTest::addColumn<QStringList>("expected"); // empty: refused
        // gridFrom reads one character per cell, so the "R." row only creates the cell. variants()
        // then writes "RE" into (1,1), and the fill must put "MO" beside it to make REMO.
        QTest::newRow("two letters per cell") << Variant::Biletterale << QStringList{"R.", "##"} << QStringList{"REMO", "##"};
        // For this variant the expected list only marks the row as not refused; the test checks
        // the two three-letter cells themselves.
        QTest::newRow("three letters per cell") << Variant::Triletterale << QStringList{"..", "##"} << QStringList{"CASALE"};
        QTest::newRow("deleted cells end slots") << Variant::CruciForma << QStringList{"C...~RE", "#######"}
                                                 << QStringList{"CASA~RE", "#######"};
        QTest::newRow("syllabic refused") << Variant::Sillabico << QStringList{"..", "##"} << QStringList{};
        QTest::newRow("word search refused") << Variant::CruciPuzzle << QStringList{"..", "##"} << QStringList{};
        QTest::newRow("kakuro refused") << Variant::Kakuro << QStringList{"..", "##"} << QStringList{};
        QTest::newRow("sudoku refused") << Variant::Sudoku << QStringList{"..", "##"} << QStringList{};
    }
    void variants()
    {
        QFETCH(Variant, type);
        QFETCH(QStringList, grid);
        QFETCH(QStringList, expected);
        CellLayer g = gridFrom(grid);
        // Multi-letter cells are written as whole strings.
        if (type == Variant::Biletterale)
            g.at(1, 1) = QStringLiteral("RE");
        const AutofillResult r = runAutofill(g, type, nullptr, {}, sources());
        if (expected.isEmpty()) {
            QVERIFY(!r.ran);
            QVERIFY(!r.message.isEmpty());
            // A refused variant must not run at all, must explain why in the message, and must
            // return the grid it was given.
            QCOMPARE(r.grid, g);
            return;
        }
        QCOMPARE(r.status, FillStatus::Filled);
        if (type == Variant::Biletterale) {
            QCOMPARE(r.grid.at(1, 1), QStringLiteral("RE"));
            QCOMPARE(r.grid.at(1, 2), QStringLiteral("MO"));
        } else if (type == Variant::Triletterale) {
            // Joining both cells with '|' reports the two of them together in a single failure
            // message.
            QCOMPARE(r.grid.at(1, 1) + QLatin1Char('|') + r.grid.at(1, 2), QStringLiteral("CAS|ALE"));
        } else {
            QCOMPARE(gridText(r.grid), expected);
        }
    }

    void sameSeedSameFill()
    {
        FillJob job;
        job.seed = 42;
        const AutofillResult a = fill({"...", "...", "..."}, Variant::Classico, job);
        dropFillCaches();
        const AutofillResult b = fill({"...", "...", "..."}, Variant::Classico, job);
        QCOMPARE(a.status, FillStatus::Filled);
        QCOMPARE(gridText(a.grid), gridText(b.grid));
    }

    // FillScope::Region takes a QRect built from QPoint(x, y), so x is the column and y the row.
    // QPoint(1, 1) to QPoint(3, 1) is therefore the whole of row 1. Either AGO or AMO fits there
    // once the rest stays open, so the test accepts both.
    void scopes()
    {
        // The region of row 1: only its slot is written; the rest stays
        // open but fillable.
        FillJob job;
        job.scope = FillScope::Region;
        job.region = QRect(QPoint(1, 1), QPoint(3, 1));
        AutofillResult r = fill({"...", "...", "..."}, Variant::Classico, job);
        QCOMPARE(r.status, FillStatus::Filled);
        const QStringList rows = gridText(r.grid);
        QVERIFY2(rows[0] == QLatin1String("AGO") || rows[0] == QLatin1String("AMO"), qPrintable(rows[0]));
        QCOMPARE(rows[1], QStringLiteral("..."));
        QCOMPARE(rows[2], QStringLiteral("..."));
        // A region without a whole slot to fill.
        job.region = QRect(QPoint(2, 2), QPoint(2, 2));
        r = fill({"...", "...", "..."}, Variant::Classico, job);
        QVERIFY(!r.ran);
        // The cursor's slot and its crossings.
        job.scope = FillScope::Slot;
        job.cursorRow = 3;
        job.cursorCol = 1;
        job.cursorDir = Direction::Across;
        r = fill({"...", "###", "...", "###", "..."}, Variant::Classico, job);
        QCOMPARE(r.status, FillStatus::Filled);
        QCOMPARE(gridText(r.grid).at(0), QStringLiteral("..."));
        QVERIFY(!gridText(r.grid).at(2).contains(QLatin1Char('.')));
    }

    void deadEnds()
    {
        // The first check is that an all-open grid has no dead ends at all. Both rep.slots and
        // rep.text must then be empty.
        const FillSources src = sources();
        CellLayer g = gridFrom({"...", "...", "..."});
        DeadEndReport rep = findGridDeadEnds(g, Variant::Classico, nullptr, src);
        QVERIFY(rep.slots.empty());
        QVERIFY(rep.text.isEmpty());
        g.at(2, 2) = QStringLiteral("Z"); // one keystroke
        rep = findGridDeadEnds(g, Variant::Classico, nullptr, src);
        // The names are sorted because the test does not fix the order of rep.slots. The Z at
        // (2,2) kills both slots through it: 4 across and 2 down.
        QStringList names;
        for (int s : rep.slots)
            names << slotName(rep.model, s);
        names.sort();
        QCOMPARE(names, (QStringList{"2 verticale", "4 orizzontale"}));
        QVERIFY(rep.text.contains(QLatin1String("4 orizzontale")));
    }

    // Restarting at every dead end puts the learned slot-word pairs and the
    // probing at the root to work on small grids: the answers must not move.
    void restartsKeepTheAnswer()
    {
        // An empty filled list means that only the status is checked, as for the open 3x3, which
        // has two valid fills.
        struct Case
        {
            QStringList grid;
            FillStatus status;
            QStringList filled;
        };
        const Case cases[] = {
            {{".G.", "...", "..."}, FillStatus::Filled, {"AGO", "MAR", "OSA"}},
            {{"...", "G..", "..."}, FillStatus::Filled, {"AMO", "GAS", "ORA"}},
            {{"...", "##.", "..#"}, FillStatus::Filled, {"MAR", "##E", "DI#"}},
            {{"...", "...", "..."}, FillStatus::Filled, {}}, // two fills: either will do
            {{"U..", "...", "..."}, FillStatus::Impossible, {}},
            {{"...", ".Z.", "..."}, FillStatus::Impossible, {}},
            {{"....", "....", "...."}, FillStatus::Impossible, {}},
        };
        AutofillSettings every;
        every.minScore = 0;
        const FillSources src = sources(every);
        for (const Case &c : cases)
            for (quint64 seed = 1; seed <= 6; ++seed) {
                FillJob job;
                job.seed = seed;
                // With restartConflicts set to 1 the search restarts at every conflict, so each
                // case runs through the learning and probing path under six seeds.
                job.restartConflicts = 1;
                const AutofillResult r = fill(c.grid, Variant::Classico, job, &src);
                // The failure message joins the rows with '/' and adds the seed, which identifies
                // the failing pair without a debugger.
                QVERIFY2(r.status == c.status, qPrintable(c.grid.join(QLatin1Char('/')) + QStringLiteral(" seed ")
                                                          + QString::number(seed)));
                if (!c.filled.isEmpty())
                    QCOMPARE(gridText(r.grid), c.filled);
            }
    }

    // The same on a real grid with the Italian word list: a 13x13 still
    // fills, every slot with a word of the list, while the search learns and
    // probes at every dead end.
    void restartsStillFillARealGrid()
    {
        // The test relies on a system word list, so it is skipped where the file is missing rather
        // than failing.
        const QString list = QStringLiteral("/usr/share/dict/italian");
        if (!QFile::exists(list))
            QSKIP("no Italian word list (witalian)");
        WordStore italian;
        QVERIFY(LoadWordFile(italian, list, true, true, true));
        // known holds every key of the store. The grid writes words in upper case, and they are
        // checked below in lower case against these keys; scratch is the buffer keyView may use
        // for the key.
        QSet<QString> known;
        QString scratch;
        for (qsizetype i = 0; i < italian.size(); ++i)
            known.insert(italian.keyView(i, scratch).toString());
        FillSources src;
        src.dictionary = &italian;
        src.dictionaryPath = QStringLiteral("/nonexistent/italian.txt"); // no score file: every word alike
        src.settings.minScore = 0;
        const QStringList pattern{"......#......", "#..#...#...#.", ".....#..#....", "..#...#......",
                                  "....#........", "#........#...", ".#....#....#.", "...#........#",
                                  "........#....", "......#...#..", "....#..#.....", ".#...#...#..#",
                                  "......#......"};
        for (quint64 seed : {1ull, 2ull}) {
            FillJob job;
            job.seed = seed;
            job.restartConflicts = 1;
            // Each run of this large grid may take up to 120000 ms, that is two minutes.
            job.timeoutMs = 120000;
            const AutofillResult r = runAutofill(gridFrom(pattern), Variant::Classico, nullptr, job, src);
            QCOMPARE(r.status, FillStatus::Filled);
            QVERIFY(r.outcome.conflicts > 0); // it did restart, learn and probe
            for (const QString &w : words(r.grid))
                QVERIFY2(known.contains(w.toLower()), qPrintable(w));
            // Rows taken out of that fill have a fill again (at least the one
            // they had), now a tight one.
            for (int top = 1; top <= 9; top += 4) {
                CellLayer again = r.grid;
                for (int row = top; row < top + 5; ++row)
                    for (int col = 1; col <= again.cols(); ++col)
                        if (!isBlockOrDeleted(again.at(row, col)))
                            again.at(row, col) = EmptyCell;
                // The refill reuses the same job, with the same seed, restart setting and time
                // limit.
                const AutofillResult refill = runAutofill(again, Variant::Classico, nullptr, job, src);
                QCOMPARE(refill.status, FillStatus::Filled);
            }
        }
    }

    // The word list of a slot filled by hand: a word whose letter leaves a
    // crossing with no word is not viable; words of another length or
    // missing from the dictionary are unknown.
    void candidateMarks()
    {
        const CellLayer g = gridFrom({"...", ".A.", "..."});
        // The first row's slot, 1 across, has three cells. With the A at (2,2), a word's middle
        // letter starts the down word 2 as ?A?. "ago" gives GA?, "ora" gives RA? and "tre" gives
        // RA? too, so the last two are known but not viable. "casa" has the wrong length and "xyz"
        // is not in the dictionary.
        const QStringList words{"ago", "amo", "ora", "tre", "casa", "xyz"};
        const CandidateMarks m =
            markCandidates(g, Variant::Classico, nullptr, 1, 1, Direction::Across, words, sources());
        QVERIFY(m.ok);
        // markCandidates returns one probe per input word, in input order, which is why the lists
        // collected below can be compared in order.
        QCOMPARE(m.probes.size(), size_t(words.size()));
        QStringList viable, known;
        for (const CandidateProbe &p : m.probes) {
            if (p.viable)
                viable << p.word;
            if (p.known)
                known << p.word;
        }
        QCOMPARE(viable, (QStringList{"ago", "amo"})); // GA(S), MA(R) go on; RA? does not
        QCOMPARE(known, (QStringList{"ago", "amo", "ora", "tre"}));
        QCOMPARE(m.viable, 2);
        QVERIFY(m.probes[0].room > 0);
        // A cell outside any slot gives no marks.
        QVERIFY(!markCandidates(gridFrom({"#.", ".."}), Variant::Classico, nullptr, 1, 1, Direction::Across, words,
                                sources()).ok);
    }

    // "Parola suggerita" writes one word, in the most constrained slot, and
    // says why when it cannot.
    void suggestedWord()
    {
        const CellLayer g = gridFrom({".G.", "...", "..."});
        // The returned word is in lower case, as in the dictionary, while the grid shows it in
        // upper case.
        const SuggestedWord s = suggestWord(g, Variant::Classico, nullptr, 1, sources());
        QVERIFY(s.written);
        QCOMPARE(s.word, QStringLiteral("ago")); // ?G? has one word
        QCOMPARE(gridText(s.grid), (QStringList{"AGO", "...", "..."}));
        // The Z at (2,2) leaves no slot through it with a word, so nothing is written. The message
        // must name a slot direction, and the grid must come back as given.
        const SuggestedWord none = suggestWord(gridFrom({"...", ".Z.", "..."}), Variant::Classico, nullptr, 1, sources());
        QVERIFY(!none.written);
        QVERIFY2(none.message.contains(QLatin1String("orizzontale")) || none.message.contains(QLatin1String("verticale")),
                 qPrintable(none.message));
        QCOMPARE(gridText(none.grid), (QStringList{"...", ".Z.", "..."}));
    }

    void badInput_data()
    {
        QTest::addColumn<QStringList>("grid");
        QTest::addColumn<QString>("scores");
        QTest::addColumn<QString>("ban");
        QTest::addColumn<bool>("dictionary");
        // "no open slot" has every cell of the only slot filled. The two score rows give a value
        // that is not a number and one that is out of range, "missing.txt" is never created in the
        // temporary directory, and "bad" makes the test write a ban file of raw bytes.
        QTest::newRow("no open slot") << QStringList{"AGO", "###"} << QString() << QString() << true;
        QTest::newRow("dictionary not loaded") << QStringList{"...", "###"} << QString() << QString() << false;
        QTest::newRow("malformed scores") << QStringList{"...", "###"} << "casa\tmolto\n" << QString() << true;
        QTest::newRow("score out of range") << QStringList{"...", "###"} << "casa\t250\n" << QString() << true;
        QTest::newRow("ban list missing") << QStringList{"...", "###"} << QString() << "missing.txt" << true;
        QTest::newRow("ban list malformed") << QStringList{"...", "###"} << QString() << "bad" << true;
    }
    void badInput()
    {
        QFETCH(QStringList, grid);
        QFETCH(QString, scores);
        QFETCH(QString, ban);
        QFETCH(bool, dictionary);
        QTemporaryDir dir;
        FillSources src = sources();
        if (!scores.isEmpty()) {
            src.scoresPath = dir.filePath(QStringLiteral("bad.scores"));
            QFile f(src.scoresPath);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(scores.toUtf8());
        }
        if (ban == QLatin1String("bad")) {
            src.settings.banList = dir.filePath(QStringLiteral("bad.txt"));
            QFile f(src.settings.banList);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The length is passed explicitly so that the QByteArray keeps all ten bytes of the
            // literal instead of stopping at its first zero byte.
            f.write(QByteArray("casa\n\x01\x02\x00zz", 10));
        } else if (!ban.isEmpty()) {
            src.settings.banList = dir.filePath(ban);
        }
        // Pointing the sources at an empty store gives the case of a dictionary that was not
        // loaded.
        WordStore empty;
        if (!dictionary)
            src.dictionary = &empty;
        const CellLayer g = gridFrom(grid);
        const AutofillResult r = runAutofill(g, Variant::Classico, nullptr, {}, src);
        // Bad input may be refused before the fill runs, or it may run and report NothingToFill.
        // Either way the grid must come back untouched and with a message.
        QVERIFY(!r.ran || r.status == FillStatus::NothingToFill);
        QVERIFY(!r.changed);
        QCOMPARE(r.grid, g);
        QVERIFY(!r.message.isEmpty());
    }

    void missingScoresStillFill()
    {
        FillSources src = sources();
        // A score file that does not exist is not an error: the fill must still succeed, give a
        // notice, and score every word alike, so the mean equals kUniformScore.
        src.scoresPath = QStringLiteral("/nonexistent/none.scores");
        const AutofillResult r = runAutofill(gridFrom({"...", "###"}), Variant::Classico, nullptr, {}, src);
        QCOMPARE(r.status, FillStatus::Filled);
        QVERIFY(!r.notice.isEmpty());
        QCOMPARE(r.meanScore, double(WordScores::kUniformScore));
    }

    // The score file's tiers: ranked Italian words, words the spelling
    // dictionary accepts (also as a name, a sigla, or with the accent the
    // word list dropped), thesaurus words, and the rest; a ranked word the
    // spelling dictionary does not know (a foreign word of the subtitles)
    // drops to the last tier.
    void scoreTiers()
    {
        QTemporaryDir dir;
        // On an open failure the lambda returns an empty path, which the later QVERIFY on the load
        // or on the score build then catches.
        auto write = [&](const char *name, const QByteArray &data) {
            QFile f(dir.filePath(QLatin1String(name)));
            if (!f.open(QIODevice::WriteOnly))
                return QString();
            f.write(data);
            return f.fileName();
        };
        WordStore words;
        QVERIFY(LoadWordFile(words,
                             write("parole.txt", "casa\nthe\nperche\nroma\naids\nnellaccredito\nestro\narte\ndi\nremo\n"),
                             true, true, true));
        ScoreSources srcs;
        // The rank file lists casa, the, di and remo in that order, so di must score above remo.
        // "the" is ranked, but the spelling check below rejects it, which must drop it to the last
        // tier.
        srcs.rankFiles << write("ranks.json", "[\"casa\", \"the\", \"di\", \"remo\"]");
        srcs.thesaurus = write("th.dat", "UTF-8\nestro|1\n(s.m.)|ispirazione|arte\n");
        const QSet<QString> accepted{"casa", "di", "remo", "perché", "Roma", "AIDS", "arte"};
        // The lambda accepts a word found exactly in the set. An all-capitals word is also
        // accepted through its lower-case or capitalised form; for example, "CASA" matches "casa"
        // and "ROMA" matches "Roma". Lower-case "roma" alone is not accepted.
        srcs.spelling = [&](const QString &w) {
            // Hunspell takes any capitalisation of a word it has in lower case.
            return accepted.contains(w) || (w == w.toUpper() && (accepted.contains(w.toLower())
                                                                 || accepted.contains(w.left(1) + w.mid(1).toLower())));
        };
        const QString out = dir.filePath(QStringLiteral("parole.scores"));
        const ScoreBuildReport rep = writeScoreFile(out, words, srcs);
        QVERIFY2(rep.ok, qPrintable(rep.error));
        WordScores scores;
        QCOMPARE(scores.load(out).status, WordScores::Status::Loaded);
        const struct { const char16_t *word; WordTier tier; } cases[] = {
            {u"casa", WordTier::Ranked}, {u"di", WordTier::Ranked}, {u"remo", WordTier::Ranked},
            {u"perche", WordTier::Italian}, {u"roma", WordTier::Italian}, {u"aids", WordTier::Italian},
            {u"arte", WordTier::Italian}, {u"estro", WordTier::Thesaurus},
            {u"the", WordTier::Other}, {u"nellaccredito", WordTier::Other},
        };
        for (const auto &c : cases)
            QVERIFY2(tierOfScore(scores.score(c.word)) == c.tier,
                     qPrintable(QString::fromUtf16(c.word) + QLatin1Char(' ') + QString::number(scores.score(c.word))));
        // casa is the first ranked word and must get exactly 100, the top score.
        QCOMPARE(scores.score(u"casa"), 100);
        QVERIFY(scores.score(u"di") > scores.score(u"remo"));
        QVERIFY(scores.score(u"perche") > scores.score(u"roma")); // lower case above a name
        QVERIFY(scores.score(u"arte") > scores.score(u"perche")); // the thesaurus has it too
        // The last tier must hold exactly two words: "the", which the spelling check rejects, and
        // "nellaccredito", which no source knows.
        QCOMPARE(rep.tiers[int(WordTier::Other)], 2);
        // No readable source: nothing is written.
        ScoreSources none;
        // The only rank file named is absent and no thesaurus or spelling check is set. The build
        // must fail and must leave no file behind.
        none.rankFiles << dir.filePath(QStringLiteral("absent.json"));
        QVERIFY(!writeScoreFile(dir.filePath(QStringLiteral("x.scores")), words, none).ok);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x.scores"))));
    }

    // The default minimum score keeps the last tier out (here the fixture's
    // unlisted words); a grid that has no fill without it gets one with it,
    // and the message says how many such words went in. A minimum chosen
    // by the setter is kept.
    void lastTierOnlyWhenNoOtherFill()
    {
        // The four-letter slot has a word above the default minimum, so no widening happens.
        AutofillResult r = fill({"....", "####"});
        QCOMPARE(r.status, FillStatus::Filled);
        QVERIFY(!r.widened);
        QCOMPARE(r.lastTierWords, 0);
        // In the 3x3 all six slots need three-letter words, which the fixture puts in the last
        // tier. So the fill must widen to that tier and report all six of them.
        r = fill({".G.", "...", "..."});
        QCOMPARE(r.status, FillStatus::Filled);
        QVERIFY(r.widened);
        QCOMPARE(r.lastTierWords, 6);
        QVERIFY2(r.message.contains(QLatin1String("ne sono state usate 6")), qPrintable(r.message));
        // A minimum chosen by the setter must not be widened, so the same grid becomes Impossible.
        AutofillSettings strict;
        strict.minScore = 30;
        const FillSources src = sources(strict);
        QCOMPARE(fill({".G.", "...", "..."}, Variant::Classico, {}, &src).status, FillStatus::Impossible);
    }

    // Exit code 0 means the grid was filled and written, 1 means no fill exists, and 2 means there
    // was nothing to fill. The output file is written only on 0.
    void cli_data()
    {
        QTest::addColumn<QStringList>("grid");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("written");
        QTest::newRow("full fill") << QStringList{".G.", "...", "..."} << 0 << true;
        QTest::newRow("no open slot") << QStringList{"AGO", "###", "###"} << 2 << false;
        QTest::newRow("letters fit no word") << QStringList{"...", ".Z.", "..."} << 1 << false; // a valid puzzle
        QTest::newRow("no fill exists") << QStringList{"U..", "...", "..."} << 1 << false;
    }
    void cli()
    {
        QFETCH(QStringList, grid);
        QFETCH(int, exitCode);
        QFETCH(bool, written);
        // The CLI is looked for next to the test binary, in ../bin. The test is skipped when it
        // has not been built.
        const QString cli = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/tessaro-cli");
        if (!QFile::exists(cli))
            QSKIP("tessaro-cli is not built");
        // TESSARO_HOME is set to a fresh temporary directory for the child process only.
        QTemporaryDir home;
        QTemporaryDir dir;
        QByteArray txt;
        // The rows are converted to the text format the CLI reads: black '#' becomes '.', and
        // empty '.' becomes a space. So ".G." is written as " G ", and "###" as "...". Lines end
        // in CRLF.
        for (const QString &row : grid) {
            QString line = row;
            line.replace(QLatin1Char('#'), QLatin1Char('.'));
            for (qsizetype i = 0; i < row.size(); ++i)
                if (row.at(i) == QLatin1Char('.'))
                    line[i] = QLatin1Char(' ');
            txt += line.toLatin1() + "\r\n";
        }
        // After the grid come a blank line and the two headings, each with an empty clue list.
        txt += "\r\nOrizzontali\r\n\r\nVerticali\r\n";
        const QString in = dir.filePath(QStringLiteral("in.txt")), out = dir.filePath(QStringLiteral("out.txt"));
        QFile f(in);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(txt);
        f.close();
        // The fixed seed 7 makes the CLI run repeatable, and the fixture dictionary makes the
        // ".G." grid have its single fill.
        const test::CliRun r = test::runCli({QStringLiteral("fill"), QStringLiteral("--dict"), fixture("parole.txt"),
                                             QStringLiteral("--seed"), QStringLiteral("7"), in, out},
                                            {{QStringLiteral("TESSARO_HOME"), home.path()}});
        QCOMPARE(r.exitCode, exitCode);
        QCOMPARE(QFile::exists(out), written);
        if (written) {
            QVERIFY(r.out.contains("mean score: "));
            QFile o(out);
            QVERIFY(o.open(QIODevice::ReadOnly));
            // The written file must begin with the filled rows, in the same CRLF row format as the
            // input.
            QVERIFY(o.readAll().startsWith("AGO\r\nMAR\r\nOSA\r\n"));
        } else {
            // Every failing run must explain itself on standard error.
            QVERIFY(!r.err.trimmed().isEmpty());
        }
    }
};

// The test runs without a GUI application object.
TESSARO_TEST_GUILESS_MAIN(TestAutofill)
#include "tst_autofill.moc"
