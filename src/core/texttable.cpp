/*
 * Reads the program's translatable texts from the language file, falling back to built-in Italian
 * strings and turning an escaped \n into a line break; TextTable keys the texts of one section as
 * Text(i) and fills % placeholders in order.
 */
#include "texttable.h"
#include "messages.h"

namespace tessaro {

QString programText(const QString &section, const QString &key, const char *italian)
{
    const QString t = MessageTable::languageText(section, key);
    if (t.isEmpty())
        return QString::fromUtf8(italian);
    return QString(t).replace(QLatin1String("\\n"), QLatin1String("\n")); // line breaks written as \n
}

QString TextTable::text(int i) const
{
    // The bound check keeps the lookup inside the built-in array of count entries.
    if (i < 0 || i >= count_)
        return QString();
    return programText(QString::fromLatin1(section_), QStringLiteral("Text(%1)").arg(i), italian_[i]);
}

QString TextTable::textWith(int i, const QStringList &values) const
{
    return fillPlaceholders(text(i), values);
}

QString fillPlaceholders(const QString &text, const QStringList &values)
{
    QString out;
    out.reserve(text.size());
    qsizetype next = 0;
    // Example: "% di %" with values 3 and 5 gives "3 di 5"; with only 3 it gives "3 di %". Values
    // go in as they are, so a % inside a value is never replaced.
    for (QChar c : text) {
        if (c == QLatin1Char('%') && next < values.size())
            out += values.at(next++);
        else
            out += c;
    }
    return out;
}

} // namespace tessaro
