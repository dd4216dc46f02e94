/*
 * Holds the screen scale used to turn 96-dpi pixel sizes into screen pixels, the one shared
 * options object, and the reading and writing of the options in the settings file. read fills
 * every field from the sections OPTION, VIEW, MRU, PREDEF and RATE, each with a default and a
 * clamp, so the rest of the program can rely on those ranges. writeAtExit writes back only VIEW
 * and part of OPTION: Database, SepDef, the shadow settings and the RATE, MRU and PREDEF values
 * are read here but never written by this code.
 */
#include "options.h"
#include "paths.h"
#include "textutil.h"
#include "wrini.h"

namespace tessaro {

namespace {
double gScale = 1.0;
}

double ScaleFactor() { return gScale; }
// A scale at or below 0.1, zero and negatives included, falls back to 1.0, so a bad dpi reading
// cannot shrink every scaled size to nothing.
void setScaleFactor(double s) { gScale = s > 0.1 ? s : 1.0; }
// Example: px 2.5 at scale 1.0 gives 2 (the half goes to even), and at scale 1.5 gives 3.75,
// rounded to 4.
int scaled(double px) { return int(roundHalfEven(px * gScale)); }

ProgramOptions &options()
{
    // Created on the first call and shared by every caller afterwards.
    static ProgramOptions o;
    return o;
}

int ProgramOptions::clampStartSize(const QString &text)
{
    bool ok = false;
    const int v = WRini::parseInt(text, 10, &ok);
    // A text that is not a number, or a size outside 4..99, gives 10; for example "3" gives 10 and
    // "25" gives 25.
    if (!ok || v < 4 || v > 99)
        return 10;
    return v;
}

double ProgramOptions::rate(Variant puzzleType) const
{
    switch (puzzleType) {
    case Variant::Sillabico: return rSillo;
    case Variant::Biletterale: return rBi;
    case Variant::Triletterale: return rTri;
    // Every variant other than the three above uses the normal ratio.
    default: return rNorm;
    }
}

void ProgramOptions::read(WRini &ini, const AppPaths &paths)
{
    const QString O = QStringLiteral("OPTION");
    auto str = [&](const char *key, const QString &def) { return ini.read(O, QString::fromLatin1(key), def); };
    auto boolean = [&](const char *key, bool def) { return ini.readBool(O, QString::fromLatin1(key), def); };
    auto integer = [&](const char *key, int def) { return ini.readInt(O, QString::fromLatin1(key), def); };

    Dictionary = str("Dictionary", paths.DictionaryFolder + QStringLiteral("dizionario.txt"));
    DisplayName = str("DisplayName", Dictionary);
    Database = str("Database", paths.DictionaryFolder + QStringLiteral("Clues.db"));
    LastOpen = str("LastOpen", QString());
    LastSession = boolean("LastSession", false);
    InfoOnOpen = boolean("InfoOnOpen", false);
    PathPredef = boolean("PathPredef", true);
    MaxItem = integer("MaxItem", 32767);
    // MaxItem and nUndoRedo below 1 take their defaults back.
    if (MaxItem < 1)
        MaxItem = 32767;
    nUndoRedo = integer("nUndoRedo", 100);
    if (nUndoRedo < 1)
        nUndoRedo = 100;
    MaxIter = integer("MaxIter", 100);
    // Zero and negative values get different defaults: 0 gives 10, a negative value gives 100.
    if (MaxIter == 0)
        MaxIter = 10;
    if (MaxIter < 0)
        MaxIter = 100;
    NoDefin = str("NoDefin", QStringLiteral("NO DEFINIZIONE"));
    DefAcross = str("DefAcross", QStringLiteral("Orizzontali"));
    DefDown = str("DefDown", QStringLiteral("Verticali"));
    // Only the first character is kept; an empty value becomes ".".
    BlocChar = str("BlocChar", QStringLiteral(".")).left(1);
    if (BlocChar.isEmpty())
        BlocChar = QStringLiteral(".");
    SepDef = str("SepDef", QString::fromUtf8("÷"));
    Autoreverse = boolean("Autoreverse", true);
    CluesFollowWords = boolean("CluesFollowWords", true);
    ScrollList = boolean("ScrollList", true);
    ShowDefOnTip = boolean("ShowDefOnTip", false);
    PrintColor = integer("PrintColor", 2);
    // Only 1 and 2 are accepted; any other number gives 2.
    if (PrintColor != 1 && PrintColor != 2)
        PrintColor = 2;
    Logo = integer("Logo", 1);
    PatternImg = str("PatternImg", QString());
    Pattern = boolean("Pattern", true);
    Shadow = boolean("Shadow", true);
    // SetShadow packs intensity|size|colour in one key, and missing parts take their defaults. An
    // intensity of 100 or more becomes 90 rather than the default, and a size outside 0..50
    // becomes 5. For example, "120|60" gives intensity 90, size 5 and colour on.
    const QStringList sh = str("SetShadow", QStringLiteral("50|5|1")).split(QLatin1Char('|'));
    shadowIntensity = sh.size() > 0 ? WRini::parseInt(sh[0], 50) : 50;
    if (shadowIntensity >= 100)
        shadowIntensity = 90;
    if (shadowIntensity < 0)
        shadowIntensity = 0;
    shadowSize = sh.size() > 1 ? WRini::parseInt(sh[1], 5) : 5;
    if (shadowSize < 0 || shadowSize > 50)
        shadowSize = 5;
    shadowColour = sh.size() > 2 ? WRini::parseBool(sh[2], true) : true;
    AllowTransp = boolean("AllowTransp", false);
    Transparent = boolean("Transparent", false);
    SubDir = boolean("SubDir", true);

    const QString V = QStringLiteral("VIEW");
    ToolBox = ini.readBool(V, QStringLiteral("ToolBox"), true);
    ListBox = ini.readBool(V, QStringLiteral("ListBox"), true);
    StatusBox = ini.readBool(V, QStringLiteral("StatusBox"), true);

    MaxMenu = ini.readInt(QStringLiteral("MRU"), QStringLiteral("MaxMenu"), 10);
    // The recent-files menu holds 1 to 10 entries; anything else gives 10.
    if (MaxMenu < 1 || MaxMenu > 10)
        MaxMenu = 10;

    OrizSquares = clampStartSize(ini.read(QStringLiteral("PREDEF"), QStringLiteral("OrizSquares"), QStringLiteral("10")));
    VertSquares = clampStartSize(ini.read(QStringLiteral("PREDEF"), QStringLiteral("VertSquares"), QStringLiteral("10")));

    // A missing or unreadable value, or one outside the open range 0.2..5.0, takes the default;
    // the bounds themselves are rejected.
    auto ratio = [&](const char *key, double def) {
        bool ok = false;
        const double v = parseLocaleNumber(ini.read(QStringLiteral("RATE"), QString::fromLatin1(key), QString()), &ok);
        return ok && v > 0.2 && v < 5.0 ? v : def;
    };
    rNorm = ratio("rNorm", 1.0);
    rSillo = ratio("rSillo", 1.5);
    rBi = ratio("rBi", 1.3);
    rTri = ratio("rTri", 1.4);
}

void ProgramOptions::writeAtExit(WRini &ini, int playMode, bool transparencyOffered) const
{
    const QString V = QStringLiteral("VIEW");
    ini.write(V, QStringLiteral("ToolBox"), WRini::boolText(ToolBox));
    ini.write(V, QStringLiteral("ListBox"), WRini::boolText(ListBox));
    ini.write(V, QStringLiteral("StatusBox"), WRini::boolText(StatusBox));

    const QString O = QStringLiteral("OPTION");
    auto put = [&](const char *key, const QString &value) { ini.write(O, QString::fromLatin1(key), value); };
    auto putBool = [&](const char *key, bool value) { put(key, WRini::boolText(value)); };
    put("PrintColor", QString::number(PrintColor));
    putBool("Pattern", Pattern);
    // When transparency is not offered, the Transparent key is left as it already is in the file.
    if (transparencyOffered)
        putBool("Transparent", Transparent);
    putBool("Shadow", Shadow);
    put("LastOpen", LastOpen);
    putBool("LastSession", LastSession);
    putBool("InfoOnOpen", InfoOnOpen);
    putBool("PathPredef", PathPredef);
    put("Dictionary", Dictionary);
    put("DisplayName", DisplayName);
    put("NoDefin", NoDefin);
    put("MaxItem", QString::number(MaxItem));
    put("nUndoRedo", QString::number(nUndoRedo));
    putBool("Autoreverse", Autoreverse);
    putBool("CluesFollowWords", CluesFollowWords);
    put("DefAcross", DefAcross);
    put("DefDown", DefDown);
    put("BlocChar", BlocChar);
    putBool("ScrollList", ScrollList);
    // GameMode comes from the caller's playMode, not from a field of these options.
    put("GameMode", QString::number(playMode));
    put("PatternImg", PatternImg);
    put("MaxIter", QString::number(MaxIter));
    putBool("ShowDefOnTip", ShowDefOnTip);
}

} // namespace tessaro
