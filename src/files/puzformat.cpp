#include "puzformat.h"
#include "exchangegrid.h"
#include "scmformat.h"
#include "core/cells.h"
#include "core/puzzledocument.h"
#include "core/textutil.h"
#include "puzzles/numbering.h"

#include <QHash>
#include <algorithm>
#include <QMap>

namespace tessaro {

namespace {

// Twelve bytes including the terminating zero, which the explicit length keeps; the header begins
// two bytes before it.
const QByteArray kMagic("ACROSS&DOWN\0", 12);
constexpr int kHeaderSize = 0x34;
// The table holds keys 0 to 99, at most 100 distinct multi-letter cells.
constexpr int kMaxRebusKeys = 100; // keys are written with two digits

// Rotates the 16-bit sum right by one, then adds the byte, e.g. sum 0x0001 and byte 0x41 → 0x8000
// → 0x8041. Passing the previous sum in chains several blocks into one checksum.
quint16 checksum(const char *p, qsizetype n, quint16 sum)
{
    for (qsizetype i = 0; i < n; ++i) {
        sum = (sum & 1) ? quint16((sum >> 1) + 0x8000) : quint16(sum >> 1);
        sum = quint16(sum + quint8(p[i]));
    }
    return sum;
}

quint16 checksum(const QByteArray &b, quint16 sum)
{
    return checksum(b.constData(), b.size(), sum);
}

// Little-endian; the caller must ensure both bytes lie inside the data.
quint16 le16(const QByteArray &b, qsizetype at)
{
    return quint16(quint8(b.at(at)) | (quint8(b.at(at + 1)) << 8));
}

// Writes in place, so the array must already be large enough.
void putLe16(QByteArray &b, qsizetype at, quint16 v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}

// The strings that enter the checksums: title, author, copyright and notes
// with their terminating zero when not empty, the clues without it. Files
// older than version 1.3 leave the notes out.
quint16 stringsChecksum(const QList<QByteArray> &heads, const QList<QByteArray> &clues, const QByteArray &notes,
                        bool withNotes, quint16 sum)
{
    for (const QByteArray &s : heads)
        if (!s.isEmpty())
            sum = checksum(s + '\0', sum);
    for (const QByteArray &c : clues)
        sum = checksum(c, sum);
    if (withNotes && !notes.isEmpty())
        sum = checksum(notes + '\0', sum);
    return sum;
}

// The four checksums of a file: header block, whole file, and the eight
// masked bytes.
struct Checksums
{
    // cib covers the eight header bytes from 0x2C; overall continues from cib through solution,
    // fill and strings.
    quint16 cib = 0;
    quint16 overall = 0;
    QByteArray masked; // 8 bytes
};

// header8 holds width, height, clue count, puzzle type and scramble flag (offsets 0x2C to 0x33),
// so those must be in place before the sums are taken.
Checksums computeChecksums(const QByteArray &header8, const QByteArray &solution, const QByteArray &fill,
                           const QList<QByteArray> &heads, const QList<QByteArray> &clues, const QByteArray &notes,
                           bool withNotes)
{
    Checksums c;
    c.cib = checksum(header8, 0);
    quint16 sum = checksum(solution, c.cib);
    sum = checksum(fill, sum);
    c.overall = stringsChecksum(heads, clues, notes, withNotes, sum);
    const quint16 sol = checksum(solution, 0);
    const quint16 grid = checksum(fill, 0);
    const quint16 part = stringsChecksum(heads, clues, notes, withNotes, 0);
    // The low bytes of the four partial sums fill masked[0..3] and the high bytes masked[4..7],
    // each XORed with the mask letter at the same position; only the eight letters are used, not
    // the terminator.
    const char mask[] = "ICHEATED";
    const quint16 parts[4] = {c.cib, sol, grid, part};
    c.masked.resize(8);
    for (int i = 0; i < 4; ++i) {
        c.masked[i] = char(mask[i] ^ (parts[i] & 0xFF));
        c.masked[i + 4] = char(mask[i + 4] ^ (parts[i] >> 8));
    }
    return c;
}

// ---- text -------------------------------------------------------------------

// Text as ISO-8859-1 bytes. Typographic quotes, dashes and the ellipsis
// become their plain forms; false when a character has no place in the
// character set. Line breaks are kept only where allowed (the notes).
bool latin1Bytes(const QString &text, bool keepLineBreaks, QByteArray &out)
{
    out.clear();
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        // Tabs and other control or C1 characters become spaces, e.g. "Don’t…" becomes "Don't...".
        // On false, out holds a partial conversion.
        if (u == u'\n' && keepLineBreaks) {
            out += '\n';
        } else if (u < 0x20 || (u >= 0x7F && u < 0xA0)) {
            out += ' ';
        } else if (u < 0x100) {
            out += char(u);
        } else if (u == 0x2018 || u == 0x2019 || u == 0x201A || u == 0x2032) {
            out += '\'';
        } else if (u == 0x201C || u == 0x201D || u == 0x201E || u == 0x2033) {
            out += '"';
        } else if (u == 0x2013 || u == 0x2014 || u == 0x2212) {
            out += '-';
        } else if (u == 0x2026) {
            out += "...";
        } else {
            return false;
        }
    }
    return true;
}

QString decodeString(const QByteArray &bytes, bool unicodeVersion)
{
    // UTF-8 is tried only for a version starting with '2' and only when the bytes really are
    // UTF-8.
    if (unicodeVersion && looksLikeUtf8(bytes))
        return QString::fromUtf8(bytes);
    // Windows-1252 rather than strict ISO-8859-1: the byte values 80..9F
    // are control characters there, and files use them for quotes.
    return fromAnsi(bytes);
}

// ---- the grid as written ----------------------------------------------------

// One byte per cell for the solution, and the rebus table of the cells of
// several letters. False when a cell cannot be written.
struct PuzGrid
{
    // solution holds the first letter or '.'; fill holds '-' for an empty cell or '.' for a block.
    QByteArray solution;
    QByteArray fill;
    // One byte per cell: zero for a plain cell, otherwise the table key plus one.
    QByteArray grbs;      // empty when no cell needs the rebus table
    // Text of the form " 0:QU; 1:TH;".
    QByteArray rtbl;
};

bool buildGrid(const PuzzleDocument &doc, PuzGrid &g, int &refusal)
{
    // Cells are written row by row; CellGrid is indexed from 1 while i counts from 0.
    const int n = doc.RowCount * doc.ColCount;
    g = PuzGrid();
    g.solution.reserve(n);
    g.fill.reserve(n);
    QByteArray grbs(n, '\0');
    QMap<QByteArray, int> keys;
    bool rebus = false;
    int i = 0;
    for (int r = 1; r <= doc.RowCount; ++r) {
        for (int c = 1; c <= doc.ColCount; ++c, ++i) {
            const QString &cell = doc.CellGrid.at(r, c);
            if (isBlackCell(cell)) {
                g.solution += '.';
                g.fill += '.';
                continue;
            }
            // Code 1024 refuses a variant the file cannot hold, as does any letter that fails the
            // checks below.
            if (isDeletedCell(cell) || isFillerCell(cell)) {
                refusal = 1024;
                return false;
            }
            if (!isLetterCell(cell)) {
                refusal = 1016;
                return false;
            }
            // A letter is written as it is or not at all: a quote that
            // became an apostrophe would be another letter.
            const QString upper = cell.toUpper();
            const QByteArray letters = upper.toLatin1();
            // The checks are, in order: Latin-1 round trip, same length, none of the separators
            // used by the fill and rebus table ('.', '-', ':', ';'), no space and no control byte.
            // E.g. "QU" and "É" pass.
            if (QString::fromLatin1(letters) != upper || letters.size() != cell.size() ||
                letters.contains('.') || letters.contains('-') || letters.contains(':') || letters.contains(';') ||
                letters.contains(' ') || std::any_of(letters.cbegin(), letters.cend(), [](char ch) {
                    return quint8(ch) < 0x20 || (quint8(ch) >= 0x7F && quint8(ch) < 0xA0);
                })) {
                refusal = 1024;
                return false;
            }
            // The solution byte gets the first letter even for a rebus cell, so readers that
            // ignore the extra sections still see a letter.
            g.solution += letters.at(0);
            g.fill += '-';
            if (letters.size() > 1) {
                rebus = true;
                auto it = keys.find(letters);
                if (it == keys.end()) {
                    if (keys.size() >= kMaxRebusKeys) {
                        refusal = 1024;
                        return false;
                    }
                    // Keys are numbered in order of first appearance, scanning row by row.
                    it = keys.insert(letters, int(keys.size()));
                }
                grbs[i] = char(it.value() + 1);
            }
        }
    }
    if (rebus) {
        g.grbs = grbs;
        QList<QPair<int, QByteArray>> entries;
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            entries.append({it.value(), it.key()});
        // QMap iterates by text, so sorting by key restores first-appearance order; rightJustified
        // pads key 0 to " 0".
        std::sort(entries.begin(), entries.end());
        for (const auto &e : entries)
            g.rtbl += QByteArray::number(e.first).rightJustified(2, ' ') + ':' + e.second + ';';
    }
    return true;
}

// The clue texts in the order of the file: by number, across before down.
QList<QString> orderedClues(const PuzzleDocument &doc, const NumberingResult &res)
{
    // a and d step through the stored clue lists in order; value() yields an empty clue when a
    // list is short, and a cell starting both words gives across first.
    QList<QString> out;
    qsizetype a = 0, d = 0;
    for (const NumberedCell &cell : res.cells) {
        if (cell.across)
            out << oneLineText(doc.AcrossClues.value(a++));
        if (cell.down)
            out << oneLineText(doc.DownClues.value(d++));
    }
    return out;
}

struct PuzStrings
{
    QList<QByteArray> heads; // title, author, copyright
    QList<QByteArray> clues;
    QByteArray notes;
};

bool buildStrings(const PuzzleDocument &doc, const NumberingResult &res, PuzStrings &s)
{
    s = PuzStrings();
    QByteArray title, author, notes;
    if (!latin1Bytes(doc.PuzzleInfo[1], false, title) || !latin1Bytes(doc.PuzzleInfo[0], false, author) ||
        !latin1Bytes(doc.PuzzleInfo[2], true, notes))
        return false;
    s.heads = {title, author, QByteArray()};
    s.notes = notes;
    for (const QString &clue : orderedClues(doc, res)) {
        QByteArray b;
        if (!latin1Bytes(clue, false, b))
            return false;
        s.clues << b;
    }
    return true;
}

QByteArray extraSection(const char *name, const QByteArray &data)
{
    // Layout: four-byte name, 16-bit length, 16-bit checksum of the body, the body, then a zero
    // byte.
    QByteArray out(name, 4);
    out.resize(8);
    putLe16(out, 4, quint16(data.size()));
    putLe16(out, 6, checksum(data, 0));
    return out + data + '\0';
}

// ---- reading ----------------------------------------------------------------

// Reads zero-terminated strings one after the other; past the end of the
// data every string is empty and the reader remembers that it ran short.
class StringReader
{
public:
    // Holds a reference, so the data must outlive the reader.
    StringReader(const QByteArray &data, qsizetype pos) : data_(data), pos_(pos) {}
    QByteArray next()
    {
        if (pos_ >= data_.size()) {
            short_ = true;
            return QByteArray();
        }
        qsizetype end = data_.indexOf('\0', pos_);
        // A string without a terminator runs to the end of the data and marks the reader short.
        if (end < 0) {
            short_ = true;
            end = data_.size();
        }
        const QByteArray s = data_.mid(pos_, end - pos_);
        pos_ = end + 1;
        return s;
    }
    qsizetype pos() const { return pos_; }
    bool ranShort() const { return short_; }

private:
    const QByteArray &data_;
    qsizetype pos_;
    bool short_ = false;
};

// The rebus table "nn:TEXT;..." as key -> text.
QHash<int, QByteArray> rebusTable(const QByteArray &rtbl)
{
    // Entries without a colon or with an empty key are skipped. Keys 0 to 254 are kept and the
    // first entry wins on duplicates, e.g. " 1:QU" → 1 → "QU".
    QHash<int, QByteArray> out;
    for (const QByteArray &entry : rtbl.split(';')) {
        const qsizetype colon = entry.indexOf(':');
        if (colon <= 0)
            continue;
        bool ok = false;
        const int key = entry.left(colon).trimmed().toInt(&ok);
        if (ok && key >= 0 && key < 255 && !out.contains(key))
            out.insert(key, entry.mid(colon + 1));
    }
    return out;
}

ReadOutcome readPuz(const QByteArray &file, PuzzleDocument &doc)
{
    if (file.size() > kMaxPuzFileSize)
        return ReadOutcome::failure();
    // Some files carry bytes before the header: the header starts two bytes
    // before the magic.
    const qsizetype magicAt = file.indexOf(kMagic);
    // The magic must have two bytes before it for the header to start there.
    if (magicAt < 2)
        return ReadOutcome::failure();
    const QByteArray data = file.mid(magicAt - 2);
    if (data.size() < kHeaderSize)
        return ReadOutcome::failure();
    const int cols = quint8(data.at(0x2C));
    const int rows = quint8(data.at(0x2D));
    if (cols > kMaxGridSize || rows > kMaxGridSize)
        return ReadOutcome::failure({1042, 1022});
    if (cols < kMinGridSize || rows < kMinGridSize)
        return ReadOutcome::failure();
    // A scrambled (locked) solution: the shape, the numbers and the clues
    // are read, the letter cells stay empty.
    const bool locked = le16(data, 0x32) != 0;
    const int clueCount = le16(data, 0x2E);
    const qsizetype n = qsizetype(rows) * cols;
    // Both grids must be present; missing strings are tolerated and counted as damage.
    if (data.size() < kHeaderSize + 2 * n)
        return ReadOutcome::failure();
    const QByteArray solution = data.mid(kHeaderSize, n);
    const QByteArray fill = data.mid(kHeaderSize + n, n);
    const QByteArray version = data.mid(0x18, 4);
    // Only a version starting with '2' allows UTF-8 strings.
    const bool unicode = version.startsWith('2');

    StringReader strings(data, kHeaderSize + 2 * n);
    const QByteArray title = strings.next();
    const QByteArray author = strings.next();
    const QByteArray copyright = strings.next();
    QList<QByteArray> clues;
    // Stops at the first short read, so the size comparison below counts the missing clues.
    for (int i = 0; i < clueCount && !strings.ranShort(); ++i)
        clues << strings.next();
    const QByteArray notes = strings.next();
    bool damaged = strings.ranShort() || clues.size() < clueCount;

    // Extra sections: only the rebus board and table matter here.
    QByteArray grbs, rtbl;
    qsizetype pos = strings.pos();
    // Each section needs an eight-byte head and is followed by one zero byte, hence the extra 1
    // when advancing.
    while (!damaged && pos + 8 <= data.size()) {
        const QByteArray name = data.mid(pos, 4);
        const int len = le16(data, pos + 4);
        const quint16 sum = le16(data, pos + 6);
        if (pos + 8 + len > data.size()) {
            damaged = true;
            break;
        }
        const QByteArray body = data.mid(pos + 8, len);
        // A bad section checksum marks damage but the body is still used.
        if (checksum(body, 0) != sum)
            damaged = true;
        // A GRBS section is used only when it has exactly one byte per cell.
        if (name == "GRBS" && len == n)
            grbs = body;
        else if (name == "RTBL")
            rtbl = body;
        pos += 8 + len + 1;
    }

    if (!damaged) {
        const QList<QByteArray> heads{title, author, copyright};
        const QByteArray header8 = data.mid(0x2C, 8);
        bool match = false;
        // Tried with and without notes because older files leave them out; either match is
        // accepted.
        for (bool withNotes : {true, false}) {
            const Checksums c = computeChecksums(header8, solution, fill, heads, clues, notes, withNotes);
            match = match || (c.cib == le16(data, 0x0E) && c.overall == le16(data, 0) && c.masked == data.mid(0x10, 8));
        }
        damaged = !match;
    }

    // The grid is filled even for damaged files, so a partly readable file still opens.
    doc.RowCount = rows;
    doc.ColCount = cols;
    doc.createLayers();
    const QHash<int, QByteArray> table = rebusTable(rtbl);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            const qsizetype i = qsizetype(r - 1) * cols + (c - 1);
            const char s = solution.at(i);
            QString &cell = doc.CellGrid.at(r, c);
            if (s == '.' || s == ':') {
                cell = BlackCell;
                continue;
            }
            const int key = grbs.isEmpty() ? 0 : quint8(grbs.at(i));
            if (key > 0 && table.contains(key - 1)) {
                cell = cellFromText(decodeString(table.value(key - 1), unicode));
                // An empty table text falls back to the solution letter.
                if (!cell.isEmpty())
                    continue;
            }
            // In a locked file the solution bytes are scrambled, so letters stay empty; '-' also
            // means empty.
            cell = s == '-' || locked ? EmptyCell : cellFromText(decodeString(QByteArray(1, s), unicode));
        }
    }
    doc.PuzzleType = recogniseCrosswordType(doc.CellGrid);

    // The clues follow the numbering: by number, across before down.
    const NumberingResult res = computeNumbering(doc.CellGrid, doc.PuzzleType, false);
    QList<FoundClue> across, down;
    qsizetype next = 0;
    auto clueText = [&](qsizetype i) { return i < clues.size() ? decodeString(clues.at(i), unicode) : QString(); };
    for (const NumberedCell &cell : res.cells) {
        if (cell.across)
            across << FoundClue{cell.row, cell.col, cell.number, clueText(next++)};
        if (cell.down)
            down << FoundClue{cell.row, cell.col, cell.number, clueText(next++)};
    }
    QStringList extra{decodeString(copyright, unicode)};
    for (; next < clues.size(); ++next)
        extra << decodeString(clues.at(next), unicode);
    QList<FoundClue> lostAcross, lostDown;
    placeClues(doc, across, down, lostAcross, lostDown);

    doc.PuzzleInfo[0] = oneLineText(decodeString(author, unicode));
    doc.PuzzleInfo[1] = oneLineText(decodeString(title, unicode));
    doc.PuzzleInfo[2] = notesWithExtras(decodeString(notes, unicode), extra, lostAcross, lostDown);
    // Damage takes precedence over the locked notice.
    return ReadOutcome::success(damaged ? 1022 : locked ? kNoticeLockedSolution : 0);
}

} // namespace

ReadOutcome PuzFormat::readBytes(const QByteArray &data, PuzzleDocument &doc) const
{
    return readPuz(data, doc);
}

int PuzFormat::checkWrite(const PuzzleDocument &doc) const
{
    // Only these four variants are written; the same builders as writeBytes then decide, so an
    // accepted document writes completely.
    if (doc.PuzzleType != Variant::Classico && doc.PuzzleType != Variant::Sillabico && doc.PuzzleType != Variant::Biletterale &&
        doc.PuzzleType != Variant::Triletterale)
        return 1024;
    PuzGrid grid;
    int refusal = 0;
    if (!buildGrid(doc, grid, refusal))
        return refusal;
    PuzStrings strings;
    if (!buildStrings(doc, computeNumbering(doc.CellGrid, doc.PuzzleType, false), strings))
        return 1024;
    return 0;
}

QByteArray PuzFormat::writeBytes(const PuzzleDocument &doc) const
{
    PuzGrid grid;
    int refusal = 0;
    buildGrid(doc, grid, refusal);
    const NumberingResult res = computeNumbering(doc.CellGrid, doc.PuzzleType, false);
    PuzStrings strings;
    buildStrings(doc, res, strings);

    QByteArray out(kHeaderSize, '\0');
    out.replace(0x02, kMagic.size(), kMagic);
    // Version 1.3 means the notes enter the checksums, hence withNotes true below.
    out.replace(0x18, 4, QByteArray("1.3\0", 4));
    out[0x2C] = char(doc.ColCount);
    out[0x2D] = char(doc.RowCount);
    putLe16(out, 0x2E, quint16(strings.clues.size()));
    putLe16(out, 0x30, 0x0001); // an ordinary puzzle
    // The sums are taken after size, clue count and type are written, because cib covers those
    // header bytes.
    const Checksums c = computeChecksums(out.mid(0x2C, 8), grid.solution, grid.fill, strings.heads, strings.clues,
                                         strings.notes, true);
    putLe16(out, 0x00, c.overall);
    putLe16(out, 0x0E, c.cib);
    out.replace(0x10, 8, c.masked);

    out += grid.solution;
    out += grid.fill;
    for (const QByteArray &s : strings.heads)
        out += s + '\0';
    for (const QByteArray &s : strings.clues)
        out += s + '\0';
    // The notes always end with a zero, even when empty, though an empty note adds nothing to the
    // checksums.
    out += strings.notes + '\0';
    // Both sections are written only when some cell has several letters.
    if (!grid.grbs.isEmpty()) {
        out += extraSection("GRBS", grid.grbs);
        out += extraSection("RTBL", grid.rtbl);
    }
    return out;
}

} // namespace tessaro
