#pragma once
// The program's options as read from the settings file at start-up, with
// their defaults and clamps, and written back at exit.

#include "variant.h"
#include <QString>

namespace tessaro {

class WRini;
struct AppPaths;

struct ProgramOptions
{
    // Section OPTION
    QString Dictionary;
    QString DisplayName;
    QString Database;
    QString LastOpen;
    bool LastSession = false;
    bool InfoOnOpen = false;
    bool PathPredef = true;
    int MaxItem = 32767;
    int nUndoRedo = 100;
    int MaxIter = 100;
    QString NoDefin = QStringLiteral("NO DEFINIZIONE");
    QString DefAcross = QStringLiteral("Orizzontali");
    QString DefDown = QStringLiteral("Verticali");
    QString BlocChar = QStringLiteral(".");
    QString SepDef = QString::fromUtf8("÷");
    bool Autoreverse = true;
    // A change of the grid keeps each clue with its word (the slot that
    // keeps its start cell and direction); off, the lists start empty.
    bool CluesFollowWords = true;
    bool ScrollList = true;
    bool ShowDefOnTip = false;
    int PrintColor = 2;
    int Logo = 1;
    QString PatternImg;
    bool Pattern = true;
    bool Shadow = true;
    int shadowIntensity = 50;
    int shadowSize = 5;
    bool shadowColour = true;
    bool AllowTransp = false;
    bool Transparent = false;
    bool SubDir = true;
    // Section VIEW
    bool ToolBox = true;
    bool ListBox = true;
    bool StatusBox = true;
    // Section MRU
    int MaxMenu = 10;
    // Section PREDEF: size of the puzzle made at start-up
    int OrizSquares = 10;
    int VertSquares = 10;
    // Section RATE: cell width to height by variant
    double rNorm = 1.0;
    double rSillo = 1.5;
    double rBi = 1.3;
    double rTri = 1.4;

    // Reads every key above with its default and clamp.
    void read(WRini &ini, const AppPaths &paths);
    // Writes the keys that the program writes at exit (sections VIEW and
    // OPTION); playMode is written as GameMode.
    void writeAtExit(WRini &ini, int playMode, bool transparencyOffered) const;

    // Cell width ratio of a puzzle type.
    double rate(Variant puzzleType) const;
    // The clue separator as used between clues: " " + trimmed SepDef + " ".
    QString clueSeparator() const { return QLatin1Char(' ') + SepDef.trimmed() + QLatin1Char(' '); }

    // Start-up size rule: below 4 or above 99 (or not a number) gives 10.
    static int clampStartSize(const QString &text);
};

ProgramOptions &options();

// Screen scale: logical dots per inch / 96, set once at start-up.
double ScaleFactor();
void setScaleFactor(double s);
// A pixel constant at 96 dpi scaled to the screen, rounded (halves to even).
int scaled(double px);

} // namespace tessaro
