/*
 * Keeps PrintSetup in step with the rest of the program. It resets the set-up, copies the clue
 * font to and from an Appearance, and picks grid, clue and solution parts from a puzzle type or a
 * numbered option. It also records a page's geometry, converts pixels to millimetres, and sets
 * single fields from key and value text. selectionOfOption maps an option to parts,
 * initialSchemaOption maps parts back to an option the type offers, and schemaOptionEnabled says
 * which options a type offers. setPrintSetupValue checks each value before storing it.
 */
#include "printsetup.h"
#include "core/options.h"
#include "core/puzzledocument.h"
#include "core/textutil.h"
#include "core/wrini.h"

#include <cmath>

namespace tessaro {

void resetPrintSetup(PrintSetup &s, int colorModeSetting)
{
    // Starts from a default set-up and carries over the paper, printer, printable area, clue font,
    // colour and Justify, so only placement and part choices go back to their defaults.
    PrintSetup d;
    d.PaperSize = s.PaperSize;
    d.PrinterPort = s.PrinterPort;
    d.OffsetX = s.OffsetX;
    d.OffsetY = s.OffsetY;
    d.PrintableWidth = s.PrintableWidth;
    d.PrintableHeight = s.PrintableHeight;
    d.PaperWidth = s.PaperWidth;
    d.PaperHeight = s.PaperHeight;
    d.ClueFont = s.ClueFont;
    d.ClueColor = s.ClueColor;
    d.Justify = s.Justify;
    // Setting 2 keeps ColorMode 2; any other setting gives 1.
    d.ColorMode = qint16(colorModeSetting == 2 ? 2 : 1);
    d.AutoLayout = true; // a new set-up lays the page out by itself
    s = d;
}

void takeAppearance(PrintSetup &s, const Appearance &a)
{
    s.ClueFont = a.clueFont;
    // The set-up holds the clue colour apart from the font, so it is copied both ways on its own.
    s.ClueColor = a.clueFont.color;
    s.Justify = a.justify;
}

void giveAppearance(const PrintSetup &s, Appearance &a)
{
    a.clueFont = s.ClueFont;
    a.clueFont.color = s.ClueColor;
    a.justify = s.Justify;
}

PrintSelection printSelectionFor(Variant puzzleType)
{
    return variantSettings(puzzleType).print;
}

void applyPrintSelection(PrintSetup &s, Variant puzzleType)
{
    applyPrintSelection(s, printSelectionFor(puzzleType), puzzleType);
}

void applyPrintSelection(PrintSetup &s, const PrintSelection &selection, Variant puzzleType)
{
    s.PrintGrid = selection.grid;
    s.PrintClues = selection.clues;
    s.PrintSolved = selection.solution;
    s.PuzzleType = code(puzzleType);
}

bool followPuzzleType(PrintSetup &s, Variant puzzleType)
{
    // Returns true only when the type changed, after replacing the parts with that type's
    // defaults; the same type leaves the user's choice alone.
    if (s.PuzzleType == code(puzzleType))
        return false;
    applyPrintSelection(s, puzzleType);
    return true;
}

PrintSelection selectionOfOption(int option)
{
    PrintSelection p;
    // Option 0 is grid and clues, 1 is grid, clues and solution, 2 is grid and solution, and 3 is
    // clues only; any other value selects nothing.
    p.grid = option == 0 || option == 1 || option == 2;
    p.clues = option == 0 || option == 1 || option == 3;
    p.solution = option == 1 || option == 2;
    return p;
}

bool schemaOptionEnabled(int option, Variant puzzleType)
{
    // Hidden-block types offer the no-grid clue option and not the grid one, other types the
    // reverse; word searches offer no solved options, and unknown options are off.
    const bool withoutGrid = traitsOf(puzzleType).hiddenBlocks;
    switch (option) {
    case SchemaConDefinizioni:
        return !withoutGrid;
    case SchemaRisoltoConDefinizioni:
    case SchemaRisoltoSenzaDefinizioni:
        return !traitsOf(puzzleType).wordSearch;
    case SenzaSchemaConDefinizioni:
        return withoutGrid;
    default:
        return false;
    }
}

int initialSchemaOption(const PrintSetup &s, Variant puzzleType)
{
    // A word search always starts on the grid-with-clues option.
    if (traitsOf(puzzleType).wordSearch)
        return SchemaConDefinizioni;
    int option = SchemaConDefinizioni;
    // Any part combination not matched here starts on the grid-with-clues option.
    if (s.PrintClues && s.PrintGrid && s.PrintSolved)
        option = SchemaRisoltoConDefinizioni;
    else if (s.PrintGrid && s.PrintSolved && !s.PrintClues)
        option = SchemaRisoltoSenzaDefinizioni;
    else if (s.PrintClues && !s.PrintGrid && !s.PrintSolved)
        option = SenzaSchemaConDefinizioni;
    // An option the type does not offer gives way to its neighbour.
    if (option == SenzaSchemaConDefinizioni && !schemaOptionEnabled(option, puzzleType))
        option = SchemaConDefinizioni;
    if (option == SchemaConDefinizioni && !schemaOptionEnabled(option, puzzleType))
        option = SenzaSchemaConDefinizioni;
    return option;
}

namespace {
bool optionHasClues(int option)
{
    // The same options that select clues in selectionOfOption.
    return option == 0 || option == 1 || option == 3;
}
} // namespace

bool twoColumnsEnabled(Variant puzzleType, int option)
{
    return printsClueLists(puzzleType) && optionHasClues(option);
}

bool clueLayoutEnabled(Variant puzzleType, int option)
{
    return !traitsOf(puzzleType).digitsOnly && optionHasClues(option);
}

PageGeometry geometryOfLayout(const QPageLayout &layout)
{
    PageGeometry g;
    // fullRect is the whole sheet and paintRect the area inside the margins, both in millimetres.
    g.paper = layout.fullRect(QPageLayout::Millimeter).size();
    g.printable = layout.paintRect(QPageLayout::Millimeter);
    return g;
}

void storeCapabilities(PrintSetup &s, const PageGeometry &g)
{
    // The paper is rounded to whole millimetres, while the printable area keeps its fractions as
    // floats.
    s.PaperWidth = qint32(std::lround(g.paper.width()));
    s.PaperHeight = qint32(std::lround(g.paper.height()));
    s.OffsetX = float(g.printable.left());
    s.OffsetY = float(g.printable.top());
    s.PrintableWidth = float(g.printable.width());
    s.PrintableHeight = float(g.printable.height());
}

QPageLayout fileLayout(const PrintSetup &s)
{
    // An id that gives no valid size falls back to A4. Orientation 2 is landscape and anything
    // else portrait, and file pages get kFileMargin on every side.
    QPageSize size(QPageSize::PageSizeId(s.PaperSize));
    if (!size.isValid())
        size = QPageSize(QPageSize::A4);
    return QPageLayout(size, s.Orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(kFileMargin, kFileMargin, kFileMargin, kFileMargin), QPageLayout::Millimeter);
}

double pixelsToMm(double px)
{
    // 96 px make one inch at ScaleFactor 1, so 96 px is 25.4 mm; at ScaleFactor 2 the same 96 px
    // is 12.7 mm. mmToPixels is the inverse.
    return px * 25.4 / (96.0 * ScaleFactor());
}

double mmToPixels(double mm)
{
    return mm * 96.0 * ScaleFactor() / 25.4;
}

namespace {

bool readNumber(const QString &v, double lo, double hi, double &out)
{
    bool ok = false;
    const double d = parseLocaleNumber(v.trimmed(), &ok);
    // Unparsable, infinite, NaN or out-of-range input is refused, and out is left untouched.
    if (!ok || !std::isfinite(d) || d < lo || d > hi)
        return false;
    out = d;
    return true;
}

bool readFlag(const QString &v, bool &out)
{
    const QString t = v.trimmed().toLower();
    // "-1" also counts as true; any word outside both lists is refused.
    if (t == QLatin1String("1") || t == QLatin1String("-1") || t == QLatin1String("true") || t == QLatin1String("yes") ||
        t == QLatin1String("on")) {
        out = true;
        return true;
    }
    if (t == QLatin1String("0") || t == QLatin1String("false") || t == QLatin1String("no") || t == QLatin1String("off")) {
        out = false;
        return true;
    }
    return false;
}

} // namespace

bool setPrintSetupValue(PrintSetup &s, const QString &keyText, const QString &value, QString *error)
{
    const QString key = keyText.trimmed().toLower();
    double d = 0;
    bool b = false;
    auto bad = [&] {
        if (error)
            *error = QStringLiteral("invalid value for %1: %2").arg(keyText, value);
        return false;
    };
    auto number = [&](float &field, double lo, double hi) {
        if (!readNumber(value, lo, hi, d))
            return bad();
        field = float(d);
        return true;
    };
    auto flag = [&](bool &field) {
        if (!readFlag(value, b))
            return bad();
        field = b;
        return true;
    };
    // A place given by hand is a manual layout.
    static const QStringList places{QStringLiteral("gridleft"), QStringLiteral("gridtop"), QStringLiteral("gridwidth"),
                                    QStringLiteral("gridheight"), QStringLiteral("twocolumns"), QStringLiteral("clueposition")};
    // AutoLayout is turned off before the value is checked, so a refused value for one of these
    // keys still leaves the layout manual.
    if (places.contains(key))
        s.AutoLayout = false;
    if (key == QLatin1String("gridleft"))
        return number(s.GridLeft, -1000, 1000);
    if (key == QLatin1String("gridtop"))
        return number(s.GridTop, -1000, 1000);
    // 0 is allowed and means automatic: printedGridSize takes the picture's size for a side of 0
    // or less.
    if (key == QLatin1String("gridwidth"))
        return number(s.GridWidth, 0, 2000);
    if (key == QLatin1String("gridheight"))
        return number(s.GridHeight, 0, 2000);
    if (key == QLatin1String("layout")) {
        const QString v = value.trimmed().toLower();
        if (v == QLatin1String("auto") || v == QLatin1String("automatic") || v == QLatin1String("1"))
            s.AutoLayout = true;
        else if (v == QLatin1String("manual") || v == QLatin1String("0"))
            s.AutoLayout = false;
        else
            return bad();
        return true;
    }
    if (key == QLatin1String("solutionbox")) {
        const QString v = value.trimmed().toLower();
        if (v == QLatin1String("none") || v == QLatin1String("0"))
            s.SolutionBox = PrintSetup::NoSolution;
        else if (v == QLatin1String("corner") || v == QLatin1String("1"))
            s.SolutionBox = PrintSetup::SolutionCorner;
        else if (v == QLatin1String("page") || v == QLatin1String("2"))
            s.SolutionBox = PrintSetup::SolutionPage;
        else
            return bad();
        return true;
    }
    if (key == QLatin1String("solutionupsidedown"))
        return flag(s.SolutionUpsideDown);
    if (key == QLatin1String("thinframe"))
        return flag(s.ThinFrame);
    if (key == QLatin1String("printclues"))
        return flag(s.PrintClues);
    if (key == QLatin1String("printgrid"))
        return flag(s.PrintGrid);
    if (key == QLatin1String("printsolved"))
        return flag(s.PrintSolved);
    if (key == QLatin1String("cipherunsolved"))
        return flag(s.CipherUnsolved);
    if (key == QLatin1String("justify"))
        return flag(s.Justify);
    if (key == QLatin1String("twocolumns")) {
        // Only whole numbers pass: "1.0" is taken, "0.5" is refused.
        if (!readNumber(value, 0, 1, d) || d != std::floor(d))
            return bad();
        s.TwoColumns = qint32(d);
        return true;
    }
    if (key == QLatin1String("clueposition")) {
        if (!readNumber(value, 0, 2, d) || d != std::floor(d))
            return bad();
        s.CluePosition = quint32(d);
        return true;
    }
    if (key == QLatin1String("orientation")) {
        const QString t = value.trimmed().toLower();
        if (t == QLatin1String("1") || t == QLatin1String("portrait"))
            s.Orientation = 1;
        else if (t == QLatin1String("2") || t == QLatin1String("landscape"))
            s.Orientation = 2;
        else
            return bad();
        return true;
    }
    if (key == QLatin1String("colormode")) {
        if (!readNumber(value, 0, 2, d) || d != std::floor(d))
            return bad();
        // 0 and 1 both store 1; only 2 stores 2.
        s.ColorMode = qint16(d == 2 ? 2 : 1);
        return true;
    }
    if (key == QLatin1String("cluecolor")) {
        // Accepts whole numbers from 0 to 16777215, the full 24-bit RGB range.
        if (!readNumber(value, 0, 16777215, d) || d != std::floor(d))
            return bad();
        s.ClueColor = qint64(d);
        return true;
    }
    if (key == QLatin1String("cluefont")) {
        if (value.trimmed().isEmpty())
            return bad();
        // Parsing starts from the current font, and a value with more than four '|' fields also
        // copies the parsed font's colour into ClueColor.
        s.ClueFont = FontSetting::parse(value, s.ClueFont);
        if (value.split(QLatin1Char('|')).size() > 4)
            s.ClueColor = s.ClueFont.color;
        return true;
    }
    if (key == QLatin1String("papersize")) {
        // A paper name (A4, Letter, A3...) or a QPageSize id.
        const QString t = value.trimmed();
        // Tries every standard size id except Custom, matching its key or name case-insensitively;
        // the first match wins and its id is stored.
        for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
            const auto pid = QPageSize::PageSizeId(id);
            if (pid == QPageSize::Custom)
                continue;
            if (QPageSize::key(pid).compare(t, Qt::CaseInsensitive) == 0 ||
                QPageSize::name(pid).compare(t, Qt::CaseInsensitive) == 0) {
                s.PaperSize = qint16(id);
                return true;
            }
        }
        return bad();
    }
    // Any other key is refused, with no field changed.
    if (error)
        *error = QStringLiteral("unknown page set-up key: %1").arg(keyText);
    return false;
}

} // namespace tessaro
