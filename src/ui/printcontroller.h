#pragma once
// PrintController: the main window's printing. It keeps the print set-up of
// the program run (reset for each new or opened puzzle, following the
// variant's print selection), and carries out "Stampa", "Previsione di
// stampa", "Imposta pagina..." and the "Copia negli appunti" commands over
// the print engine. Without an installed printer everything goes to PDF.

#include "print/printpuzzle.h"
#include "print/printsetup.h"

#include "maincontroller.h"

#include <QPointer>

class QPrinter;
class QWidget;

namespace tessaro {

class FrmMain;
class PuzzleEditor;

class PrintController : public MainController
{
    Q_OBJECT
public:
    explicit PrintController(FrmMain &main);

    // The set-up, brought up to date with the puzzle (its type's print
    // selection, its clue font, colour and justification).
    PrintSetup &setup();
    // The chosen printer; empty for a PDF file.
    QString printerName() const { return printerName_; }
    void setPrinterName(const QString &name) { printerName_ = name; }
    static QStringList installedPrinters();
    // The page geometry of the chosen target for the set-up's paper.
    PageGeometry targetGeometry();

    // The page of the puzzle as the set-up lays it out.
    PrintSource source() const;
    PrintLayout layout(bool forPrinter);

    // "Stampa": to the printer, or to a PDF file asked for. False when
    // nothing was printed (refused, cancelled or failed; the message shown).
    bool print(QWidget *owner = nullptr);
    // "Stampa raccolta...": puzzle files chosen in the open dialog (or given)
    // printed as one booklet PDF; false when nothing was written.
    bool printCollection(const QStringList &files = QStringList());
    // "Previsione di stampa": the preview window, modal over owner.
    void preview(QWidget *owner = nullptr);
    // "Imposta pagina...": the set-up dialog.
    void pageSetup();
    // "Copia negli appunti": 0 Schema, 1 Schema risolto, 2 Definizioni,
    // 3 Lista parole, 4 Immagine.
    bool copy(int which);
    // Enables the copy commands for the puzzle (when the File menu opens).
    void refreshCopyCommands();

    QString lastPdf() const { return lastPdf_; }

private:
    void onDocumentReset();
    QString askPdfPath(QWidget *owner);
    void showFailure(QWidget *owner, const PrintLayout &l);
    void showNotices(QWidget *owner, const QStringList &notices);
    bool printToPrinter(QWidget *owner, const PrintLayout &l, QPrinter &printer);
    void preparePrinter(QPrinter &printer) const;

    PrintSetup setup_;
    QString printerName_;
    QString lastPdf_;
};

} // namespace tessaro
