// The desktop association of the puzzle files, for a program run from its
// build folder and for an installed one, in data and configuration folders
// of their own.

#include "testmain.h"
#include "files/fileassociation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaro;

// Tests installing and removing the desktop association of the puzzle files. It points
// XDG_DATA_HOME, XDG_CONFIG_HOME and XDG_DATA_DIRS into a temporary folder so the user's own
// desktop files are never touched. The slots run in declaration order, and installedProgram relies
// on installAndRemove having run first with no system files present.
class TestAssociation : public QObject
{
    Q_OBJECT

private:
    // The folder lasts for the whole test case, so both tests see each other's files.
    // installAndRemove leaves nothing of its own installed.
    QTemporaryDir dir;
    // The space in the path makes the Exec line need quoting, which is checked below.
    const QString program = QStringLiteral("/opt/Tessaro ok/tessaro");

    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static bool writeFile(const QString &path, const QByteArray &bytes)
    {
        // The parent folders are created first, because mimeapps.list and the system folders may
        // not exist yet.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // The environment is set before any association call, so every path below resolves into
        // the temporary folder.
        qputenv("XDG_DATA_HOME", dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
        // XDG_DATA_DIRS points at a folder that does not exist yet, so the program is seen as run
        // from its build folder.
        qputenv("XDG_DATA_DIRS", dir.filePath("system").toUtf8()); // nothing installed there yet
        // userDataHome returns the data folder with a trailing slash.
        QCOMPARE(userDataHome(), dir.path() + QStringLiteral("/"));
        QVERIFY(!systemInstalled());
    }

    void installAndRemove()
    {
        QVERIFY(!associationInstalled(AssociationKind::OwnFiles));
        QVERIFY(installAssociation(AssociationKind::OwnFiles, program));
        QVERIFY(associationInstalled(AssociationKind::OwnFiles));
        // Installing one kind does not install the other.
        QVERIFY(!associationInstalled(AssociationKind::CruFiles));

        const QByteArray xml = read(mimePackagePath(AssociationKind::OwnFiles));
        QVERIFY(xml.contains("<glob pattern=\"*.scm\"/>"));
        QVERIFY(xml.contains("<glob pattern=\"*.tcm\"/>"));
        const QByteArray entry = read(desktopEntryPath());
        // The Exec line quotes the program path and passes the opened file as %f.
        QVERIFY(entry.contains("Exec=\"/opt/Tessaro ok/tessaro\" %f\n"));
        QVERIFY(entry.contains("MimeType=application/x-tessaro-puzzle;application/x-tessaro-model;\n"));
        QVERIFY(entry.contains("Name[it]=Tessaro\n"));
        // No TryExec line is written.
        QVERIFY(!entry.contains("TryExec"));
        QVERIFY(QFile::exists(dir.filePath("icons/hicolor/scalable/apps/" TESSARO_APP_ID ".svg")));
        // The same definition as the installed package: magic included.
        QVERIFY(xml.contains("<match type=\"string\" value=\"SCM\" offset=\"0\"/>"));
        QVERIFY(!xml.contains("*.cru"));
        // The compiled MIME entry only appears when update-mime-database is installed, so the
        // check is skipped without it.
        if (!QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty())
            QVERIFY(QFile::exists(dir.filePath("mime/application/x-tessaro-puzzle.xml")));

        QVERIFY(installAssociation(AssociationKind::CruFiles, program));
        QVERIFY(associationInstalled(AssociationKind::CruFiles));
        // The cru kind gets its own MIME package with its own glob.
        QVERIFY(read(mimePackagePath(AssociationKind::CruFiles)).contains("<glob pattern=\"*.cru\"/>"));

        // Removing the own files rewrites the shared desktop entry so that its MimeType keeps only
        // the cru type still installed.
        QVERIFY(removeAssociation(AssociationKind::OwnFiles, program));
        QVERIFY(!associationInstalled(AssociationKind::OwnFiles));
        QVERIFY(associationInstalled(AssociationKind::CruFiles));
        QVERIFY(!QFile::exists(mimePackagePath(AssociationKind::OwnFiles)));
        QVERIFY(read(desktopEntryPath()).contains("MimeType=application/x-lumetta-crossword;\n"));

        QVERIFY(removeAssociation(AssociationKind::CruFiles, program));
        QVERIFY(!associationInstalled(AssociationKind::CruFiles));
        // Removing the last kind deletes the desktop entry itself.
        QVERIFY(!QFile::exists(desktopEntryPath()));
    }

    // Installed, the types and the entry are the system's: the boxes are
    // the user's choices in mimeapps.list, and whatever else it says stays.
    void installedProgram()
    {
        const QString system = dir.filePath("system");
        QVERIFY(QDir().mkpath(system + "/applications") && QDir().mkpath(system + "/mime/packages"));
        // A desktop entry and a MIME package under XDG_DATA_DIRS are what make systemInstalled
        // true. From here on, only mimeapps.list is changed.
        QVERIFY(writeFile(system + "/applications/" TESSARO_APP_ID ".desktop", "[Desktop Entry]\n"));
        QVERIFY(writeFile(system + "/mime/packages/" TESSARO_APP_ID ".xml", "<mime-info/>\n"));
        QVERIFY(systemInstalled());
        // The cru type already has another program as its default, and text/plain belongs to an
        // unrelated program.
        QVERIFY(writeFile(mimeAppsPath(), "[Default Applications]\ntext/plain=editor.desktop;\n"
                                          "application/x-lumetta-crossword=other.desktop;\n"));
        QCOMPARE(associationTypes(AssociationKind::CruFiles), QStringList{"application/x-lumetta-crossword"});

        // The own types count as installed because mimeapps.list names no other program for them.
        QVERIFY(associationInstalled(AssociationKind::OwnFiles)); // nothing else chosen for them
        QVERIFY(!associationInstalled(AssociationKind::CruFiles)); // another program comes first
        QVERIFY(installAssociation(AssociationKind::CruFiles, program));
        QVERIFY(associationInstalled(AssociationKind::CruFiles));
        QVERIFY(removeAssociation(AssociationKind::OwnFiles, program));
        QVERIFY(!associationInstalled(AssociationKind::OwnFiles));
        // Installing the cru kind puts this program's entry ahead of other.desktop on the same
        // line. Removing the own files lists their two types under Removed Associations, and the
        // text/plain line is kept as it was.
        QCOMPARE(read(mimeAppsPath()),
                 QByteArray("[Default Applications]\ntext/plain=editor.desktop;\n"
                            "application/x-lumetta-crossword=" TESSARO_APP_ID ".desktop;other.desktop;\n"
                            "\n[Removed Associations]\n"
                            "application/x-tessaro-puzzle=" TESSARO_APP_ID ".desktop;\n"
                            "application/x-tessaro-model=" TESSARO_APP_ID ".desktop;\n"));
        // Installing the own files again restores the model type as a default and drops the puzzle
        // type from Removed Associations.
        QVERIFY(installAssociation(AssociationKind::OwnFiles, program));
        QVERIFY(associationInstalled(AssociationKind::OwnFiles));
        QVERIFY(read(mimeAppsPath()).contains("application/x-tessaro-model=" TESSARO_APP_ID ".desktop;\n"));
        QVERIFY(!read(mimeAppsPath()).contains("Removed Associations]\napplication/x-tessaro-puzzle"));
        // Nothing of the build folder's kind was written.
        QVERIFY(!QFile::exists(desktopEntryPath()));
        QVERIFY(!QFile::exists(mimePackagePath(AssociationKind::OwnFiles)));
    }
};

TESSARO_TEST_MAIN(TestAssociation)
#include "tst_association.moc"
