// The clue database on a real PostgreSQL server, chosen in the options and
// used from the real main window: the database editor (F7) with its
// transaction, the password asked once per session and again when refused,
// the options group that chooses the place, a server that cannot be
// reached.

#include "testmain.h"
#include "uitest.h"
#include "pgtestserver.h"
#include "clues/cluedatabase.h"
#include "clues/clueserver.h"
#include "clues/cluetablemodel.h"
#include "ui/cluedbopen.h"
#include "ui/frmdata.h"
#include "ui/frmmain.h"
#include "ui/frmoption.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

using namespace tessaro;

// Drives the real main window against a PostgreSQL test server. initTestCase starts the server,
// makes the "desk" database and installs a password hook that hands out queued answers and counts
// each call. init resets the shared clue-server settings to point at that database, forgets any
// session password and starts a fresh main window in a fresh program folder; cleanup undoes each
// of these. Each test queues answers_, opens the editor through withEditor, then checks asked_ and
// what cluesOnServer reads back over a separate connection.
class TestClueServerUi : public QObject
{
    Q_OBJECT
    test::PgTestServer pg;
    std::unique_ptr<test::ProgramFolder> folder_;
    std::unique_ptr<FrmMain> w_;
    QStringList answers_; // what the password dialog is answered, in turn
    // Number of times the password hook ran since init; tests compare it to show whether a prompt
    // was repeated or skipped.
    int asked_ = 0;

    // The test database with an empty password; settings, options checks and cluesOnServer all
    // take the address from here, so they point at the same place.
    ClueServer desk() const { return pg.address(QStringLiteral("desk"), QString()); }

    // Returns true only if the editor dialog actually appeared and body ran; when the open fails
    // or the password is cancelled, the scripted answer never fires and ran stays false. The
    // dialog is rejected afterwards if body left it open.
    bool withEditor(const std::function<void(FrmData &)> &body)
    {
        bool ran = false;
        test::scriptDialogs(w_.get())->answer<FrmData>([&](FrmData &d) {
            d.show();
            body(d);
            ran = true;
            if (d.isVisible())
                d.reject();
            return false;
        });
        w_->action(Cmd::DatabaseEditor)->trigger(); // F7
        // Clears the dialog script once the editor command returns, so later dialogs in the same
        // test are not caught by this answer.
        w_->setDialogs(nullptr);
        return ran;
    }
    // Opens its own ClueDatabase connection with the known password, so it sees only what the
    // server holds outside the editor's transaction; an empty list means either nothing was found
    // or the open failed.
    QStringList cluesOnServer(const QString &word)
    {
        ClueDatabase db;
        ClueServer a = desk();
        a.password = QStringLiteral("setter-pw");
        QStringList c;
        if (db.Database_Open(a))
            db.Collette_Clue(word, c);
        return c;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QString why;
        // A failed start is a skip only when no server binaries are found or server support is
        // unavailable; otherwise it fails the run.
        if (!pg.start(&why)) {
            if (test::PgTestServer::binFolder().isEmpty() || !ClueServerAvailable())
                QSKIP(qPrintable(why));
            QFAIL(qPrintable(why));
        }
        QVERIFY2(pg.makeDatabase(QStringLiteral("desk"), &why), qPrintable(why));
        // Stands in for the interactive prompt: each call is counted and takes the next queued
        // answer, and no answer is remembered. With an empty queue it returns false, as a
        // cancelled dialog would.
        cluePasswordHook = [this](const ClueServer &, QString &password, bool &remember) {
            ++asked_;
            if (answers_.isEmpty())
                return false;
            password = answers_.takeFirst();
            remember = false;
            return true;
        };
    }
    void cleanupTestCase() { cluePasswordHook = nullptr; }

    void init()
    {
        folder_ = std::make_unique<test::ProgramFolder>();
        // The settings are global, so they are reset before every test to use desk(), and the
        // session password is forgotten so each test starts by asking.
        ClueServerSettings &s = clueServerSettings();
        s = ClueServerSettings();
        s.useServer = true;
        s.server = desk();
        forgetSessionPassword(desk());
        asked_ = 0;
        answers_.clear();
        w_.reset(test::startMain());
        QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    }
    void cleanup()
    {
        w_->close();
        w_.reset();
        folder_.reset();
        // Resets the global settings again so a changed port or place cannot leak into the next
        // test.
        clueServerSettings() = ClueServerSettings();
    }

    void editorWorksOnTheServer()
    {
        QVERIFY(w_->action(Cmd::DatabaseEditor)->isEnabled());
        // The server refuses the first answer, so the hook must be asked a second time.
        answers_ = {QStringLiteral("wrong"), QStringLiteral("setter-pw")};
        QVERIFY(withEditor([&](FrmData &d) {
            QVERIFY(d.database()->isServer());
            QVERIFY(d.windowTitle().contains(desk().display()));
            QVERIFY(!d.windowTitle().contains("setter-pw"));
            // Files are not opened or made from here while on a server.
            QVERIFY(!d.toolMenu()->findChild<QAction *>("mn_db(0)")->isEnabled());
            QVERIFY(!d.toolMenu()->findChild<QAction *>("mn_db(1)")->isEnabled());
            ClueTableModel *m = d.model();
            // Writing into row 0 creates a record; the later checks show the word stored
            // upper-cased and the clue capitalised ("Urbe").
            QVERIFY(m->setData(m->index(0, 0), QString::fromUtf8("città")));
            QVERIFY(m->setData(m->index(0, 1), "urbe"));
            QCOMPARE(m->recordCount(), 1);
            // Another setter does not see it before the commit.
            QVERIFY(cluesOnServer(QString::fromUtf8("CITTÀ")).isEmpty());
            // Yes answers the question asked on closing; after that the other connection finds the
            // clue.
            test::answerNextMessageBox(QMessageBox::Yes);
            d.close();
        }));
        QCOMPARE(asked_, 2); // the wrong password was asked again
        QCOMPARE(cluesOnServer(QString::fromUtf8("città")), QStringList{"Urbe"});

        // The password is kept for the session: not asked again.
        QVERIFY(withEditor([&](FrmData &d) {
            ClueTableModel *m = d.model();
            QCOMPARE(m->recordAt(0).word, QString::fromUtf8("CITTÀ"));
            QVERIFY(m->setData(m->index(1, 0), "mare"));
            QVERIFY(m->setData(m->index(1, 1), "acqua salata"));
            d.reject(); // Escape: nothing committed
        }));
        // Still 2: the second open reuses the password kept for the session.
        QCOMPARE(asked_, 2);
        QVERIFY(cluesOnServer("MARE").isEmpty());
    }

    // A password libpq finds itself (PGPASSWORD, ~/.pgpass) is not asked for.
    void passwordFromTheEnvironmentIsNotAsked()
    {
        // Set only around this one open and removed right after, so it cannot reach the other
        // tests.
        qputenv("PGPASSWORD", "setter-pw");
        const bool ran = withEditor([](FrmData &d) { QVERIFY(d.database()->isServer()); });
        qunsetenv("PGPASSWORD");
        QVERIFY(ran);
        QCOMPARE(asked_, 0);
    }

    void cancelledPasswordOpensNothing()
    {
        answers_.clear(); // the user cancels
        // With no queued answers the hook is asked once, returns false, and the editor never
        // opens.
        QVERIFY(!withEditor([](FrmData &) {}));
        QCOMPARE(asked_, 1);
    }

    void unreachableServerGivesMessage()
    {
        clueServerSettings().server.port = 5439; // nothing listens there
        answers_ = {QStringLiteral("setter-pw")};
        QString text;
        test::answerNextMessageBox(QMessageBox::Ok, &text);
        QVERIFY(!withEditor([](FrmData &) {}));
        // QTRY_ waits, since the message box may be shown after the trigger returns; the window
        // must still be up afterwards.
        QTRY_VERIFY(text.contains(QString::fromUtf8("Error nr° 3010")));
        QVERIFY(w_->isVisible());
    }

    void optionsChooseThePlace()
    {
        FrmOption dlg(w_.get());
        auto *file = dlg.findChild<QRadioButton *>("OptClueFile");
        auto *server = dlg.findChild<QRadioButton *>("OptClueServer");
        auto *host = dlg.findChild<QLineEdit *>("TxtServerHost");
        QVERIFY(file && server && host);
        QVERIFY(server->isChecked());
        QCOMPARE(host->text(), desk().host);
        // Choosing the file takes effect at once in the global settings and the ini file, and
        // disables the server fields.
        file->click();
        QVERIFY(!clueServerSettings().useServer);
        QVERIFY(!host->isEnabled());
        QVERIFY(folder_->readIni().contains("Engine=0"));
        server->click();
        host->setText("db.example.com");
        // Emits editingFinished as leaving the field would, which is when the host is copied into
        // the settings and the ini file.
        QMetaObject::invokeMethod(host, "editingFinished");
        QVERIFY(clueServerSettings().useServer);
        QCOMPARE(clueServerSettings().server.host, QString("db.example.com"));
        const QByteArray ini = folder_->readIni();
        QVERIFY(ini.contains("Host=db.example.com"));
        // The password stays out of the ini file.
        QVERIFY(!ini.contains("setter-pw"));
    }
};

TESSARO_TEST_MAIN(TestClueServerUi)
#include "tst_clueserverui.moc"
