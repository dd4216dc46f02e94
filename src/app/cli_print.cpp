// tessaro-cli print [--solution] [--page-setup KEY=VALUE ...] IN OUT: opens IN
// as the open command does and writes the page(s) that "Stampa" would print
// with the default set-up, as PDF, SVG or PNG (300 dpi) by OUT's extension.
// tessaro-cli rtf IN OUT.rtf: the clue lists (the word list for Intarsio,
// Linotipia and Cruci Puzzle) as the RTF the clipboard receives.

#include "cli_commands.h"
#include "core/options.h"
#include "grid/editorfiles.h"
#include "files/safefile.h"
#include "grid/editor.h"
#include "print/printoutput.h"
#include "print/printpuzzle.h"
#include "print/rtfexport.h"
#include "core/messages.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

namespace tessaro::cli {

namespace {

const char *kPrintUsage =
    "usage: tessaro-cli print [--solution] [--page-setup KEY=VALUE ...] IN OUT\n"
    "  OUT ends in .pdf, .svg or .png (300 dpi; one file per page, name-2.png...)\n"
    "  --solution        print the solved grid\n"
    "  --page-setup K=V  GridLeft, GridTop, GridWidth, GridHeight (mm), PrintGrid,\n"
    "                    PrintClues, PrintSolved, CipherUnsolved, Justify (0/1),\n"
    "                    TwoColumns (0/1), CluePosition (0 below, 1 left, 2 right),\n"
    "                    Orientation (portrait/landscape), PaperSize (A4, Letter...),\n"
    "                    ColorMode (1 black and white, 2 colour), ClueColor,\n"
    "                    ClueFont (name|size|bold|italic|colour)\n";

int print(const QStringList &args)
{
    QTextStream err(stderr);
    QTextStream out(stdout);
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        out << kPrintUsage;
        return 0;
    }
    bool solution = false;
    QStringList settings, files;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--solution")) {
            solution = true;
        } else if (a == QLatin1String("--page-setup")) {
            // One or more KEY=VALUE follow.
            static const QRegularExpression setting(QStringLiteral("^[A-Za-z]+="));
            const qsizetype before = settings.size();
            while (i + 1 < args.size() && setting.match(args[i + 1]).hasMatch())
                settings << args[++i];
            if (settings.size() == before) {
                err << kPrintUsage;
                return 2;
            }
        } else if (a.startsWith(QLatin1String("--"))) {
            err << "tessaro-cli print: unknown option " << a << "\n" << kPrintUsage;
            return 2;
        } else {
            files << a;
        }
    }
    if (files.size() != 2) {
        err << kPrintUsage;
        return 2;
    }
    const QString outPath = files[1];
    if (printFileKind(outPath) == PrintFileKind::None) {
        err << "tessaro-cli print: OUT must end in .pdf, .svg or .png\n";
        return 2;
    }

    initEngine();
    PuzzleEditor editor;
    if (!openForCommand(editor, files[0]))
        return 2;
    const PuzzleDocument &doc = editor.doc();

    // The set-up of a freshly opened puzzle, as Ctrl+P would use it.
    PrintSetup setup;
    resetPrintSetup(setup, options().PrintColor);
    takeAppearance(setup, editor.appearance());
    applyPrintSelection(setup, doc.PuzzleType);
    if (solution) {
        setup.PrintSolved = true;
        setup.PrintGrid = true;
        setup.CipherUnsolved = false;
    }
    for (const QString &kv : settings) {
        const int eq = int(kv.indexOf(QLatin1Char('=')));
        QString why;
        if (eq <= 0 || !setPrintSetupValue(setup, kv.left(eq), kv.mid(eq + 1), &why)) {
            err << "tessaro-cli print: " << (why.isEmpty() ? QStringLiteral("expected KEY=VALUE: ") + kv : why) << "\n";
            return 2;
        }
    }
    Appearance look = editor.appearance();
    giveAppearance(setup, look);

    PrintSource src = printSourceOf(doc, look, options());
    src.cursorCol = editor.cursor.x + 1;
    src.cursorRow = editor.cursor.y + 1;
    src.cursorDir = editor.cursor.dir;
    const PageGeometry geometry = geometryOfLayout(fileLayout(setup));
    const PrintLayout layout = layoutPuzzle(src, setup, geometry, true);
    err.flush();
    for (const QString &n : layout.notices)
        printError(n);
    if (!layout.ok()) {
        printError(layout.message ? Msg(layout.message) : layout.errorText);
        return 1;
    }
    QString title = doc.PuzzleInfo[1];
    if (title.contains(QLatin1Char('#')))
        title = title.left(title.indexOf(QLatin1Char('#')));
    if (title.trimmed().isEmpty())
        title = QFileInfo(files[0]).completeBaseName();
    const PrintFileResult written = writePrintFile(outPath, layout.pages, title.trimmed());
    if (!written.ok) {
        printError(written.message ? Msg(written.message) : written.errorText);
        return 1;
    }
    return 0;
}

int rtf(const QStringList &args)
{
    QTextStream err(stderr);
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        QTextStream(stdout) << "usage: tessaro-cli rtf [--two-columns] IN OUT.rtf\n";
        return 0;
    }
    QStringList files = args;
    int twoColumns = 0;
    if (files.removeAll(QStringLiteral("--two-columns")) > 0)
        twoColumns = 1;
    if (files.size() != 2 || files[0].startsWith(QLatin1String("--")) || files[1].startsWith(QLatin1String("--"))) {
        err << "usage: tessaro-cli rtf [--two-columns] IN OUT.rtf\n";
        return 2;
    }
    initEngine();
    OpenedPuzzle opened;
    if (!openForCommand(opened, files[0]))
        return 2;
    const PuzzleDocument &doc = opened.doc;
    const RtfSource src = rtfSourceOf(doc, opened.look, twoColumns, options().NoDefin);
    const int t = doc.PuzzleType;
    const QString text = (t == Intarsio || t == Linotipia || t == CruciPuzzle)
                             ? RTF_Format(wordListText(doc, wordListOf(doc), twoColumns), src)
                             : RTF_Format(QString(), src);
    const WriteOutcome w = writeFileSafely(files[1], rtfBytes(text));
    if (!w.ok()) {
        printError(w.message > 0 ? Msg(w.message) : w.errorText);
        return 1;
    }
    return 0;
}

const CommandRegistration printRegistration("print", print,
                                             "[--solution] [--page-setup KEY=VALUE ...] IN OUT.pdf|.svg|.png",
                                             NeedsGui::Yes);
// No editor; the fonts measure the hanging indent of two columns, and
// fonts need a GUI application.
const CommandRegistration rtfRegistration("rtf", rtf, "[--two-columns] IN OUT.rtf", NeedsGui::Yes);

} // namespace

} // namespace tessaro::cli
