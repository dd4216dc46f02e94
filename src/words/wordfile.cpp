/*
 * Reads word files into a WordStore and writes a store back out. readWordFiles clears the store,
 * then hands each path to readOneFile, which maps the file or reads it whole and passes the bytes
 * to one EntryReader shared by all files. The reader splits entries on commas and line breaks,
 * decodes and lower-cases them, and appends them to the store. A false from the reader (append
 * refused or stop raised) ends the loop over files. The store is then sorted or length-indexed,
 * optionally normalised with duplicates blanked, and its letter masks are built; writeWordFile
 * streams entries back through an AtomicFile in 1 MiB chunks.
 */
#include "wordfile.h"
#include "normalise.h"
#include "wordsort.h"
#include "core/textutil.h"

#include <QFile>
#include <QFileInfo>
#include "core/atomicfile.h"
#include <array>

namespace tessaro {

namespace {

// Lower-case character of each Windows-1252 byte.
const std::array<char16_t, 256> &lowerAnsiTable()
{
    // Built once, on the first call, as a function-local static: each byte goes through ansiChar
    // and toLower, so an 8-bit byte becomes its lower-case UTF-16 unit with one lookup.
    static const std::array<char16_t, 256> t = [] {
        std::array<char16_t, 256> a{};
        for (int b = 0; b < 256; ++b)
            a[size_t(b)] = ansiChar(static_cast<unsigned char>(b)).toLower().unicode();
        return a;
    }();
    return t;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDelimiter(char c) { return c == ',' || c == '\n' || c == '\r'; }

class EntryReader
{
public:
    EntryReader(WordStore &store, bool sortingMode, WordFileReport &report)
        : store_(store), sorting_(sortingMode), report_(report)
    {
    }

    // Reads all entries of bytes; false when the store is full or the stop
    // flag was raised.
    bool read(const char *data, qsizetype size, const WorkHooks &hooks)
    {
        const char *p = data, *end = data + size;
        utf8_ = false;
        // A BOM decides UTF-8 and is skipped; otherwise looksLikeUtf8 inspects the whole buffer
        // once, so every entry of a file is decoded the same way.
        if (size >= 3 && memcmp(p, "\xEF\xBB\xBF", 3) == 0) {
            utf8_ = true;
            p += 3;
        } else {
            utf8_ = looksLikeUtf8(QByteArray::fromRawData(data, size));
        }
        // One progress report per hundredth of the size, and at least one byte per step, so a file
        // of 250 bytes reports at 2, 4, 6 and so on.
        const qint64 step = std::max<qint64>(1, size / 100);
        qint64 nextMark = step;
        qint64 sinceYield = 0;
        while (p < end) {
            while (p < end && isBlank(*p))
                ++p;
            if (p == end)
                break;
            const char *s, *e;
            // A quoted entry runs to the closing quote or to a line break, whichever comes first,
            // so an unclosed quote ends at its line. Spaces inside the quotes are kept: for "a,b"
            // x,c the entries are "a,b" and "c".
            if (*p == '"') {
                s = p + 1;
                const char *q = s;
                while (q < end && *q != '"' && *q != '\n' && *q != '\r')
                    ++q;
                e = q;
                p = q;
                if (p < end && *p == '"') {
                    ++p;
                    while (p < end && !isDelimiter(*p))
                        ++p; // anything after the closing quote is dropped
                }
            } else {
                // Leading blanks were skipped above; trailing blanks are trimmed just below.
                s = p;
                while (p < end && !isDelimiter(*p))
                    ++p;
                e = p;
                while (e > s && isBlank(e[-1]))
                    --e;
            }
            // One delimiter is consumed, with CR LF taken as a single break; an empty entry
            // between two delimiters reaches take with zero bytes and is dropped there.
            if (p < end) {
                if (*p == '\r') {
                    ++p;
                    if (p < end && *p == '\n')
                        ++p;
                } else {
                    ++p;
                }
            }
            if (!take(s, e - s))
                return false;
            if (p - data >= nextMark) {
                hooks.report(p - data, size);
                nextMark += step;
            }
            // Every kYieldEvery entries the window may run and the stop flag is checked; a stop
            // marks the report and returns false, so readWordFiles reads no further file.
            if (++sinceYield == kYieldEvery) {
                sinceYield = 0;
                hooks.pause();
                if (hooks.stopRequested()) {
                    report_.stopped = true;
                    return false;
                }
            }
        }
        return true;
    }

private:
    bool take(const char *s, qsizetype bytes)
    {
        // Empty entries are neither stored nor counted.
        if (bytes == 0)
            return true;
        // An entry of more than four times the limit in bytes is counted as skipped without being
        // decoded; a shorter one is checked again after decoding and stripping.
        if (bytes > 4 * WordStore::kMaxEntryLength) {
            ++report_.skipped;
            return true;
        }
        buf_.clear();
        bool ascii = true;
        // Stops at the first byte of 0x80 or above.
        for (qsizetype i = 0; i < bytes && ascii; ++i)
            ascii = static_cast<unsigned char>(s[i]) < 0x80;
        // Windows-1252 agrees with ASCII below 0x80, so the table serves both 8-bit files and
        // ASCII-only entries of UTF-8 files, with no QString built.
        if (!utf8_ || ascii) {
            const auto &lower = lowerAnsiTable();
            for (qsizetype i = 0; i < bytes; ++i)
                buf_.push_back(lower[static_cast<unsigned char>(s[i])]);
        } else {
            const QString text = QString::fromUtf8(s, bytes).toLower();
            buf_.assign(text.utf16(), text.utf16() + text.size());
        }
        // Only an entry holding a space, "-" or an apostrophe is reduced, in place, to its
        // alphabet letters ("l'amico" becomes "lamico"); other entries keep every character.
        if (sorting_) {
            bool strip = false;
            for (char16_t c : buf_)
                strip = strip || c == ' ' || c == '-' || c == '\'';
            if (strip) {
                size_t k = 0;
                for (char16_t c : buf_)
                    if (isAlphabetLetter(QChar(c)))
                        buf_[k++] = c;
                buf_.resize(k);
            }
        }
        if (buf_.empty())
            return true;
        // The limit is checked in UTF-16 units after lower-casing and stripping.
        if (buf_.size() > size_t(WordStore::kMaxEntryLength)) {
            ++report_.skipped;
            return true;
        }
        // A refused append ends the reading; entries counts only stored entries.
        if (!store_.append(QStringView(buf_.data(), qsizetype(buf_.size()))))
            return false;
        ++report_.entries;
        return true;
    }

    WordStore &store_;
    bool sorting_;
    WordFileReport &report_;
    bool utf8_ = false;
    std::vector<char16_t> buf_;
};

// Reads one file into the reader; false with report.error set when the file
// could not be read.
bool readOneFile(const QString &path, EntryReader &reader, WordStore &store, WordFileReport &report,
                 const WorkHooks &hooks, bool &more)
{
    // more stays true on the early failures below, so a missing or unreadable file does not stop
    // the next one; report.error keeps only the latest reason.
    more = true;
    const QFileInfo fi(path);
    if (!fi.exists()) {
        report.error = QStringLiteral("%1: file not found").arg(path);
        return false;
    }
    if (!fi.isFile()) {
        report.error = QStringLiteral("%1: not a regular file").arg(path);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        report.error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    const qint64 size = file.size();
    if (size == 0)
        return true;
    // Room for a dictionary-like file at once; a huge file grows as it goes.
    const qsizetype room = qsizetype(std::min<qint64>(size, qint64(64) << 20));
    // One entry is guessed per 8 bytes: a 1 MiB file reserves 131,088 more entries and 1,048,576
    // more characters.
    store.reserve(store.size() + room / 8 + 16, store.charCount() + room);
    // A mapped file is read in place; readAll is the fallback when mapping fails.
    if (uchar *map = file.map(0, size)) {
        more = reader.read(reinterpret_cast<const char *>(map), size, hooks);
        file.unmap(map);
        return true;
    }
    const QByteArray all = file.readAll();
    // On a read error the bytes that did arrive are still read into the store, yet the file counts
    // as failed.
    if (file.error() != QFileDevice::NoError) {
        report.error = QStringLiteral("%1: %2").arg(path, file.errorString());
        more = reader.read(all.constData(), all.size(), hooks);
        return false;
    }
    more = reader.read(all.constData(), all.size(), hooks);
    return true;
}

} // namespace

WordFileReport readWordFiles(WordStore &store, const QStringList &paths, bool sortingMode, bool normalise,
                             const WorkHooks &hooks)
{
    // ok starts true and is cleared by any file that fails; the store is cleared so nothing from
    // an earlier load remains.
    WordFileReport report;
    report.ok = true;
    store.clear();
    EntryReader reader(store, sortingMode, report);
    for (const QString &path : paths) {
        bool more = true;
        if (!readOneFile(path, reader, store, report, hooks, more))
            report.ok = false;
        if (!more)
            break;
    }
    // With no entry stored the store gets its one empty entry and nothing is sorted, normalised or
    // indexed.
    if (store.isEmpty()) {
        store.makeEmptyDictionary();
        return report;
    }
    if (sortingMode)
        SortWords(store, false, hooks);
    else
        store.buildLengthIndex();
    // Duplicates are looked for only when the normalisation changed something; the pause every
    // kYieldEvery entries checks no stop flag.
    if (normalise || sortingMode) {
        qint64 changes = 0;
        qint64 done = 0;
        store.rewriteEntries([&](QChar *data, qsizetype length) {
            changes += normaliseLowerChars(data, length);
            if (++done % kYieldEvery == 0)
                hooks.pause();
        });
        report.changes = changes;
        if (changes > 0)
            RemoveAdjacentDuplicates(store, report.duplicates, hooks);
    }
    store.letterMasks(); // ready for the first contained or containing search
    return report;
}

bool writeWordFile(const WordStore &store, const QString &path, QString *error, const WorkHooks &hooks)
{
    AtomicFile file(path);
    // fail cancels the AtomicFile so the file at path stays untouched; error may be null.
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        file.cancel();
        return false;
    };
    if (!file.open())
        return fail(file.errorString());
    QByteArray chunk;
    chunk.reserve(1 << 20);
    const qsizetype n = store.size();
    for (qsizetype i = 0; i < n; ++i) {
        QStringView w = store.word(i);
        // Only spaces and tabs are trimmed; an entry that ends up empty writes no line.
        while (!w.isEmpty() && (w.front() == QLatin1Char(' ') || w.front() == QLatin1Char('\t')))
            w = w.mid(1);
        while (!w.isEmpty() && (w.back() == QLatin1Char(' ') || w.back() == QLatin1Char('\t')))
            w.chop(1);
        if (w.isEmpty())
            continue;
        const bool quote = w.contains(QLatin1Char(','));
        if (quote)
            chunk += '"';
        for (QChar c : w)
            chunk += char(c.unicode() < 0x80 ? c.unicode() : ansiByte(c));
        if (quote)
            chunk += '"';
        chunk += "\r\n";
        // The buffer is flushed at each full mebibyte, and progress is reported per flush with the
        // entry index.
        if (chunk.size() >= (1 << 20)) {
            if (!file.write(chunk))
                return fail(file.errorString());
            chunk.clear();
            hooks.report(i, n);
            hooks.pause();
        }
    }
    if (!chunk.isEmpty() && !file.write(chunk))
        return fail(file.errorString());
    // commit is what replaces the file at path; the last partial chunk was written just before.
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

} // namespace tessaro
