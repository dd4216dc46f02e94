// libFuzzer target: a language file (.lng) of any origin, read as the
// message table and as the captions of the windows' sections. The table
// must keep its built-in texts where the file has none, every text must
// take its "%" values, and any key of any section must read without harm.

#include "fuzzcheck.h"

#include "core/messages.h"
#include "core/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace tessaro;

namespace {
QTemporaryDir *folder = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzcheck::initialise(argc, argv);
    folder = new QTemporaryDir;
    setAppPaths(AppPaths::forFolder(folder->path()));
    QDir().mkpath(appPaths().LanguageFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzcheck::bytesOf(data, size);
    {
        QFile f(QDir(appPaths().LanguageFolder).filePath(QStringLiteral("Fuzz.lng")));
        fuzzcheck::require(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    MessageTable &table = MessageTable::instance();
    table.setCurrentLanguage(QStringLiteral("Fuzz"));
    table.load();
    fuzzcheck::require(table.count() >= 1);
    for (int n = 1000; n < 1000 + table.count(); ++n) {
        const QString t = table.text(n);
        (void)MsgWith(n, QStringLiteral("[ 1 ]"));
        (void)ReplaceText(t, QStringLiteral("%"), QStringLiteral("%%"));
    }
    // Every section and key named in the file is read back as the windows do.
    for (const QByteArray &line : bytes.split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']')))
            (void)MessageTable::languageText(text.mid(1, text.size() - 2), QStringLiteral("Text(0)"));
        const qsizetype eq = text.indexOf(QLatin1Char('='));
        if (eq > 0) {
            (void)MessageTable::languageText(QStringLiteral("Strings"), text.left(eq));
            (void)MessageTable::languageText(QStringLiteral("FrmMain"), text.left(eq));
        }
    }
    table.setCurrentLanguage(QString());
    return 0;
}
