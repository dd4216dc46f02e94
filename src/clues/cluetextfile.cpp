/*
 * Reads and writes clue files of one "word,clue" pair per line with quoted fields. The import
 * reads the file in 1 MiB chunks, cuts it at every CR or LF, decodes each line on its own, parses
 * it into a pair and adds it through Database_Fill, all inside one transaction that it opens
 * itself when the caller holds none. importClueText repeats such an import up to three times when
 * the server ends it with TryAgain. The export writes through QSaveFile, first in ANSI and, when a
 * character has no ANSI byte, again from the start in UTF-8 with a byte-order mark.
 */
#include "cluetextfile.h"
#include "core/textutil.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tessaro {

namespace {

// No pair comes near this; a longer line is skipped without being kept.
constexpr qint64 kMaxLineBytes = 16 * 1024;

bool hasControlChars(const QString &line)
{
    for (QChar c : line) {
        const char16_t u = c.unicode();
        // Tabs pass; any other code below 32, or 127, marks the line, e.g. the NUL bytes of a
        // binary file.
        if ((u < 32 && u != '\t') || u == 127)
            return true;
    }
    return false;
}

// Each line picks its own encoding, so a file that mixes encodings is read line by line; a
// byte-order mark is dropped only on the first line.
QString decodeLine(QByteArray bytes, bool first)
{
    if (first && bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (looksLikeUtf8(bytes))
        return QString::fromUtf8(bytes);
    return fromAnsi(bytes);
}

QString withoutLineBreaks(QString s)
{
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

} // namespace

// Quoted fields take "" as one quote, drop spaces before the opening and after the closing quote,
// and fail on anything else before the next comma or on an unclosed quote; unquoted fields keep
// their spaces. E.g. ` "a, b" ,c` gives "a, b" and "c"; "a," gives "a" and "".
bool splitClueLine(const QString &line, QStringList &fields)
{
    fields.clear();
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (true) {
        qsizetype j = i;
        while (j < n && line.at(j) == QLatin1Char(' '))
            ++j;
        QString field;
        if (j < n && line.at(j) == QLatin1Char('"')) {
            ++j;
            bool closed = false;
            while (j < n) {
                const QChar c = line.at(j);
                if (c == QLatin1Char('"')) {
                    if (j + 1 < n && line.at(j + 1) == QLatin1Char('"')) {
                        field += c;
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                field += c;
                ++j;
            }
            if (!closed)
                return false;
            while (j < n && line.at(j) == QLatin1Char(' '))
                ++j;
            if (j < n && line.at(j) != QLatin1Char(','))
                return false;
        } else {
            const qsizetype comma = line.indexOf(QLatin1Char(','), i);
            j = comma < 0 ? n : comma;
            field = line.mid(i, j - i);
        }
        fields << field;
        if (j >= n)
            return true;
        i = j + 1; // past the comma
    }
}

QString quoteClueField(const QString &text)
{
    // Only a comma or a quote needs quoting, because splitClueLine keeps the spaces of an unquoted
    // field: `say "hi"` becomes `"say ""hi"""`.
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')))
        return text;
    QString t = text;
    t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

bool parseCluePair(const QString &line, QString &word, QString &clue)
{
    QStringList fields;
    if (!splitClueLine(line, fields) || fields.size() != 2)
        return false;
    // A byte-order mark inside a line (files joined together) is no text:
    // the database would drop it and be left with nothing.
    word = fields[0].remove(QChar(QChar::ByteOrderMark)).trimmed().toUpper();
    // Every space is removed from the word: " ice cream" becomes "ICECREAM"; the word then needs 2
    // to kWordSize characters and the clue 1 to kClueSize.
    word.remove(QLatin1Char(' '));
    clue = fields[1].remove(QChar(QChar::ByteOrderMark)).trimmed();
    return word.size() >= 2 && word.size() <= ClueDatabase::kWordSize && !clue.isEmpty() &&
           clue.size() <= ClueDatabase::kClueSize;
}

namespace {

ClueImportResult importOnce(ClueDatabase &db, const QString &path, const WorkHooks &hooks)
{
    ClueImportResult res;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        res.error = f.errorString();
        return res;
    }
    // Set as soon as the file opens, even when the import later fails.
    res.readable = true;
    const qint64 size = f.size();
    const bool own = !db.inTransaction();
    if (own && !db.BeginTrans()) {
        res.error = db.lastError().text();
        return res;
    }

    QByteArray carry;
    bool overlong = false;
    bool firstLine = true;
    qint64 done = 0;
    bool failed = false;
    auto takeLine = [&](const QByteArray &bytes) {
        // The first line flag is cleared even for an empty piece, so only the very first piece of
        // the file is checked for a byte-order mark.
        const bool first = firstLine;
        firstLine = false;
        if (bytes.isEmpty())
            return;
        const QString line = decodeLine(bytes, first);
        if (line.trimmed().isEmpty())
            return;
        ++res.lines;
        QStringList fields;
        if (hasControlChars(line) || !splitClueLine(line, fields)) {
            ++res.skipped;
            return;
        }
        // A line with two fields marks the file as being in the format even when the pair itself
        // is refused.
        if (fields.size() == 2)
            res.format = true;
        QString word, clue;
        if (!parseCluePair(line, word, clue)) {
            ++res.skipped;
            return;
        }
        ++res.taken;
        db.clearError();
        // A false without an error set counts the pair as taken but not added; only a set error
        // ends the import.
        if (db.Database_Fill(word, clue, false))
            ++res.added;
        else if (db.lastError().isSet())
            failed = true;
    };

    QByteArray chunk;
    while (!failed && !(chunk = f.read(1 << 20)).isEmpty()) {
        qsizetype start = 0;
        for (qsizetype i = 0; i < chunk.size() && !failed; ++i) {
            const char c = chunk.at(i);
            if (c != '\n' && c != '\r')
                continue;
            // The bytes of an overlong line were dropped as they came; at its line end it counts
            // as one skipped line.
            if (overlong) {
                ++res.lines;
                ++res.skipped;
                overlong = false;
                carry.clear();
            } else {
                carry.append(chunk.constData() + start, i - start);
                takeLine(carry);
                carry.clear();
            }
            start = i + 1;
            // Every CR and every LF counts, so a CRLF line end counts twice; f.pos() is the end of
            // the chunk, so subtracting the chunk size and adding i gives the file position of
            // this line end.
            if (++done % kYieldEvery == 0) {
                hooks.report(f.pos() - chunk.size() + i, size);
                hooks.pause();
                if (hooks.stopRequested()) {
                    res.stopped = true;
                    break;
                }
            }
        }
        if (res.stopped)
            break;
        // What follows the last line end waits in carry for the next chunk; past 16 KiB it is
        // dropped and the line marked overlong until its end.
        if (!overlong) {
            carry.append(chunk.constData() + start, chunk.size() - start);
            if (carry.size() > kMaxLineBytes) {
                overlong = true;
                carry.clear();
            }
        }
    }
    if (!failed && !res.stopped) {
        if (overlong) {
            ++res.lines;
            ++res.skipped;
        } else {
            // The last line of the file needs no line end.
            takeLine(carry);
        }
        if (f.error() != QFileDevice::NoError)
            res.error = f.errorString();
    }
    // After a database error the count of added records is set to 0 and the import's own
    // transaction is rolled back; a stopped import commits what it added before the stop.
    if (failed) {
        res.error = db.lastError().text();
        if (own)
            db.Rollback();
        res.added = 0;
    } else if (own && !db.CommitTrans()) {
        res.error = db.lastError().text();
        db.Rollback();
        res.added = 0;
    }
    res.total = db.RecordCount();
    return res;
}

} // namespace

ClueImportResult importClueText(ClueDatabase &db, const QString &path, const WorkHooks &hooks)
{
    // An import in its own transaction that another setter's transaction
    // met on the same records (the server ended it) is run again.
    const bool own = !db.inTransaction();
    ClueImportResult res;
    for (int attempt = 0; attempt < 3; ++attempt) {
        db.clearError();
        res = importOnce(db, path, hooks);
        // Only an import in its own transaction can be repeated, because only then the rollback
        // removed what it added; each try reads the file from the start, and after three tries the
        // last result stands.
        if (res.error.isEmpty() || !own || res.stopped || db.lastError().number != ClueDbErrors::TryAgain)
            break;
    }
    return res;
}

ClueExportResult exportClueText(const ClueSource &source, const QString &path)
{
    ClueExportResult res;
    // QSaveFile replaces the file only on commit, so a cancelled ANSI pass leaves an existing file
    // untouched before the UTF-8 pass.
    for (bool utf8 : {false, true}) {
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly)) {
            res.error = out.errorString();
            return res;
        }
        if (utf8)
            out.write("\xEF\xBB\xBF");
        bool needsUtf8 = false;
        qint64 written = 0;
        QByteArray buffer;
        const bool read = source([&](const ClueRecord &r) {
            const QString word = withoutLineBreaks(r.word).trimmed();
            const QString clue = withoutLineBreaks(r.clue).trimmed();
            // A record with a word of one character or none, or an empty clue, is skipped,
            // matching the two-character minimum of the import.
            if (word.size() <= 1 || clue.isEmpty())
                return true;
            const QString line = quoteClueField(word) + QLatin1Char(',') + quoteClueField(clue) + QStringLiteral("\r\n");
            if (utf8) {
                buffer += line.toUtf8();
            } else {
                for (QChar c : line) {
                    // A character that ansiByte turns into "?" while not being "?" itself has no
                    // ANSI byte, so the ANSI pass stops and the whole file is written again in
                    // UTF-8.
                    if (ansiByte(c) == '?' && c != QLatin1Char('?')) {
                        needsUtf8 = true;
                        return false;
                    }
                }
                buffer += toAnsi(line);
            }
            ++written;
            // Lines collect in a buffer that is written whenever it passes 1 MiB; written counts
            // the lines of the pass that is kept.
            if (buffer.size() > (1 << 20)) {
                out.write(buffer);
                buffer.clear();
            }
            return true;
        });
        if (!read) {
            out.cancelWriting();
            res.error = QStringLiteral("the records could not be read");
            return res;
        }
        if (needsUtf8) {
            out.cancelWriting();
            continue;
        }
        out.write(buffer);
        if (!out.commit()) {
            res.error = out.errorString();
            return res;
        }
        res.ok = true;
        res.written = written;
        return res;
    }
    return res;
}

} // namespace tessaro
