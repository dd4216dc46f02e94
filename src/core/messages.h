#pragma once
// The numbered message table 1000..1116: every text the program builds at
// run time. The Italian texts are built in; a language file may replace any
// of them ("Strings" section, key = index as four digits).

#include <QString>
#include <QStringList>

namespace tessaro {

class MessageTable
{
public:
    static MessageTable &instance();

    // Rebuilds the table from the current language file, falling back to the
    // built-in texts; the table ends at the first number with no text.
    void load();
    // Text of message number (1000..); empty for a number past the table.
    QString text(int number) const;
    int count() const { return int(texts_.size()); }

    static QString builtin(int number);
    static int builtinCount();

    // Language in use ("Italian" by default) and the folder of .lng files.
    QString currentLanguage() const;
    void setCurrentLanguage(const QString &name) { language_ = name; }
    QString languageFile() const;
    // Value of a key in section "Strings" of the language file, or "".
    QString LookupLanguageString(const QString &indexText) const;
    // Value of a key in any section of the language file in use, or "".
    // The file is read again only when another one is in use or it changed.
    static QString languageText(const QString &section, const QString &key);

private:
    QStringList texts_;
    mutable QString language_;
};

// Shorthand used all over the program.
inline QString Msg(int number) { return MessageTable::instance().text(number); }

// Replaces marker in text by replacement: every occurrence when maxCount is
// 0, else at most maxCount of them; inserted text is never searched again.
// caseInsensitive selects text comparison instead of exact comparison.
QString ReplaceText(const QString &text, const QString &marker, const QString &replacement,
                    int maxCount = 0, bool caseInsensitive = true);
// The message with every "%" replaced by value.
QString MsgWith(int number, const QString &value);

} // namespace tessaro
