// The installation: `cmake --install` of this build into a temporary
// prefix, its files for the desktop checked by the desktop's own tools
// (desktop-file-validate, appstreamcli, update-mime-database,
// update-desktop-database), and the installed tessaro-cli run as a user
// would run it, keeping its files in the XDG folders.

#include "testmain.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The desktop entry, metainfo, MIME package and icon names are all built from this identifier.
const QString kId = QStringLiteral(TESSARO_APP_ID);

// exitCode stays -1 when the program timed out or did not exit normally.
struct Run
{
    int exitCode = -1;
    QByteArray out;
};

// Standard output and error are merged, so a failure message shows both. The wait is 300000 ms,
// five minutes; on a timeout the default Run comes back with -1 and no output.
Run run(const QString &program, const QStringList &args, const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(300000))
        return Run{};
    // The exit code counts only after a normal exit; after a crash it is -1, but the output is
    // still kept.
    return Run{p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAll()};
}

QString tool(const char *name)
{
    // findExecutable searches PATH and gives an empty string when nothing is found, which the
    // callers turn into a skipped test.
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A short write counts as a failure, not only a failed open.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

// initTestCase installs once into a temporary prefix. The later slots check that prefix: its
// files, the validators, the MIME and desktop databases, and a run of the installed tool. The MIME
// check relies on the XDG_DATA_DIRS set there.
class TestInstall : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    QString prefix;
    // share ends with a slash, so the slots append relative names straight to it.
    QString share;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        prefix = dir.filePath("prefix");
        share = prefix + "/share/";
        const QString cmake = tool("cmake");
        // Without cmake nothing can be installed, so the whole case is skipped.
        if (cmake.isEmpty())
            QSKIP("cmake is not installed");
        // The build tree is taken as the folder above the test binary's own folder.
        const QString build = QCoreApplication::applicationDirPath() + "/..";
        const Run r = run(cmake, {"--install", build, "--prefix", prefix});
        // cmake's output becomes the failure message.
        QVERIFY2(r.exitCode == 0, r.out.constData());
        // The desktop reads the types from this prefix. Installed for real,
        // the package sits beside the system's own definitions in one
        // database (Scheme sources also end in ".scm"): so here too.
        const QString system = QStringLiteral("/usr/share/mime/packages/freedesktop.org.xml");
        // The system definitions are copied only when present; mimeTypes_data adds its Scheme row
        // under the same condition.
        if (QFile::exists(system))
            QVERIFY(QFile::copy(system, share + "mime/packages/freedesktop.org.xml"));
        // Set in this process, so QMimeDatabase and the child processes started later with the
        // system environment read definitions only from the prefix.
        qputenv("XDG_DATA_DIRS", share.toUtf8());
    }

    void installedFiles_data()
    {
        QTest::addColumn<QString>("path");
        // One row per installed file, named by its path relative to the prefix.
        for (const QString &p : {QStringLiteral("bin/tessaro"), QStringLiteral("bin/tessaro-cli"),
                                 QStringLiteral("share/tessaro/Lang/English.lng"),
                                 QStringLiteral("share/tessaro/help/10000.html"),
                                 QStringLiteral("share/tessaro/Dizionari/temi/musica.txt"),
                                 QStringLiteral("share/applications/") + kId + ".desktop",
                                 QStringLiteral("share/metainfo/") + kId + ".metainfo.xml",
                                 QStringLiteral("share/mime/packages/") + kId + ".xml",
                                 QStringLiteral("share/icons/hicolor/scalable/apps/") + kId + ".svg",
                                 QStringLiteral("share/icons/hicolor/16x16/apps/") + kId + ".png",
                                 QStringLiteral("share/icons/hicolor/256x256/apps/") + kId + ".png"})
            QTest::newRow(qPrintable(p)) << p;
    }

    void installedFiles()
    {
        QFETCH(QString, path);
        // isFile also fails for a folder of that name, not only for a missing path.
        QVERIFY2(QFileInfo(prefix + "/" + path).isFile(), qPrintable(path));
    }

    void validators_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        QTest::newRow("desktop entry") << "desktop-file-validate"
                                       << QStringList{share + "applications/" + kId + ".desktop"};
        QTest::newRow("appstream") << "appstreamcli"
                                   << QStringList{"validate", "--no-net", "--strict",
                                                  share + "metainfo/" + kId + ".metainfo.xml"};
    }

    void validators()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        const QString exe = tool(qPrintable(program));
        // Each missing validator skips only its own row.
        if (exe.isEmpty())
            QSKIP("the validator is not installed (scripts/deps.sh installs it)");
        const Run r = run(exe, args);
        QVERIFY2(r.exitCode == 0, r.out.constData());
        // For this validator the output must also be empty, so any printed message fails the row,
        // not only a failing exit status.
        if (program == QLatin1String("desktop-file-validate"))
            QVERIFY2(r.out.trimmed().isEmpty(), r.out.constData()); // not even a hint
    }

    // A double click on a puzzle: the MIME database says what the file is,
    // the desktop database which program opens it.
    void mimeTypes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("type");
        // Each row pairs a file name and its first bytes with the type the installed definitions
        // must give.
        QTest::newRow("puzzle") << "a.scm" << QByteArray("SCM\x02\x00\x20\x00\x00\x00", 9)
                                << "application/x-tessaro-puzzle";
        // The Scheme row checks that a ".scm" file with other content still gets the system's
        // type, which is only possible when both definitions share one database.
        if (QFile::exists(share + "mime/packages/freedesktop.org.xml"))
            QTest::newRow("scheme source, same extension") << "b.scm" << QByteArray("(define (f x) x)\n")
                                                           << "text/x-scheme";
        QTest::newRow("model") << "c.tcm" << QByteArray("SCM\x02\x00", 5) << "application/x-tessaro-model";
        QTest::newRow("lumetta") << "d.cru" << QByteArray("CASA\r\n\r\nORIZZONTALI:\r\n") << "application/x-lumetta-crossword";
        QTest::newRow("ipuz") << "e.ipuz" << QByteArray("{\"version\": \"http://ipuz.org/v2\"}") << "application/x-ipuz";
        QTest::newRow("jpz") << "e.jpz" << QByteArray("<?xml version=\"1.0\"?><crossword-compiler-applet/>") << "application/x-jpz";
        QTest::newRow("across lite") << "f.puz" << QByteArray("\x12\x34" "ACROSS&DOWN\0", 14) << "application/x-crossword";
        // Same bytes under an unrelated extension: the type must come from the content alone.
        QTest::newRow("across lite, other name") << "g.bin" << QByteArray("\x12\x34" "ACROSS&DOWN\0", 14)
                                                 << "application/x-crossword";
    }

    void mimeTypes()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, type);
        // The static flag survives across data rows, so the database is built once, by the first
        // row. If the tool is missing, the flag stays false and every row skips.
        static bool ready = false;
        if (!ready) {
            const QString update = tool("update-mime-database");
            if (update.isEmpty())
                QSKIP("update-mime-database is not installed");
            const Run r = run(update, {share + "mime"});
            QVERIFY2(r.exitCode == 0, r.out.constData());
            ready = true;
        }
        // The sample files are written in the temporary folder, outside the prefix.
        const QString file = dir.filePath(name);
        QVERIFY(writeFile(file, content));
        QCOMPARE(QMimeDatabase().mimeTypeForFile(file).name(), type);
    }

    void desktopDatabase()
    {
        const QString update = tool("update-desktop-database");
        if (update.isEmpty())
            QSKIP("update-desktop-database is not installed (scripts/deps.sh installs it)");
        // The database writes mimeinfo.cache under share/applications, which is read next.
        const Run r = run(update, {share + "applications"});
        QVERIFY2(r.exitCode == 0, r.out.constData());
        QFile cache(share + "applications/mimeinfo.cache");
        QVERIFY(cache.open(QIODevice::ReadOnly));
        const QByteArray text = cache.readAll();
        for (const char *type : {"application/x-tessaro-puzzle", "application/x-tessaro-model",
                                 "application/x-lumetta-crossword", "application/x-ipuz", "application/x-jpz",
                                 "application/x-crossword"})
            QVERIFY2(text.contains(QByteArray(type) + "=" + kId.toUtf8() + ".desktop;"), type);
    }

    // Installed, the program finds its data under the prefix and keeps the
    // user's files in the XDG folders, never beside the executable.
    void installedProgramUsesXdgFolders()
    {
        // HOME points into the temporary folder, so the run writes nothing into the real user's
        // folders.
        const QString home = dir.filePath("home");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("TESSARO_HOME");
        env.insert("HOME", home);
        env.insert("XDG_DATA_HOME", home + "/data");
        env.insert("XDG_CONFIG_HOME", home + "/config");
        env.insert("XDG_RUNTIME_DIR", dir.path());
        // A build with AddressSanitizer must not fail the run on leaks reported at exit.
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        // Whether the dictionary was installed decides which checks below apply.
        const bool dictionary = QFile::exists(share + "tessaro/Dizionari/dizionario.txt");
        const Run r = run(prefix + "/bin/tessaro-cli", {"search", "casa"}, env);
        if (dictionary) {
            QVERIFY2(r.exitCode == 0, r.out.constData());
            // Split into lines, the output must contain "casa" as a line of its own; a failure
            // shows its first 400 bytes.
            QVERIFY2(r.out.split('\n').contains("casa"), r.out.left(400).constData());
            // The run copies the dictionary into XDG_DATA_HOME under Tessaro.
            QVERIFY(QFile::exists(home + "/data/Tessaro/Dizionari/dizionario.txt"));
            if (QFile::exists(share + "tessaro/Dizionari/dizionario.scores")) // the autofill's word scores
                QVERIFY(QFile::exists(home + "/data/Tessaro/Dizionari/dizionario.scores"));
        }
        // These data files must appear whether or not a dictionary exists.
        QVERIFY(QFile::exists(home + "/data/Tessaro/Lang/English.lng"));
        QVERIFY(QFile::exists(home + "/data/Tessaro/Dizionari/temi/musica.txt"));
        // The bin folder holds exactly the two executables, so the run wrote nothing beside them.
        QCOMPARE(QDir(prefix + "/bin").entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList({"tessaro", "tessaro-cli"}));
        // The skip comes last, so every check above still ran before the case is reported as
        // skipped.
        if (!dictionary)
            QSKIP("no Italian word list on this machine: the installation has no dictionary");
    }
};

TESSARO_TEST_MAIN(TestInstall)
#include "tst_install.moc"
