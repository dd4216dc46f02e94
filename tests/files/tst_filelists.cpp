// The lists that lead to a puzzle file: recent files, the browser's folders
// and headers, and shortcuts to files.

#include "testmain.h"
#include "filetesting.h"
#include "files/filebrowser.h"
#include "grid/editorfiles.h"
#include "files/recentfiles.h"
#include "files/shortcuts.h"
#include "core/wrini.h"

#include <QDir>

using namespace tessaro;
using namespace filetesting;

// Every slot shares the one temporary folder; initTestCase fills it with a.scm to d.scm, which the
// recent-file, settings and shortcut slots then open, list or link to.
class TestFileLists : public QObject
{
    Q_OBJECT

private:
    // The folder lives as long as the test object, so files written in one slot are still there
    // for every later slot.
    QTemporaryDir dir;
    // Every expected path is built here too, so the comparisons use the same absolute prefix as
    // the paths handed to the code under test.
    QString path(const QString &name) const { return dir.filePath(name); }

    // A saved puzzle of a type, with an author and a title.
    void savePuzzle(const QString &file, Variant type, const QString &author)
    {
        // The parent folders are created first, so browser() can save to names such as
        // "a/x/three.tcm" in folders that don't exist yet.
        QDir().mkpath(QFileInfo(file).absolutePath());
        PuzzleEditor editor;
        // Three rows of four cells; browser() later reads rows 3 and cols 4 back from the saved
        // header.
        makePuzzle(editor, type, {"CASA", "A#RE", "SOLE"});
        // Index 0 holds the author and index 1 the title; browserHeaderText shows them after
        // "Autore" and "Titolo", as browser() checks.
        editor.doc().PuzzleInfo[0] = author;
        editor.doc().PuzzleInfo[1] = QStringLiteral("Titolo");
        // The callback answers every question with true, so saving never stops at a prompt; the
        // slot fails if the save is not ok.
        QVERIFY(savePuzzleFile(editor, file, [](int, const QString &) { return true; }).ok);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        useProgramFolder(dir);
        // The four files share grid and author; only their paths matter to the slots that use
        // them.
        for (const char *name : {"a.scm", "b.scm", "c.scm", "d.scm"})
            savePuzzle(path(QString::fromLatin1(name)), Variant::Classico, QStringLiteral("x"));
    }

    // Trace of the third row with maxMenu 1: a, then b gives a,b; b and a again leave it
    // unchanged; c drops a and gives b,c. A reopened file keeps its place, a new one goes last,
    // and the oldest leaves once the list holds more than maxMenu + 1.
    void recentFilesOfOpens_data()
    {
        QTest::addColumn<int>("maxMenu");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("MaxMenu 2, four files") << 2 << QStringList{"a", "b", "c", "d"} << QStringList{"b", "c", "d"};
        QTest::newRow("same file twice") << 10 << QStringList{"a", "b", "a"} << QStringList{"a", "b"};
        QTest::newRow("full list, listed file again") << 1 << QStringList{"a", "b", "b", "a", "c"}
                                                      << QStringList{"b", "c"};
        // A file that fails to open must not enter the list, so the entries come only from
        // successful opens.
        QTest::newRow("failed open not added") << 10 << QStringList{"a", "missing", "b"} << QStringList{"a", "b"};
    }

    void recentFilesOfOpens()
    {
        QFETCH(int, maxMenu);
        QFETCH(QStringList, opened);
        QFETCH(QStringList, listed);
        RecentFiles recent(maxMenu);
        PuzzleEditor editor;
        for (const QString &name : opened)
            openPuzzleFile(editor, path(name + QStringLiteral(".scm")), &recent);
        QStringList expected;
        for (const QString &name : listed)
            expected << path(name + QStringLiteral(".scm"));
        // The list holds paths oldest first, in the order the rows above expect.
        QCOMPARE(recent.paths(), expected);
        // MnExist reports the first listed path as present and a path never opened as absent.
        QVERIFY(recent.MnExist(0, expected.first()));
        QVERIFY(!recent.MnExist(0, path("zzz.scm")));
    }

    void savingAddsToRecentFiles()
    {
        RecentFiles recent;
        PuzzleEditor editor;
        makePuzzle(editor, Variant::Classico, {"ABC", "D#E", "FGH"});
        // A list passed to the save records the saved file too; it starts empty, so the saved path
        // is its only entry.
        QVERIFY(savePuzzleFile(editor, path("saved.txt"), [](int, const QString &) { return true; }, &recent).ok);
        QCOMPARE(recent.paths(), QStringList{path("saved.txt")});
    }

    void recentFilesInSettings()
    {
        WRini &ini = WRini::instance();
        // Settings left by an earlier, larger list: a size of 5 and an entry under key "5".
        ini.write(QStringLiteral("MRU"), QStringLiteral("MaxMenu"), QStringLiteral("5"));
        ini.write(QStringLiteral("MRU"), QStringLiteral("5"), path("old.scm"));

        RecentFiles recent(2);
        recent.AddMenu(path("a.scm"));
        // AddMenu accepts a path that doesn't exist; only load filters it out.
        recent.AddMenu(path("gone.scm"));
        recent.AddMenu(path("c.scm"));
        QVERIFY(recent.save(ini));
        QCOMPARE(ini.read(QStringLiteral("MRU"), QStringLiteral("MaxMenu")), QStringLiteral("2"));
        // With three entries kept, gone.scm is the middle one and lands under key "1".
        QCOMPARE(ini.read(QStringLiteral("MRU"), QStringLiteral("1")), path("gone.scm"));
        // Saving a list of size 2 clears the stale key "5" left above.
        QVERIFY(ini.read(QStringLiteral("MRU"), QStringLiteral("5")).isEmpty());

        // Constructed without a size, the list takes 2 from the settings it loads.
        RecentFiles loaded;
        loaded.load(ini);
        QCOMPARE(loaded.maxMenu(), 2);
        QCOMPARE(loaded.paths(), QStringList({path("a.scm"), path("c.scm")})); // only existing files
    }

    void captions_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("caption");
        // A path that fits the limit comes back unchanged.
        QTest::newRow("short") << "/home/anna/Schemi/casa.scm" << "/home/anna/Schemi/casa.scm";
        // The start of the path and the file name are kept, with "..." standing for the folders
        // between.
        QTest::newRow("long") << "/home/anna/Documenti/cruciverba/settimana/numero 12/casa.scm"
                              << "/home/anna/Documenti/cruciverba/s.../casa.scm";
        // When the file name alone is too long, folders and extension go: 42 letters plus "..."
        // make exactly 45 characters.
        QTest::newRow("long name") << "/x/" + QString(60, QLatin1Char('n')) + ".scm"
                                   << QString(42, QLatin1Char('n')) + "...";
    }

    void captions()
    {
        QFETCH(QString, path);
        QFETCH(QString, caption);
        QCOMPARE(compactPath(path), caption);
        // Every row, however long, must end up at most 45 characters.
        QVERIFY(compactPath(path).size() <= 45);
    }

    void browser()
    {
        const QString root = path("browser/");
        savePuzzle(root + "one.scm", Variant::Classico, QStringLiteral("Anna"));
        savePuzzle(root + "a/two.scm", Variant::Kakuro, QStringLiteral("Bruno"));
        savePuzzle(root + "a/x/three.tcm", Variant::Kakuro, QStringLiteral("Carla"));
        // Upper-case extension and an empty author, both of which the listing below must handle.
        savePuzzle(root + "b/four.SCM", Variant::Classico, QString());
        // Four bytes with a puzzle extension but no valid puzzle in them: the listing must skip
        // this file.
        QVERIFY(writeBytes(root + "b/junk.scm", QByteArray("SCM\x02")));
        QVERIFY(writeBytes(root + "b/notes.txt", QByteArray("SCM")));

        const QStringList folders = browserFolders(root);
        // Folders come first-level subfolders first, then the deeper a/x/, and the root itself
        // last, each with a trailing slash.
        QCOMPARE(folders, QStringList({root + "a/", root + "b/", root + "a/x/", root}));

        auto names = [&](const QString &ext, Variant type, bool showFolders) {
            QStringList out;
            for (const BrowserEntry &e : listPuzzles(folders, ext, type, showFolders))
                out << e.displayName;
            return out;
        };
        // four.SCM matches despite its upper-case extension; two.scm is left out because it is
        // Kakuro, junk.scm because it isn't a puzzle; b/ comes before the root in the folder
        // order.
        QCOMPARE(names("scm", Variant::Classico, false), QStringList({"four.SCM", "one.scm"}));
        // With folders shown, each name gets its own folder's name in front, so the root's file
        // shows as "browser/one.scm".
        QCOMPARE(names("scm", Variant::Classico, true), QStringList({"b/four.SCM", "browser/one.scm"}));
        QCOMPARE(names("scm", Variant::Kakuro, false), QStringList({"two.scm"}));
        QCOMPARE(names("tcm", Variant::Kakuro, false), QStringList({"three.tcm"}));

        const QVector<BrowserEntry> kakuro = listPuzzles(folders, "tcm", Variant::Kakuro, false);
        const PuzzleHeader &h = kakuro.first().header;
        QCOMPARE(kakuro.first().path, root + "a/x/three.tcm");
        QCOMPARE(h.info[0], QStringLiteral("Carla"));
        QCOMPARE(h.rows, 3);
        QCOMPARE(h.cols, 4);
        QCOMPARE(browserHeaderText(h), QStringLiteral("Autore: Carla / Titolo: Titolo\nRighe = 3 / Colonne = 4"));
        PuzzleHeader empty;
        // With no header data, author and title show as " - - - - ".
        QVERIFY(browserHeaderText(empty).startsWith(QStringLiteral("Autore:  - - - -  / Titolo:  - - - - ")));
    }

    void shortcuts()
    {
        QVERIFY(QFile::link(path("a.scm"), path("link.scm")));
        QVERIFY(QFile::link(path("link.scm"), path("link2.scm")));
        QVERIFY(QFile::link(path("nothing.scm"), path("dangling.scm")));
        QVERIFY(QFile::link(path("loop1"), path("loop2")));
        QVERIFY(QFile::link(path("loop2"), path("loop1")));
        // One step is followed: a link gives its target, an ordinary file gives itself, a link to
        // nothing gives an empty string.
        QCOMPARE(resolveShortcut(path("link.scm")), path("a.scm"));
        QCOMPARE(resolveShortcut(path("a.scm")), path("a.scm"));
        QCOMPARE(resolveShortcut(path("dangling.scm")), QString());
        // The chain is followed to the end, while two links pointing at each other give an empty
        // string instead of looping.
        QCOMPARE(resolveShortcutChain(path("link2.scm")), path("a.scm"));
        QCOMPARE(resolveShortcutChain(path("loop1")), QString());

        // A Windows shortcut: the target after a zero byte and a drive letter.
        const QByteArray lnk = QByteArray("L\0\0\0\x01\x14\x02\0yx:\\no\0", 15) + QByteArray("\0C:\\Schemi\\x.scm\0\0", 19);
        QCOMPARE(lnkTarget(lnk), QStringLiteral("C:\\Schemi\\x.scm"));
        // Bytes with no target in that shape give an empty string.
        QCOMPARE(lnkTarget(QByteArray("C:\\a\0xb:\\c", 10)), QString());
        QVERIFY(writeBytes(path("shortcut.lnk"), lnk));
        // The target named inside the shortcut doesn't exist yet, so no path is returned.
        QCOMPARE(resolveShortcut(path("shortcut.lnk")), QString());
        const QString cwd = QDir::currentPath();
        // Where the backslash is no folder separator, the target string is one relative file name,
        // so writing it in the temporary folder makes it exist for the next lookup.
        QDir::setCurrent(dir.path());
        QVERIFY(writeBytes(QStringLiteral("C:\\Schemi\\x.scm"), QByteArray("target")));
        QCOMPARE(resolveShortcut(path("shortcut.lnk")), QStringLiteral("C:\\Schemi\\x.scm"));
        // The earlier current folder is restored so later slots don't resolve names against the
        // temporary folder.
        QDir::setCurrent(cwd);
    }

    void droppableExtensions()
    {
        for (const char *e : {"scm", "SCM", "tcm", "cru", "txt", "sud"})
            QVERIFY(isPuzzleFileExtension(QString::fromLatin1(e)));
        // The check is not case-sensitive, as "SCM" shows, and an empty extension is refused.
        for (const char *e : {"lnk", "doc", ""})
            QVERIFY(!isPuzzleFileExtension(QString::fromLatin1(e)));
    }
};

TESSARO_TEST_MAIN(TestFileLists)
#include "tst_filelists.moc"
