/*
 * Supplies the print module's user messages: each function reads its text by key from the "Print"
 * section through programText, passing the Italian wording along, and some put a percentage,
 * printer name or paper name in place of "%" through ReplaceText.
 */
#include "printtexts.h"
#include "core/messages.h"
#include "core/texttable.h"

namespace tessaro {

QString printText(const char *key, const char *italian)
{
    return programText(QStringLiteral("Print"), QString::fromLatin1(key), italian);
}

QString textGridScaled(int percent)
{
    return ReplaceText(printText("GridScaled", "Lo schema non entra nel foglio: è stampato al %% della sua misura."),
                       QStringLiteral("%"), QString::number(percent), 1);
}

QString textNoPrinter()
{
    return printText("NoPrinter", "Nessuna stampante installata: la pagina va in un file PDF.");
}

QString textPdfFile()
{
    return printText("PdfFile", "File PDF");
}

QString textSolution()
{
    return printText("Solution", "Soluzione");
}

QString textSolutions()
{
    return printText("Solutions", "Soluzioni");
}

QString textPrintedWith()
{
    return printText("PrintedWith", "Printed with ");
}

QString textPrinterGone(const QString &printer)
{
    return ReplaceText(printText("PrinterGone", "La stampante % non è più disponibile."), QStringLiteral("%"), printer,
                       1);
}

QString textPaperRefused(const QString &printer, const QString &paper)
{
    // The two replacements run in order, printer first and then paper, each on the result of the
    // one before.
    QString t = printText("PaperRefused", "La stampante % non accetta il formato %.");
    t = ReplaceText(t, QStringLiteral("%"), printer, 1);
    return ReplaceText(t, QStringLiteral("%"), paper, 1);
}

} // namespace tessaro
