// Themes on disk: the list of theme files with and without subfolders
// (links back up the tree, other files), a theme read the same in UTF-8 and
// Windows-1252, the line count shown for a theme, and the statistics text.

#include "testmain.h"
#include "core/messages.h"
#include "core/textutil.h"
#include "words/dictionary.h"
#include "words/themes.h"
#include "words/wordfile.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaro;

namespace {
// Writes theme files into a temporary folder and checks the theme functions against them:
// listThemeFiles over a tree with and without subfolders, readThemeText in both encodings and its
// line counts, LoadTheme's word list, and the text built by ShowWordStatistics. initTestCase
// builds the tree once, including a link from sport/giro back to the root, and list depends on
// that exact layout. The other slots write their own files next to the tree. The theme store and
// the message table are shared by the whole process, so encodings discards the theme it loads
// before it ends.
void writeFile(const QString &path, const QByteArray &bytes)
{
    // QFile::open does not create folders, so the parent path is made first; nested names such as
    // sport/vela/regate.txt depend on it.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // QVERIFY in a helper only returns from the helper; the failure is still recorded against the
    // calling slot.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}
} // namespace

class TestThemes : public QObject
{
    Q_OBJECT
    QTemporaryDir tmp;

private Q_SLOTS:
    // Runs once before every other slot, so the tree below is in place for all of them.
    void initTestCase()
    {
        MessageTable::instance().load();
        // The trailing slash lets each name below be appended directly.
        const QString root = tmp.filePath(QStringLiteral("temi/"));
        // Three top-level themes, one with a capital extension; a .doc and an extensionless README
        // that must never be listed; and themes one and two folders down. Each file holds one word
        // ending in CRLF.
        for (const char *name : {"zoo.txt", "calcio.txt", "Musica.TXT", "note.doc", "sport/tennis.txt",
                                 "sport/vela/regate.txt", "geo/regioni.txt", "geo/capitali.txt", "geo/README"})
            writeFile(root + QString::fromLatin1(name), "parola\r\n");
        // An empty subfolder, which must add nothing to the list.
        QDir().mkpath(root + QStringLiteral("vuota"));
        // A link back to the top must not be followed round and round.
        QVERIFY(QFile::link(root, root + QStringLiteral("sport/giro")));
    }

    void list_data()
    {
        QTest::addColumn<bool>("subFolders");
        QTest::addColumn<QString>("expected");
        // Expected order: the top level first, sorted without regard to case and with extensions
        // dropped, then geo, then sport, with sport/vela after sport's own file. Neither note.doc,
        // README nor anything reached through the sport/giro link appears.
        QTest::newRow("with subfolders, each level listed before the next")
            << true << "calcio|Musica|zoo|geo/capitali|geo/regioni|sport/tennis|sport/vela/regate";
        QTest::newRow("without subfolders") << false << "calcio|Musica|zoo";
    }
    void list()
    {
        QFETCH(bool, subFolders);
        QFETCH(QString, expected);
        const QList<ThemeFile> files = listThemeFiles(tmp.filePath(QStringLiteral("temi")), subFolders);
        QStringList names;
        for (const ThemeFile &f : files) {
            names.append(f.name);
            // Every listed path names an existing file, not a folder or a link target outside the
            // tree.
            QVERIFY(QFileInfo(f.path).isFile());
        }
        QCOMPARE(names.join(QLatin1Char('|')), expected);
        // Paths are full, so the first entry ends in temi/calcio.txt.
        QVERIFY(files.first().path.endsWith(QStringLiteral("temi/calcio.txt")));
        // A missing root gives an empty list rather than a failure.
        QVERIFY(listThemeFiles(tmp.filePath(QStringLiteral("missing")), true).isEmpty());
    }

    // The same theme in both encodings: the same text and the same words.
    void encodings()
    {
        const QString utf8 = tmp.filePath(QStringLiteral("utf8.txt"));
        const QString ansi = tmp.filePath(QStringLiteral("ansi.txt"));
        // Accented letters, an apostrophe and CRLF breaks, so the two encodings produce different
        // bytes for the same text.
        const QString text = QStringLiteral("Città\r\nperché\r\nl'amico\r\n");
        writeFile(utf8, text.toUtf8());
        writeFile(ansi, toAnsi(text));
        const ThemeText a = readThemeText(utf8), b = readThemeText(ansi);
        // CRLF becomes LF and the accents decode back, and the Windows-1252 file gives exactly the
        // same text.
        QCOMPARE(a.text, QStringLiteral("Città\nperché\nl'amico\n"));
        QCOMPARE(b.text, a.text);
        // Three lines: the final break does not start a fourth.
        QCOMPARE(a.lines, 3);

        // LoadTheme fills the shared themeStore, which is then read back word by word.
        QVERIFY(LoadTheme(utf8));
        QStringList first;
        for (qsizetype i = 0; i < themeStore().size(); ++i)
            first.append(themeStore().wordAt(i));
        QVERIFY(LoadTheme(ansi));
        QStringList second;
        for (qsizetype i = 0; i < themeStore().size(); ++i)
            second.append(themeStore().wordAt(i));
        QCOMPARE(second, first);
        // Both loads give lower-case words with accents folded and the apostrophe dropped, in this
        // order.
        QCOMPARE(first, QStringList({QStringLiteral("citta"), QStringLiteral("lamico"), QStringLiteral("perche")}));
        // Leaves the shared theme empty so no later slot sees it.
        DiscardTheme();
    }

    void lineCount_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<qint64>("lines");
        QTest::addColumn<qint64>("shown");
        QTest::newRow("empty") << QByteArray() << qint64(100) << qint64(0) << qint64(0);
        // With or without a final break, "a" and "b" count as two lines.
        QTest::newRow("no final break") << QByteArray("a\r\nb") << qint64(100) << qint64(2) << qint64(2);
        QTest::newRow("final break") << QByteArray("a\r\nb\r\n") << qint64(100) << qint64(2) << qint64(2);
        QTest::newRow("line feeds only") << QByteArray("a\nb\nc\n") << qint64(100) << qint64(3) << qint64(3);
        // The file has 12 bytes and 4 lines, but only 7 bytes are read for display ("aa\nbb\nc"),
        // and just the two complete lines in them count as shown.
        QTest::newRow("too long to show whole") << QByteArray("aa\nbb\ncc\ndd\n") << qint64(7) << qint64(4) << qint64(2);
        // Bytes with no line break still read successfully and count as one line.
        QTest::newRow("not text at all") << QByteArray("\0\1\2\3\xff\xfe", 6) << qint64(100) << qint64(1) << qint64(1);
    }
    void lineCount()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, maxBytes);
        QFETCH(qint64, lines);
        QFETCH(qint64, shown);
        const QString path = tmp.filePath(QStringLiteral("lines.txt"));
        writeFile(path, bytes);
        const ThemeText t = readThemeText(path, maxBytes);
        QVERIFY(t.ok);
        QCOMPARE(t.lines, lines);
        QCOMPARE(t.shownLines, shown);
        // A missing file reports ok as false.
        QVERIFY(!readThemeText(tmp.filePath(QStringLiteral("missing.txt"))).ok);
    }

    void statistics()
    {
        const QString path = tmp.filePath(QStringLiteral("tre.txt"));
        writeFile(path, "nave\r\nAPE\r\ncasa\r\n");
        WordStore store;
        // The store is filled straight from the file, without touching the program's dictionary.
        QVERIFY(readWordFiles(store, {path}, true, true).ok);
        const WordStatistics s = ShowWordStatistics(store, path);
        QVERIFY(s.ok);
        const QStringList lines = s.text.split(QLatin1Char('\n'));
        // The header gives the word count and the alphabetically first and last words in capitals.
        QCOMPARE(lines.value(0), QStringLiteral("3 parole, da APE a NAVE"));
        QCOMPARE(lines.value(1), QString(50, QLatin1Char('-')));
        // One line per length: the count of words, then the first and last word of that length in
        // lower case.
        QCOMPARE(lines.value(2), QStringLiteral("Lng.  3:      1 parole, ape - ape"));
        QCOMPARE(lines.value(3), QStringLiteral("Lng.  4:      2 parole, casa - nave"));
        QCOMPARE(lines.value(5), QStringLiteral("Frequenze lettere su un totale di 11"));
        QCOMPARE(lines.value(6), QString());
        const QLocale locale;
        // A occurs 4 times (ape 1, casa 2, nave 1), so the percentage is 100 × 4 / 11 = 36.36,
        // written with the locale's decimal separator.
        QCOMPARE(lines.value(7), QStringLiteral("A =       4   ") + locale.toString(100.0 * 4 / 11, 'f', 2) + QLatin1Char('%'));
        QCOMPARE(lines.value(7 + 25), QStringLiteral("Z =       0   ") + locale.toString(0.0, 'f', 2) + QLatin1Char('%'));
        QCOMPARE(s.letters[0], 4);  // a, counted in capitals too
        // E appears once in ape and once in nave.
        QCOMPARE(s.letters[4], 2);  // e
        QCOMPARE(s.total, 11);

        // A file that cannot be read gives no statistics.
        QVERIFY(!ShowWordStatistics(store, tmp.filePath(QStringLiteral("missing.txt"))).ok);
        // An empty file: no division by nothing.
        const QString empty = tmp.filePath(QStringLiteral("vuoto.txt"));
        writeFile(empty, QByteArray());
        WordStore none;
        // The load result is not checked here; only the statistics on the empty store matter.
        readWordFiles(none, {empty}, true, true);
        const WordStatistics e = ShowWordStatistics(none, empty);
        QVERIFY(e.ok);
        // With no words, the first and last are empty, so the header keeps both spaces around the
        // missing names.
        QVERIFY(e.text.startsWith(QStringLiteral("0 parole, da  a \n")));
    }
};

TESSARO_TEST_GUILESS_MAIN(TestThemes)
#include "tst_themes.moc"
