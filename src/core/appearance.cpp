/*
 * Converts the grid's look between three forms: the Appearance struct the program uses, the
 * document's GraphicSettings strings, and each puzzle type's defaults section in the INI file.
 * LoadAppearance takes each setting from the document, else the type's INI key, else a built-in
 * default, checks its range, then derives pixel sizes with updateCellSize. RefillGraphicSettings
 * writes the raw settings back into the document, and SaveTypeDefaults writes most of them as the
 * type's defaults.
 */
#include "appearance.h"
#include "fonts.h"
#include "options.h"
#include "puzzledocument.h"
#include "textutil.h"
#include "wrini.h"

#include <QLocale>

namespace tessaro {

QColor colorFromRgbInt(qint64 v)
{
    // Colours are packed with red in the low byte, then green, then blue: 255 is pure red and
    // 65535 is yellow. Negative values become black, and bits above the 24th are masked off.
    if (v < 0)
        v = 0;
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

qint64 rgbIntFromColor(const QColor &c)
{
    // Inverse of colorFromRgbInt: red plus green times 256 plus blue times 65536.
    return qint64(c.red()) + qint64(c.green()) * 256 + qint64(c.blue()) * 65536;
}

QString boolEntry(bool b)
{
    return b ? QStringLiteral("-1") : QStringLiteral("0");
}

namespace {
QString numberText(double v)
{
    // Written with the decimal separator of the user's locale; read back in
    // either form.
    QString t = QString::number(v, 'g', 10);
    // Up to 10 significant digits; 10.5 becomes "10,5" when the locale's decimal point is a comma.
    const QChar dp = QLocale::system().decimalPoint().at(0);
    if (dp == QLatin1Char(','))
        t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

qint64 parseColor(const QString &text, qint64 def)
{
    bool ok = false;
    const double v = parseLocaleNumber(text, &ok);
    // Anything that does not parse or lies outside 0 to 16777215 gives the default; a fraction is
    // cut off by the cast.
    if (!ok || v < 0 || v > 16777215)
        return def;
    return qint64(v);
}
} // namespace

FontSetting FontSetting::parse(const QString &text, const FontSetting &def)
{
    // The text is name|size|bold|italic|colour. A missing or invalid item keeps def's value, so
    // "Times|12" gives Times at 12 points with def's bold, italic and colour. Sizes outside 1 to
    // 400 are refused.
    FontSetting f = def;
    const QStringList items = text.split(QLatin1Char('|'));
    if (items.size() > 0 && !items[0].trimmed().isEmpty())
        f.name = items[0].trimmed();
    if (items.size() > 1) {
        bool ok = false;
        const double s = parseLocaleNumber(items[1], &ok);
        if (ok && s >= 1 && s <= 400)
            f.size = s;
    }
    if (items.size() > 2)
        f.bold = WRini::parseBool(items[2], def.bold);
    if (items.size() > 3)
        f.italic = WRini::parseBool(items[3], def.italic);
    if (items.size() > 4)
        f.color = parseColor(items[4], def.color);
    return f;
}

QString FontSetting::toText() const
{
    // Writes the five items in the order parse reads them, with the size in the locale's decimal
    // form.
    return name + QLatin1Char('|') + numberText(size) + QLatin1Char('|') + WRini::boolText(bold) +
           QLatin1Char('|') + WRini::boolText(italic) + QLatin1Char('|') + QString::number(color);
}

QFont FontSetting::font() const
{
    QFont f(installedFamily(name));
    f.setPointSizeF(size);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QColor Appearance::inverseLineColor() const
{
    const QColor c = colorFromRgbInt(lineColor);
    // Each channel is flipped, so black lines give white numbers.
    return QColor(255 - c.red(), 255 - c.green(), 255 - c.blue());
}

QColor Appearance::numberColor() const
{
    return invertNumbers ? inverseLineColor() : colorFromRgbInt(lineColor);
}

void Appearance::updateCellSize(Variant puzzleType)
{
    // With cellYRaw 25 and a scale factor of 1.25, cellY is 31. cellX is cellY times the type's
    // rate; both are held to at least 4 pixels, while blockSet has no lower bound.
    cellY = std::max(4, int(roundHalfEven(cellYRaw * ScaleFactor())));
    blockSet = int(roundHalfEven(blockSetRaw * ScaleFactor()));
    cellX = std::max(4, int(roundHalfEven(cellY * options().rate(puzzleType))));
}

int maxCellYRaw(int rows, int cols)
{
    // 3000 divided by the larger grid side, never below 80: a 15 by 15 grid allows 200, and a 60
    // by 40 grid gives 50, raised to 80.
    return std::max(80, 3000 / std::max({1, rows, cols}));
}

Appearance LoadAppearance(const PuzzleDocument &doc, WRini &ini)
{
    Appearance a;
    // A type's defaults live in the INI section named by its code followed by PREDEF.
    const QString sect = QString::number(code(doc.PuzzleType)) + QStringLiteral("PREDEF");
    const auto &g = doc.GraphicSettings;
    auto key = [&](const char *k, const QString &def) { return ini.read(sect, QString::fromLatin1(k), def); };
    auto entryOr = [&](int i, const QString &fallback) { return g[std::size_t(i)].isEmpty() ? fallback : g[std::size_t(i)]; };

    // The INI font string is parsed against the built-in font first, then fontFrom lets each item
    // of the document's own entry override it.
    const FontSetting gridDef = FontSetting::parse(key("GridFont", QStringLiteral("Arial|10|1|0|0")),
                                             FontSetting{QStringLiteral("Arial"), 10, true, false, 0});
    // Each item of a font: the puzzle's entry, else the type's default.
    auto fontFrom = [&](const FontSetting &def, int name, int size, int bold, int italic, int color) {
        FontSetting f;
        f.name = entryOr(name, def.name);
        bool ok = false;
        const double s = parseLocaleNumber(entryOr(size, QString::number(def.size)), &ok);
        f.size = ok && s >= 1 && s <= 400 ? s : def.size;
        f.bold = WRini::parseBool(entryOr(bold, WRini::boolText(def.bold)), def.bold);
        f.italic = WRini::parseBool(entryOr(italic, WRini::boolText(def.italic)), def.italic);
        f.color = parseColor(entryOr(color, QString::number(def.color)), def.color);
        return f;
    };
    a.gridFont = fontFrom(gridDef, gs::GridFontName, gs::GridFontSize, gs::GridBold, gs::GridItalic, gs::LetterColor);

    const FontSetting clueDef = FontSetting::parse(key("PrintFont", QStringLiteral("Arial|8|0|0|0")),
                                             FontSetting{QStringLiteral("Arial"), 8, false, false, 0});
    a.clueFont = fontFrom(clueDef, gs::ClueFontName, gs::ClueFontSize, gs::ClueBold, gs::ClueItalic, gs::ClueColor);

    // A value that does not parse falls back to def, and so does one outside lo to hi; the INI
    // value is never the fallback for an out-of-range document entry.
    auto intValue = [&](int entry, const char *k, int def, int lo, int hi) {
        const int v = WRini::parseInt(entryOr(entry, key(k, QString::number(def))), def);
        return v < lo || v > hi ? def : v;
    };
    auto boolValue = [&](int entry, const char *k, bool def) {
        return WRini::parseBool(entryOr(entry, key(k, WRini::boolText(def))), def);
    };
    auto colorValue = [&](int entry, const char *k, qint64 def) {
        return parseColor(entryOr(entry, key(k, QString::number(def))), def);
    };

    a.numSize = intValue(gs::NumSize, "NumSize", 7, 1, 72);
    a.blockStyle = boolValue(gs::BlockStyle, "BlockStyle", true);
    a.blockSetRaw = intValue(gs::BlockSet, "BlockSet", 4, 0, 200);
    // A cell larger than a grid of this size allows (its picture would be
    // hundreds of megabytes) is held to that size; one below 5 pixels falls
    // back to the default.
    {
        const int v = WRini::parseInt(entryOr(gs::CellY, key("CellY", QStringLiteral("25"))), 25);
        // A CellY of 300 on a 15 by 15 grid is held to 200; a CellY of 4 becomes 25.
        a.cellYRaw = v < 5 ? 25 : std::min(v, maxCellYRaw(doc.RowCount, doc.ColCount));
    }
    a.border = boolValue(gs::Border, "Border", true);
    a.backColor = colorValue(gs::BackColor, "BackColorGrid", 16777215);
    a.blocksColor = colorValue(gs::BlocksColor, "BlocksColor", 0);
    a.lineColor = colorValue(gs::LineColor, "LineColor", 0);
    a.cursorColor = colorValue(gs::CursorColor, "CursorColor", 255);
    a.highlighter = colorValue(gs::Highlighter, "Highlighter", 65535);
    a.wHighlighter = intValue(gs::WHighlighter, "WHighlighter", 1, 1, 100);
    a.rndSelColor = boolValue(gs::RndSelColor, "RndSelColor", true);
    a.justify = boolValue(gs::Justify, "Justify", true);
    // These three come only from the document, with no INI default, and SaveTypeDefaults does not
    // write them.
    a.invertNumbers = WRini::parseBool(g[gs::InvertNumbers], false);
    a.kakuroSumMode = WRini::parseBool(g[gs::KakuroSumMode], false);
    {
        const int s = WRini::parseInt(g[gs::Symmetry], 0);
        a.symmetry = s < 0 || s > 5 ? 0 : s;
    }
    // Runs last because the derived sizes depend on cellYRaw and blockSetRaw read above.
    a.updateCellSize(doc.PuzzleType);
    return a;
}

void RefillGraphicSettings(PuzzleDocument &doc, const Appearance &a)
{
    auto &g = doc.GraphicSettings;
    // Only the raw sizes are stored, not cellX, cellY or blockSet; booleans go in as -1 or 0 and
    // font sizes with the locale's decimal point.
    g[gs::GridFontName] = a.gridFont.name;
    g[gs::GridFontSize] = numberText(a.gridFont.size);
    g[gs::NumSize] = QString::number(a.numSize);
    g[gs::GridBold] = boolEntry(a.gridFont.bold);
    g[gs::GridItalic] = boolEntry(a.gridFont.italic);
    g[gs::ClueFontName] = a.clueFont.name;
    g[gs::ClueFontSize] = numberText(a.clueFont.size);
    g[gs::ClueBold] = boolEntry(a.clueFont.bold);
    g[gs::ClueItalic] = boolEntry(a.clueFont.italic);
    g[gs::BlockStyle] = boolEntry(a.blockStyle);
    g[gs::BlockSet] = QString::number(a.blockSetRaw);
    g[gs::CellY] = QString::number(a.cellYRaw);
    g[gs::BackColor] = QString::number(a.backColor);
    g[gs::LetterColor] = QString::number(a.gridFont.color);
    g[gs::BlocksColor] = QString::number(a.blocksColor);
    g[gs::LineColor] = QString::number(a.lineColor);
    g[gs::CursorColor] = QString::number(a.cursorColor);
    g[gs::ClueColor] = QString::number(a.clueFont.color);
    g[gs::Justify] = boolEntry(a.justify);
    g[gs::Highlighter] = QString::number(a.highlighter);
    g[gs::WHighlighter] = QString::number(a.wHighlighter);
    g[gs::RndSelColor] = boolEntry(a.rndSelColor);
    g[gs::InvertNumbers] = boolEntry(a.invertNumbers);
    g[gs::KakuroSumMode] = boolEntry(a.kakuroSumMode);
    g[gs::Border] = boolEntry(a.border);
    g[gs::Symmetry] = QString::number(a.symmetry);
    // The play flag is written as 1 or 0, unlike the -1 or 0 of the other booleans.
    g[gs::PlayFlag] = doc.PlayMode ? QStringLiteral("1") : QStringLiteral("0");
}

void SaveTypeDefaults(WRini &ini, Variant puzzleType, const Appearance &a)
{
    const QString sect = QString::number(code(puzzleType)) + QStringLiteral("PREDEF");
    // The writes are grouped between beginBatch and endBatch. Fonts go out in the
    // name|size|bold|italic|colour form that FontSetting::parse reads back.
    ini.beginBatch();
    ini.write(sect, QStringLiteral("GridFont"), a.gridFont.toText());
    ini.write(sect, QStringLiteral("PrintFont"), a.clueFont.toText());
    ini.write(sect, QStringLiteral("Justify"), WRini::boolText(a.justify));
    ini.write(sect, QStringLiteral("NumSize"), QString::number(a.numSize));
    ini.write(sect, QStringLiteral("BlockStyle"), WRini::boolText(a.blockStyle));
    ini.write(sect, QStringLiteral("BlockSet"), QString::number(a.blockSetRaw));
    ini.write(sect, QStringLiteral("CellY"), QString::number(a.cellYRaw));
    ini.write(sect, QStringLiteral("Border"), WRini::boolText(a.border));
    ini.write(sect, QStringLiteral("BackColorGrid"), QString::number(a.backColor));
    ini.write(sect, QStringLiteral("BlocksColor"), QString::number(a.blocksColor));
    ini.write(sect, QStringLiteral("LineColor"), QString::number(a.lineColor));
    ini.write(sect, QStringLiteral("CursorColor"), QString::number(a.cursorColor));
    ini.write(sect, QStringLiteral("Highlighter"), QString::number(a.highlighter));
    ini.write(sect, QStringLiteral("WHighlighter"), QString::number(a.wHighlighter));
    ini.write(sect, QStringLiteral("RndSelColor"), WRini::boolText(a.rndSelColor));
    ini.endBatch();
}

} // namespace tessaro
