#pragma once
// A throw-away PostgreSQL server for the clue database tests and
// benchmarks: initdb into a temporary folder, pg_ctl start listening only on
// a Unix socket in that folder, stopped and removed at the end. PostgreSQL
// refuses to run as root, so under root the server runs as "nobody"
// (runuser), which owns the folder.
//
// The server has a superuser "postgres" and a login "setter" (password
// "setter-pw"); makeDatabase() adds a database owned by the setter.

#include "clues/clueserver.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaro::test {

class PgTestServer
{
public:
    static constexpr int kPort = 5432;

    ~PgTestServer() { stop(); }

    // The folder of the server programs, empty when PostgreSQL is not installed.
    static QString binFolder()
    {
        const QDir base(QStringLiteral("/usr/lib/postgresql"));
        QStringList versions = base.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        std::sort(versions.begin(), versions.end(), [](const QString &a, const QString &b) { return a.toInt() > b.toInt(); });
        for (const QString &v : versions) {
            const QString bin = base.filePath(v + QStringLiteral("/bin"));
            if (QFile::exists(bin + QStringLiteral("/initdb")) && QFile::exists(bin + QStringLiteral("/pg_ctl")))
                return bin;
        }
        return QString();
    }

    // Starts the server; false with why when it cannot run here. durable
    // keeps PostgreSQL's own flushing to disk (for benchmarks); tests run
    // without it.
    bool start(QString *why, bool durable = false)
    {
        auto fail = [&](const QString &text) {
            if (why)
                *why = text;
            return false;
        };
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
            return fail(QStringLiteral("Qt's PostgreSQL driver is not installed (Debian package libqt6sql6-psql)"));
        bin_ = binFolder();
        if (bin_.isEmpty())
            return fail(QStringLiteral("the PostgreSQL server is not installed (Debian package postgresql)"));
        if (!dir_.isValid())
            return fail(QStringLiteral("no temporary folder"));
        if (geteuid() == 0) {
            const passwd *pw = getpwnam("nobody");
            if (!pw)
                return fail(QStringLiteral("running as root and there is no user \"nobody\" to run the server"));
            runAs_ = QStringLiteral("nobody");
            if (::chown(QFile::encodeName(dir_.path()).constData(), pw->pw_uid, pw->pw_gid) != 0)
                return fail(QStringLiteral("cannot hand the temporary folder to \"nobody\""));
        }
        {
            QFile pw(dir_.filePath(QStringLiteral("pw")));
            if (!pw.open(QIODevice::WriteOnly))
                return fail(pw.errorString());
            pw.write(kSuperPassword);
        }
        ownFile(dir_.filePath(QStringLiteral("pw")));
        QString out;
        if (!run(QStringLiteral("initdb"),
                 {QStringLiteral("-D"), data(), QStringLiteral("-U"), QStringLiteral("postgres"),
                  QStringLiteral("--pwfile=") + dir_.filePath(QStringLiteral("pw")), QStringLiteral("-A"),
                  QStringLiteral("scram-sha-256"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                  QStringLiteral("--no-locale"), QStringLiteral("-N")},
                 &out))
            return fail(QStringLiteral("initdb failed: ") + out);
        QFile::remove(dir_.filePath(QStringLiteral("pw")));
        QString options = QStringLiteral("-k %1 -c listen_addresses='' -p %2").arg(dir_.path()).arg(kPort);
        if (!durable)
            options += QStringLiteral(" -c fsync=off -c synchronous_commit=off -c full_page_writes=off");
        options_ = options;
        if (!pgCtlStart(&out))
            return fail(QStringLiteral("the server did not start: ") + out + QLatin1Char('\n') + log());
        running_ = true;
        // The setter's login.
        if (!superExec(QStringLiteral("CREATE ROLE setter LOGIN PASSWORD 'setter-pw'"), &out))
            return fail(out);
        return true;
    }

    bool isRunning() const { return running_; }

    // Stops the server at once, as a crash or a pulled cable would.
    bool kill()
    {
        if (!running_)
            return true;
        QString out;
        running_ = !run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), data(), QStringLiteral("-m"),
                                                   QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")},
                        &out);
        return !running_;
    }

    bool restart()
    {
        if (running_)
            return true;
        QString out;
        running_ = pgCtlStart(&out);
        return running_;
    }

    void stop()
    {
        if (!running_)
            return;
        QString out;
        run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), data(), QStringLiteral("-m"), QStringLiteral("fast"),
                                       QStringLiteral("-w"), QStringLiteral("stop")},
            &out);
        running_ = false;
    }

    // A new empty database owned by the setter.
    bool makeDatabase(const QString &name, QString *why = nullptr)
    {
        return superExec(QStringLiteral("CREATE DATABASE \"%1\" OWNER setter").arg(name), why);
    }

    // Runs a statement as the superuser in a database ("postgres" by default).
    bool superExec(const QString &sql, QString *why = nullptr, const QString &database = QStringLiteral("postgres"))
    {
        const QString name = QStringLiteral("pgtest-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        bool ok = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            db.setHostName(dir_.path());
            db.setPort(kPort);
            db.setDatabaseName(database);
            db.setUserName(QStringLiteral("postgres"));
            db.setPassword(QString::fromLatin1(kSuperPassword));
            if (db.open()) {
                QSqlQuery q(db);
                q.exec(QStringLiteral("SET client_min_messages TO warning"));
                ok = q.exec(sql);
                if (!ok && why)
                    *why = q.lastError().text();
            } else if (why) {
                *why = db.lastError().text();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        return ok;
    }

    // The setter's address of a database on this server.
    ClueServer address(const QString &database, const QString &password = QStringLiteral("setter-pw")) const
    {
        ClueServer s;
        s.host = dir_.path();
        s.port = kPort;
        s.database = database;
        s.user = QStringLiteral("setter");
        s.password = password;
        return s;
    }

    QString log() const
    {
        QFile f(dir_.filePath(QStringLiteral("log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll().right(2000)) : QString();
    }

private:
    static constexpr const char *kSuperPassword = "postgres-test-pw";

    QString data() const { return dir_.filePath(QStringLiteral("data")); }

    void ownFile(const QString &path) const
    {
        if (runAs_.isEmpty())
            return;
        if (const passwd *pw = getpwnam("nobody"))
            (void)::chown(QFile::encodeName(path).constData(), pw->pw_uid, pw->pw_gid);
    }

    bool pgCtlStart(QString *out)
    {
        return run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), data(), QStringLiteral("-l"),
                                              dir_.filePath(QStringLiteral("log")), QStringLiteral("-o"), options_,
                                              QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"),
                                              QStringLiteral("start")},
                   out);
    }

    bool run(const QString &tool, const QStringList &args, QString *out)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        // The server's children must not inherit the sanitizer's settings
        // of the test program; nothing else of the environment matters.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("LD_PRELOAD"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(dir_.path());
        const QString program = bin_ + QLatin1Char('/') + tool;
        if (runAs_.isEmpty())
            p.start(program, args);
        else
            p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), runAs_, QStringLiteral("--"), program} + args);
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
            if (out)
                *out = tool + QStringLiteral(" did not finish");
            return false;
        }
        if (out)
            *out = QString::fromLocal8Bit(p.readAll());
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    QTemporaryDir dir_{QDir::tempPath() + QStringLiteral("/tessaro-pg-XXXXXX")};
    QString bin_;
    QString runAs_;
    QString options_;
    bool running_ = false;
};

} // namespace tessaro::test
