/*
 * Prints, previews, sets up and copies the main window's puzzle through the print engine. The
 * constructor picks the default printer, or the first installed one, and wires the menu commands.
 * setup() brings the shared setup_ up to date with the puzzle before most commands use it.
 * layout() joins targetGeometry() and source() into pages, and print(), preview() and
 * printCollection() send those pages to a printer, a PDF file or a preview dialog. setup_ returns
 * to the defaults on every document reset. lastPdf_ holds the last PDF written, so the next save
 * dialog suggests that folder.
 */
#include "printcontroller.h"
#include "filecontroller.h"
#include "files/puzzlefiles.h"
#include "print/booklet.h"
#include "files/puzzleformat.h"
#include "windowdialogs.h"
#include "helptopics.h"
#include "frmmain.h"
#include "playcontroller.h"
#include "frmpreview.h"
#include "frmprint.h"
#include "core/messages.h"
#include "grid/strokepainter.h"
#include "core/options.h"
#include "core/paths.h"
#include "core/textutil.h"
#include "grid/editor.h"
#include "print/printgrid.h"
#include "print/printoutput.h"
#include "print/printtexts.h"
#include "print/rtfexport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

namespace tessaro {

namespace {

// Every puzzle file the program reads, for the open dialog.
QString puzzleExtensionsFilter()
{
    // Every extension of every format becomes a "*." pattern, and the patterns are joined with
    // spaces. Formats with extensions a and b give "*.a *.b"; an extension shared by two formats
    // appears twice.
    QStringList patterns;
    for (const PuzzleFormat *f : puzzleFormats())
        for (const QString &e : f->extensions())
            patterns << QStringLiteral("*.") + e;
    return patterns.join(QLatin1Char(' '));
}

// The wait cursor lasts only for the scope of this object. The commands keep it in an inner block
// so that their message boxes come up with the normal cursor.
struct WaitCursor
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

PrintController::PrintController(FrmMain &main)
    : MainController(main)
{
    // With no default printer, the first installed printer is taken; with neither, printerName_
    // stays empty and print() writes a PDF instead.
    resetPrintSetup(setup_, options().PrintColor);
    const QPrinterInfo def = QPrinterInfo::defaultPrinter();
    if (!def.isNull())
        printerName_ = def.printerName();
    else if (!installedPrinters().isEmpty())
        printerName_ = installedPrinters().first();
    // Each new or opened puzzle resets the set-up.
    connect(editor_, &PuzzleEditor::documentReset, this, &PrintController::onDocumentReset);

    connect(action(Cmd::Print), &QAction::triggered, this, [this] { print(); });
    connect(action(Cmd::Preview), &QAction::triggered, this, [this] { preview(); });
    connect(action(Cmd::PrintCollection), &QAction::triggered, this, [this] { printCollection(); });
    connect(action(Cmd::PageSetup), &QAction::triggered, this, &PrintController::pageSetup);
    // Copy commands 0 to 4 map one to one onto copy(which).
    for (int i = 0; i <= 4; ++i)
        connect(action(kCopyCommands[i]), &QAction::triggered, this, [this, i] { copy(i); });
    // The enabling is refreshed each time the File menu opens, and once here so the first state
    // matches the puzzle.
    connect(menu(Cmd::MenuFile), &QMenu::aboutToShow, this, &PrintController::refreshCopyCommands);
    refreshCopyCommands();
}

QStringList PrintController::installedPrinters()
{
    return QPrinterInfo::availablePrinterNames();
}

void PrintController::onDocumentReset()
{
    // A new or opened puzzle starts from the defaults; its variant's
    // selection follows (the type is applied after the reset).
    resetPrintSetup(setup_, options().PrintColor);
}

// The puzzle type's print selection and the editor's appearance are written into setup_ on every
// call. The returned reference lets the page-setup dialog and the commands work on the shared
// set-up.
PrintSetup &PrintController::setup()
{
    followPuzzleType(setup_, editor_->doc().PuzzleType);
    takeAppearance(setup_, editor_->appearance());
    return setup_;
}

// Full-page mode makes coordinates start at the paper's edge, not at the printable area.
void PrintController::preparePrinter(QPrinter &printer) const
{
    printer.setPrinterName(printerName_);
    printer.setFullPage(true);
    // PaperSize is cast to a Qt page size id; an invalid id leaves the printer's own paper size in
    // place.
    QPageSize size(QPageSize::PageSizeId(setup_.PaperSize));
    if (size.isValid())
        printer.setPageSize(size);
    // Orientation 2 is landscape and any other value is portrait; copies are clamped to between 1
    // and 10.
    printer.setPageOrientation(setup_.Orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setColorMode(setup_.colour() ? QPrinter::Color : QPrinter::GrayScale);
    printer.setCopyCount(std::clamp<int>(setup_.Copies, 1, 10));
    // Quality: draft, low, medium, high.
    static const int dpi[] = {150, 300, 600, 1200};
    // PrintQuality is mapped into the table by negation: -1 gives index 0 (150 dpi), -2 gives 300,
    // and -4 or lower gives 1200. Zero and positive values clamp to index 0.
    const int q = std::clamp(-setup_.PrintQuality - 1, 0, 3);
    const QList<int> supported = QPrinterInfo::printerInfo(printerName_).supportedResolutions();
    // The resolution is set only when the printer reports it among its supported ones; otherwise
    // the driver's default stays.
    if (supported.contains(dpi[q]))
        printer.setResolution(dpi[q]);
    printer.setDocName(printedTitle(editor_->doc(), editor_->doc().CurrentFileName));
}

// With an installed printer chosen, the geometry comes from that printer's real layout, with the
// margins cut to its minimum. Otherwise it comes from the file layout of the set-up. setup() is
// still called first, because preparePrinter reads the setup_ it refreshes.
PageGeometry PrintController::targetGeometry()
{
    PrintSetup &s = setup();
    if (!printerName_.isEmpty() && installedPrinters().contains(printerName_)) {
        QPrinter printer(QPrinter::HighResolution);
        preparePrinter(printer);
        QPageLayout layout = printer.pageLayout();
        layout.setMargins(layout.minimumMargins());
        return geometryOfLayout(layout);
    }
    return geometryOfLayout(fileLayout(s));
}

PrintSource PrintController::source() const
{
    const PuzzleDocument &doc = editor_->doc();
    PrintSource src = printSourceOf(doc, editor_->appearance(), options());
    // The editor's cursor counts from 0, while the print source counts from 1.
    src.cursorCol = editor_->cursor.x + 1;
    src.cursorRow = editor_->cursor.y + 1;
    src.cursorDir = editor_->cursor.dir;
    src.programTitle = FrmMain::programTitle();
    // A word search prints as the screen shows it, with the highlighter's strokes.
    src.strokes = main_.play()->gridStrokes();
    // The stroke width scales with the height of "A" in the grid letter font. The height is kept
    // at least 1, so a font with no measured height still gives a width.
    const QFontMetricsF fm(gridLetterFont(editor_->appearance()));
    const int letterHeight = std::max(1, int(fm.tightBoundingRect(QStringLiteral("A")).height()));
    src.strokeWidth = tessaro::strokeWidth(letterHeight, editor_->appearance().wHighlighter);
    return src;
}

// The appearance is copied and giveAppearance writes the set-up's choices into that copy, so the
// editor's own appearance is left unchanged.
PrintLayout PrintController::layout(bool forPrinter)
{
    const PageGeometry g = targetGeometry();
    Appearance look = editor_->appearance();
    giveAppearance(setup_, look);
    PrintSource src = source();
    // src.look points at the local copy, so it is valid only until layoutPuzzle returns.
    src.look = &look;
    return layoutPuzzle(src, setup_, g, forPrinter);
}

void PrintController::showFailure(QWidget *owner, const PrintLayout &l)
{
    QWidget *parent = owner ? owner : window();
    // Message 1095 gets a box with an extra "?" button that opens the PrintMargins help topic. Any
    // other failure shows its numbered message, or the engine's errorText when the number is 0.
    if (l.message == 1095) {
        QMessageBox box(QMessageBox::Warning, FrmMain::programTitle(), Msg(1095), QMessageBox::Ok, parent);
        QPushButton *help = box.addButton(QStringLiteral("?"), QMessageBox::HelpRole);
        help->setObjectName(QStringLiteral("CmdHelp"));
        box.exec();
        if (box.clickedButton() == help)
            main_.showHelp(HelpTopic::PrintMargins);
        return;
    }
    QMessageBox::warning(parent, FrmMain::programTitle(), l.message ? Msg(l.message) : l.errorText);
}

void PrintController::showNotices(QWidget *owner, const QStringList &notices)
{
    if (notices.isEmpty())
        return;
    // The notices are joined into one status-bar message rather than a box.
    main_.setStatusMessage(notices.join(QLatin1Char(' ')));
    Q_UNUSED(owner);
}

QString PrintController::askPdfPath(QWidget *owner)
{
    const PuzzleDocument &doc = editor_->doc();
    // The suggestion is tried in order: the last PDF's folder with the puzzle's base name, then
    // beside the puzzle file when its path is absolute, then the puzzles folder with message 1011
    // as the name. With lastPdf_ "/a/x.pdf" and puzzle "/b/foo.cru", the suggestion is
    // "/a/foo.pdf".
    QString suggested;
    if (!lastPdf_.isEmpty())
        suggested = QFileInfo(lastPdf_).dir().filePath(QFileInfo(doc.CurrentFileName).completeBaseName() + QStringLiteral(".pdf"));
    else if (QFileInfo(doc.CurrentFileName).isAbsolute())
        suggested = PathPart(doc.CurrentFileName, PathSelector::WithoutExtension) + QStringLiteral(".pdf");
    else
        suggested = appPaths().PuzzlesFolder + Msg(1011) + QStringLiteral(".pdf");
    // With no printer installed, the dialog caption says so, since PDF is then the only target.
    const QString caption = installedPrinters().isEmpty() ? textNoPrinter() : textPdfFile();
    return main_.dialogs().saveFileName(owner ? owner : window(), caption, suggested,
                                         textPdfFile() + QStringLiteral(" (*.pdf)"));
}

bool PrintController::printToPrinter(QWidget *owner, const PrintLayout &l, QPrinter &printer)
{
    QPainter p;
    // A printer that cannot be opened shows message 1069 and prints nothing.
    if (!p.begin(&printer)) {
        QMessageBox::warning(owner ? owner : window(), FrmMain::programTitle(), Msg(1069));
        return false;
    }
    // The scale is device pixels per millimetre; at 600 dpi it is 600 / 25.4, about 23.6.
    paintPages(printer, p, l.pages, printer.resolution() / 25.4);
    return p.end();
}

bool PrintController::print(QWidget *owner)
{
    setup();
    // The target is the printer only while the chosen name is still installed; otherwise the pages
    // go to a PDF file that the user names.
    const bool toPrinter = !printerName_.isEmpty() && installedPrinters().contains(printerName_);
    QString pdf;
    if (!toPrinter) {
        pdf = askPdfPath(owner);
        if (pdf.isEmpty())
            return false;
        // A name that is not recognised as a PDF gets ".pdf" added, so "puzzle" is written as
        // "puzzle.pdf".
        if (printFileKind(pdf) != PrintFileKind::Pdf)
            pdf += QStringLiteral(".pdf");
    }
    PrintLayout l;
    PrintFileResult written;
    bool printed = false;
    {
        WaitCursor wait;
        // The layout and the output run under the wait cursor; every message waits until the
        // cursor is restored.
        l = layout(true);
        if (l.ok()) {
            if (toPrinter) {
                QPrinter printer(QPrinter::HighResolution);
                preparePrinter(printer);
                printed = printToPrinter(owner, l, printer);
            } else {
                written = writePrintFile(pdf, l.pages, printedTitle(editor_->doc(), editor_->doc().CurrentFileName));
                printed = written.ok;
            }
        }
    }
    // A failed layout is reported before any notices, and then nothing is printed.
    if (!l.ok()) {
        showFailure(owner, l);
        return false;
    }
    showNotices(owner, l.notices);
    if (!toPrinter && !written.ok) {
        QMessageBox::warning(owner ? owner : window(), FrmMain::programTitle(),
                             written.message ? Msg(written.message) : written.errorText);
        return false;
    }
    // lastPdf_ changes only after a PDF was actually written.
    if (!toPrinter)
        lastPdf_ = pdf;
    return printed;
}

bool PrintController::printCollection(const QStringList &given)
{
    QStringList files = given;
    // With no files given, the open dialog asks for them, using the command's own text, with its
    // '&' removed, as the caption.
    if (files.isEmpty())
        files = main_.dialogs().openFileNames(window(), action(Cmd::PrintCollection)->text().remove(QLatin1Char('&')),
                                               main_.files()->startFolder(), puzzleExtensionsFilter());
    if (files.isEmpty())
        return false;
    // Every puzzle opened as the print command opens it; one that cannot be
    // read stops the booklet with its message.
    BookletFiles booklet;
    for (const QString &f : files) {
        OpenedPuzzle p = openPuzzleDocument(f);
        if (!p.result.ok) {
            QMessageBox::warning(window(), FrmMain::programTitle(),
                                 QFileInfo(f).fileName() + QStringLiteral("\n") + (p.result.text.isEmpty() ? Msg(1022) : p.result.text));
            return false;
        }
        // A new set-up of the puzzle's variant, on the paper chosen here.
        PrintSetup s;
        // Each puzzle starts from the defaults, takes the paper and orientation of the current
        // set-up and its own appearance, then its variant's print selection.
        resetPrintSetup(s, options().PrintColor);
        s.PaperSize = setup_.PaperSize;
        s.Orientation = setup_.Orientation;
        takeAppearance(s, p.look);
        applyPrintSelection(s, p.doc.PuzzleType);
        booklet.add(std::move(p), s, f);
    }
    QVector<BookletPuzzle> &puzzles = booklet.puzzles();
    // The save dialog is asked for only after every file has opened, so a file that cannot be read
    // stops the booklet before any question about the PDF.
    QString pdf = askPdfPath(nullptr);
    if (pdf.isEmpty())
        return false;
    if (printFileKind(pdf) != PrintFileKind::Pdf)
        pdf += QStringLiteral(".pdf");
    PrintLayout l;
    PrintFileResult written;
    {
        WaitCursor wait;
        // files is not empty at this point. The page geometry and the PDF's title are taken from
        // the first puzzle.
        l = layoutBooklet(puzzles, geometryOfLayout(fileLayout(puzzles.first().setup)), true);
        if (l.ok())
            written = writePrintFile(pdf, l.pages, puzzles.first().title);
    }
    if (!l.ok()) {
        showFailure(nullptr, l);
        return false;
    }
    if (!written.ok) {
        QMessageBox::warning(window(), FrmMain::programTitle(), written.message ? Msg(written.message) : written.errorText);
        return false;
    }
    lastPdf_ = pdf;
    return true;
}

void PrintController::preview(QWidget *owner)
{
    setup();
    PrintLayout l;
    {
        WaitCursor wait;
        // The screen layout is built with forPrinter false.
        l = layout(false);
    }
    if (!l.ok()) {
        showFailure(owner, l);
        return;
    }
    // A page the printer would refuse is never shown silently: the margin
    // message over the preview, the printable area outlined in red.
    QStringList notices = l.notices;
    // Without AutoLayout, a second, printer layout is built only to learn whether printing would
    // fail with message 1095.
    if (!setup_.AutoLayout && layout(true).message == 1095) {
        notices.prepend(Msg(1095));
        // The outline's coordinates start at 0,0 and follow the printable area's size, so it
        // traces that area on every page.
        const QRectF a(0, 0, l.pages.geometry.printable.width(), l.pages.geometry.printable.height());
        const QPointF corners[4] = {a.topLeft(), a.topRight(), a.bottomRight(), a.bottomLeft()};
        for (QVector<PageItem> &page : l.pages.pages) {
            // Each corner is joined to the next, and (i + 1) % 4 closes the shape from bottom-left
            // back to top-left.
            for (int i = 0; i < 4; ++i) {
                PageItem line;
                line.kind = PageItem::Line;
                line.pos = corners[i];
                line.end = corners[(i + 1) % 4];
                line.width = 0.4;
                line.color = QColor(210, 20, 20);
                page << line;
            }
        }
    }
    const QString caption = Msg(1052) + QStringLiteral(":     ") + QFileInfo(editor_->doc().CurrentFileName).fileName();
    FrmPreview dlg(l.pages, caption, owner ? owner : window());
    dlg.setNotices(notices);
    // The callback captures dlg by reference, which holds only while exec runs. It prints with the
    // preview as owner, so its messages appear over the preview.
    dlg.printRequested = [this, &dlg] { print(&dlg); };
    dlg.exec();
}

void PrintController::pageSetup()
{
    // The dialog must see a set-up already brought up to date with the puzzle.
    setup();
    FrmPrint dlg(this, &main_);
    dlg.exec();
}

bool PrintController::copy(int which)
{
    PuzzleDocument &doc = editor_->doc();
    const Variant type = doc.PuzzleType;
    QClipboard *clip = QGuiApplication::clipboard();
    try {
        switch (which) {
        case 0:
        case 1: {
            // s is a copy, so the changes below last only for this image.
            PrintSetup s = setup();
            if (which == 0) {
                s.PrintSolved = false;
                // Variants with hidden blocks copy no grid lines in the unsolved picture.
                s.PrintGrid = !traitsOf(type).hiddenBlocks;
                s.CipherUnsolved = type == Variant::Cifrato;
            } else if (!traitsOf(type).wordSearch) {
                s.PrintSolved = true;
                s.PrintGrid = true;
                s.CipherUnsolved = false;
            } else {
                // The word search's solution: its words struck through.
                const bool dirty = doc.Dirty;
                main_.play()->cmdHighlightWords(false);
                editor_->setDirty(dirty);
            }
            const PrintSource src = source();
            const std::shared_ptr<PrintGrid> grid = printGridOf(src, s);
            const QImage img = grid->image(printedGridSize(*grid, s).width(), 300);
            // The clipboard takes ownership of the QMimeData, so it is not deleted here.
            auto *data = new QMimeData;
            data->setImageData(img);
            clip->setMimeData(data);
            return true;
        }
        case 2:
        case 3: {
            const PrintSetup &s = setup();
            RtfSource src = rtfSourceOf(doc, editor_->appearance(), s.TwoColumns, options().NoDefin);
            QString text, rtf;
            if (which == 2) {
                text = cluesPlainText(src);
                rtf = RTF_Format(QString(), src);
            } else {
                const QString list = wordListText(doc, wordListOf(doc), s.TwoColumns);
                text = wordListForText(list);
                rtf = RTF_Format(list, src);
            }
            auto *data = new QMimeData;
            data->setText(text);
            // The same RTF is stored under both RTF MIME types, so applications that read either
            // one find it; plain text goes alongside for the rest.
            const QByteArray bytes = rtfBytes(rtf);
            data->setData(QStringLiteral("text/rtf"), bytes);
            data->setData(QStringLiteral("application/rtf"), bytes);
            clip->setMimeData(data);
            return true;
        }
        case 4:
            // Without a picture, the image copy does nothing and returns false.
            if (!doc.hasPicture())
                return false;
            clip->setImage(doc.GridPicture);
            return true;
        default:
            return false;
        }
    } catch (const std::exception &e) {
        QMessageBox::critical(window(), FrmMain::programTitle(), QString::fromLocal8Bit(e.what()));
    }
    return false;
}

void PrintController::refreshCopyCommands()
{
    const PuzzleDocument &doc = editor_->doc();
    const Variant t = doc.PuzzleType;
    // An action that is not found is skipped.
    auto enable = [this](int i, bool on) {
        if (QAction *a = main_.action(kCopyCommands[i]))
            a->setEnabled(on);
    };
    enable(0, true);
    // Sudoku has no solved-grid copy, and the clues copy is off for variants without clues and for
    // word searches.
    enable(1, t != Variant::Sudoku);
    enable(2, !(t == Variant::Cifrato || t == Variant::Intarsio || t == Variant::Linotipia || traitsOf(t).wordSearch || t == Variant::Kakuro || t == Variant::Sudoku));
    enable(3, true);
    enable(4, doc.hasPicture());
}

} // namespace tessaro
