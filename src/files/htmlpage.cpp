/*
 * Turns a puzzle document into one self-contained HTML page that plays it. makeWebPage picks a
 * page kind from the variant, reads the solution grid into a JSON object (shape, clue lists,
 * numbers, givens, and answers masked by encodeAnswers), then fills the markers of the page
 * template stored in the program's resources with that JSON, made safe for a script element, the
 * style, the script and its hash. Sudoku pages first go through solveSudoku, whose SudokuSolver
 * must find exactly one solution. Texts come from a table built on first use, with kBuiltin as its
 * built-in texts.
 */
#include "htmlpage.h"

#include "core/cells.h"
#include "core/messages.h"
#include "core/puzzledocument.h"
#include "core/tables.h"
#include "core/texttable.h"
#include "placement/wordsearch.h"
#include "puzzles/numbering.h"
#include "puzzles/playmode.h"

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <bit>

namespace tessaro {

namespace {

// The built-in texts, in the order of WebText; the static_assert stops the array and the enum from
// drifting apart in count.
const char *const kBuiltin[] = {
    "Orizzontali",
    "Verticali",
    "Controlla",
    "Rivela",
    "lettera",
    "parola",
    "griglia",
    "Cancella tutto",
    "Schema risolto esattamente!",
    "% orizzontale, lettera % di %",
    "% verticale, lettera % di %",
    "riga %, colonna %",
    "Parole da trovare",
    "Chiave",
    "A numero uguale corrisponde lettera uguale.",
    "Trascina il dito o il mouse lungo una parola per segnarla (da tastiera: Invio sulla prima e sull'ultima lettera).",
    "Tempo",
    "Il punto (.) mette o toglie una casella nera.",
    "Casella nera",
    "Griglia",
    "Tutte le parole trovate!",
    "vuota",
    "sbagliata",
    "Definizioni",
    "Pagina creata con Tessaro",
    "Nessun errore.",
    "Lettere sbagliate: %.",
    "casella nera",
    "Scrivi con la tastiera; frecce per muoverti, Tab per la definizione seguente, un secondo clic (o Invio) cambia "
    "direzione, Esc esce dalla griglia.",
    "Scrivi le cifre con la tastiera; frecce per muoverti, Tab per la casella vuota seguente.",
    "casella",
    "riga",
    "% orizzontale",
    "% verticale",
    "Cancellare tutto quello che è stato scritto?",
    "Per giocare, questa pagina ha bisogno di JavaScript.",
    "La pagina web gioca i cruciverba con le definizioni, il Cifrato, il Cruci Puzzle e il Sudoku: uno schema % non si "
    "può esportare come pagina web.",
    "Lo schema non è completo (caselle senza lettera: %): la pagina web ha bisogno della soluzione.",
    "Il Sudoku non ha soluzione: la pagina web ha bisogno della soluzione.",
    "Il Sudoku non ha caselle vuote da risolvere.",
    "Il Sudoku ha più di una soluzione: la pagina web non saprebbe quale controllare.",
    "Esporta pagina web",
    "Pagina web",
    "Pagina web salvata: %",
};
// A missing or extra text fails the build here rather than shifting every later lookup.
static_assert(sizeof(kBuiltin) / sizeof(kBuiltin[0]) == size_t(WebText::Count));

// The names the page's script reads its texts by (the texts up to the
// export's own messages).
const char *const kPageTextNames[] = {
    "across",   "down",     "check",    "reveal",     "letter",   "word",      "grid",
    "clearAll", "solved",   "acrossAt", "downAt",     "cellAt",   "wordsToFind", "key",
    "cipherRule", "dragHint", "time",   "blackHint",  "blackSquare", "gridLabel", "allFound",
    "empty",    "wrong",    "clues",    "madeWith",   "noMistakes", "mistakes", "blackLabel",
    "keyboardHint", "sudokuHint", "cellScope", "rowScope", "acrossShort", "downShort", "confirmClear", "noScript",
};
// The script's names cover the WebText values before Refused, one for one and in the same order as
// kBuiltin; the texts from Refused on are only used by the export itself.
static_assert(sizeof(kPageTextNames) / sizeof(kPageTextNames[0]) == size_t(WebText::Refused));

// Built once, on the first call, and shared by every later lookup.
const TextTable &table()
{
    static const TextTable t("Web", kBuiltin, int(WebText::Count));
    return t;
}

enum class PageKind { Crossword, Cipher, WordSearch, Sudoku };

// Variants not listed here give no kind, and makeWebPage refuses them with the Refused text naming
// the variant.
std::optional<PageKind> kindOf(Variant type)
{
    switch (type) {
    case Variant::Classico:
    case Variant::Segreto:
    case Variant::SenzaSchema:
    case Variant::CruciForma:
    case Variant::Sillabico:
    case Variant::Biletterale:
    case Variant::Triletterale:
    case Variant::QuadratoMagico:
        return PageKind::Crossword;
    case Variant::Cifrato:
        return PageKind::Cipher;
    case Variant::CruciPuzzle:
        return PageKind::WordSearch;
    case Variant::Sudoku:
        return PageKind::Sudoku;
    default:
        return std::nullopt;
    }
}

// An empty string when the resource can't be opened; makeWebPage checks this only for the page and
// the script.
QString loadResource(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// The answers as the page carries them: each byte of the UTF-8 JSON mixed
// with a running pattern, then Base64. It only keeps the solution from
// reading as text in the page's source; the page's script undoes it.
QString encodeAnswers(const QJsonValue &value)
{
    // Wrapping in an array lets any JSON value, a plain string too, become a document.
    QJsonArray wrap{value};
    QByteArray bytes = QJsonDocument(wrap).toJson(QJsonDocument::Compact);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(quint8(bytes[i]) ^ quint8((i * 31 + 101) & 0xFF));
    return QString::fromLatin1(bytes.toBase64());
}

// JSON that can sit inside a <script> element: "<", ">" and "&" (and the
// two line separators JavaScript once refused) written as escapes, so that
// no text of the puzzle can close the element or open a comment.
QByteArray scriptSafeJson(const QJsonObject &object)
{
    const QByteArray json = QJsonDocument(object).toJson(QJsonDocument::Compact);
    QByteArray out;
    // About one byte in sixteen is guessed to need an escape; this only sizes the buffer.
    out.reserve(json.size() + json.size() / 16);
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '<')
            out += "\\u003c";
        else if (c == '>')
            out += "\\u003e";
        else if (c == '&')
            out += "\\u0026";
        else if (c == '\xE2' && i + 2 < json.size() && json[i + 1] == '\x80' &&
                 (json[i + 2] == '\xA8' || json[i + 2] == '\xA9')) {
            out += json[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
            // Skips the two continuation bytes already written as the escape.
            i += 2;
        } else
            out += c;
    }
    return out;
}

// A title or a clue on one line: line breaks and tabs become spaces.
QString oneLine(const QString &text)
{
    // Trimmed after the replacement, so a clue ending in a line break leaves no trailing space.
    QString t = text;
    for (QChar &ch : t)
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n') || ch == QLatin1Char('\t'))
            ch = QLatin1Char(' ');
    return t.trimmed();
}

// Empty cells become the empty string; the rest go to upper case.
QString cellText(const QString &cell)
{
    return isEmptyCell(cell) ? QString() : cell.toUpper();
}

// The point holds a 1-based column in x and row in y; column 3 of row 2 in a 10-column grid gives
// 1 × 10 + 2 = 12.
int cellIndex(const QPoint &colRow, int cols)
{
    return (colRow.y() - 1) * cols + (colRow.x() - 1);
}

// An empty object means no picture, and the caller then leaves the key out. Bytes that begin with
// the PNG, JPEG or GIF signature are embedded as they are; any other picture is encoded again as
// PNG, and a failed encoding drops it.
QJsonObject pictureOf(const PuzzleDocument &doc)
{
    if (!doc.hasPicture() || doc.pictureRect.isEmpty())
        return {};
    QByteArray bytes = doc.pictureBytes;
    QString mime;
    if (bytes.startsWith("\x89PNG"))
        mime = QStringLiteral("image/png");
    else if (bytes.startsWith("\xFF\xD8"))
        mime = QStringLiteral("image/jpeg");
    else if (bytes.startsWith("GIF8"))
        mime = QStringLiteral("image/gif");
    if (mime.isEmpty()) {
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!doc.GridPicture.save(&buffer, "PNG"))
            return {};
        mime = QStringLiteral("image/png");
    }
    const PictureRect &r = doc.pictureRect;
    return QJsonObject{
        {QStringLiteral("src"), QStringLiteral("data:") + mime + QStringLiteral(";base64,") + QString::fromLatin1(bytes.toBase64())},
        {QStringLiteral("left"), r.left},
        {QStringLiteral("top"), r.top},
        {QStringLiteral("width"), r.width},
        {QStringLiteral("height"), r.height},
    };
}

// Maps each script name to the current text of the same index, so the page shows the language the
// program uses.
QJsonObject pageTexts()
{
    QJsonObject texts;
    for (int i = 0; i < int(WebText::Refused); ++i)
        texts.insert(QString::fromLatin1(kPageTextNames[i]), table().text(i));
    return texts;
}

// The clue lists with their slots' cells (indexes from 0 in reading order).
// With hidden black squares only the line slots of Senza schema are given:
// the slots of Segreto would tell the solver where the squares are.
void addEntries(QJsonObject &data, const PuzzleDocument &doc, const CellLayer &sol, const NumberingResult &res,
                bool withClues)
{
    // Under hidden blocks, Segreto's entries get empty cell lists, while Senza schema still gets
    // its whole rows and columns.
    const bool hidden = traitsOf(doc.PuzzleType).hiddenBlocks;
    const bool lines = doc.PuzzleType == Variant::SenzaSchema;
    if (doc.PuzzleType == Variant::QuadratoMagico) {
        // Word k reads alike across (row c) and down (column c): one clue
        // list, whose entries serve both slots.
        QJsonArray across, down;
        for (qsizetype k = 0; k < res.acrossNumbers.size(); ++k) {
            const int n = res.acrossNumbers.at(k);
            // The x of the number's cell is the column c; word k then fills row c across and
            // column c down.
            const int c = locateNumber(sol, doc.PuzzleType, n).x();
            QJsonArray rowCells, colCells;
            for (const QPoint &p : slotCells(sol, Direction::Across, 1, c))
                rowCells.append(cellIndex(p, sol.cols()));
            for (const QPoint &p : slotCells(sol, Direction::Down, c, 1))
                colCells.append(cellIndex(p, sol.cols()));
            QJsonObject entry{{QStringLiteral("n"), n}, {QStringLiteral("cells"), rowCells}};
            if (withClues)
                entry.insert(QStringLiteral("clue"), oneLine(doc.AcrossClues.value(k)));
            across.append(entry);
            // The down entry carries no clue: the across entry's clue serves both, as oneList
            // tells the script.
            down.append(QJsonObject{{QStringLiteral("n"), n}, {QStringLiteral("cells"), colCells}});
        }
        data.insert(QStringLiteral("across"), across);
        data.insert(QStringLiteral("down"), down);
        data.insert(QStringLiteral("oneList"), true);
        return;
    }
    for (Direction dir : kBothDirections) {
        const bool across = dir == Direction::Across;
        const QVector<int> &numbers = across ? res.acrossNumbers : res.downNumbers;
        const QStringList &texts = across ? doc.AcrossClues : doc.DownClues;
        QJsonArray entries;
        for (qsizetype k = 0; k < numbers.size(); ++k) {
            const int n = numbers.at(k);
            QJsonArray cells;
            if (lines) {
                // In Senza schema across number n is row n and down number n is column n, whole:
                // with 5 columns, across 2 is cells 5 to 9 and down 2 is cells 1, 6, 11 and so on.
                const int count = across ? sol.cols() : sol.rows();
                for (int i = 0; i < count; ++i)
                    cells.append(across ? (n - 1) * sol.cols() + i : i * sol.cols() + (n - 1));
            } else if (!hidden) {
                // The slot starts at the cell holding number n and runs in dir for as long as
                // slotCells gives cells.
                const QPoint start = GetPrimo(res.numbers, n);
                for (const QPoint &p : slotCells(sol, dir, start.x(), start.y()))
                    cells.append(cellIndex(p, sol.cols()));
            }
            QJsonObject entry{{QStringLiteral("n"), n}, {QStringLiteral("cells"), cells}};
            if (withClues)
                entry.insert(QStringLiteral("clue"), oneLine(texts.value(k)));
            entries.append(entry);
        }
        data.insert(across ? QStringLiteral("across") : QStringLiteral("down"), entries);
    }
}

} // namespace

QString webText(WebText id)
{
    return table().text(int(id));
}

QString webTextWith(WebText id, const QStringList &values)
{
    return table().textWith(int(id), values);
}

WebPageOutcome makeWebPage(const PuzzleDocument &doc)
{
    WebPageOutcome out;
    const std::optional<PageKind> kind = kindOf(doc.PuzzleType);
    const VariantTraits &traits = traitsOf(doc.PuzzleType);
    if (!kind) {
        out.error = table().textWith(int(WebText::Refused), {QString::fromUtf8(traits.caption)});
        return out;
    }
    // PlayMode 1 reads the separate solution layer; any other mode reads the grid's own cells.
    const CellLayer &sol = doc.PlayMode == 1 ? doc.SolutionGrid : doc.CellGrid;
    const int rows = sol.rows(), cols = sol.cols();

    QJsonObject data;
    data.insert(QStringLiteral("format"), 1);
    data.insert(QStringLiteral("variant"), QString::fromUtf8(traits.caption));
    data.insert(QStringLiteral("rows"), rows);
    data.insert(QStringLiteral("cols"), cols);
    data.insert(QStringLiteral("title"), oneLine(doc.PuzzleInfo[1]));
    data.insert(QStringLiteral("author"), oneLine(doc.PuzzleInfo[0]));
    data.insert(QStringLiteral("notes"), doc.PuzzleInfo[2]);
    data.insert(QStringLiteral("texts"), pageTexts());

    // Every cell starts white, so only deleted and black cells need writing below.
    QString shape(rows * cols, QLatin1Char('.')); // '.' white, '#' black, '_' outside the shape
    QJsonArray answers;
    QJsonArray numbers;
    QJsonArray givens;
    bool anyGiven = false;
    int missing = 0;
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            const QString &cell = sol.at(r, c);
            const int i = (r - 1) * cols + (c - 1);
            if (isDeletedCell(cell)) {
                shape[i] = QLatin1Char('_');
                answers.append(QString());
            } else if (isBlackCell(cell)) {
                // Hidden black squares show as white, so the shape tells nothing; their answer "#"
                // stays only inside the masked answers.
                shape[i] = traits.hiddenBlocks ? QLatin1Char('.') : QLatin1Char('#');
                answers.append(QStringLiteral("#"));
            } else {
                // Filler cells count as missing and leave an empty answer; for crosswords and
                // ciphers any missing cell stops the export.
                if (isEmptyCell(cell) || isFillerCell(cell))
                    ++missing;
                answers.append(isFillerCell(cell) ? QString() : cellText(cell));
            }
        }
    }

    switch (*kind) {
    case PageKind::Crossword:
    case PageKind::Cipher: {
        if (missing > 0) {
            out.error = table().textWith(int(WebText::Incomplete), {QString::number(missing)});
            return out;
        }
        data.insert(QStringLiteral("kind"), *kind == PageKind::Cipher ? QStringLiteral("cipher") : QStringLiteral("crossword"));
        data.insert(QStringLiteral("hiddenBlocks"), traits.hiddenBlocks);
        data.insert(QStringLiteral("lines"), doc.PuzzleType == Variant::SenzaSchema);
        // 1 for ordinary cells; syllabic variants give their letters per cell when above one, else
        // -1.
        data.insert(QStringLiteral("multi"), traits.syllabic ? (traits.lettersPerCell > 1 ? traits.lettersPerCell : -1) : 1);
        // The numbering of the solution grid itself, so the numbers match the answers just
        // gathered.
        const NumberingResult res = computeNumbering(sol, doc.PuzzleType, false);
        addEntries(data, doc, sol, res, *kind == PageKind::Crossword);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c)
                numbers.append(int(res.numbers.value(r, c, 0)));
        if (doc.PuzzleType == Variant::Segreto) {
            // The solver finds the squares; only the first number is shown.
            const QPoint first = firstNumberedCell(sol, doc.PuzzleType);
            numbers = QJsonArray();
            for (int i = 0; i < rows * cols; ++i)
                numbers.append(!first.isNull() && i == cellIndex(first, cols) ? 1 : 0);
        }
        if (*kind == PageKind::Cipher) {
            // Each letter its number: the program's cipher key for a to z,
            // numbers after 26 for anything else a cell holds.
            QHash<QString, int> numberOf;
            int next = 27;
            numbers = QJsonArray();
            for (int i = 0; i < rows * cols; ++i) {
                const QString a = answers.at(i).toString();
                int n = 0;
                // Only white cells with text get a number; black, deleted and empty ones get 0.
                if (shape[i] == QLatin1Char('.') && !a.isEmpty()) {
                    n = cipherNumber(a);
                    if (n == 0) {
                        n = numberOf.value(a);
                        if (n == 0)
                            numberOf.insert(a, n = next++);
                    }
                }
                numbers.append(n);
            }
            // The starting hint: the letters of the first across word of
            // three or more letters, wherever their numbers stand.
            for (const QJsonValue &e : data.value(QStringLiteral("across")).toArray()) {
                const QJsonArray cells = e.toObject().value(QStringLiteral("cells")).toArray();
                if (cells.size() < 3)
                    continue;
                for (const QJsonValue &v : cells)
                    givens.append(v.toInt());
                anyGiven = true;
                break;
            }
        }
        data.insert(QStringLiteral("numbers"), numbers);
        if (const QJsonObject picture = pictureOf(doc); !picture.isEmpty())
            data.insert(QStringLiteral("picture"), picture);
        if (traits.syllabic)
            data.insert(QStringLiteral("cellWidth"), doc.PuzzleType == Variant::Sillabico    ? 1.5
                                                     : doc.PuzzleType == Variant::Biletterale ? 1.3
                                                                                              : 1.4);
        break;
    }
    case PageKind::WordSearch: {
        data.insert(QStringLiteral("kind"), QStringLiteral("wordsearch"));
        QJsonArray letters;
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c) {
                const QString &cell = sol.at(r, c);
                letters.append(isLetterCell(cell) && !isFillerCell(cell) ? cell.toUpper() : QString());
            }
        data.insert(QStringLiteral("letters"), letters);
        // Each word as shown and as the grid spells it (no spaces, no
        // apostrophes), the way the highlighter of play mode looks for it.
        QJsonArray words;
        // Each word carries its shown text and the form the grid spells, both as play mode reads
        // them.
        for (const QString &w : playWordList(doc.WordSearchText))
            words.append(QJsonObject{{QStringLiteral("text"), w},
                                     {QStringLiteral("match"), highlighterWord(w).toUpper()}});
        data.insert(QStringLiteral("words"), words);
        StrokeColours colours(QColor(Qt::yellow), false);
        const HighlightReport strokes = HighlightWords(sol, doc.WordSearchText, colours);
        const FreeLetters free = freeLetters(sol, strokes.strokes);
        // The letters left free by the found words, with the notes, make the key; it is masked
        // like the answers.
        data.insert(QStringLiteral("key"), encodeAnswers(wordSearchSolutionText(free.letters, doc.PuzzleInfo[2])));
        // Clearing the answers keeps the answers key out of a word search page.
        answers = QJsonArray();
        break;
    }
    case PageKind::Sudoku: {
        bool ambiguous = false;
        // Solved before the completeness check, which only then tells a full grid apart from a
        // missing or ambiguous solution.
        const std::optional<CellLayer> solved = solveSudoku(sol, &ambiguous);
        if (missing == 0) {
            out.error = webText(WebText::SudokuFull);
            return out;
        }
        if (!solved) {
            out.error = webText(ambiguous ? WebText::SudokuAmbiguous : WebText::SudokuNoSolution);
            return out;
        }
        data.insert(QStringLiteral("kind"), QStringLiteral("sudoku"));
        // 16 rows give 4 × 4 boxes and symbols up to G; any other size here is 9 with 3 × 3 boxes,
        // as solveSudoku only solves these two.
        data.insert(QStringLiteral("box"), rows == 16 ? 4 : 3);
        data.insert(QStringLiteral("symbols"), rows == 16 ? QStringLiteral("123456789ABCDEFG") : QStringLiteral("123456789"));
        answers = QJsonArray();
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c) {
                answers.append(solved->at(r, c).toUpper());
                // Cells filled in the document are the givens the page shows fixed; the answers
                // hold the whole solution.
                if (!isEmptyCell(sol.at(r, c)))
                    givens.append((r - 1) * cols + (c - 1));
            }
        anyGiven = true;
        break;
    }
    }
    data.insert(QStringLiteral("shape"), shape);
    if (anyGiven)
        data.insert(QStringLiteral("givens"), givens);
    // A word search page cleared its answers and carries its key instead.
    if (!answers.isEmpty())
        data.insert(QStringLiteral("answers"), encodeAnswers(answers));

    // The storage key of the solver's progress: the same puzzle exported
    // again finds its letters; another puzzle in the same folder does not.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // The hash covers every field so far, texts included, so a change of language or of any cell
    // gives a new id; id itself is added after.
    hash.addData(QJsonDocument(data).toJson(QJsonDocument::Compact));
    // The first 16 hex digits of the SHA-1 digest.
    data.insert(QStringLiteral("id"), QString::fromLatin1(hash.result().toHex().left(16)));

    const bool english = MessageTable::instance().currentLanguage().compare(QLatin1String("English"), Qt::CaseInsensitive) == 0;
    // A blank title falls back to the variant's caption.
    const QString title = doc.PuzzleInfo[1].trimmed().isEmpty() ? QString::fromUtf8(traits.caption) : oneLine(doc.PuzzleInfo[1]);
    const QString script = loadResource(QStringLiteral(":/web/page.js"));
    // Hashes the same text that fills the SCRIPT marker unchanged, so the two always match;
    // changing the script after this line breaks that.
    const QByteArray scriptHash = QCryptographicHash::hash(script.toUtf8(), QCryptographicHash::Sha256).toBase64();
    QString page = loadResource(QStringLiteral(":/web/page.html"));
    if (page.isEmpty() || script.isEmpty()) {
        out.error = QStringLiteral("The web page's template is missing from the program.");
        return out;
    }
    // One pass over the template's markers, so that nothing inserted is
    // ever searched again for a marker.
    const QHash<QString, QString> values{
        {QStringLiteral("LANG"), english ? QStringLiteral("en") : QStringLiteral("it")},
        {QStringLiteral("TITLE"), title.toHtmlEscaped()},
        {QStringLiteral("NOSCRIPT"), webText(WebText::NoScript).toHtmlEscaped()},
        {QStringLiteral("SCRIPT_HASH"), QString::fromLatin1(scriptHash)},
        {QStringLiteral("STYLE"), loadResource(QStringLiteral(":/web/page.css"))},
        {QStringLiteral("DATA"), QString::fromUtf8(scriptSafeJson(data))},
        {QStringLiteral("SCRIPT"), script},
    };
    QString html;
    html.reserve(page.size() + 4096);
    qsizetype pos = 0;
    while (true) {
        const qsizetype open = page.indexOf(QLatin1String("{{"), pos);
        if (open < 0)
            break;
        // A "{{" with no closing "}}" ends the replacing, and the rest of the template is copied
        // as it stands.
        const qsizetype close = page.indexOf(QLatin1String("}}"), open + 2);
        if (close < 0)
            break;
        html += QStringView(page).mid(pos, open - pos);
        const QString name = page.mid(open + 2, close - open - 2);
        // An unknown marker name gives an empty value and disappears: "a{{TITLE}}b" becomes "a",
        // the escaped title, then "b".
        html += values.value(name);
        pos = close + 2;
    }
    html += QStringView(page).mid(pos);
    out.html = html.toUtf8();
    out.ok = true;
    return out;
}

namespace {

// Depth-first search over the empty cells, the most constrained first.
class SudokuSolver
{
public:
    // box is 3 or 4, so n_ is 9 or 16; every cell starts empty at -1 and values run from 0 to n_ -
    // 1.
    SudokuSolver(int box) : box_(box), n_(box * box), cells_(n_ * n_, -1) {}

    bool give(int i, int v)
    {
        // The box index for a 9 × 9 grid at cell 40: row 4, column 4, box (4 / 3) × 3 + 4 / 3 = 4.
        const int r = i / n_, c = i % n_, b = (r / box_) * box_ + c / box_;
        const quint32 bit = 1u << v;
        // A value already in the cell's row, column or box is refused and changes nothing.
        if ((rows_[r] | cols_[c] | boxes_[b]) & bit)
            return false;
        place(i, v);
        return true;
    }
    // Looks for up to `wanted` solutions; the first is kept. False when
    // the search gave up (too long) before it knew.
    bool search(int wanted)
    {
        // Counters reset on each call; cells_ keeps only the givens, since every placement in the
        // search is undone.
        wanted_ = wanted;
        found_ = 0;
        steps_ = 0;
        solve();
        // The cutoff is seen as steps_ passing kMaxSteps, which makes solve return true all the
        // way up.
        return steps_ <= kMaxSteps;
    }
    int found() const { return found_; }
    int value(int i) const { return solution_.empty() ? -1 : solution_[i]; }

private:
    static constexpr long kMaxSteps = 2000000;
    // True when the search must stop (enough solutions, or too long).
    bool solve()
    {
        if (++steps_ > kMaxSteps)
            return true;
        int best = -1, bestCount = 99;
        quint32 bestFree = 0;
        for (int i = 0; i < n_ * n_; ++i) {
            if (cells_[i] >= 0)
                continue;
            const quint32 free = freeAt(i);
            const int count = std::popcount(free);
            // The cell with the fewest candidates is tried; one with one or none ends the scan,
            // since none is better.
            if (count < bestCount) {
                best = i;
                bestCount = count;
                bestFree = free;
                if (count <= 1)
                    break;
            }
        }
        // No empty cell left: a full solution. Only the first one found is copied; later ones are
        // just counted.
        if (best < 0) {
            if (found_++ == 0)
                solution_ = cells_;
            return found_ >= wanted_;
        }
        // Candidates are tried in increasing value; a cell with no candidates tries nothing and
        // returns false, which backtracks.
        for (int v = 0; v < n_; ++v) {
            if (!(bestFree & (1u << v)))
                continue;
            place(best, v);
            const bool stop = solve();
            // Undoing the placement keeps the masks and cells_ right for the next candidate.
            unplace(best, v);
            if (stop)
                return true;
        }
        return false;
    }

    quint32 freeAt(int i) const
    {
        const int r = i / n_, c = i % n_, b = (r / box_) * box_ + c / box_;
        // The mask keeps the lowest n_ bits: 0x1FF for 9 and 0xFFFF for 16.
        return ~(rows_[r] | cols_[c] | boxes_[b]) & ((1u << n_) - 1);
    }
    void place(int i, int v)
    {
        const int r = i / n_, c = i % n_, b = (r / box_) * box_ + c / box_;
        cells_[i] = v;
        rows_[r] |= 1u << v;
        cols_[c] |= 1u << v;
        boxes_[b] |= 1u << v;
    }
    void unplace(int i, int v)
    {
        const int r = i / n_, c = i % n_, b = (r / box_) * box_ + c / box_;
        cells_[i] = -1;
        rows_[r] &= ~(1u << v);
        cols_[c] &= ~(1u << v);
        boxes_[b] &= ~(1u << v);
    }

    int box_;
    int n_;
    std::vector<int> cells_;
    std::vector<int> solution_;
    int wanted_ = 1;
    int found_ = 0;
    // Bit v of each mask marks value v as used in that row, column or box; 16 entries cover the
    // largest grid.
    quint32 rows_[16] = {}, cols_[16] = {}, boxes_[16] = {};
    long steps_ = 0;
};

} // namespace

std::optional<CellLayer> solveSudoku(const CellLayer &givens, bool *ambiguous)
{
    // Reset first, so it is false on every path that does not find two solutions.
    if (ambiguous)
        *ambiguous = false;
    const int n = givens.rows();
    // Only square grids of 9 or 16 are solved; any other size returns nothing, with ambiguous left
    // false.
    if (givens.cols() != n || (n != 9 && n != 16))
        return std::nullopt;
    const QString symbols = n == 16 ? QStringLiteral("123456789ABCDEFG") : QStringLiteral("123456789");
    SudokuSolver solver(n == 16 ? 4 : 3);
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            const QString cell = givens.at(r, c).trimmed().toUpper();
            if (isEmptyCell(cell))
                continue;
            // A given must be one character among the symbols; anything else, or a value clashing
            // with another given, returns nothing.
            const qsizetype v = cell.size() == 1 ? symbols.indexOf(cell) : -1;
            if (v < 0 || !solver.give((r - 1) * n + (c - 1), int(v)))
                return std::nullopt;
        }
    // A second solution makes the puzzle ambiguous: the page could only
    // check against one of them. A search that runs too long keeps the first.
    const bool complete = solver.search(2);
    // No solution returns nothing; two found in a complete search return nothing with ambiguous
    // set; a search that gave up after finding one keeps it.
    if (solver.found() == 0 || (complete && solver.found() > 1)) {
        if (ambiguous)
            *ambiguous = solver.found() > 1;
        return std::nullopt;
    }
    CellLayer out(n, n);
    for (int i = 0; i < n * n; ++i)
        out.at(i / n + 1, i % n + 1) = symbols.at(solver.value(i));
    return out;
}

} // namespace tessaro
