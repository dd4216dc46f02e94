#pragma once
// PrintSetup: how the open puzzle goes onto paper. One record for the whole
// program run, filled by the defaults of a new or opened puzzle, by the
// variant's print selection and by the page set-up dialog; every print run,
// preview and clipboard picture reads it. All lengths are millimetres.

#include "core/variant.h"
#include "core/appearance.h"
#include "puzzles/variants.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace tessaro {

struct PrintSetup
{
    float GridLeft = 5;   // left edge of the grid on the page
    float GridTop = 5;    // top of the page content (the title line)
    float GridWidth = 0;  // 0: the grid's size on the screen
    float GridHeight = 0;
    bool PrintClues = true;
    bool PrintGrid = true;
    bool PrintSolved = false;
    bool CipherUnsolved = true;
    qint32 TwoColumns = 0;    // 1: one clue per line in two columns
    quint32 CluePosition = 0; // 0 below the grid, 1 left of it, 2 right of it
    QString PrinterPort;
    qint16 PrintQuality = -3; // -1 draft .. -4 high
    qint16 Orientation = 1;   // 1 portrait, 2 landscape
    qint16 PaperSize = QPageSize::A4; // a QPageSize::PageSizeId
    // The printer's capabilities, refreshed by every run.
    float OffsetX = 0, OffsetY = 0;
    float PrintableWidth = 200, PrintableHeight = 287;
    qint32 PaperWidth = 210, PaperHeight = 297;
    qint64 ClueColor = 0;
    qint16 ColorMode = 2; // 1 black and white, 2 colour; 0 counts as 1
    FontSetting ClueFont{QStringLiteral("Arial"), 8, false, false, 0};
    bool Justify = true;
    qint32 PuzzleType = -1; // the type the print selection was made for
    qint16 Copies = 1;
    // "Impaginazione automatica": the grid, its size and the clue columns
    // chosen for the page (print/autolayout.h); off, the places above.
    bool AutoLayout = false;
    // The solved grid with the automatic layout: none, small in the
    // corner of the page (upside down when asked), or on a page of its own.
    enum SolutionPlace { NoSolution = 0, SolutionCorner = 1, SolutionPage = 2 };
    qint32 SolutionBox = NoSolution;
    bool SolutionUpsideDown = false;
    // A thin frame 1.5 mm around the printed grid.
    bool ThinFrame = false;

    bool colour() const { return ColorMode == 2; }
};

// Resets the record for a new or opened puzzle (what LoadPrintDefault does
// when a puzzle is loaded): everything to its default but the printer's
// capabilities and paper, the colour mode from the settings.
void resetPrintSetup(PrintSetup &s, int colorModeSetting);
// The clue font, its colour and the justification come from the puzzle's
// appearance, which keeps them with the puzzle.
void takeAppearance(PrintSetup &s, const Appearance &a);
void giveAppearance(const PrintSetup &s, Appearance &a);

// What a variant prints (PrintSelection of the variant table): the grid is
// left out only for Cifrato, Segreto and Senza schema; clues always; the
// solution never. A conversion applies it to the set-up.
PrintSelection printSelectionFor(Variant puzzleType);
void applyPrintSelection(PrintSetup &s, Variant puzzleType);
void applyPrintSelection(PrintSetup &s, const PrintSelection &selection, Variant puzzleType);
// Applies the selection when the record was made for another type; true
// when it did.
bool followPuzzleType(PrintSetup &s, Variant puzzleType);

// The four "Schema" options of the set-up dialog.
enum SchemaOption {
    SchemaConDefinizioni = 0,
    SchemaRisoltoConDefinizioni = 1,
    SchemaRisoltoSenzaDefinizioni = 2,
    SenzaSchemaConDefinizioni = 3,
};
PrintSelection selectionOfOption(int option);
// The option the dialog shows for a record and a type.
int initialSchemaOption(const PrintSetup &s, Variant puzzleType);
// Which options and clue controls a type allows in the dialog.
bool schemaOptionEnabled(int option, Variant puzzleType);
bool twoColumnsEnabled(Variant puzzleType, int option);
bool clueLayoutEnabled(Variant puzzleType, int option); // justify and the three positions

// The page: physical sheet and printable area, in millimetres.
struct PageGeometry
{
    QSizeF paper{210, 297};
    QRectF printable{5, 5, 200, 287};
};
// From a page layout (the printer's or a PDF's): the sheet and the area
// inside its margins.
PageGeometry geometryOfLayout(const QPageLayout &layout);
// Copies the capabilities into the record (PaperWidth ... PrintableHeight).
void storeCapabilities(PrintSetup &s, const PageGeometry &g);
// The page layout of a file target (PDF, SVG, PNG): the record's paper and
// orientation with an unprintable margin all round, as a printer has.
constexpr double kFileMargin = 5.0;
QPageLayout fileLayout(const PrintSetup &s);

// The screen size of the grid picture in millimetres (pixels at the
// screen's resolution).
double pixelsToMm(double px);
double mmToPixels(double mm);

// One "KEY=VALUE" of the command line's --page-setup: a field of the record
// by its name (case ignored). False with a reason for an unknown key or a
// value that does not read.
bool setPrintSetupValue(PrintSetup &s, const QString &key, const QString &value, QString *error);

} // namespace tessaro
