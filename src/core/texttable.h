#pragma once
// The program's own texts that are not in the numbered message table (the
// autofill's, the office services', the printing's notices...): Italian
// built in, each replaceable by a key of its section in the language file.
// One place reads them for every area, so they all behave alike.

#include <QString>
#include <QStringList>

namespace tessaro {

// The text of key in section of the language file in use, with "\n" read
// as a line break; the built-in Italian text when the file has none.
QString programText(const QString &section, const QString &key, const char *italian);

// A table of numbered texts of one section ("Text(0)", "Text(1)"...).
class TextTable
{
public:
    TextTable(const char *section, const char *const *italian, int count)
        : section_(section), italian_(italian), count_(count)
    {
    }
    // Text number i; empty for a number outside the table.
    QString text(int i) const;
    // The text with each "%" replaced by the next value.
    QString textWith(int i, const QStringList &values) const;

private:
    const char *section_;
    const char *const *italian_;
    int count_;
};

// Each "%" of text replaced by the next value, in order; a "%" past the
// values stays.
QString fillPlaceholders(const QString &text, const QStringList &values);

} // namespace tessaro
