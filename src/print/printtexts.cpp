#include "printtexts.h"
#include "core/messages.h"

namespace tessaro {

QString printText(const char *key, const char *italian)
{
    const QString text = MessageTable::languageText(QStringLiteral("Print"), QString::fromLatin1(key));
    return text.isEmpty() ? QString::fromUtf8(italian) : text;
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

QString textPrintedWith()
{
    return printText("PrintedWith", "Printed with ");
}

} // namespace tessaro
