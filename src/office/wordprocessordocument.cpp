/*
 * Turns a puzzle's print source into a rich-text document for a word processor, writes it as
 * OpenDocument text and chooses where to save it. wordProcessorDocument places the printed grid as
 * a centred picture, then the clue lists or the word list in the clue font. wordProcessorOdt
 * serialises that document into memory. writeWordProcessorDocument picks the path with
 * wordProcessorPath, writes the bytes through AtomicFile, and reports the path and any error.
 */
#include "wordprocessordocument.h"

#include "core/appearance.h"
#include "core/atomicfile.h"
#include "core/messages.h"
#include "core/puzzledocument.h"
#include "print/printgrid.h"
#include "print/printpuzzle.h"
#include "print/printsetup.h"
#include "clues/cluelists.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextImageFormat>
#include <QUrl>

namespace tessaro {

namespace {

QColor colorOf(qint64 c)
{
    // Red sits in the lowest byte, green in the next and blue in the third, so 0x0000FF is pure
    // red.
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
}

// A grid picture of the page at this resolution: sharp enough to print,
// small enough to write at once.
constexpr double kPictureDpi = 200;
// Sizes in the document are in its 96-per-inch pixels, about 3.78 per millimetre.
constexpr double kPixelsPerMm = 96.0 / 25.4; // the document's pixels

} // namespace

QTextDocument *wordProcessorDocument(const PrintSource &src, const PrintSetup &setupIn)
{
    // The caller owns the returned document; wordProcessorOdt holds it in a unique_ptr.
    auto *doc = new QTextDocument;
    const PuzzleDocument &pd = *src.doc;
    const Variant type = pd.PuzzleType;
    QTextCursor cur(doc);

    // The grid as "Schema" or, when the page prints the solution, "Schema risolto".
    PrintSetup s = setupIn;
    // An unsolved page shows the grid unless the variant hides its blocks, and Cifrato prints its
    // cipher numbers. A solved page prints the full grid, except in word searches, which keep the
    // setup's own choice.
    if (!s.PrintSolved) {
        s.PrintGrid = !traitsOf(type).hiddenBlocks;
        s.CipherUnsolved = type == Variant::Cifrato;
    } else if (!traitsOf(type).wordSearch) {
        s.PrintGrid = true;
        s.CipherUnsolved = false;
    }
    const std::shared_ptr<PrintGrid> grid = printGridOf(src, s);
    const QSizeF mm = printedGridSize(*grid, s);
    // Rendered at 200 dpi from the printed width, then shown at that physical size: a 100 mm grid
    // is about 378 document pixels wide.
    const QImage picture = grid->image(mm.width(), kPictureDpi);
    const QUrl name(QStringLiteral("tessaro-grid.png"));
    doc->addResource(QTextDocument::ImageResource, name, picture);
    QTextImageFormat image;
    image.setName(name.toString());
    image.setWidth(mm.width() * kPixelsPerMm);
    image.setHeight(mm.height() * kPixelsPerMm);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cur.setBlockFormat(centred);
    cur.insertImage(image);

    const bool clueType = printsClueLists(type);
    const bool listType = traitsOf(type).itemList;
    // A page without clues, or a variant that prints neither clue lists nor a word list, gets the
    // grid alone.
    if (!s.PrintClues || !(clueType || listType))
        return doc;

    const FontSetting &f = src.look ? src.look->clueFont : FontSetting();
    QTextCharFormat plain;
    QFont font = f.font();
    font.setBold(false);
    plain.setFont(font);
    // The word processor gets the family the setter chose (Arial...), not
    // the one that stands in for it on this machine.
    if (!f.name.isEmpty())
        plain.setFontFamilies(QStringList{f.name});
    plain.setForeground(colorOf(f.color));
    if (f.italic)
        plain.setFontItalic(true);
    // Three formats share the font: plain for spacing, bold for headings and numbers, and clue,
    // which is bold only when the setting asks.
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat clue = plain;
    clue.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);

    QTextBlockFormat para;
    para.setAlignment(s.Justify || placesItems(type) ? Qt::AlignJustify : Qt::AlignLeft);
    para.setTopMargin(0);
    // The space under each paragraph is 0.3 of the font size, for example 3 for a size of 10.
    para.setBottomMargin(f.size * 0.3);
    // TwoColumns equal to 1 puts each item in its own paragraph; any other value runs the items
    // together, separated by " - ".
    const bool oneALine = s.TwoColumns == 1;

    if (listType) {
        // Two empty paragraphs separate the list from the grid picture.
        cur.insertBlock(para, plain);
        cur.insertBlock(para, plain);
        const QStringList items = src.wordList;
        bool first = true;
        for (const QString &it : items) {
            if (it.isEmpty())
                continue;
            // Items without a leading tab are headings, set in bold and always on a new paragraph;
            // tabbed items are the words under them.
            const bool heading = !it.startsWith(QLatin1Char('\t'));
            if (!first && (oneALine || heading))
                cur.insertBlock(para, plain);
            else if (!first)
                cur.insertText(QStringLiteral(" - "), plain);
            cur.insertText(it.trimmed(), heading ? bold : clue);
            first = false;
        }
        return doc;
    }

    auto entries = [&](const QString &heading, const QStringList &list) {
        cur.insertBlock(para, plain);
        cur.insertText(heading, bold);
        bool first = true;
        for (const QString &e : list) {
            const QString number = entryNumberPart(e);
            QString text = e.mid(number.size()).trimmed();
            // An entry with no clue prints src.noDefin instead.
            if (text.isEmpty())
                text = src.noDefin;
            if (oneALine || first)
                cur.insertBlock(para, plain);
            else
                cur.insertText(QStringLiteral(" - "), clue);
            cur.insertText(number.trimmed() + QLatin1Char(' '), bold);
            cur.insertText(text, clue);
            first = false;
        }
    };
    cur.insertBlock(para, plain);
    entries(type == Variant::QuadratoMagico ? Msg(1091) : src.defAcross, src.acrossEntries);
    // Quadrato magico prints its single list under Msg(1091) and adds the down list only when it
    // has entries.
    if (type != Variant::QuadratoMagico || !src.downEntries.isEmpty()) {
        cur.insertBlock(para, plain);
        entries(src.defDown, src.downEntries);
    }
    return doc;
}

QByteArray wordProcessorOdt(const PrintSource &src, const PrintSetup &setup)
{
    // A failed write yields an empty array, which writeWordProcessorDocument reports as an error.
    std::unique_ptr<QTextDocument> doc(wordProcessorDocument(src, setup));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, "odf");
    if (!writer.write(doc.get()))
        return QByteArray();
    return buffer.data();
}

QString wordProcessorPath(const QString &puzzlePath)
{
    QString folder, base;
    // A puzzle never saved has only a name ("Nuovo schema"), no file.
    const QFileInfo fi(puzzlePath);
    // A saved puzzle in a writable folder gets its document beside it, with the same base name.
    const bool saved = fi.isAbsolute() && fi.isFile();
    if (saved && QFileInfo(fi.absolutePath()).isWritable()) {
        folder = fi.absolutePath();
        base = fi.completeBaseName();
    } else {
        // A folder of our own, made afresh (private, never one planted by someone else).
        QTemporaryDir tmp(QDir(QDir::tempPath()).filePath(QStringLiteral("tessaro-XXXXXX")));
        // The temporary folder is kept after return because the document written there must
        // outlive this call; if it cannot be made, the system temporary folder itself is used.
        tmp.setAutoRemove(false);
        folder = tmp.isValid() ? tmp.path() : QDir::tempPath();
        // An empty path gives the name "Nuovo schema"; a path with no base name falls back to
        // "Tessaro".
        base = puzzlePath.isEmpty() ? QStringLiteral("Nuovo schema") : fi.completeBaseName();
        if (base.isEmpty())
            base = QStringLiteral("Tessaro");
    }
    const QDir dir(folder);
    QString path = dir.filePath(base + QStringLiteral(".odt"));
    // Existing files are not chosen: "Name (2).odt", "Name (3).odt" and so on are tried up to n =
    // 9999.
    for (int n = 2; QFileInfo::exists(path) && n < 10000; ++n)
        path = dir.filePath(QStringLiteral("%1 (%2).odt").arg(base).arg(n));
    return path;
}

WordProcessorResult writeWordProcessorDocument(const PrintSource &src, const PrintSetup &setup,
                                               const QString &puzzlePath)
{
    WordProcessorResult r;
    // The path is chosen before the content is built, so a failed build still reports where the
    // file would have gone.
    r.path = wordProcessorPath(puzzlePath);
    const QByteArray bytes = wordProcessorOdt(src, setup);
    if (bytes.isEmpty()) {
        // The error text names only the format.
        r.error = QStringLiteral("OpenDocument");
        return r;
    }
    r.ok = AtomicFile::writeAll(r.path, bytes, &r.error);
    return r;
}

} // namespace tessaro
