// Saving never destroys the previous file: a save that fails leaves it as
// it was, a save that succeeds keeps its permissions and writes through a
// symbolic link to the file itself.

#include "testmain.h"
#include "filetesting.h"
#include "core/atomicfile.h"
#include "core/wrini.h"
#include "grid/editorfiles.h"
#include "words/dictionary.h"
#include "words/wordstore.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace tessaro;
using namespace filetesting;

namespace {
// Writes the words as Latin-1 text, each line ended by CR LF, the last one included: {"casa",
// "sole"} gives "casa\r\nsole\r\n", 12 bytes. It returns false if the file cannot be opened or the
// write fails.
bool writeWordList(const QString &path, const QStringList &words)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(words.join(QStringLiteral("\r\n")).toLatin1() + "\r\n") > 0;
}

// Callback passed to savePuzzleFile. It returns true whatever number and text it receives, so no
// save in these tests stops on it.
bool yes(int, const QString &)
{
    return true;
}

// Limits the size of the files this process writes, as a full disk would.
class FileSizeLimit
{
public:
    // SIGXFSZ is ignored first because by POSIX a write past RLIMIT_FSIZE raises that signal,
    // whose default action ends the process. With the signal ignored, the write fails instead and
    // the save code sees an error. Only the soft limit is lowered; the previous limits are kept in
    // old_.
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Puts back the limits read in the constructor, so the cap holds only while the object is in
    // scope.
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

private:
    rlimit old_{};
};
} // namespace

class TestSaveSafety : public QObject
{
    Q_OBJECT

private:
    // One temporary folder shared by every test of the class. QTemporaryDir removes it when the
    // test object is destroyed.
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }

    // Builds a 4 by 3 Classico grid, saves it to file with the callback that always agrees, and
    // fails the test if the save does not succeed.
    void savedPuzzle(PuzzleEditor &editor, const QString &file)
    {
        makePuzzle(editor, Variant::Classico, {"CASA", "A#RE", "SOLE"});
        QVERIFY(savePuzzleFile(editor, file, yes).ok);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        useProgramFolder(dir);
    }

    void failedSaveKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("scm") << "kept.scm";
        QTest::newRow("txt") << "kept.txt";
    }

    // Runs once per data row, for the .scm and .txt writers. A puzzle is saved, then a larger one
    // is saved over it under a 4096-byte file size cap, and the first file must come through
    // untouched.
    void failedSaveKeepsTheOldFile()
    {
        QFETCH(QString, name);
        const QString file = path(name);
        PuzzleEditor editor;
        savedPuzzle(editor, file);
        const QByteArray before = fileBytes(file);
        QVERIFY(!before.isEmpty());

        // A bigger puzzle that cannot be written completely.
        PuzzleDocument &doc = editor.doc();
        doc.CellGrid.at(1, 1) = QStringLiteral("X");
        // An uncompressed picture alone is far more than the 4096 bytes allowed below, so the
        // write runs out of room partway.
        QImage img(300, 300, QImage::Format_RGB32);
        img.fill(Qt::blue);
        doc.GridPicture = img; // stored as a bitmap of about 270 kB
        doc.pictureRect = PictureRect{0, 0, 1, 1};
        // The .txt row also gets an across clue of 100000 characters, so that format too has more
        // to write than the cap allows.
        if (name.endsWith(QLatin1String(".txt")))
            doc.AcrossList[0] = QStringLiteral("1. ") + QString(100000, QLatin1Char('x'));
        editor.setDirty(true);
        // The name is changed on purpose. The check at the end shows that a failed save neither
        // adopts file as the current name nor restores an older one.
        doc.CurrentFileName = QStringLiteral("other.scm");
        SaveResult r;
        {
            // The braces end the cap before the checks, so fileBytes and entryList below read
            // without it.
            FileSizeLimit limit(4096);
            r = savePuzzleFile(editor, file, yes);
        }
        QVERIFY(!r.ok);
        QCOMPARE(r.message, -1);
        QVERIFY(!r.text.isEmpty());
        QCOMPARE(fileBytes(file), before);
        // The pattern name* with hidden files included would catch any sibling file named after
        // the target. Only the original may remain.
        QCOMPARE(QDir(dir.path()).entryList({name + QStringLiteral("*")}, QDir::Files | QDir::Hidden),
                 QStringList{name});
        QCOMPARE(doc.CurrentFileName, QStringLiteral("other.scm"));
        // The document must stay marked as changed, since its edits never reached the disk.
        QVERIFY(doc.Dirty);
    }

    // The file is saved, given a narrower mode, edited and saved again. The second save must keep
    // the mode and still write the new content.
    void keepsPermissions()
    {
        const QString file = path("mode.scm");
        PuzzleEditor editor;
        savedPuzzle(editor, file);
        const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(file, mode));
        editor.doc().CellGrid.at(1, 1) = QStringLiteral("M");
        QVERIFY(savePuzzleFile(editor, file, yes).ok);
        // Both sides go through the same mask, so only those bits of the mode have to survive the
        // rewrite.
        QCOMPARE(QFileInfo(file).permissions() & 0x7077, mode & 0x7077);
        PuzzleEditor back;
        QVERIFY(openPuzzleFile(back, file).ok);
        QCOMPARE(back.doc().CellGrid.at(1, 1), QStringLiteral("M"));
    }

    // Saving through link must leave link a symbolic link and put the new content in real.
    void writesThroughSymbolicLink()
    {
        const QString real = path("real.scm");
        const QString link = path("link.scm");
        PuzzleEditor editor;
        savedPuzzle(editor, real);
        QVERIFY(QFile::link(real, link));
        editor.doc().CellGrid.at(1, 1) = QStringLiteral("B");
        QVERIFY(savePuzzleFile(editor, link, yes).ok);
        // If the save had replaced the link with a new regular file, this check would fail and
        // real would still hold the old grid.
        QVERIFY(QFileInfo(link).isSymLink());
        PuzzleEditor back;
        QVERIFY(openPuzzleFile(back, real).ok);
        QCOMPARE(back.doc().CellGrid.at(1, 1), QStringLiteral("B"));
    }

    void readOnlyFileIsRefused()
    {
        // Refused as a read-only file is, whoever runs the test.
        const QString file = path("readonly.scm");
        PuzzleEditor editor;
        savedPuzzle(editor, file);
        const QByteArray before = fileBytes(file);
        editor.doc().CellGrid.at(1, 1) = QStringLiteral("Z");
        // readOnly lives to the end of the function and makes the open stage of the save fail. The
        // check at the end requires the save to reach that stage exactly once.
        WriteFault readOnly(WriteFault::Open);
        const SaveResult r = savePuzzleFile(editor, file, yes);
        QVERIFY(!r.ok);
        QCOMPARE(r.message, 1026);
        QCOMPARE(r.messageTitle, 1027);
        QCOMPARE(fileBytes(file), before);
        QCOMPARE(readOnly.hits(), 1);
    }

    // Every writer of the program, failing at every stage of a write:
    // the previous file stays byte for byte, no temporary file is left,
    // and the failure is reported.
    void failureAtEveryStage_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<int>("stage");
        // Eight writers by four stages gives 32 rows, tagged for example "scm, open" or "settings,
        // rename".
        const char *writers[] = {"scm", "tcm", "cru", "txt", "ipuz", "puz", "dictionary", "settings"};
        const struct
        {
            const char *name;
            WriteFault::Stage stage;
        } stages[] = {{"open", WriteFault::Open},
                      {"full device", WriteFault::AfterBytes},
                      {"flush", WriteFault::Flush},
                      {"rename", WriteFault::Rename}};
        for (const char *w : writers)
            for (const auto &st : stages)
                QTest::addRow("%s, %s", w, st.name) << QString::fromLatin1(w) << int(st.stage);
    }

    void failureAtEveryStage()
    {
        QFETCH(QString, writer);
        QFETCH(int, stage);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Every writer except dictionary and settings is a puzzle format picked by extension, so
        // file becomes for instance old.ipuz. The other two write dizionario.txt and Tessaro.ini.
        const bool puzzle = writer != QLatin1String("dictionary") && writer != QLatin1String("settings");
        const QString file = folder.filePath(puzzle ? QStringLiteral("old.") + writer
                                                    : writer == QLatin1String("dictionary")
                                                        ? QStringLiteral("dizionario.txt")
                                                        : QStringLiteral("Tessaro.ini"));

        // The previous version, written the ordinary way.
        PuzzleEditor editor;
        // Built for every row but used only by the settings row, both for the first write and for
        // the one that must fail.
        WRini ini(file);
        if (puzzle) {
            makePuzzle(editor, Variant::Classico, {"CASA", "A#RE", "SOLE"});
            QVERIFY(savePuzzleFile(editor, file, yes).ok);
            // The puzzle is edited and marked dirty after the first save. The faulted save then
            // has new content to write, and the check at the end can see that the failure left it
            // dirty.
            editor.doc().CellGrid.at(1, 1) = QStringLiteral("M");
            editor.setDirty(true);
        } else if (writer == QLatin1String("dictionary")) {
            QVERIFY(writeWordList(file, {"casa", "sole", "mare"}));
            // The word list is loaded as the dictionary and one word is added with the changed
            // flag set, so SaveChangedDictionary has work to do.
            dictionaryState().path = file;
            QVERIFY(LoadWordFile(dictionaryStore(), file, false, false, false));
            AddWord(QStringLiteral("nave"));
            dictionaryState().DictionaryChanged = true;
        } else {
            QVERIFY(ini.write(QStringLiteral("OPTION"), QStringLiteral("Key"), QStringLiteral("old")));
        }
        const QByteArray before = fileBytes(file);
        QVERIFY(!before.isEmpty());

        bool ok = true;
        QString reason;
        {
            // The fault exists only inside these braces. Its hit count is read before it is
            // destroyed, so each row must reach the chosen stage exactly once.
            WriteFault fault(WriteFault::Stage(stage), 8);
            if (puzzle) {
                const SaveResult r = savePuzzleFile(editor, file, yes);
                ok = r.ok;
                reason = r.text;
            } else if (writer == QLatin1String("dictionary")) {
                const DictionarySaveResult r = SaveChangedDictionary();
                ok = r.ok;
                reason = r.error;
            } else {
                ok = ini.write(QStringLiteral("OPTION"), QStringLiteral("Key"), QStringLiteral("new"));
                // WRini::write reports only a bool, so a fixed text stands in for the reason and
                // the common check that the reason is not empty applies to every writer.
                reason = ok ? QString() : QStringLiteral("failed");
            }
            QCOMPARE(fault.hits(), 1);
        }
        QVERIFY(!ok);
        QVERIFY(!reason.isEmpty());
        QCOMPARE(fileBytes(file), before);
        // Each row has its own folder. The listing must then show the single original file, hidden
        // files included, so any temporary file left behind at any stage fails the row.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(file).fileName()});
        if (puzzle) {
            QVERIFY(editor.dirty()); // the puzzle is still to be saved
        } else if (writer == QLatin1String("dictionary")) {
            QVERIFY(dictionaryState().DictionaryChanged);
            // dictionaryState() is read again by later rows, so the flag is cleared here after
            // being checked.
            dictionaryState().DictionaryChanged = false;
        }
    }
};

TESSARO_TEST_MAIN(TestSaveSafety)
#include "tst_savesafety.moc"
