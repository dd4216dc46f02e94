// tessaro-cli print [--solution] [--page-setup KEY=VALUE ...] IN OUT: opens IN
// as the open command does and writes the page(s) that "Stampa" would print
// with the default set-up, as PDF, SVG or PNG (300 dpi) by OUT's extension.
// tessaro-cli rtf IN OUT.rtf: the clue lists (the word list for Intarsio,
// Linotipia and Cruci Puzzle) as the RTF the clipboard receives.

#include "cli_commands.h"
#include "core/options.h"
#include "files/puzzlefiles.h"
#include "core/gridcursor.h"
#include "files/safefile.h"
#include "print/printoutput.h"
#include "print/booklet.h"
#include "print/printpuzzle.h"
#include "print/rtfexport.h"
#include "core/messages.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

namespace tessaro::cli {

namespace {

const CliCommand kPrintCommand{"print",
                         "IN [IN...] OUT",
                         2,
                         -1,
                         {{"--solution", nullptr, "print the solved grid"},
                          {"--solution-box", "corner|page|none", "the solution with the automatic layout: small in a corner, on a page of its own, or none"},
                          {"--page-setup", "KEY=VALUE...", "one or more settings of the page set-up"}},
                         "  OUT ends in .pdf, .svg or .png (300 dpi; one file per page, name-2.png...)\n"
                         "  Several IN make a booklet: each puzzle on new pages with the automatic layout,\n"
                         "  the solutions gathered at the end, the pages numbered.\n"
                         "  KEY: Layout (auto: the page laid out by itself, the default; manual: the\n"
                         "       places below), SolutionBox (none/corner/page), SolutionUpsideDown, ThinFrame (0/1),\n"
                         "       GridLeft, GridTop, GridWidth, GridHeight (mm), PrintGrid, PrintClues,\n"
                         "       PrintSolved, CipherUnsolved, Justify (0/1), TwoColumns (0/1), CluePosition\n"
                         "       (0 below, 1 left, 2 right), Orientation (portrait/landscape), PaperSize (A4,\n"
                         "       Letter...), ColorMode (1 black and white, 2 colour), ClueColor, ClueFont\n"
                         "       (name|size|bold|italic|colour)"};

// The set-up of a freshly opened puzzle, as Ctrl+P would use it, with the
// command's settings; false with the message written.
bool setupFor(PrintSetup &setup, const OpenedPuzzle &opened, const QStringList &settings, bool solution)
{
    // Order matters: defaults, then the puzzle's appearance, then its variant's selection, then
    // --solution, then each KEY=VALUE, so each later step overrides the earlier ones.
    resetPrintSetup(setup, options().PrintColor);
    takeAppearance(setup, opened.look);
    applyPrintSelection(setup, opened.doc.PuzzleType);
    if (solution) {
        setup.PrintSolved = true;
        setup.PrintGrid = true;
        setup.CipherUnsolved = false;
    }
    for (const QString &kv : settings) {
        // No '=' gives -1 and a leading '=' gives 0, an empty key; both are refused. "Justify=1"
        // gives eq 7, key "Justify", value "1".
        const int eq = int(kv.indexOf(QLatin1Char('=')));
        QString why;
        if (eq <= 0 || !setPrintSetupValue(setup, kv.left(eq), kv.mid(eq + 1), &why)) {
            // Uses the setter's reason when it gives one, else names the malformed argument.
            QTextStream(stderr) << "tessaro-cli print: " << (why.isEmpty() ? QStringLiteral("expected KEY=VALUE: ") + kv : why) << "\n";
            return false;
        }
    }
    return true;
}

// Any input that cannot be opened or set up stops the booklet with exit 2 before a page is laid
// out.
int printBooklet(const QStringList &inputs, const QString &outPath, const QStringList &settings, bool solution)
{
    // The puzzles stay open while the pages are made: the sources point into them.
    BookletFiles files;
    for (const QString &in : inputs) {
        OpenedPuzzle p;
        if (!openForCommand(p, in))
            return 2;
        PrintSetup setup;
        if (!setupFor(setup, p, settings, solution))
            return 2;
        // The opened puzzle is moved into files, which must outlive layout and writing because the
        // page sources point into it.
        files.add(std::move(p), setup, in);
    }
    QVector<BookletPuzzle> &puzzles = files.puzzles();
    // The page geometry comes from the first puzzle's set-up and serves every page of the booklet.
    const PageGeometry geometry = geometryOfLayout(fileLayout(puzzles.first().setup));
    const PrintLayout layout = layoutBooklet(puzzles, geometry, true);
    for (const QString &n : layout.notices)
        printError(n);
    if (!layout.ok()) {
        printError(layout.message ? Msg(layout.message) : layout.errorText);
        return 1;
    }
    // The booklet's title is the first puzzle's.
    const PrintFileResult written = writePrintFile(outPath, layout.pages, puzzles.first().title);
    if (!written.ok) {
        printError(written.message ? Msg(written.message) : written.errorText);
        return 1;
    }
    return 0;
}

int print(const QStringList &argsIn)
{
    // "--page-setup" takes every KEY=VALUE that follows it.
    QStringList args;
    // Rewrites "--page-setup A=1 B=2 in out.pdf" as "--page-setup A=1 --page-setup B=2 in
    // out.pdf", so the parser sees one option per setting; the run stops at the first argument not
    // starting with letters and '='.
    for (qsizetype i = 0; i < argsIn.size(); ++i) {
        // Static, so the pattern is compiled once.
        static const QRegularExpression setting(QStringLiteral("^[A-Za-z]+="));
        if (argsIn[i] != QLatin1String("--page-setup")) {
            args << argsIn[i];
            continue;
        }
        const qsizetype before = args.size();
        while (i + 1 < argsIn.size() && setting.match(argsIn[i + 1]).hasMatch())
            args << QStringLiteral("--page-setup") << argsIn[++i];
        // A --page-setup with no setting after it is a usage error.
        if (args.size() == before)
            return usageError(kPrintCommand, QStringLiteral("--page-setup needs KEY=VALUE"));
    }
    const CliArgs a = parseCli(kPrintCommand, args);
    if (!a.ok)
        return a.exitCode;
    const bool solution = a.has("--solution");
    const QStringList settings = a.values("--page-setup");
    const QStringList &files = a.operands;
    QTextStream err(stderr);
    // The last operand is the output; every earlier one is an input.
    const QString outPath = files.last();
    const QString solutionBox = a.value("--solution-box");
    // The extension is checked before the engine starts or any file is opened.
    if (printFileKind(outPath) == PrintFileKind::None) {
        err << "tessaro-cli print: OUT must end in .pdf, .svg or .png\n";
        return 2;
    }

    initEngine();
    if (!solutionBox.isEmpty()) {
        PrintSetup probe;
        // Tried on a throwaway set-up so that a bad value is a usage error before any puzzle is
        // read.
        if (!setPrintSetupValue(probe, QStringLiteral("SolutionBox"), solutionBox, nullptr))
            return usageError(kPrintCommand, QStringLiteral("--solution-box takes corner, page or none"));
    }
    // More than one input makes a booklet; SolutionBox goes first there too, so a later KEY=VALUE
    // wins.
    if (files.size() > 2) {
        QStringList all = settings;
        if (!solutionBox.isEmpty())
            all.prepend(QStringLiteral("SolutionBox=") + solutionBox);
        return printBooklet(files.mid(0, files.size() - 1), outPath, all, solution);
    }
    OpenedPuzzle opened;
    if (!openForCommand(opened, files[0]))
        return 2;
    const PuzzleDocument &doc = opened.doc;
    const GridCursor cursor; // on the first cell, as an opened puzzle has it

    // The solution box goes before the settings: a KEY=VALUE given after it wins.
    QStringList all = settings;
    if (!solutionBox.isEmpty())
        all.prepend(QStringLiteral("SolutionBox=") + solutionBox);
    PrintSetup setup;
    if (!setupFor(setup, opened, all, solution))
        return 2;
    // The copy is passed on, so opened.look stays as it was read.
    Appearance look = opened.look;
    giveAppearance(setup, look);

    PrintSource src = printSourceOf(doc, look, options());
    // The print source takes the cursor's column and row shifted by one from its x and y.
    src.cursorCol = cursor.x + 1;
    src.cursorRow = cursor.y + 1;
    src.cursorDir = cursor.dir;
    const PageGeometry geometry = geometryOfLayout(fileLayout(setup));
    const PrintLayout layout = layoutPuzzle(src, setup, geometry, true);
    // Flushes the buffered stream so its text comes before the lines printError writes directly to
    // stderr.
    err.flush();
    for (const QString &n : layout.notices)
        printError(n);
    if (!layout.ok()) {
        // A nonzero message number is looked up in the message table; otherwise the layout's own
        // error text is printed.
        printError(layout.message ? Msg(layout.message) : layout.errorText);
        return 1;
    }
    const PrintFileResult written = writePrintFile(outPath, layout.pages, printedTitle(doc, files[0]));
    if (!written.ok) {
        printError(written.message ? Msg(written.message) : written.errorText);
        return 1;
    }
    return 0;
}

const CliCommand kRtfCommand{"rtf", "IN OUT.rtf", 2, 2, {{"--two-columns", nullptr, "clues in two columns"}}, ""};

int rtf(const QStringList &args)
{
    const CliArgs a = parseCli(kRtfCommand, args);
    if (!a.ok)
        return a.exitCode;
    // Passed on as an int, 1 for two columns and 0 for one.
    const int twoColumns = a.has("--two-columns") ? 1 : 0;
    const QStringList &files = a.operands;
    initEngine();
    OpenedPuzzle opened;
    if (!openForCommand(opened, files[0]))
        return 2;
    const PuzzleDocument &doc = opened.doc;
    const RtfSource src = rtfSourceOf(doc, opened.look, twoColumns, options().NoDefin);
    const Variant t = doc.PuzzleType;
    // Variants with an item list get their word list as the body; the others pass an empty text,
    // and the clue lists come from src.
    const QString text = traitsOf(t).itemList
                             ? RTF_Format(wordListText(doc, wordListOf(doc), twoColumns), src)
                             : RTF_Format(QString(), src);
    const WriteOutcome w = writeFileSafely(files[1], rtfBytes(text));
    if (!w.ok()) {
        printError(w.message > 0 ? Msg(w.message) : w.errorText);
        return 1;
    }
    return 0;
}

// Print needs a GUI application, since numbering draws the grid and text needs fonts.
const CommandRegistration printRegistration(kPrintCommand, print, NeedsGui::Yes, ReadsPuzzles::Yes);
// No editor; the fonts measure the hanging indent of two columns, and
// fonts need a GUI application.
const CommandRegistration rtfRegistration(kRtfCommand, rtf, NeedsGui::Yes, ReadsPuzzles::Yes);

} // namespace

} // namespace tessaro::cli
