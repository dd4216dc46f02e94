/*
 * Reads a tessaro-cli command's arguments by the options and operand counts its CliCommand
 * declares, and builds the synopsis, help text and usage errors from that same declaration.
 * parseCli first looks for --help or -h anywhere in the arguments, then walks them in order,
 * sorting out option values and operands, and last checks the required options and the operand
 * count. Every failure goes through usageError, which prints the synopsis on stderr and gives exit
 * code 2.
 */
#include "cli_args.h"
#include "cli_commands.h"

#include <QTextStream>

namespace tessaro::cli {

QString CliArgs::value(const char *option, const QString &def) const
{
    const QStringList v = values(option);
    // Only the last value given counts: "--db a --db b" gives "b".
    return v.isEmpty() ? def : v.last();
}

QString cliSynopsis(const CliCommand &command)
{
    QString s = QStringLiteral("usage: tessaro-cli ") + QLatin1String(command.name);
    for (const CliOption &o : command.options) {
        // A required option is shown without brackets, e.g. " --mode classes|antipodes|reversals
        // [--length N]".
        s += o.required ? QStringLiteral(" ") : QStringLiteral(" [");
        s += QLatin1String(o.name);
        if (o.value)
            s += QLatin1Char(' ') + QString::fromUtf8(o.value);
        if (!o.required)
            s += QLatin1Char(']');
    }
    if (*command.operands)
        s += QLatin1Char(' ') + QString::fromUtf8(command.operands);
    return s;
}

QString cliHelp(const CliCommand &command)
{
    QString s = cliSynopsis(command) + QLatin1Char('\n');
    for (const CliOption &o : command.options) {
        QString left = QStringLiteral("  ") + QLatin1String(o.name);
        if (o.value)
            left += QLatin1Char(' ') + QString::fromUtf8(o.value);
        // leftJustified does not cut a longer left part, so a long option pushes its help text
        // further right instead of losing characters.
        s += left.leftJustified(26) + QLatin1Char(' ') + QString::fromUtf8(o.help) + QLatin1Char('\n');
    }
    if (*command.notes)
        s += QString::fromUtf8(command.notes) + QLatin1Char('\n');
    return s;
}

int usageError(const CliCommand &command, const QString &why)
{
    // With no reason given, only the synopsis is printed; otherwise a "tessaro-cli NAME: reason"
    // line comes before it.
    printError((why.isEmpty() ? QString() : QStringLiteral("tessaro-cli %1: %2\n").arg(QLatin1String(command.name), why)) +
               cliSynopsis(command));
    return 2;
}

CliArgs parseCli(const CliCommand &command, const QStringList &args)
{
    CliArgs out;
    auto fail = [&](const QString &why) {
        out.ok = false;
        out.exitCode = usageError(command, why);
        return out;
    };
    // This pass runs before any other check, so help is printed even when the rest of the
    // arguments would fail.
    for (const QString &a : args) {
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            QTextStream(stdout) << cliHelp(command);
            out.ok = false;
            out.exitCode = 0;
            return out;
        }
    }
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (!optionsEnded && a == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // The size check leaves a bare "--" to the branch above; a single-dash word such as "-x"
        // falls through and becomes an operand.
        if (!optionsEnded && a.startsWith(QLatin1String("--")) && a.size() > 2) {
            const CliOption *option = nullptr;
            for (const CliOption &o : command.options)
                if (a == QLatin1String(o.name))
                    option = &o;
            if (!option)
                return fail(QStringLiteral("unknown option ") + a);
            if (!option->value) {
                // A switch stores an empty string, so has() is true and a repeated switch gives
                // one entry per use.
                out.values_[a] << QString();
                continue;
            }
            // A value option takes the next argument whatever it is, even one starting with "--";
            // only running out of arguments fails.
            if (i + 1 >= args.size())
                return fail(a + QStringLiteral(" needs ") + QString::fromUtf8(option->value));
            out.values_[a] << args.at(++i);
            continue;
        }
        out.operands << a;
    }
    for (const CliOption &o : command.options)
        if (o.required && !out.values_.contains(QLatin1String(o.name)))
            return fail(QLatin1String(o.name) + QStringLiteral(" is needed"));
    const int n = int(out.operands.size());
    // A maxOperands of -1 lifts the upper limit; the empty reason prints only the synopsis.
    if (n < command.minOperands || (command.maxOperands >= 0 && n > command.maxOperands))
        return fail(QString());
    out.ok = true;
    return out;
}

} // namespace tessaro::cli
