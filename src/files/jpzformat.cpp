/*
 * Reads and writes the ".jpz" crossword XML, either plain or packed as the first entry of a zip
 * archive. On reading, `firstZipEntry` unpacks the archive when there is one. A single streaming
 * pass then gathers the grid size, the cells, the words (their cell runs, keyed by id), the clue
 * lists and the metadata into local tables. Only after that does it build the document grid,
 * choose the variant and place each clue by the first cell of its word, or else by its number. On
 * writing, one numbering drives everything: the cells with their numbers, one word per entry with
 * sequential ids (across first), then two clue lists that refer to those ids in the same order.
 */
#include "jpzformat.h"
#include "exchangegrid.h"
#include "core/cells.h"
#include "core/puzzledocument.h"
#include "puzzles/numbering.h"

#include <QHash>
#include <QPoint>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <optional>

#include <zlib.h>

namespace tessaro {

namespace {

// Tessaro writes the variant it saved in an attribute of its own, so that a
// syllabic grid comes back as the same variant; other programs ignore it.
constexpr char kTessaroNamespace[] = "https://github.com/tessaro/jpz";

// Assembles a little-endian 32-bit value from the four bytes at `at`. For example, the bytes 01 02
// 00 00 give 513. It returns 0 when `at` is negative or the bytes would run past the end, so a
// truncated archive reads as a mismatched signature or a zero field instead of reading out of
// bounds.
quint32 le32(const QByteArray &b, qint64 at)
{
    if (at < 0 || at + 4 > b.size())
        return 0;
    const auto *p = reinterpret_cast<const uchar *>(b.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

// The 16-bit counterpart of `le32`, with the same bounds rule: 0 when the two bytes are not all
// inside `b`.
quint16 le16(const QByteArray &b, qint64 at)
{
    if (at < 0 || at + 2 > b.size())
        return 0;
    const auto *p = reinterpret_cast<const uchar *>(b.constData() + at);
    return quint16(p[0] | p[1] << 8);
}

// ---- reading ---------------------------------------------------------------

struct JpzCell
{
    QString solution;
    QString number;
    // `Void` is a cell outside the shape. A cell element with any other or no type stays `White`.
    enum Kind { White, Block, Void } kind = White;
};

struct JpzWord
{
    // Filled from the word's own x/y ranges, then extended by any nested cells elements. It is
    // empty when none of them read.
    QVector<QPoint> cells; // (column, row) from 1
};

struct JpzClues
{
    // The list's title text, which `listDirection` searches for the direction.
    QString title;
    struct Clue
    {
        // `word` is the id of a `JpzWord`; `number` is kept as text and turned into an int only
        // when the clue is placed.
        QString word, number, text;
    };
    QList<Clue> clues;
};

// "3" or "3-7" as the columns or rows it names; empty when it does not read.
QVector<int> rangeOf(const QString &text, int limit)
{
    QVector<int> out;
    const QStringList parts = text.split(QLatin1Char('-'));
    bool ok1 = false, ok2 = true;
    const int a = parts.value(0).trimmed().toInt(&ok1);
    // A single number stands for itself. For example, "3-5" with limit 15 gives {3, 4, 5}, and
    // "7-3" gives 3 to 7. "0", "3-", "1-2-3" or a value over `limit` give an empty list.
    const int b = parts.size() > 1 ? parts.value(1).trimmed().toInt(&ok2) : a;
    if (!ok1 || !ok2 || parts.size() > 2 || a < 1 || b < 1 || a > limit || b > limit)
        return out;
    for (int i = std::min(a, b); i <= std::max(a, b); ++i)
        out << i;
    return out;
}

QVector<QPoint> wordCells(const QXmlStreamAttributes &a, int cols, int rows)
{
    QVector<QPoint> out;
    const QVector<int> xs = rangeOf(a.value(QLatin1String("x")).toString(), cols);
    const QVector<int> ys = rangeOf(a.value(QLatin1String("y")).toString(), rows);
    // A range of columns on one row is an across run, a range of rows in one column is a down run,
    // and one of each is a single cell. If both attributes are ranges, or either fails to read,
    // the result is empty.
    if (xs.size() > 1 && ys.size() == 1)
        for (int x : xs)
            out << QPoint(x, ys.first());
    else if (ys.size() > 1 && xs.size() == 1)
        for (int y : ys)
            out << QPoint(xs.first(), y);
    else if (xs.size() == 1 && ys.size() == 1)
        out << QPoint(xs.first(), ys.first());
    return out;
}

// The direction a list of clues is for: its title, else its first word's cells.
std::optional<Direction> listDirection(const JpzClues &list, const QHash<QString, JpzWord> &words)
{
    const QString t = list.title.toLower();
    // The title is matched as a lowercase substring, in English or Italian, before the cells are
    // looked at.
    if (t.contains(QLatin1String("across")) || t.contains(QLatin1String("orizzontal")))
        return Direction::Across;
    if (t.contains(QLatin1String("down")) || t.contains(QLatin1String("vertical")))
        return Direction::Down;
    // Fallback: the first clue whose word has at least two cells decides. If its first two cells
    // share a row, the list is across. With no such clue the result is `nullopt`, and `readJpz`
    // sends the list's clues to the notes.
    for (const JpzClues::Clue &c : list.clues) {
        const JpzWord w = words.value(c.word);
        if (w.cells.size() > 1)
            return w.cells[0].y() == w.cells[1].y() ? Direction::Across : Direction::Down;
    }
    return std::nullopt;
}

ReadOutcome readJpz(const QByteArray &raw, PuzzleDocument &doc)
{
    // The size limit is checked on the raw bytes, before any unpacking.
    if (raw.size() > kMaxJpzFileSize)
        return ReadOutcome::failure();
    // A zip archive is recognised by its leading signature. Its content is capped at
    // `kMaxJpzXmlSize`, and an empty result (no entry or an archive that does not read) fails the
    // read.
    const QByteArray xml = raw.startsWith("PK\x03\x04") ? firstZipEntry(raw, kMaxJpzXmlSize) : raw;
    if (xml.isEmpty())
        return ReadOutcome::failure();

    QXmlStreamReader r(xml);
    // With namespace processing, `r.name()` is the local name whatever the prefix, and the variant
    // attribute is found by its namespace URI.
    r.setNamespaceProcessing(true);
    int cols = -1, rows = -1;
    QHash<QPoint, JpzCell> cells;
    QHash<QString, JpzWord> words;
    QList<JpzClues> lists;
    QString title, creator, copyright, description;
    // `puzzle` and `crossword` record that the required elements appeared. `inCrossword` confines
    // grid, cell, word and clues to the crossword element, and separates the puzzle title (outside
    // it) from the list titles (inside it).
    bool puzzle = false, crossword = false, inCrossword = false;
    // The id of the open word element. Cell elements are taken as grid cells only while it is
    // empty, so cells listed inside a word never overwrite the grid.
    QString currentWord;
    std::optional<Variant> named;
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType t = r.readNext();
        // A document type may declare entities: never expanded, refused.
        if (t == QXmlStreamReader::DTD || t == QXmlStreamReader::EntityReference)
            return ReadOutcome::failure();
        if (t == QXmlStreamReader::EndElement) {
            if (r.name() == QLatin1String("crossword"))
                inCrossword = false;
            else if (r.name() == QLatin1String("word"))
                currentWord.clear();
            continue;
        }
        if (t != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = r.name();
        const QXmlStreamAttributes a = r.attributes();
        if (name == QLatin1String("rectangular-puzzle")) {
            puzzle = true;
            // Read on the root element, so a later attribute elsewhere cannot change it.
            named = exchangeVariantOfName(a.value(QLatin1String(kTessaroNamespace), QLatin1String("variant")));
        } else if (name == QLatin1String("crossword")) {
            crossword = inCrossword = true;
        } else if (name == QLatin1String("title") && !inCrossword) {
            // `IncludeChildElements` flattens markup such as bold inside the text.
            title = r.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (name == QLatin1String("creator")) {
            creator = r.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (name == QLatin1String("copyright")) {
            copyright = r.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (name == QLatin1String("description")) {
            description = r.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (name == QLatin1String("grid") && inCrossword) {
            bool okW = false, okH = false;
            // Until the grid element is read, `cols` and `rows` are -1. A cell element that comes
            // first therefore fails the `x > cols` test below and the whole read fails.
            cols = a.value(QLatin1String("width")).toInt(&okW);
            rows = a.value(QLatin1String("height")).toInt(&okH);
            if (!okW || !okH)
                return ReadOutcome::failure();
            if (cols > kMaxGridSize || rows > kMaxGridSize)
                return ReadOutcome::failure({1042, 1022});
            if (cols < kMinGridSize || rows < kMinGridSize)
                return ReadOutcome::failure();
        } else if (name == QLatin1String("cell") && inCrossword && currentWord.isEmpty()) {
            bool okX = false, okY = false;
            const int x = a.value(QLatin1String("x")).toInt(&okX);
            const int y = a.value(QLatin1String("y")).toInt(&okY);
            // Coordinates count from 1 and must lie inside the declared grid. One bad cell refuses
            // the file.
            if (!okX || !okY || x < 1 || y < 1 || x > cols || y > rows)
                return ReadOutcome::failure();
            JpzCell c;
            const QString type = a.value(QLatin1String("type")).toString();
            c.kind = type == QLatin1String("block") ? JpzCell::Block
                     : type == QLatin1String("void") ? JpzCell::Void
                                                     : JpzCell::White;
            c.solution = a.value(QLatin1String("solution")).toString();
            c.number = a.value(QLatin1String("number")).toString();
            // A later cell element with the same coordinates replaces the earlier one.
            cells.insert(QPoint(x, y), c);
        } else if (name == QLatin1String("word") && inCrossword) {
            // A later word with the same id replaces the earlier one. Nested cells elements then
            // append to the word held under `currentWord`.
            currentWord = a.value(QLatin1String("id")).toString();
            JpzWord w;
            w.cells = wordCells(a, cols, rows);
            words.insert(currentWord, w);
        } else if (name == QLatin1String("cells") && !currentWord.isEmpty()) {
            // A word given cell by cell.
            words[currentWord].cells += wordCells(a, cols, rows);
        } else if (name == QLatin1String("clues") && inCrossword) {
            // Each clues element opens a new list. Following titles and clues go to the last list
            // opened.
            lists << JpzClues();
        } else if (name == QLatin1String("title") && inCrossword && !lists.isEmpty()) {
            lists.last().title = r.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (name == QLatin1String("clue") && !lists.isEmpty()) {
            JpzClues::Clue c;
            c.word = a.value(QLatin1String("word")).toString();
            c.number = a.value(QLatin1String("number")).toString();
            c.text = r.readElementText(QXmlStreamReader::IncludeChildElements);
            // Each list is capped at 100000 clues, which bounds memory on a hostile or broken
            // file.
            if (lists.last().clues.size() < 100000)
                lists.last().clues << c;
        }
    }
    // A file lacking a rectangular-puzzle, a crossword or a grid element, or with any XML error,
    // is refused.
    if (r.hasError() || !puzzle || !crossword || cols < 0 || rows < 0)
        return ReadOutcome::failure();

    doc.RowCount = rows;
    doc.ColCount = cols;
    doc.createLayers();
    for (int y = 1; y <= rows; ++y) {
        for (int x = 1; x <= cols; ++x) {
            const JpzCell c = cells.value(QPoint(x, y));
            QString &cell = doc.CellGrid.at(y, x);
            // A cell the file never mentions becomes a deleted cell, as a void one does. A white
            // cell without a solution becomes `EmptyCell`.
            if (!cells.contains(QPoint(x, y)) || c.kind == JpzCell::Void)
                cell = DeletedCell;
            else if (c.kind == JpzCell::Block)
                cell = BlackCell;
            else
                cell = c.solution.isEmpty() ? EmptyCell : cellFromText(c.solution);
        }
    }
    const Variant recognised = recogniseCrosswordType(doc.CellGrid);
    // The variant rule is the same as for ipuz: the stored name wins when it is Cruci forma, or
    // when the cells are not recognised as Cruci forma.
    doc.PuzzleType = named && (*named == Variant::CruciForma || recognised != Variant::CruciForma) ? *named : recognised;

    // Indexed by `listIndex`: across clues in `found[0]`, down clues in `found[1]`, the order
    // `placeClues` takes them in.
    QList<FoundClue> found[2];
    QStringList otherClues;
    for (const JpzClues &list : lists) {
        const std::optional<Direction> dir = listDirection(list, words);
        for (const JpzClues::Clue &c : list.clues) {
            if (!dir) {
                // A clue of a list with no direction goes to the notes as "title number: text".
                // Empty clues are dropped.
                if (!c.text.trimmed().isEmpty())
                    otherClues << oneLineText(list.title) + QLatin1Char(' ') + c.number + QStringLiteral(": ") + oneLineText(c.text);
                continue;
            }
            FoundClue f;
            f.text = oneLineText(c.text);
            bool ok = false;
            f.number = c.number.trimmed().toInt(&ok);
            // A number that does not read, or is negative, becomes 0.
            if (!ok || f.number < 0)
                f.number = 0;
            const JpzWord w = words.value(c.word);
            // The word's first cell gives the position. A clue naming an unknown or empty word
            // keeps no position, so `placeClues` has only its number.
            if (!w.cells.isEmpty()) {
                f.col = w.cells.first().x();
                f.row = w.cells.first().y();
            }
            found[listIndex(*dir)] << f;
        }
    }
    QList<FoundClue> lostAcross, lostDown;
    placeClues(doc, found[0], found[1], lostAcross, lostDown);
    doc.PuzzleInfo[0] = oneLineText(creator);
    doc.PuzzleInfo[1] = oneLineText(title);
    doc.PuzzleInfo[2] = notesWithExtras(description.trimmed(), {copyright.trimmed()}, lostAcross, lostDown, otherClues);
    return ReadOutcome::success();
}

} // namespace

QByteArray firstZipEntry(const QByteArray &zip, qint64 limit)
{
    // The end of the central directory, within the last 64 KB.
    qint64 eocd = -1;
    // Scans backwards from the last place a 22-byte end record can start, over at most 65535
    // further bytes (the room an archive comment can take). The nearest match to the end is taken.
    for (qint64 i = zip.size() - 22; i >= 0 && i >= zip.size() - 22 - 65535; --i) {
        if (le32(zip, i) == 0x06054b50) {
            eocd = i;
            break;
        }
    }
    if (eocd < 0)
        return {};
    // The entry count and the offset of the central directory, read from the end record.
    const quint16 entries = le16(zip, eocd + 10);
    qint64 at = le32(zip, eocd + 16);
    // Each central header takes 46 bytes plus its name, extra and comment. The loop stops when a
    // header would run past the data.
    for (int e = 0; e < entries && at + 46 <= zip.size(); ++e) {
        if (le32(zip, at) != 0x02014b50)
            return {};
        const quint16 method = le16(zip, at + 10);
        const quint32 packed = le32(zip, at + 20);
        const quint32 size = le32(zip, at + 24);
        const quint16 nameLen = le16(zip, at + 28), extraLen = le16(zip, at + 30), commentLen = le16(zip, at + 32);
        const qint64 local = le32(zip, at + 42);
        const QByteArray entryName = zip.mid(at + 46, nameLen);
        // Advanced before the folder test, so that `continue` moves on to the next header.
        at += 46 + nameLen + extraLen + commentLen;
        if (entryName.endsWith('/'))
            continue; // a folder
        // The declared size is checked against `limit` before the output buffer is allocated. The
        // local header must carry its signature.
        if (qint64(size) > limit || le32(zip, local) != 0x04034b50)
            return {};
        // The data starts after the 30-byte local header plus its own name and extra lengths,
        // which may differ from those in the central header.
        const qint64 data = local + 30 + le16(zip, local + 26) + le16(zip, local + 28);
        if (data < 0 || data + qint64(packed) > zip.size())
            return {};
        // Method 0 (stored) returns the bytes as they are, method 8 is deflate, and any other
        // method is refused.
        if (method == 0)
            return zip.mid(data, packed);
        if (method != 8)
            return {};
        // Raw deflate, never past the size declared nor the limit.
        QByteArray out(qsizetype(size), Qt::Uninitialized);
        z_stream z{};
        // Negative window bits select raw deflate, with no zlib header or checksum.
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
            return {};
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zip.constData() + data));
        z.avail_in = packed;
        z.next_out = reinterpret_cast<Bytef *>(out.data());
        z.avail_out = size;
        // A single inflate into a buffer of exactly the declared size. Data that would produce
        // more fills the buffer without reaching the stream end, and fewer bytes leave `produced`
        // short, so both cases return empty.
        const int rc = inflate(&z, Z_FINISH);
        const uLong produced = z.total_out;
        inflateEnd(&z);
        if (rc != Z_STREAM_END || produced != size)
            return {};
        return out;
    }
    // An archive with no entries, or with only folders, gives empty.
    return {};
}

ReadOutcome JpzFormat::readBytes(const QByteArray &data, PuzzleDocument &doc) const
{
    return readJpz(data, doc);
}

int JpzFormat::checkWrite(const PuzzleDocument &doc) const
{
    return crosswordWriteCheck(doc);
}

QByteArray JpzFormat::writeBytes(const PuzzleDocument &doc) const
{
    // One numbering feeds the cell numbers, the words and both clue lists, so word k and clue k
    // always refer to the same entry.
    const NumberingResult res = computeNumbering(doc.CellGrid, doc.PuzzleType, false);
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeDefaultNamespace(QStringLiteral("http://crossword.info/xml/crossword-compiler-applet"));
    w.writeStartElement(QStringLiteral("crossword-compiler-applet"));
    w.writeStartElement(QStringLiteral("rectangular-puzzle"));
    w.writeDefaultNamespace(QStringLiteral("http://crossword.info/xml/rectangular-puzzle"));
    w.writeAttribute(QStringLiteral("alphabet"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    // The namespace and the attribute are written only when the variant has a name.
    if (const QString variant = exchangeVariantName(doc.PuzzleType); !variant.isEmpty()) {
        w.writeNamespace(QLatin1String(kTessaroNamespace), QStringLiteral("tessaro"));
        w.writeAttribute(QLatin1String(kTessaroNamespace), QStringLiteral("variant"), variant);
    }
    w.writeStartElement(QStringLiteral("metadata"));
    w.writeTextElement(QStringLiteral("title"), doc.PuzzleInfo[1]);
    w.writeTextElement(QStringLiteral("creator"), doc.PuzzleInfo[0]);
    w.writeTextElement(QStringLiteral("copyright"), QString());
    w.writeTextElement(QStringLiteral("description"), doc.PuzzleInfo[2]);
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("crossword"));
    w.writeStartElement(QStringLiteral("grid"));
    w.writeAttribute(QStringLiteral("width"), QString::number(doc.ColCount));
    w.writeAttribute(QStringLiteral("height"), QString::number(doc.RowCount));
    for (int y = 1; y <= doc.RowCount; ++y) {
        for (int x = 1; x <= doc.ColCount; ++x) {
            const QString &cell = doc.CellGrid.at(y, x);
            w.writeStartElement(QStringLiteral("cell"));
            w.writeAttribute(QStringLiteral("x"), QString::number(x));
            w.writeAttribute(QStringLiteral("y"), QString::number(y));
            if (isDeletedCell(cell)) {
                w.writeAttribute(QStringLiteral("type"), QStringLiteral("void"));
            } else if (cell == BlackCell) {
                w.writeAttribute(QStringLiteral("type"), QStringLiteral("block"));
            } else {
                // An empty cell gets no solution attribute, and the reader turns it back into
                // `EmptyCell`. A number is written only when it is above 0.
                if (!isEmptyCell(cell))
                    w.writeAttribute(QStringLiteral("solution"), cell);
                if (const int n = res.numbers.value(y, x); n > 0)
                    w.writeAttribute(QStringLiteral("number"), QString::number(n));
            }
            w.writeEndElement();
        }
    }
    w.writeEndElement(); // grid
    // One word per entry, across first; the clues name them.
    int id = 0;
    // Ids count from 1 across all across entries, then all down ones. `ids` keeps them per
    // direction in entry order, so clue k can name the word of the k-th number.
    QVector<int> ids[2];
    for (Direction dir : kBothDirections) {
        const QVector<int> &numbers = dir == Direction::Across ? res.acrossNumbers : res.downNumbers;
        for (int n : numbers) {
            const QPoint start = GetPrimo(res.numbers, n);
            const QVector<QPoint> cells = slotCells(doc.CellGrid, dir, start.x(), start.y());
            w.writeStartElement(QStringLiteral("word"));
            w.writeAttribute(QStringLiteral("id"), QString::number(++id));
            // An entry with no slot cells is written as a word of just its start cell.
            if (cells.isEmpty()) {
                w.writeAttribute(QStringLiteral("x"), QString::number(start.x()));
                w.writeAttribute(QStringLiteral("y"), QString::number(start.y()));
            } else if (dir == Direction::Across) {
                // For example, an across slot in columns 3 to 7 of row 2 becomes x="3-7", y="2",
                // which `rangeOf` and `wordCells` read back as five cells.
                w.writeAttribute(QStringLiteral("x"), QStringLiteral("%1-%2").arg(cells.first().x()).arg(cells.last().x()));
                w.writeAttribute(QStringLiteral("y"), QString::number(start.y()));
            } else {
                w.writeAttribute(QStringLiteral("x"), QString::number(start.x()));
                w.writeAttribute(QStringLiteral("y"), QStringLiteral("%1-%2").arg(cells.first().y()).arg(cells.last().y()));
            }
            w.writeEndElement();
            ids[listIndex(dir)] << id;
        }
    }
    for (Direction dir : kBothDirections) {
        const QVector<int> &numbers = dir == Direction::Across ? res.acrossNumbers : res.downNumbers;
        const QStringList &texts = dir == Direction::Across ? doc.AcrossClues : doc.DownClues;
        w.writeStartElement(QStringLiteral("clues"));
        w.writeAttribute(QStringLiteral("ordering"), QStringLiteral("normal"));
        w.writeStartElement(QStringLiteral("title"));
        // The title sits inside a bold element. `readJpz` reads it with `IncludeChildElements` and
        // then finds "across" or "down" in the text.
        w.writeTextElement(QStringLiteral("b"), dir == Direction::Across ? QStringLiteral("Across") : QStringLiteral("Down"));
        w.writeEndElement();
        for (int k = 0; k < numbers.size(); ++k) {
            w.writeStartElement(QStringLiteral("clue"));
            // `value(k)` gives 0 if there were fewer ids than numbers.
            w.writeAttribute(QStringLiteral("word"), QString::number(ids[listIndex(dir)].value(k)));
            w.writeAttribute(QStringLiteral("number"), QString::number(numbers[k]));
            // Clue text is written on one line, as the reader also flattens it.
            w.writeCharacters(oneLineText(texts.value(k)));
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement(); // crossword
    w.writeEndElement(); // rectangular-puzzle
    w.writeEndElement(); // crossword-compiler-applet
    w.writeEndDocument();
    return out;
}

} // namespace tessaro
