#pragma once
// Running tessaro-cli from the tests: the program built beside the test
// program, with extra environment entries over the test's own.

#include <QCoreApplication>
#include <QHash>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace tessaro::test {

struct CliRun
{
    int exitCode = -1; // -1: it crashed or did not finish
    QByteArray out;
    QByteArray err;
    QString outText() const { return QString::fromUtf8(out); }
    QString errText() const { return QString::fromUtf8(err); }
};

inline QString cliProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/tessaro-cli");
}

inline CliRun runCli(const QStringList &args, const QHash<QString, QString> &env = {}, const QByteArray &input = {},
                     int timeoutMs = 120000)
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (auto it = env.cbegin(); it != env.cend(); ++it)
        e.insert(it.key(), it.value());
    p.setProcessEnvironment(e);
    p.start(cliProgram(), args);
    if (!input.isEmpty())
        p.write(input);
    p.closeWriteChannel();
    CliRun r;
    if (!p.waitForFinished(timeoutMs))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

} // namespace tessaro::test
