// The spelling and thesaurus services against the real Italian Hunspell
// dictionary and MyThes thesaurus installed on the machine, the clue check
// and its correction text, the personal word list on disk, the document for
// the word processor read back from its file, and tessaro-cli spell and
// synonyms run as a user runs them.

#include "testmain.h"
#include "cliprocess.h"
#include "testutil.h"
#include "clues/cluelists.h"
#include "core/messages.h"
#include "clues/cluelists.h"
#include "files/puzzlefiles.h"
#include "puzzles/puzzledraft.h"
#include "office/cluespelling.h"
#include "office/officetexts.h"
#include "office/wordprocessordocument.h"
#include "office/wordservices.h"
#include "print/printpuzzle.h"
#include "print/printsetup.h"

#include <QImage>
#include <QProcess>
#include <QXmlStreamReader>
#include <QtEndian>
#include <QtTest>

#include <zlib.h>

using namespace tessaro;

namespace {

// The entries of a ZIP file (an OpenDocument container), inflated.
QMap<QString, QByteArray> unzip(const QByteArray &zip)
{
    QMap<QString, QByteArray> out;
    // Both helpers read little-endian integers at a byte offset into the archive, the byte order
    // ZIP uses for its headers.
    auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(zip.constData() + at); };
    auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(zip.constData() + at); };
    // The end-of-central-directory record comes near the end of the archive, after all entries, so
    // it is searched for from the back. Its fixed part is 22 bytes long.
    const qsizetype eocd = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (eocd < 0 || eocd + 22 > zip.size())
        return out;
    // Offset 16 of that record holds the start of the central directory, and offset 10 holds the
    // total number of entries.
    qsizetype at = u32(eocd + 16);
    // Each central-directory header has a fixed part of 46 bytes. The loop stops when a header
    // would run past the end of the data.
    for (int i = 0, n = u16(eocd + 10); i < n && at + 46 <= zip.size(); ++i) {
        const int method = u16(at + 10);
        const quint32 csize = u32(at + 20), usize = u32(at + 24);
        // The header's fixed part stores the compression method at offset 10, the compressed and
        // plain sizes at 20 and 24, and the name, extra and comment lengths at 28, 30 and 32. The
        // name itself starts at offset 46.
        const int nameLen = u16(at + 28), extraLen = u16(at + 30), commentLen = u16(at + 32);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLen));
        const qsizetype local = u32(at + 42);
        // The data follows the entry's 30-byte local header plus that header's own name and extra
        // fields. Their lengths are at local+26 and local+28, and they can differ from the central
        // ones.
        const qsizetype data = local + 30 + u16(local + 26) + u16(local + 28);
        const QByteArray raw = zip.mid(data, csize);
        // Method 0 is stored data and method 8 is deflate. Entries that use any other method are
        // left out of the map.
        if (method == 0) {
            out.insert(name, raw);
        } else if (method == 8) {
            // The output buffer is sized from the plain size recorded in the central directory.
            QByteArray plain(qsizetype(usize), '\0');
            z_stream z{};
            // A negative window size tells zlib to read raw deflate data without a zlib header,
            // which is how ZIP stores it.
            inflateInit2(&z, -MAX_WBITS);
            z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(raw.constData()));
            z.avail_in = uInt(raw.size());
            z.next_out = reinterpret_cast<Bytef *>(plain.data());
            z.avail_out = uInt(plain.size());
            inflate(&z, Z_FINISH);
            inflateEnd(&z);
            out.insert(name, plain);
        }
        // The next central header follows this one's name, extra field and comment.
        at += 46 + nameLen + extraLen + commentLen;
    }
    return out;
}

} // namespace

// One WordServices object is shared by every test. initTestCase loads it once, and the tests read
// and modify its state only through their own local objects.
class TestSpelling : public QObject
{
    Q_OBJECT

    WordServices services;
    // The folder is created in initTestCase, so it exists before any test runs and lasts for the
    // whole run.
    std::unique_ptr<test::ProgramFolder> folder;

    // A 5x5 crossword with clues, numbered as the program numbers it.
    PuzzleDraft makePuzzle(const QStringList &across, const QStringList &down)
    {
        PuzzleDraft editor(5, 5);
        PuzzleDocument &doc = editor.doc();
        doc.CellGrid = test::gridFrom({"CASA#", "O#RE#", "RE#TE", "TESTA", "E#ARE"});
        // Renumbering builds the numbered entry lists from the grid, and mergeClueTexts then joins
        // the clue texts to them. correctionText's checks on AcrossList rely on this.
        editor.renumber(false);
        doc.AcrossClues = across;
        doc.DownClues = down;
        mergeClueTexts(doc);
        return editor;
    }

private Q_SLOTS:
    void initTestCase()
    {
        folder = std::make_unique<test::ProgramFolder>();
        services.load(WordServices::defaultPaths(QString()));
        // Skipping inside initTestCase skips every test in the class.
        if (!services.spellingAvailable() || !services.thesaurusAvailable())
            QSKIP("hunspell-it and mythes-it are not installed (scripts/deps.sh)");
    }

    void verdicts_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<QString>("suggestion");
        QTest::newRow("plain") << "casa" << true << "";
        QTest::newRow("typo") << "caza" << false << "casa";
        QTest::newRow("grave for acute") << "perchè" << false << "perché";
        QTest::newRow("apostrophe for accent") << "perche'" << false << "perché";
        QTest::newRow("capital with apostrophe") << "E'" << false << "È";
        QTest::newRow("missing accent") << "citta" << false << "città";
        QTest::newRow("accent") << "città" << true << "";
        QTest::newRow("elision") << "dell'anno" << true << "";
        QTest::newRow("typographic apostrophe") << "dell\u2019anno" << true << "";
        QTest::newRow("c'è") << "c'è" << true << "";
        QTest::newRow("truncation") << "po'" << true << "";
        QTest::newRow("capitalised") << "Gatto" << true << "";
        QTest::newRow("capitals") << "GATTO" << true << "";
        QTest::newRow("proper noun") << "Roma" << true << "";
        QTest::newRow("proper noun in lower case") << "roma" << false << "Roma";
    }
    void verdicts()
    {
        QFETCH(QString, word);
        QFETCH(bool, correct);
        QFETCH(QString, suggestion);
        QCOMPARE(services.check(word), correct);
        if (!suggestion.isEmpty()) {
            const QStringList s = services.suggest(word);
            // On failure, QVERIFY2 prints the whole suggestion list.
            QVERIFY2(s.contains(suggestion), qPrintable(s.join(", ")));
        }
    }

    void wordsOfText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("words");
        // The expected words are joined by '|'. Tokens that mix digits with letters, such as "3D"
        // and "A4", and single letters, such as "x", are not returned.
        QTest::newRow("elision and code") << "Il 3D dell'anno" << "Il|dell'anno";
        QTest::newRow("truncation, paper size, lone letters") << "Un po' di A4 e x" << "Un|po'|di";
        QTest::newRow("hyphen") << "nord-est" << "nord|est";
        QTest::newRow("quoted") << "Lo dice 'casa'" << "Lo|dice|casa";
        QTest::newRow("accent by apostrophe") << "E' vero" << "E'|vero";
        QTest::newRow("accents") << "Più città" << "Più|città";
        QTest::newRow("numbers only") << "12. (5) 1990" << "";
    }
    void wordsOfText()
    {
        QFETCH(QString, text);
        QFETCH(QString, words);
        QStringList got;
        for (const TextWord &w : wordsToCheck(text)) {
            // Each word's start and length must point to exactly its own text in the source
            // string.
            QCOMPARE(text.mid(w.start, w.length), w.text);
            got << w.text;
        }
        QCOMPARE(got.join('|'), words);
    }

    void misspelledClues()
    {
        const QStringList clues{"Abitazione dell'anno", "Una caza bella", "Lo dice 'casa'", "Una caza", "E' così",
                                "Il 3D di Roma"};
        // "caza" appears in two clues but is reported once, in order of first appearance. The
        // quoted 'casa' and the token "3D" are not flagged.
        QCOMPARE(misspelledWords(clues, services), QStringList({"caza", "E'"}));
    }

    void synonyms_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("synonym");
        QTest::newRow("noun") << "casa" << "abitazione";
        QTest::newRow("capitals") << "CASA" << "dimora";
        QTest::newRow("adjective") << "veloce" << "rapido";
        QTest::newRow("plural by its stem") << "abitazioni" << "casa";
    }
    void synonyms()
    {
        QFETCH(QString, word);
        QFETCH(QString, synonym);
        QStringList all;
        for (const ThesaurusMeaning &m : services.meanings(word)) {
            QVERIFY(!m.definition.isEmpty());
            all << m.synonyms;
        }
        QVERIFY2(all.contains(synonym), qPrintable(all.join(", ")));
        // A word the thesaurus does not know gives no meanings.
        QVERIFY(services.meanings("zzqqxx").isEmpty());
    }

    void notInstalled()
    {
        QTemporaryDir empty;
        WordServices none;
        WordServices::Paths p;
        p.spellingFolders = {empty.path()};
        p.thesaurusFolders = {empty.path()};
        // The loading folders are empty, so neither the dictionary nor the thesaurus is found.
        none.startLoading(p);
        QVERIFY(!none.available());
        QVERIFY(!none.spellingAvailable());
        QVERIFY(!none.thesaurusAvailable());
        // With no dictionary, check() accepts every word, as the existing comment notes.
        QVERIFY(none.check("caza")); // nothing to say, nothing flagged
        QVERIFY(none.suggest("caza").isEmpty());
        QVERIFY(none.meanings("casa").isEmpty());
    }

    void personalList()
    {
        const QString path = folder->file("Tessaro.dic");
        folder->writeFile("Tessaro.dic", "tessarese\n");
        WordServices::Paths p = WordServices::defaultPaths(path);
        {
            WordServices s;
            s.load(p);
            QVERIFY(s.check("tessarese"));
            QVERIFY(!s.check("zorbolo"));
            QVERIFY(s.personalListProblem().isEmpty());
            QVERIFY(s.addWord("zorbolo"));
            QVERIFY(s.check("zorbolo"));
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The added word is appended as a new line after the one that was already there.
        QCOMPARE(f.readAll(), QByteArray("tessarese\nzorbolo\n"));
        f.close();
        WordServices again; // the next run knows it
        again.load(p);
        QVERIFY(again.check("zorbolo"));
    }

    void personalListNotWritten_data()
    {
        QTest::addColumn<bool>("directory");
        QTest::addColumn<QByteArray>("bytes");
        // The file holds bytes in another encoding. In the second row, a directory takes the
        // file's place, so nothing can be read from that path.
        QTest::newRow("another encoding") << false << QByteArray("caff\xe8\n");
        QTest::newRow("unreadable") << true << QByteArray();
    }
    void personalListNotWritten()
    {
        QFETCH(bool, directory);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("Tessaro.dic");
        if (directory)
            QVERIFY(QDir().mkpath(path));
        else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        WordServices s;
        s.load(WordServices::defaultPaths(path));
        // The problem message names the path of the personal list.
        QVERIFY(s.personalListProblem().contains(path));
        QVERIFY(!s.personalListWritable());
        QString error;
        QVERIFY(!s.addWord("zorbolo", &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(s.check("zorbolo")); // taken for this run all the same
        if (!directory) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // The file that could not be used is left unchanged, byte for byte.
            QCOMPARE(f.readAll(), bytes);
        }
    }

    void findAndReplace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("first");
        QTest::addColumn<QString>("replaced");
        // "first" is the index of the first whole-word match. The "casa" inside "casale" at 0 is
        // skipped, and the match at 9 is returned.
        QTest::newRow("inside a longer word passed over") << "casale e casa" << "casa" << 9 << "casale e CASA";
        QTest::newRow("at a line end") << "la caza\nuna caza bella" << "caza" << 3 << "la CASA\nuna CASA bella";
        // The match is case-sensitive, so "Caza" at 0 is skipped and 5 is returned.
        QTest::newRow("case matters") << "Caza caza" << "caza" << 5 << "Caza CASA";
        // The elided "anmo" after the apostrophe is not matched; only the free-standing one at 10
        // is.
        QTest::newRow("elided form kept") << "dell'anmo anmo" << "anmo" << 10 << "dell'anmo CASA";
        QTest::newRow("absent") << "nulla" << "caza" << -1 << "nulla";
    }
    void findAndReplace()
    {
        QFETCH(QString, text);
        QFETCH(QString, word);
        QFETCH(int, first);
        QFETCH(QString, replaced);
        QCOMPARE(findWord(text, word), first);
        QCOMPARE(replaceWord(text, word, "CASA"), replaced);
    }

    void correctionText()
    {
        PuzzleDraft editor = makePuzzle({"Abitazione con la caza", "Sovrano"}, {"Cortile"});
        PuzzleDocument &doc = editor.doc();
        const QString text = spellingTextOf(doc);
        QStringList lines = text.split('\n');
        const int across = int(doc.AcrossList.size());
        // The text has two headings, one line per across and down entry, and two other lines,
        // which gives across + down + 4.
        QCOMPARE(lines.size(), across + int(doc.DownList.size()) + 4);
        QCOMPARE(lines[0], Msg(1059).toUpper());
        QCOMPARE(lines[1], doc.AcrossList[0].trimmed());
        // The down heading comes after the across entries and one more line, at index across + 2.
        QCOMPARE(lines[across + 2], Msg(1060).toUpper());

        // A line added or removed: nothing is stored.
        QVERIFY(!applySpellingText(doc, text, text + "altro\n").ok);
        QCOMPARE(doc.AcrossClues[0], QString("Abitazione con la caza"));

        // One word changed, one clue emptied, the number typed over.
        const QString secondBefore = doc.AcrossList[1];
        lines[1] = replaceWord(lines[1], "caza", "casa");
        lines[2] = QString();
        lines[across + 3] = "99. Aia della fattoria";
        // Three lines are edited: a word in the first across clue, the second across clue emptied,
        // and the first down clue with its number typed over. That is why changed is 3.
        const SpellingApply r = applySpellingText(doc, text, lines.join('\n'));
        QVERIFY(r.ok);
        QCOMPARE(r.changed, 3);
        QCOMPARE(doc.AcrossClues[0], QString("Abitazione con la casa"));
        // The entry keeps its original number part, and the corrected clue is appended to it.
        QCOMPARE(doc.AcrossList[0], entryNumberPart(doc.AcrossList[0]) + "Abitazione con la casa");
        QCOMPARE(doc.AcrossClues[1], QString());
        // An emptied clue leaves only the entry's number.
        QCOMPARE(doc.AcrossList[1], entryNumberPart(secondBefore));
        QCOMPARE(doc.DownClues[0], QString("Aia della fattoria"));
        // The "99." typed over the number is dropped, and the entry keeps its own number 1.
        QVERIFY(doc.DownList[0].startsWith("1. "));
    }

    void wordProcessorDocument()
    {
        PuzzleDraft editor = makePuzzle({"Abitazione", "Sovrano"}, {"Cortile", "Città"});
        PrintSetup setup;
        const PrintSource src = printSourceOf(editor.doc(), editor.appearance(), options());
        QTemporaryDir dir;
        const QString puzzle = dir.filePath("prova.scm");
        // An empty file stands for a saved puzzle, and the document is written next to it under
        // the puzzle's base name.
        QFile(puzzle).open(QIODevice::WriteOnly); // saved before
        WordProcessorResult r = writeWordProcessorDocument(src, setup, puzzle);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.path, dir.filePath("prova.odt"));
        // A second document never replaces the first.
        const WordProcessorResult second = writeWordProcessorDocument(src, setup, puzzle);
        // A document that already exists is kept, and the new one gets " (2)" added to its name.
        QCOMPARE(second.path, dir.filePath("prova (2).odt"));

        QFile f(r.path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QMap<QString, QByteArray> files = unzip(f.readAll());
        QCOMPARE(files.value("mimetype"), QByteArray("application/vnd.oasis.opendocument.text"));
        QXmlStreamReader xml(files.value("content.xml"));
        int images = 0;
        QString text, imageRef;
        QStringList boldNumbers;
        // The loop counts the image elements, remembers the last image's reference, and gathers
        // all character data into one string.
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("image")) {
                ++images;
                imageRef = xml.attributes().value("xlink:href").toString();
            }
            if (xml.isCharacters())
                text += xml.text();
        }
        QVERIFY(!xml.hasError());
        QCOMPARE(images, 1);
        for (const QString &clue : {"Abitazione", "Sovrano", "Cortile", "Città", "Orizzontali", "Verticali"})
            QVERIFY2(text.contains(clue), qPrintable(text));
        // The across clues come before the down clues, in list order.
        QVERIFY(text.indexOf("Abitazione") < text.indexOf("Sovrano"));
        QVERIFY(text.indexOf("Sovrano") < text.indexOf("Cortile"));
        // The image reference must name an entry in the archive that decodes as an image.
        QVERIFY(!QImage::fromData(files.value(imageRef)).isNull());

        // An unsaved puzzle: a private folder under the temporary one.
        for (const QString &unsaved : {QString(), QString("Nuovo schema")}) {
            r = writeWordProcessorDocument(src, setup, unsaved);
            QVERIFY(r.ok);
            QVERIFY(r.path.startsWith(QDir::tempPath()));
            QVERIFY(r.path.endsWith("/Nuovo schema.odt"));
            QFile::remove(r.path);
            // The file is removed first, because rmdir removes only an empty folder.
            QDir().rmdir(QFileInfo(r.path).absolutePath());
        }
    }

    void commandLine()
    {
        // The command-line tool is looked up next to the test binary, in ../bin.
        const QString cli = QCoreApplication::applicationDirPath() + "/../bin/tessaro-cli";
        if (!QFileInfo(cli).isExecutable())
            QSKIP("tessaro-cli is not built");
        PuzzleDraft editor = makePuzzle({"Abitazione con la caza", "Sovrano"}, {"Lo dice 'casa'", "E' così"});
        const QString puzzle = folder->file("p.scm");
        // The callback answers true to every call it receives.
        QVERIFY(savePuzzleDocument(editor.doc(), editor.appearance(), puzzle, [](int, const QString &) { return true; }).ok);

        auto run = [&](const QStringList &args, const QByteArray &dictionaries = QByteArray()) {
            // TESSARO_HOME points the tool at the test folder. When dictionaries are given,
            // TESSARO_DICTIONARIES is set to them as well.
            QHash<QString, QString> env{{QStringLiteral("TESSARO_HOME"), folder->path()}};
            if (!dictionaries.isNull())
                env.insert(QStringLiteral("TESSARO_DICTIONARIES"), QString::fromUtf8(dictionaries));
            const test::CliRun r = test::runCli(args, env);
            return std::make_tuple(r.exitCode, r.outText(), r.errText());
        };
        // "spell" prints one line per misspelled word with its suggestions and exits with 0 even
        // when it finds misspellings.
        auto [code, out, err] = run({"spell", puzzle});
        QCOMPARE(code, 0);
        const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith("caza: ") && lines[0].contains("casa"), qPrintable(out));
        QVERIFY2(lines[1].startsWith("E': È"), qPrintable(out));

        std::tie(code, out, err) = run({"synonyms", "casa"});
        QCOMPARE(code, 0);
        QVERIFY(out.startsWith("(s.f.) abitazione: abitazione, costruzione"));
        std::tie(code, out, err) = run({"synonyms", "zzqqxx"});
        QCOMPARE(code, 0);
        QCOMPARE(out, Msg(1036) + "\n");

        // A missing puzzle file or a missing argument gives exit code 2.
        std::tie(code, out, err) = run({"spell", folder->file("missing.scm")});
        QCOMPARE(code, 2);
        std::tie(code, out, err) = run({"synonyms"});
        QCOMPARE(code, 2);
        // Without the dictionaries: the reason, and a failure.
        std::tie(code, out, err) = run({"spell", puzzle}, folder->path().toUtf8());
        QCOMPARE(code, 1);
        QVERIFY2(err.trimmed().endsWith(officeText(OfficeText::NoSpelling)), qPrintable(err));
        std::tie(code, out, err) = run({"synonyms", "casa"}, folder->path().toUtf8());
        QCOMPARE(code, 1);
        QVERIFY2(err.trimmed().endsWith(officeText(OfficeText::NoThesaurus)), qPrintable(err));
    }
};

// The macro provides main() for this test class.
TESSARO_TEST_MAIN(TestSpelling)
#include "tst_spelling.moc"
