// The dictionary store: reading word files in the fast and the sorting
// mode (normalisation, duplicates, apostrophes, commas, encodings, empty and
// hostile files), the length index and FindLengthRange, adding, deleting,
// saving (also when the save fails) and importing a dictionary.

#include "testmain.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/paths.h"
#include "core/atomicfile.h"
#include "words/dictionary.h"
#include "words/search.h"
#include "words/wordfile.h"
#include "words/wordsort.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <unistd.h>

using namespace tessaro;

namespace {
// Checks the dictionary store and the program-wide dictionary state around it: loading word files
// in the fast and sorting modes, the per-length index and FindLengthRange, adding and deleting
// words, saving, failed saves, importing a dictionary, the startup fallback and the theme.
// initTestCase points the program's folders at a temporary directory and loads the message table
// once. init resets dictionaryState and clears dictionaryStore before each slot, because
// LoadWordFile, AddWord, DeleteWord and the save functions all act on those shared objects. The
// helpers write and read raw bytes, flatten a store into a '|'-joined string, and check that the
// length index covers the store without gaps. Fixture files come from the words folder under
// TESSARO_FIXTURES.
QString fixture(const char *name)
{
    return QStringLiteral(TESSARO_FIXTURES "/words/") + QLatin1String(name);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // True only if the open succeeds and every byte is written; a short write counts as a failure.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A missing file reads as the marker text, so a comparison against any expected contents,
    // including an empty file, fails visibly.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QString joined(const WordStore &store)
{
    QStringList w;
    for (qsizetype i = 0; i < store.size(); ++i)
        w.append(store.wordAt(i));
    // Blank entries show as empty fields, as in "di||casa".
    return w.join(QLatin1Char('|'));
}

// Every record follows the previous one and the last ends the words.
bool indexIsContiguous(const WordStore &s)
{
    // The index must begin at position 0; an empty index fails too.
    if (s.LengthIndex.empty() || s.LengthIndex.front().First != 0)
        return false;
    // Each record starts just after the previous one ends, as with lengths 1, 2 and 4 covering
    // positions 0, 1–2 and 3–4 in preSortedFile.
    for (size_t k = 1; k < s.LengthIndex.size(); ++k)
        if (s.LengthIndex[k].First != s.LengthIndex[k - 1].Last + 1)
            return false;
    // The last record must end at the store's last position, so no entry is left outside the
    // index.
    return s.LengthIndex.back().Last == s.size() - 1;
}
} // namespace

// Needed so that LengthFilter can be a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(tessaro::LengthFilter)

class TestWordStore : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;

    QString path(const QString &name) const { return tmp.filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(tmp.isValid());
        // The program's folders, including the dictionary folder used for Custom.dat and the
        // startup fallback, now live inside the temporary directory.
        setAppPaths(AppPaths::forFolder(tmp.path()));
        QVERIFY(appPaths().createFolders());
        MessageTable::instance().load();
    }

    void init()
    {
        // Runs before each slot, so no slot sees the words, paths or flags left by another.
        dictionaryState() = DictionaryState();
        dictionaryStore().clear();
    }

    void preSortedFile()
    {
        const QString file = path(QStringLiteral("presorted.txt"));
        // Already grouped by length. In the fast mode, file order within a length is kept, so casa
        // stays ahead of cane.
        QVERIFY(writeFile(file, "a\r\ndi\r\nil\r\ncasa\r\ncane\r\n"));
        dictionaryState().setDisplayName(file);
        QVERIFY(LoadWordFile(dictionaryStore(), file, false, false, false));
        const std::vector<LengthRange> expected = {{1, 0, 0}, {2, 1, 2}, {4, 3, 4}};
        QCOMPARE(dictionaryStore().LengthIndex, expected);
        QCOMPARE(joined(dictionaryStore()), QStringLiteral("a|di|il|casa|cane"));
        QCOMPARE(dictionaryState().WordCount, 5);
        QVERIFY(dictionaryState().NewLoadDict);
        // The status shows only the file name, even though the display name was set to the full
        // path.
        QCOMPARE(dictionaryStatusText(), QStringLiteral("5  ") + Msg(1034) + QStringLiteral(": [ presorted.txt ]"));
        // While the loading flag is set, the status shows the loading text in place of the count.
        dictionaryState().DictionaryLoading = true;
        QCOMPARE(dictionaryStatusText(), QStringLiteral("Loading...[ presorted.txt ]"));
    }

    void sortingModeGivesTheSameStore()
    {
        const QString file = path(QStringLiteral("shuffled.txt"));
        // Shuffled, with a capital and LF breaks only; the sorting mode builds the same index,
        // lower-cases the words and sorts them within each length.
        QVERIFY(writeFile(file, "casa\ncane\nIl\na\ndi\n"));
        QVERIFY(LoadWordFile(dictionaryStore(), file, false, false, true));
        const std::vector<LengthRange> expected = {{1, 0, 0}, {2, 1, 2}, {4, 3, 4}};
        QCOMPARE(dictionaryStore().LengthIndex, expected);
        QCOMPARE(joined(dictionaryStore()), QStringLiteral("a|di|il|cane|casa"));
    }

    void entries_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("mode"); // fast, normalise (fast mode) or sort
        QTest::addColumn<QString>("words");
        QTest::addColumn<int>("wordCount");
        const QByteArray perche = QByteArray("perch") + char(0xE9); // "perché" in Windows-1252
        QTest::newRow("comma ends an entry") << QByteArray("casa,cane\r\n") << "fast" << "casa|cane" << 2;
        // The quoted entry keeps its comma, and the text after the closing quote is dropped.
        QTest::newRow("quoted entry keeps its comma") << QByteArray("\"a,b\" x\r\nxyz\r\n") << "fast" << "a,b|xyz" << 2;
        QTest::newRow("spaces around entries dropped") << QByteArray("  casa  \r\n\tcane\t\n") << "fast" << "casa|cane" << 2;
        QTest::newRow("blank lines hold no entry") << QByteArray("a\r\n\r\n\ndi\r\n") << "fast" << "a|di" << 2;
        QTest::newRow("lower case") << QByteArray("CASA\r\n") << "fast" << "casa" << 1;
        QTest::newRow("apostrophe stays in the fast mode") << QByteArray("l'amico\r\n") << "fast" << "l'amico" << 1;
        QTest::newRow("apostrophe removed when sorting") << QByteArray("l'amico\n") << "sort" << "lamico" << 1;
        QTest::newRow("spaces and hyphens removed when sorting")
            << QByteArray("Rock-and-roll\nNew York\n") << "sort" << "newyork|rockandroll" << 2;
        QTest::newRow("case duplicates stay without specials")
            << QByteArray("Casa\ncasa\ncane\n") << "sort" << "cane|casa|casa" << 3;
        // Once an accented word is met, case duplicates collapse to one and an empty entry comes
        // first; that empty entry is not counted in WordCount.
        QTest::newRow("case duplicates go once an accent was met")
            << QByteArray("Casa\ncasa\ncitt") + char(0xE0) + "\n" << "sort" << "|casa|citta" << 2;
        // perché folds to perche, and the plain perche that follows is then dropped as a
        // duplicate.
        QTest::newRow("accent folded, then a duplicate") << perche + "\nperche\n" << "sort" << "|perche" << 1;
        // The normalise flag folds accents and drops duplicates in the fast mode too.
        QTest::newRow("normalised in the fast mode") << QByteArray("perche\r\n") + perche + "\r\n" << "normalise"
                                                     << "|perche" << 1;
        QTest::newRow("utf-8") << QString::fromUtf8("perché\ncittà\n").toUtf8() << "fast" << "perché|città" << 2;
        // The byte order mark is skipped, not read as part of the first word.
        QTest::newRow("utf-8 with a byte order mark")
            << QByteArray("\xEF\xBB\xBF") + QString::fromUtf8("Città\n").toUtf8() << "fast" << "città" << 1;
        QTest::newRow("windows-1252") << perche + "\r\n" << "fast" << "perché" << 1;
        // A line longer than the entry limit is skipped whole, and reading goes on with the next
        // line.
        QTest::newRow("overlong line skipped") << QByteArray("a\n") + QByteArray(5000, 'x') + "\nzz\n" << "fast"
                                               << "a|zz" << 2;
        QTest::newRow("no line break at the end") << QByteArray("a\r\ndi") << "fast" << "a|di" << 2;
    }
    void entries()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, mode);
        QFETCH(QString, words);
        QFETCH(int, wordCount);
        const QString file = path(QStringLiteral("entries.txt"));
        QVERIFY(writeFile(file, bytes));
        // The mode column maps onto two of the flags: normalise sets the third argument and sort
        // sets the last.
        QVERIFY(LoadWordFile(dictionaryStore(), file, mode == QLatin1String("normalise"), false,
                             mode == QLatin1String("sort")));
        QCOMPARE(joined(dictionaryStore()), words);
        QCOMPARE(dictionaryState().WordCount, wordCount);
        // Whatever the case, the index must still cover every entry.
        QVERIFY(indexIsContiguous(dictionaryStore()));
    }

    void emptyFile_data()
    {
        QTest::addColumn<bool>("sorting");
        QTest::newRow("fast") << false;
        QTest::newRow("sorting") << true;
    }
    void emptyFile()
    {
        QFETCH(bool, sorting);
        const QString file = path(QStringLiteral("empty.txt"));
        QVERIFY(writeFile(file, QByteArray()));
        QVERIFY(LoadWordFile(dictionaryStore(), file, false, false, sorting));
        // An empty file still loads: one empty entry under a length-0 record, and a word count of
        // 0.
        QCOMPARE(dictionaryStore().size(), 1);
        QVERIFY(dictionaryStore().word(0).isEmpty());
        QCOMPARE(dictionaryStore().LengthIndex, std::vector<LengthRange>({LengthRange{0, 0, 0}}));
        QCOMPARE(dictionaryState().WordCount, 0);
        SearchContext c = SearchContext::fromProgram();
        // Every kind of search on that store lists only the placeholder.
        for (const char *p : {"*", "c?s?", "§ab", "_abc", "7"})
            QCOMPARE(cerca(QString::fromLatin1(p), c).items, QStringList{Msg(1036)});
    }

    void missingFile()
    {
        // A missing file fails and leaves neither the new-load flag nor the loading flag set.
        QVERIFY(!LoadWordFile(dictionaryStore(), path(QStringLiteral("nowhere.txt")), false, false, false));
        QVERIFY(!dictionaryState().NewLoadDict);
        QVERIFY(!dictionaryState().DictionaryLoading);
        // A folder path fails in the same way.
        QVERIFY(!LoadWordFile(dictionaryStore(), tmp.path(), false, false, false)); // a folder
    }

    void binaryFile_data()
    {
        QTest::addColumn<bool>("sorting");
        QTest::newRow("fast") << false;
        QTest::newRow("sorting") << true;
    }
    void binaryFile()
    {
        QFETCH(bool, sorting);
        // The fixed seed 7 gives the same random bytes on every run.
        QByteArray bytes(300000, Qt::Uninitialized);
        QRandomGenerator rng(7);
        for (char &b : bytes)
            b = char(rng.bounded(256));
        const QString file = path(QStringLiteral("binary.bin"));
        QVERIFY(writeFile(file, bytes));
        WordFileReport report;
        QVERIFY(LoadWordFile(dictionaryStore(), file, false, false, sorting, {}, &report));
        const WordStore &s = dictionaryStore();
        // Random bytes still give many entries, each within kMaxEntryLength, and an unbroken
        // index.
        QVERIFY(s.size() > 100);
        QVERIFY(indexIsContiguous(s));
        for (qsizetype i = 0; i < s.size(); ++i)
            QVERIFY(s.word(i).size() <= WordStore::kMaxEntryLength);
        // Strictly rising lengths are checked only in the sorting mode.
        if (sorting)
            for (size_t k = 1; k < s.LengthIndex.size(); ++k)
                QVERIFY(s.LengthIndex[k].Length > s.LengthIndex[k - 1].Length);
        SearchContext c = SearchContext::fromProgram();
        // Every pattern kind must still list a result on such a store.
        for (const char *p : {"*", "???", "a*", "§ab", "__abc", "[a-z]?"})
            QCOMPARE(cerca(QString::fromLatin1(p), c).outcome, SearchOutcome::Listed);
    }

    // The stop button during a load: the words read so far stay, indexed.
    void stoppedLoad()
    {
        QByteArray text;
        // Lines cycle through lengths 1 to 7, each a digit repeated as many times as its value,
        // with 1 replaced by a, so that i = 0 gives "a" and i = 2 gives "333".
        for (int i = 0; i < 50000; ++i)
            text += QByteArray::number(i % 7 + 1).repeated(i % 7 + 1).replace('1', 'a') + "\r\n";
        const QString file = path(QStringLiteral("long.txt"));
        QVERIFY(writeFile(file, text));
        std::atomic_bool stop{false};
        WorkHooks hooks;
        qint64 reports = 0;
        hooks.progress = [&](qint64, qint64) { ++reports; };
        // The first yield sets stop, so the load ends early after reporting progress at least
        // once.
        hooks.yield = [&] { stop = true; };
        hooks.stop = &stop;
        WordStore s;
        const WordFileReport report = readWordFiles(s, {file}, false, false, hooks);
        QVERIFY(report.stopped);
        QVERIFY(reports > 0);
        // Some but not all of the 50000 lines were kept, and the partial store is still fully
        // indexed.
        QVERIFY(s.size() > 1000 && s.size() < 50000);
        QVERIFY(indexIsContiguous(s));
    }

    void findLengthRange_data()
    {
        // The fixture's groups: 1: 0-3, 2: 4-9, 3: 10-14, 4: 15-24, 5: 25-29,
        // 6: 30-33, 7: 34-35, 8: 36, 10: 37 (there is no 9).
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<LengthFilter>("filter");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        // Each factory is used by some of the rows below; a default LengthFilter appears as the
        // last row.
        const LengthFilter any = LengthFilter::any(), shorter = LengthFilter::shorter(), longer = LengthFilter::longer();
        // c?s? has length 4, so it spans that group.
        QTest::newRow("any: its length") << "c?s?" << any << 15 << 24;
        // A star allows any longer word, so the range runs from length 3 to the last group.
        QTest::newRow("any: star runs to the end") << "cas*" << any << 10 << 37;
        // A bracket range matches one letter, so the pattern has length 3.
        QTest::newRow("any: a range counts once") << "[a-e]??" << any << 10 << 14;
        QTest::newRow("any: a list counts once") << "[abc]??" << any << 10 << 14;
        // There is no length 9, so the range moves to the next length up, 10.
        QTest::newRow("any: the next length up") << "?????????" << any << 37 << 37;
        // Thirteen letters is beyond the longest length, 10, so the range is empty, with or
        // without a star.
        QTest::newRow("any: longer than every word") << "?????????????" << any << 0 << -1;
        QTest::newRow("any: longer than every word, star") << "?????????????*" << any << 0 << -1;
        // Shorter includes the pattern's own length: lengths 1 to 4, positions 0 to 24.
        QTest::newRow("shorter") << "casa" << shorter << 0 << 24;
        QTest::newRow("shorter: longer than every word") << "abcdefghijklmnopq" << shorter << 0 << 37;
        // Longer also includes the pattern's own length: lengths 4 to 10.
        QTest::newRow("longer") << "casa" << longer << 15 << 37;
        QTest::newRow("longer: longer than every word") << "abcdefghijklmnopq" << longer << 0 << -1;
        QTest::newRow("explicit") << "" << LengthFilter::explicitLengths(5, 7) << 25 << 35;
        QTest::newRow("explicit: one length") << "" << LengthFilter::explicitLengths(3, 3) << 10 << 14;
        QTest::newRow("explicit: a length without words") << "" << LengthFilter::explicitLengths(9, 9) << 0 << -1;
        // Only lengths 8 and 10 exist between 8 and 12.
        QTest::newRow("explicit: across a gap") << "" << LengthFilter::explicitLengths(8, 12) << 36 << 37;
        QTest::newRow("explicit: below the shortest") << "" << LengthFilter::explicitLengths(0, 1) << 0 << 3;
        // A minimum above the maximum gives an empty range.
        QTest::newRow("explicit: upside down") << "" << LengthFilter::explicitLengths(6, 5) << 0 << -1;
        QTest::newRow("no filter") << "casa" << LengthFilter() << 0 << -1;
    }
    void findLengthRange()
    {
        QFETCH(QString, pattern);
        QFETCH(LengthFilter, filter);
        QFETCH(int, first);
        QFETCH(int, last);
        WordStore s;
        QVERIFY(readWordFiles(s, {fixture("dizionario.txt")}, false, false).ok);
        QCOMPARE(s.size(), 38);
        const LengthRange r = FindLengthRange(s, pattern, filter);
        // Rows with 0 and -1 expect an empty range.
        if (last < first) {
            QVERIFY(r.isEmpty());
        } else {
            QCOMPARE(r.First, first);
            QCOMPARE(r.Last, last);
        }
        // These hold for the rows (0, 1) and (8, 12) only if FindLengthRange narrows the filter it
        // is given to the store's lengths, 1 to 10.
        if (filter.ExplicitLengths) {
            QVERIFY(filter.MinLength >= 1);
            QVERIFY(filter.MaxLength <= 10);
        }
    }

    void addedWordSeenByStarOnly()
    {
        const QString file = path(QStringLiteral("added.txt"));
        QVERIFY(QFile::copy(fixture("dizionario.txt"), file));
        dictionaryState().path = file;
        // An empty file name loads from the path held in dictionaryState.
        QVERIFY(LoadWordFile(dictionaryStore(), QString(), false, false, false));
        AddWord(QStringLiteral("zorro"));
        const SearchContext c = SearchContext::fromProgram();
        QCOMPARE(cerca(QStringLiteral("zor*"), c).items, QStringList{QStringLiteral("zorro")});
        QCOMPARE(cerca(QStringLiteral("zor??"), c).items, QStringList{Msg(1036)});
        QCOMPARE(cerca(QStringLiteral("§zro"), c).items, QStringList{QStringLiteral("zorro")});
        // With the changed flag set, AskSaveDictionary asks for a save; after a successful save it
        // no longer does.
        dictionaryState().DictionaryChanged = true;
        QVERIFY(AskSaveDictionary());
        const DictionarySaveResult saved = SaveChangedDictionary();
        QVERIFY2(saved.ok, qPrintable(saved.error));
        QVERIFY(!AskSaveDictionary());
        QVERIFY(LoadWordFile(dictionaryStore(), QString(), false, false, false));
        QCOMPARE(cerca(QStringLiteral("zor??"), c).items, QStringList{QStringLiteral("zorro")});
    }

    void deleteBlanksTheFirstOnly()
    {
        const QString file = path(QStringLiteral("twice.txt"));
        QVERIFY(writeFile(file, "di\r\ncasa\r\ncasa\r\n"));
        QVERIFY(LoadWordFile(dictionaryStore(), file, false, false, false));
        // Case is ignored, and only the first matching entry is blanked, leaving an empty slot;
        // the second casa stays and is still found.
        QVERIFY(DeleteWord(QStringLiteral("CASA")));
        QCOMPARE(joined(dictionaryStore()), QStringLiteral("di||casa"));
        // A word that is not there gives false.
        QVERIFY(!DeleteWord(QStringLiteral("cosa")));
        QCOMPARE(cerca(QStringLiteral("c?s?"), SearchContext::fromProgram()).items, QStringList{QStringLiteral("casa")});
    }

    void savedFile()
    {
        const QString file = path(QStringLiteral("saved.txt"));
        QVERIFY(writeFile(file, "di\r\nil\r\ncasa\r\n"));
        dictionaryState().path = file;
        QVERIFY(LoadWordFile(dictionaryStore(), file, false, false, false));
        AddWord(QStringLiteral("ab"));
        AddWord(QStringLiteral("x,y"));
        AddWord(QString::fromUtf8("perché"));
        QVERIFY(DeleteWord(QStringLiteral("il")));
        QVERIFY(SaveDictionary(false, true).ok);
        // Saved by length, with il gone, CRLF breaks, the comma word quoted and é written as the
        // single byte 0xE9.
        QCOMPARE(readFile(file), QByteArray("ab\r\ndi\r\n\"x,y\"\r\ncasa\r\nperch\xE9\r\n"));
        QVERIFY(LoadWordFile(dictionaryStore(), file, false, false, false));
        // Reloading removes the quotes and decodes the é again.
        QCOMPARE(joined(dictionaryStore()), QString::fromUtf8("ab|di|x,y|casa|perché"));
    }

    void failedSave_data()
    {
        QTest::addColumn<bool>("missingFolder");
        QTest::newRow("missing folder") << true;
        QTest::newRow("read-only folder") << false;
    }
    void failedSave()
    {
        QFETCH(bool, missingFolder);
        const QString folder = path(missingFolder ? QStringLiteral("gone") : QStringLiteral("locked"));
        const QString file = folder + QStringLiteral("/dizionario.txt");
        const QByteArray old("di\r\nil\r\ncasa\r\n");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writeFile(file, old));
        dictionaryState().path = file;
        QVERIFY(LoadWordFile(dictionaryStore(), file, false, false, false));
        AddWord(QStringLiteral("ab"));
        dictionaryState().DictionaryChanged = true;
        std::optional<WriteFault> readOnly;
        // The folder is removed after the load, so the save has nowhere to write; in the other
        // case the fault lasts from emplace until the reset right after the save.
        if (missingFolder)
            QVERIFY(QDir(folder).removeRecursively());
        else
            readOnly.emplace(WriteFault::Open); // as a read-only folder, for any user
        const DictionarySaveResult r = SaveChangedDictionary();
        readOnly.reset();
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
        // A failed save leaves the changed flag set, and the store keeps all four words, including
        // the added one.
        QVERIFY(AskSaveDictionary()); // still to be saved
        QCOMPARE(joined(dictionaryStore()).split(QLatin1Char('|')).size(), 4);
        QVERIFY(joined(dictionaryStore()).contains(QStringLiteral("ab")));
        if (!missingFolder) {
            // In the read-only case, the old file is left untouched and no extra file is left
            // behind in the folder.
            QCOMPARE(readFile(file), old);
            QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("dizionario.txt")});
        }
    }

    void replaceDictionary()
    {
        const QString source = path(QStringLiteral("import.txt"));
        QVERIFY(writeFile(source, QString::fromUtf8("Zebra\nperché\nperche\nl'amico\ncasa\nCasa\nNew York\n").toUtf8()));
        // The source is read with the specials folded, saved as Custom.dat in the dictionary
        // folder, and the state's path points there, while the display and short names keep the
        // source.
        const ReplaceResult r = ReplaceDictionary(source);
        QVERIFY(r.loaded);
        QVERIFY2(r.saved.ok, qPrintable(r.saved.error));
        const QString custom = appPaths().DictionaryFolder + QStringLiteral("Custom.dat");
        QCOMPARE(dictionaryState().path, custom);
        QCOMPARE(dictionaryState().displayName, source);
        QCOMPARE(dictionaryState().shortName, QStringLiteral("import.txt"));
        // Duplicates such as perché/perche and casa/Casa are kept once, leaving 5 words written by
        // length: 4, 5, 6, 6, 7.
        QCOMPARE(readFile(custom), QByteArray("casa\r\nzebra\r\nlamico\r\nperche\r\nnewyork\r\n"));
        QCOMPARE(dictionaryState().WordCount, 5);

        // A file that cannot be read leaves the dictionary in use alone.
        const ReplaceResult failed = ReplaceDictionary(path(QStringLiteral("nowhere.txt")));
        // When the source cannot be read, the state, the store and Custom.dat all stay as they
        // were.
        QVERIFY(!failed.loaded);
        QCOMPARE(dictionaryState().path, custom);
        QCOMPARE(dictionaryState().displayName, source);
        QCOMPARE(dictionaryStore().nonEmptyCount(), 5);
        QCOMPARE(readFile(custom), QByteArray("casa\r\nzebra\r\nlamico\r\nperche\r\nnewyork\r\n"));
    }

    void startupDictionary()
    {
        options().Dictionary = path(QStringLiteral("not-there.txt"));
        options().DisplayName = options().Dictionary;
        const QString fallback = appPaths().DictionaryFolder + QStringLiteral("dizionario.txt");
        // With the fallback gone as well, the first startup load fails and leaves only the one
        // empty entry.
        QFile::remove(fallback);
        QVERIFY(!LoadStartupDictionary());
        QVERIFY(!dictionaryState().NewLoadDict);
        QCOMPARE(dictionaryStore().size(), 1);
        QVERIFY(QFile::copy(fixture("dizionario.txt"), fallback));
        // Once the fallback exists, startup loads it in place of the missing option file: 38
        // words.
        QVERIFY(LoadStartupDictionary());
        QCOMPARE(dictionaryState().path, fallback);
        QCOMPARE(dictionaryState().shortName, QStringLiteral("dizionario.txt"));
        QCOMPARE(dictionaryState().WordCount, 38);
    }

    void theme()
    {
        QVERIFY(LoadTheme(fixture("tema.txt")));
        QCOMPARE(dictionaryState().ThemePath, fixture("tema.txt"));
        // Like a sorted load, the theme store begins with an empty entry and holds its words in
        // length order.
        QCOMPARE(joined(themeStore()), QStringLiteral("|casa|cassa|tasca|corner|rigore"));
        dictionaryState().OnlyTheme = true;
        QVERIFY(SearchContext::fromProgram().themeLoaded);
        // A failed theme load clears the theme path, the only-theme flag and the theme store.
        QVERIFY(!LoadTheme(path(QStringLiteral("gone.txt"))));
        QVERIFY(dictionaryState().ThemePath.isEmpty());
        QVERIFY(!dictionaryState().OnlyTheme);
        QVERIFY(themeStore().isEmpty());
    }

    void sorts()
    {
        QStringList words = {QStringLiteral("Zebra"), QString::fromUtf8("àbaco"), QStringLiteral("abaco"),
                             QStringLiteral("casa"), QStringLiteral("Abaco"), QStringLiteral("di")};
        SortText(words, 0, words.size() - 1);
        // Case is ignored first (abaco before Abaco), the accented form follows, and Zebra comes
        // last.
        QCOMPARE(words.join(QLatin1Char('|')), QString::fromUtf8("abaco|Abaco|àbaco|casa|di|Zebra"));
        SortWords(words, false);
        // Sorted by length, shortest first, and words of equal length keep their previous order.
        QCOMPARE(words.join(QLatin1Char('|')), QString::fromUtf8("di|casa|abaco|Abaco|àbaco|Zebra"));
        SortByLength(words, 0, words.size() - 1, true);
        // With the last argument true, the longest words come first.
        QCOMPARE(words.first().size(), 5);
        QCOMPARE(words.last(), QStringLiteral("di"));
        QList<int> codes = {10, 9, 100};
        SortText(codes, 0, 2);
        // On integers the sort is numeric.
        QCOMPARE(codes, QList<int>({9, 10, 100}));
        QStringList digits = {QStringLiteral("9"), QStringLiteral("10")};
        SortText(digits, 0, 1);
        // On strings, digits compare as text, so "10" comes before "9".
        QCOMPARE(digits, QStringList({QStringLiteral("10"), QStringLiteral("9")}));
    }
};


TESSARO_TEST_GUILESS_MAIN(TestWordStore)
#include "tst_wordstore.moc"
