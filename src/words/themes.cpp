/*
 * Supplies the dictionaries dialog with theme file lists, theme text and store statistics.
 * listThemeFiles walks folders breadth first through a growing queue. readThemeText reads a
 * bounded prefix of a file while LineCounter counts the lines of the whole file.
 * ShowWordStatistics counts the file's letters in 1 MiB chunks before writing its report from the
 * store's words and length groups.
 */
#include "themes.h"
#include "wordstore.h"
#include "core/textutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <algorithm>

namespace tessaro {

namespace {

void sortByName(QFileInfoList &list)
{
    std::sort(list.begin(), list.end(), [](const QFileInfo &a, const QFileInfo &b) {
        const int c = textCompare(a.fileName(), b.fileName());
        // Names the collator finds equal are ordered by plain code comparison, so the order does
        // not depend on the order the directory listed them in.
        return c != 0 ? c < 0 : a.fileName() < b.fileName();
    });
}

// Line breaks: LF, CR LF, or a CR alone.
struct LineCounter
{
    qint64 breaks = 0;
    bool lastWasCr = false;
    bool lastWasBreak = true; // nothing read yet
    bool any = false;
    void feed(const char *data, qint64 n)
    {
        for (qint64 i = 0; i < n; ++i) {
            const char c = data[i];
            // A CR counts at once and sets lastWasCr, so the LF of a CR LF pair adds nothing:
            // "a\r\nb" has one break and two lines, and "a\n" has one line.
            if (c == '\n') {
                if (!lastWasCr)
                    ++breaks;
                lastWasCr = false;
                lastWasBreak = true;
            } else if (c == '\r') {
                ++breaks;
                lastWasCr = true;
                lastWasBreak = true;
            } else {
                lastWasCr = false;
                lastWasBreak = false;
            }
            any = true;
        }
    }
    qint64 lines() const { return any ? breaks + (lastWasBreak ? 0 : 1) : 0; }
};

} // namespace

QList<ThemeFile> listThemeFiles(const QString &folder, bool subFolders)
{
    QList<ThemeFile> result;
    struct Pending
    {
        QString path;
        QString prefix; // relative name of the folder, with a final "/" when not empty
    };
    QList<Pending> queue{{folder, QString()}};
    QSet<QString> visited;
    for (qsizetype q = 0; q < queue.size(); ++q) {
        // Copied, not referenced, because appending to queue below can move its elements.
        const Pending here = queue[q];
        const QFileInfo info(here.path);
        const QString canonical = info.canonicalFilePath();
        // Keyed by canonical path, so a link back to a folder already seen is skipped; a path that
        // does not resolve gives an empty one and is skipped too.
        if (canonical.isEmpty() || !info.isDir() || visited.contains(canonical))
            continue;
        visited.insert(canonical);
        QDir dir(here.path);
        QFileInfoList files = dir.entryInfoList({QStringLiteral("*.txt")}, QDir::Files | QDir::NoDotAndDotDot);
        sortByName(files);
        for (const QFileInfo &f : files)
            result.append(ThemeFile{here.prefix + f.completeBaseName(), f.absoluteFilePath()});
        if (!subFolders)
            break;
        QFileInfoList dirs = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
        sortByName(dirs);
        // The cap applies after sorting, so the subfolders past it in text order are dropped.
        if (dirs.size() > kMaxThemeSubfolders)
            dirs.resize(kMaxThemeSubfolders);
        for (const QFileInfo &d : dirs)
            queue.append(Pending{d.absoluteFilePath(), here.prefix + d.fileName() + QLatin1Char('/')});
    }
    return result;
}

ThemeText readThemeText(const QString &path, qint64 maxBytes)
{
    ThemeText t;
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) {
        t.error = f.errorString();
        return t;
    }
    // A negative maxBytes reads nothing.
    QByteArray shown = f.read(std::max<qint64>(maxBytes, 0));
    LineCounter all;
    all.feed(shown.constData(), shown.size());
    if (!f.atEnd()) {
        // Too long to show whole: show up to the last line break, count the rest.
        QByteArray chunk;
        while (!(chunk = f.read(1 << 20)).isEmpty())
            all.feed(chunk.constData(), chunk.size());
        // Cut after the last CR or LF. With none in the shown part nothing is shown, though lines
        // still counts the whole file.
        const qsizetype cut = std::max(shown.lastIndexOf('\n'), shown.lastIndexOf('\r'));
        shown.truncate(cut >= 0 ? cut + 1 : 0);
    }
    t.lines = all.lines();
    LineCounter part;
    part.feed(shown.constData(), shown.size());
    t.shownLines = part.lines();
    t.text = decodeText(shown);
    // CR LF is replaced first; otherwise each pair would become two line breaks.
    t.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.ok = true;
    return t;
}

WordStatistics ShowWordStatistics(const WordStore &store, const QString &filePath)
{
    WordStatistics s;
    QFile f(filePath);
    if (!f.open(QIODevice::ReadOnly))
        return s;
    QByteArray chunk;
    while (!(chunk = f.read(1 << 20)).isEmpty()) {
        // Only ASCII letters are counted, case folded; any other byte adds nothing.
        for (const char c : chunk) {
            if (c >= 'a' && c <= 'z')
                ++s.letters[size_t(c - 'a')];
            else if (c >= 'A' && c <= 'Z')
                ++s.letters[size_t(c - 'A')];
        }
    }
    // On a read error ok stays false, though letters may already hold partial counts.
    if (f.error() != QFileDevice::NoError)
        return s;
    for (qint64 n : s.letters)
        s.total += n;

    const QString rule(50, QLatin1Char('-'));
    qsizetype firstWord = -1, lastWord = -1;
    for (qsizetype i = 0; i < store.size(); ++i) {
        if (!store.word(i).isEmpty()) {
            if (firstWord < 0)
                firstWord = i;
            lastWord = i;
        }
    }
    QString text;
    text += QString::number(store.nonEmptyCount()) + QStringLiteral(" parole, da ")
            + (firstWord >= 0 ? store.wordAt(firstWord).toUpper() : QString()) + QStringLiteral(" a ")
            + (lastWord >= 0 ? store.wordAt(lastWord).toUpper() : QString()) + QLatin1Char('\n');
    text += rule + QLatin1Char('\n');
    for (const LengthRange &g : store.LengthIndex) {
        qint64 count = 0;
        qsizetype first = -1, last = -1;
        // Groups with no non-empty word are left out of the table; the k < size check keeps a
        // group bound past the end of the store from being read.
        for (qint32 k = g.First; k <= g.Last && k < store.size(); ++k) {
            if (store.word(k).isEmpty())
                continue;
            ++count;
            if (first < 0)
                first = k;
            last = k;
        }
        if (count == 0)
            continue;
        text += QStringLiteral("Lng. %1: %2 parole, ").arg(int(g.Length), 2).arg(count, 6) + store.wordAt(first)
                + QStringLiteral(" - ") + store.wordAt(last) + QLatin1Char('\n');
    }
    text += rule + QLatin1Char('\n');
    text += QStringLiteral("Frequenze lettere su un totale di ") + QString::number(s.total) + QLatin1Char('\n');
    text += QLatin1Char('\n');
    const QLocale locale;
    for (int i = 0; i < 26; ++i) {
        const qint64 n = s.letters[size_t(i)];
        // An empty file gives 0% instead of a division by zero; the share is written with the
        // locale's decimal separator.
        const double share = s.total > 0 ? 100.0 * double(n) / double(s.total) : 0.0;
        text += QStringLiteral("%1 = %2   ").arg(QChar(char16_t(u'A' + i))).arg(n, 7) + locale.toString(share, 'f', 2)
                + QLatin1Char('%') + QLatin1Char('\n');
    }
    s.text = text;
    s.ok = true;
    return s;
}

} // namespace tessaro
