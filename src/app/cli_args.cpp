#include "cli_args.h"
#include "cli_commands.h"

#include <QTextStream>

namespace tessaro::cli {

QString CliArgs::value(const char *option, const QString &def) const
{
    const QStringList v = values(option);
    return v.isEmpty() ? def : v.last();
}

QString cliSynopsis(const CliSpec &spec)
{
    QString s = QStringLiteral("usage: tessaro-cli ") + QLatin1String(spec.name);
    for (const CliOption &o : spec.options) {
        s += o.required ? QStringLiteral(" ") : QStringLiteral(" [");
        s += QLatin1String(o.name);
        if (o.value)
            s += QLatin1Char(' ') + QString::fromUtf8(o.value);
        if (!o.required)
            s += QLatin1Char(']');
    }
    if (*spec.operands)
        s += QLatin1Char(' ') + QString::fromUtf8(spec.operands);
    return s;
}

QString cliHelp(const CliSpec &spec)
{
    QString s = cliSynopsis(spec) + QLatin1Char('\n');
    for (const CliOption &o : spec.options) {
        QString left = QStringLiteral("  ") + QLatin1String(o.name);
        if (o.value)
            left += QLatin1Char(' ') + QString::fromUtf8(o.value);
        s += left.leftJustified(26) + QLatin1Char(' ') + QString::fromUtf8(o.help) + QLatin1Char('\n');
    }
    if (*spec.notes)
        s += QString::fromUtf8(spec.notes) + QLatin1Char('\n');
    return s;
}

int usageError(const CliSpec &spec, const QString &why)
{
    printError((why.isEmpty() ? QString() : QStringLiteral("tessaro-cli %1: %2\n").arg(QLatin1String(spec.name), why)) +
               cliSynopsis(spec));
    return 2;
}

CliArgs parseCli(const CliSpec &spec, const QStringList &args)
{
    CliArgs out;
    auto fail = [&](const QString &why) {
        out.ok = false;
        out.exitCode = usageError(spec, why);
        return out;
    };
    for (const QString &a : args) {
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            QTextStream(stdout) << cliHelp(spec);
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
        if (!optionsEnded && a.startsWith(QLatin1String("--")) && a.size() > 2) {
            const CliOption *option = nullptr;
            for (const CliOption &o : spec.options)
                if (a == QLatin1String(o.name))
                    option = &o;
            if (!option)
                return fail(QStringLiteral("unknown option ") + a);
            if (!option->value) {
                out.values_[a] << QString();
                continue;
            }
            if (i + 1 >= args.size())
                return fail(a + QStringLiteral(" needs ") + QString::fromUtf8(option->value));
            out.values_[a] << args.at(++i);
            continue;
        }
        out.operands << a;
    }
    for (const CliOption &o : spec.options)
        if (o.required && !out.values_.contains(QLatin1String(o.name)))
            return fail(QLatin1String(o.name) + QStringLiteral(" is needed"));
    const int n = int(out.operands.size());
    if (n < spec.minOperands || (spec.maxOperands >= 0 && n > spec.maxOperands))
        return fail(QString());
    out.ok = true;
    return out;
}

} // namespace tessaro::cli
