#include "ipuzformat.h"
#include "exchangegrid.h"
#include "scmformat.h"
#include "core/cells.h"
#include "core/puzzledocument.h"
#include "puzzles/numbering.h"

#include <optional>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <algorithm>

namespace tessaro {

namespace {

constexpr char kVersion[] = "http://ipuz.org/v2";
constexpr char kCrosswordKind[] = "http://ipuz.org/crossword#1";

// ---- reading --------------------------------------------------------------

// The JSON text of a file: a byte-order mark and the "ipuz( ... )" wrapper
// of older files taken off.
QByteArray jsonText(QByteArray data)
{
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    const QByteArray trimmed = data.trimmed();
    if (trimmed.startsWith("ipuz(")) {
        QByteArray inner = trimmed.mid(5);
        if (inner.endsWith(';'))
            inner.chop(1);
        inner = inner.trimmed();
        if (inner.endsWith(')'))
            inner.chop(1);
        return inner;
    }
    return data;
}

// A cell of the puzzle grid: outside the shape, a block, or a white cell
// with an optional label.
struct PuzzleCell
{
    enum Kind { White, Block, Outside } kind = White;
    QString label;
};

// What a cell value is, given the file's block and empty values. Objects
// carry the value in "cell" (puzzle) or "value" (solution).
QString scalarText(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (d >= 0 && d < 1e9 && d == double(qint64(d)))
            return QString::number(qint64(d));
    }
    return QString();
}

PuzzleCell puzzleCell(const QJsonValue &raw, const QString &block, const QString &empty)
{
    const QJsonValue v = raw.isObject() ? raw.toObject().value(QLatin1String("cell")) : raw;
    PuzzleCell cell;
    if (v.isNull()) {
        // A bare null is a cell outside the shape; an object without "cell"
        // is an ordinary white cell with a style.
        cell.kind = raw.isObject() ? PuzzleCell::White : PuzzleCell::Outside;
        return cell;
    }
    const QString text = scalarText(v);
    if (v.isString() && text == block) {
        cell.kind = PuzzleCell::Block;
        return cell;
    }
    if (text.isEmpty() || text == empty || text == QLatin1String("0"))
        return cell;
    cell.label = text;
    return cell;
}

// A solution cell: its letters, "" when unknown; outside and block report
// themselves through the flags.
QString solutionCell(const QJsonValue &raw, const QString &block, bool &isBlock, bool &isOutside)
{
    isBlock = isOutside = false;
    QJsonValue v = raw;
    if (raw.isObject())
        v = raw.toObject().value(QLatin1String("value"));
    if (v.isNull() || v.isUndefined()) {
        isOutside = raw.isNull();
        return QString();
    }
    if (!v.isString())
        return QString();
    const QString text = v.toString();
    if (text == block) {
        isBlock = true;
        return QString();
    }
    return cellFromText(text);
}

// The number a clue's label gives, 0 when it is not a plain number.
int labelNumber(const QString &label)
{
    bool ok = false;
    const int n = label.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

// A clue in any of its forms: [number, "text"], {"number": n, "clue":
// "text"}, or a plain "text".
bool readClue(const QJsonValue &v, QString &label, QString &text)
{
    if (v.isString()) {
        label.clear();
        text = v.toString();
        return true;
    }
    if (v.isArray()) {
        const QJsonArray a = v.toArray();
        if (a.size() < 2)
            return false;
        label = scalarText(a.at(0));
        text = a.at(1).isString() ? a.at(1).toString() : QString();
        return true;
    }
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        label = scalarText(o.value(QLatin1String("number")));
        if (label.isEmpty())
            label = scalarText(o.value(QLatin1String("label")));
        text = o.value(QLatin1String("clue")).toString();
        return true;
    }
    return false;
}

// The clue lists of one direction ("Across", "Across:Orizzontali", any case).
QJsonArray clueList(const QJsonObject &clues, const QString &direction)
{
    for (auto it = clues.begin(); it != clues.end(); ++it) {
        const QString key = it.key().section(QLatin1Char(':'), 0, 0).trimmed();
        if (key.compare(direction, Qt::CaseInsensitive) == 0 && it.value().isArray())
            return it.value().toArray();
    }
    return {};
}

bool isCrosswordKind(const QJsonValue &kind)
{
    if (!kind.isArray())
        return false;
    for (const QJsonValue &k : kind.toArray())
        if (k.toString().startsWith(QLatin1String("http://ipuz.org/crossword")) ||
            k.toString().startsWith(QLatin1String("https://ipuz.org/crossword")))
            return true;
    return false;
}

int dimension(const QJsonObject &dims, const char *key)
{
    const QJsonValue v = dims.value(QLatin1String(key));
    if (!v.isDouble())
        return -1;
    const double d = v.toDouble();
    return d >= 0 ? int(qMin(d, 1e6)) : -1;
}

QString textField(const QJsonObject &root, const char *key)
{
    const QJsonValue v = root.value(QLatin1String(key));
    return v.isString() ? v.toString() : QString();
}

ReadOutcome readIpuz(const QByteArray &data, PuzzleDocument &doc)
{
    if (data.size() > kMaxIpuzFileSize)
        return ReadOutcome::failure();
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(jsonText(data), &error);
    if (error.error != QJsonParseError::NoError || !json.isObject())
        return ReadOutcome::failure();
    const QJsonObject root = json.object();
    if (!root.value(QLatin1String("version")).toString().contains(QLatin1String("ipuz.org")) ||
        !isCrosswordKind(root.value(QLatin1String("kind"))))
        return ReadOutcome::failure();

    const QJsonObject dims = root.value(QLatin1String("dimensions")).toObject();
    const int cols = dimension(dims, "width");
    const int rows = dimension(dims, "height");
    if (cols > kMaxGridSize || rows > kMaxGridSize)
        return ReadOutcome::failure({1042, 1022});
    if (cols < kMinGridSize || rows < kMinGridSize)
        return ReadOutcome::failure();

    const QJsonValue blockValue = root.value(QLatin1String("block"));
    const QString block = blockValue.isString() ? blockValue.toString() : QStringLiteral("#");
    const QString empty = root.contains(QLatin1String("empty")) ? scalarText(root.value(QLatin1String("empty")))
                                                                : QStringLiteral("0");
    const QJsonArray puzzle = root.value(QLatin1String("puzzle")).toArray();
    const QJsonArray solution = root.value(QLatin1String("solution")).toArray();
    if (puzzle.isEmpty() && solution.isEmpty())
        return ReadOutcome::failure();

    doc.RowCount = rows;
    doc.ColCount = cols;
    doc.createLayers();
    QHash<QString, QPoint> labelCell; // label -> (column, row)
    for (int r = 1; r <= rows; ++r) {
        const QJsonArray prow = puzzle.at(r - 1).toArray();
        const QJsonArray srow = solution.at(r - 1).toArray();
        for (int c = 1; c <= cols; ++c) {
            QString &cell = doc.CellGrid.at(r, c);
            bool solBlock = false, solOutside = false;
            const QString letters =
                c <= srow.size() ? solutionCell(srow.at(c - 1), block, solBlock, solOutside) : QString();
            if (!puzzle.isEmpty()) {
                // The puzzle grid gives the shape; the solution the letters.
                const PuzzleCell p = c <= prow.size() ? puzzleCell(prow.at(c - 1), block, empty) : PuzzleCell{};
                if (p.kind == PuzzleCell::Outside) {
                    cell = DeletedCell;
                } else if (p.kind == PuzzleCell::Block) {
                    cell = BlackCell;
                } else {
                    cell = letters;
                    if (!p.label.isEmpty() && !labelCell.contains(p.label))
                        labelCell.insert(p.label, QPoint(c, r));
                }
            } else {
                cell = solOutside ? DeletedCell : solBlock ? BlackCell : letters;
            }
        }
    }

    const QString variant = root.value(QLatin1String(kIpuzVariantKey)).toString();
    const std::optional<Variant> named = exchangeVariantOfName(variant);
    const Variant recognised = recogniseCrosswordType(doc.CellGrid);
    // A variant of our own key is taken when the grid agrees with it: any
    // grid can be a Cruci forma (its shape may be whole), only a grid
    // without cut cells one of the others.
    if (named && (*named == Variant::CruciForma || recognised != Variant::CruciForma))
        doc.PuzzleType = *named;
    else
        doc.PuzzleType = recognised;

    // Clues: by the cell their label sits in, else by their number.
    const QJsonObject clues = root.value(QLatin1String("clues")).toObject();
    auto found = [&](const QString &direction) {
        QList<FoundClue> out;
        const QJsonArray list = clueList(clues, direction);
        const NumberingResult res = computeNumbering(doc.CellGrid, doc.PuzzleType, false);
        const QVector<int> &entries = direction == QLatin1String("Across") ? res.acrossNumbers : res.downNumbers;
        int position = 0;
        for (const QJsonValue &v : list) {
            QString label, text;
            if (!readClue(v, label, text))
                continue;
            FoundClue clue;
            clue.text = text;
            clue.number = labelNumber(label);
            if (!label.isEmpty()) {
                const auto it = labelCell.constFind(label.trimmed());
                if (it != labelCell.cend()) {
                    clue.row = it->y();
                    clue.col = it->x();
                }
            } else if (position < entries.size()) {
                // A clue without a label takes the next word in order.
                clue.number = entries.at(position);
            }
            ++position;
            out << clue;
        }
        return out;
    };
    QList<FoundClue> lostAcross, lostDown;
    placeClues(doc, found(QStringLiteral("Across")), found(QStringLiteral("Down")), lostAcross, lostDown);
    // Lists of other directions (the "Rows" and "Blooms" of a rows garden,
    // "Diagonal"...) have no slots here: their clues go to the notes, one a
    // line under the list's name, so nothing is lost.
    QStringList otherClues;
    for (auto it = clues.begin(); it != clues.end(); ++it) {
        const QString key = it.key().section(QLatin1Char(':'), 0, 0).trimmed();
        if (key.compare(QLatin1String("Across"), Qt::CaseInsensitive) == 0 ||
            key.compare(QLatin1String("Down"), Qt::CaseInsensitive) == 0 || !it.value().isArray())
            continue;
        const QString shown = it.key().contains(QLatin1Char(':')) ? it.key().section(QLatin1Char(':'), 1).trimmed()
                                                                  : key;
        for (const QJsonValue &v : it.value().toArray()) {
            QString label, text;
            if (readClue(v, label, text) && !text.trimmed().isEmpty())
                otherClues << shown + (label.isEmpty() ? QString() : QLatin1Char(' ') + label) + QStringLiteral(": ") +
                                  text;
        }
    }

    doc.PuzzleInfo[0] = oneLineText(textField(root, "author"));
    doc.PuzzleInfo[1] = oneLineText(textField(root, "title"));
    doc.PuzzleInfo[2] = notesWithExtras(textField(root, "notes"),
                                        {textField(root, "copyright"), textField(root, "publisher")}, lostAcross,
                                        lostDown, otherClues);
    return ReadOutcome::success();
}

// ---- writing --------------------------------------------------------------

// A value as compact JSON text.
QByteArray compactJson(const QJsonValue &v)
{
    const QByteArray wrapped = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

QJsonArray clueArray(const QVector<int> &numbers, const QStringList &texts)
{
    QJsonArray out;
    for (qsizetype i = 0; i < numbers.size(); ++i)
        out.append(QJsonArray{numbers.at(i), oneLineText(texts.value(i))});
    return out;
}

} // namespace

ReadOutcome IpuzFormat::readBytes(const QByteArray &data, PuzzleDocument &doc) const
{
    return readIpuz(data, doc);
}

int IpuzFormat::checkWrite(const PuzzleDocument &doc) const
{
    return crosswordWriteCheck(doc);
}

QByteArray IpuzFormat::writeBytes(const PuzzleDocument &doc) const
{
    const NumberingResult res = computeNumbering(doc.CellGrid, doc.PuzzleType, false);
    // The block is "#", unless a cell holds that very text: then one more
    // "#" until the block is like no cell.
    QString block = QStringLiteral("#");
    while (std::find(doc.CellGrid.cells().cbegin(), doc.CellGrid.cells().cend(), block) != doc.CellGrid.cells().cend())
        block += QLatin1Char('#');
    QJsonArray puzzle, solution;
    for (int r = 1; r <= doc.RowCount; ++r) {
        QJsonArray prow, srow;
        for (int c = 1; c <= doc.ColCount; ++c) {
            const QString &cell = doc.CellGrid.at(r, c);
            if (isDeletedCell(cell)) {
                prow.append(QJsonValue::Null);
                srow.append(QJsonValue::Null);
            } else if (isBlackCell(cell)) {
                prow.append(block);
                srow.append(block);
            } else {
                prow.append(int(res.numbers.at(r, c)));
                srow.append(isLetterCell(cell) ? cell : QString());
            }
        }
        puzzle.append(prow);
        solution.append(srow);
    }

    // Written by hand so that the file reads well: one key per line, one
    // grid row and one clue per line.
    QByteArray out = "{\n";
    auto field = [&out](const char *key, const QByteArray &value, bool last = false) {
        out += "    " + compactJson(QLatin1String(key)) + ": " + value + (last ? "\n" : ",\n");
    };
    auto rowsOf = [](const QJsonArray &rows, const char *indent) {
        QByteArrayList lines;
        for (const QJsonValue &row : rows)
            lines << indent + compactJson(row);
        return "[\n" + lines.join(",\n") + "\n" + QByteArray(indent).chopped(4) + "]";
    };
    field("version", compactJson(QLatin1String(kVersion)));
    field("kind", compactJson(QJsonArray{QLatin1String(kCrosswordKind)}));
    field("origin", compactJson(QStringLiteral("Tessaro")));
    if (!doc.PuzzleInfo[1].isEmpty())
        field("title", compactJson(doc.PuzzleInfo[1]));
    if (!doc.PuzzleInfo[0].isEmpty())
        field("author", compactJson(doc.PuzzleInfo[0]));
    if (!doc.PuzzleInfo[2].isEmpty())
        field("notes", compactJson(doc.PuzzleInfo[2]));
    field(kIpuzVariantKey, compactJson(exchangeVariantName(doc.PuzzleType)));
    field("dimensions", compactJson(QJsonObject{{QLatin1String("width"), doc.ColCount},
                                                {QLatin1String("height"), doc.RowCount}}));
    field("block", compactJson(block));
    field("empty", "0");
    field("puzzle", rowsOf(puzzle, "        "));
    field("solution", rowsOf(solution, "        "));
    out += "    \"clues\": {\n";
    out += "        \"Across\": " + rowsOf(clueArray(res.acrossNumbers, doc.AcrossClues), "            ") + ",\n";
    out += "        \"Down\": " + rowsOf(clueArray(res.downNumbers, doc.DownClues), "            ") + "\n";
    out += "    }\n}\n";
    return out;
}

} // namespace tessaro
