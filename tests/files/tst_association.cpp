// The desktop association of the puzzle files, in a data folder of its own.

#include "files/fileassociation.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaro;

class TestAssociation : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    const QString program = QStringLiteral("/opt/Tessaro ok/tessaro");

    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        qputenv("XDG_DATA_HOME", dir.path().toUtf8());
        QCOMPARE(userDataHome(), dir.path() + QStringLiteral("/"));
    }

    void installAndRemove()
    {
        QVERIFY(!associationInstalled(AssociationKind::OwnFiles));
        QVERIFY(installAssociation(AssociationKind::OwnFiles, program));
        QVERIFY(associationInstalled(AssociationKind::OwnFiles));
        QVERIFY(!associationInstalled(AssociationKind::CruFiles));

        const QByteArray xml = read(mimePackagePath(AssociationKind::OwnFiles));
        QVERIFY(xml.contains("<glob pattern=\"*.scm\"/>"));
        QVERIFY(xml.contains("<glob pattern=\"*.tcm\"/>"));
        const QByteArray entry = read(desktopEntryPath());
        QVERIFY(entry.contains("Exec=\"/opt/Tessaro ok/tessaro\" %f\n"));
        QVERIFY(entry.contains("MimeType=application/x-tessaro-puzzle;application/x-tessaro-model;\n"));
        if (!QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty())
            QVERIFY(QFile::exists(dir.filePath("mime/application/x-tessaro-puzzle.xml")));

        QVERIFY(installAssociation(AssociationKind::CruFiles, program));
        QVERIFY(associationInstalled(AssociationKind::CruFiles));
        QVERIFY(read(mimePackagePath(AssociationKind::CruFiles)).contains("<glob pattern=\"*.cru\"/>"));

        QVERIFY(removeAssociation(AssociationKind::OwnFiles, program));
        QVERIFY(!associationInstalled(AssociationKind::OwnFiles));
        QVERIFY(associationInstalled(AssociationKind::CruFiles));
        QVERIFY(!QFile::exists(mimePackagePath(AssociationKind::OwnFiles)));
        QVERIFY(read(desktopEntryPath()).contains("MimeType=application/x-lumetta-crossword;\n"));

        QVERIFY(removeAssociation(AssociationKind::CruFiles, program));
        QVERIFY(!associationInstalled(AssociationKind::CruFiles));
        QVERIFY(!QFile::exists(desktopEntryPath()));
    }
};

QTEST_MAIN(TestAssociation)
#include "tst_association.moc"
