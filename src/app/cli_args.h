#pragma once
// One argument parser for every tessaro-cli command: a command declares its
// options (name, value placeholder, help) and its operands once; the
// parser reads the arguments by that declaration, and the help text and
// the usage errors come from it too.
//   --help or -h anywhere: the usage on stdout, exit 0
//   an unknown option, an option without its value, too few or too many
//   operands: the usage on stderr, exit 2
//   "--" ends the options: what follows are operands, even "--x".

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace tessaro::cli {

struct CliOption
{
    const char *name;   // "--dict"
    const char *value;  // "FILE"; nullptr for a switch
    const char *help;   // one line
    bool required = false;
};

struct CliCommand
{
    const char *name;        // the command
    const char *operands;    // "IN OUT", "[TEXT]", "PATTERN"
    int minOperands = 0;
    int maxOperands = 0;     // -1: any number
    std::vector<CliOption> options;
    const char *notes = "";  // more lines for the help text
};

struct CliArgs
{
    bool ok = false;   // false: the command returns exitCode at once
    int exitCode = 0;
    QStringList operands;

    bool has(const char *option) const { return values_.contains(QLatin1String(option)); }
    // The last value given, or def.
    QString value(const char *option, const QString &def = QString()) const;
    // Every value given, in order (an option given more than once).
    QStringList values(const char *option) const { return values_.value(QLatin1String(option)); }

    QHash<QString, QStringList> values_;
};

CliArgs parseCli(const CliCommand &command, const QStringList &args);

// "tessaro-cli name [--opt VALUE] ... OPERANDS" and, for the full help,
// one line per option and the notes.
QString cliSynopsis(const CliCommand &command);
QString cliHelp(const CliCommand &command);
// Prints the usage on stderr and returns 2: a value that does not make sense.
int usageError(const CliCommand &command, const QString &why = QString());

} // namespace tessaro::cli
