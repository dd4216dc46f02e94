#pragma once
// The printing's own notices (a grid reduced to fit the sheet, printing to
// a PDF file without a printer...). Italian built in; a language file may
// replace each one in its section "Print" (key = the name below).

#include <QString>

namespace tessaro {

// The text named key of section "Print" of the language in use, or italian.
QString printText(const char *key, const char *italian);

// The texts, by name.
QString textGridScaled(int percent);   // "GridScaled"
QString textNoPrinter();               // "NoPrinter"
QString textPdfFile();                 // "PdfFile"
QString textPrintedWith();             // "PrintedWith"
QString textSolution();                // "Solution": over a solved grid
QString textSolutions();               // "Solutions": the heading of a booklet's last pages
QString textPrinterGone(const QString &printer);                        // "PrinterGone"
QString textPaperRefused(const QString &printer, const QString &paper); // "PaperRefused"

} // namespace tessaro
