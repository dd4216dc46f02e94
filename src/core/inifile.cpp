/*
 * Reads, edits and writes ini-style text held as an ordered list of sections, each an ordered list
 * of key and value entries. Names are compared with sameText throughout. Both the parser and
 * setValue add to an existing section of the same name rather than creating a second one. load
 * reads and decodes the file and hands the text to parse; save writes toText through AtomicFile.
 */
#include "inifile.h"
#include "textutil.h"

#include <QFile>
#include "atomicfile.h"

namespace tessaro {

bool IniFile::load(const QString &path)
{
    // Cleared first, so a failed read leaves no entries instead of the previous content.
    sections_.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Settings and language files are small; anything huge is not ours.
    const QByteArray bytes = f.read(16 * 1024 * 1024);
    parse(decodeText(bytes));
    return true;
}

void IniFile::parse(const QString &text)
{
    sections_.clear();
    Section *current = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        // Lines are split on \n only; dropping a trailing \r makes CRLF files read the same.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')))
            continue;
        // The name is the text between '[' and the first ']', and anything after it is ignored; a
        // repeated header adds its keys to the earlier section.
        if (t.startsWith(QLatin1Char('[')) && t.contains(QLatin1Char(']'))) {
            const QString name = t.mid(1, t.indexOf(QLatin1Char(']')) - 1).trimmed();
            current = findSection(name);
            if (!current) {
                sections_.append(Section{name, {}});
                current = &sections_.last();
            }
            continue;
        }
        // Key lines before the first header belong to no section and are dropped.
        if (!current)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Found on the untrimmed line: a line with no '=' or with '=' first has no key and is
        // skipped.
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        QString value = line.mid(eq + 1).trimmed();
        // One pair of surrounding double quotes is removed, so "a b" is stored as a b.
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        bool replaced = false;
        for (Entry &e : current->entries) {
            if (sameText(e.key, key)) {
                // The first occurrence wins, as the classic reader does.
                replaced = true;
                break;
            }
        }
        if (!replaced)
            current->entries.append(Entry{key, value});
    }
}

QString IniFile::toText() const
{
    QString out;
    for (const Section &s : sections_) {
        out += QLatin1Char('[') + s.name + QLatin1String("]\n");
        for (const Entry &e : s.entries)
            out += e.key + QLatin1Char('=') + e.value + QLatin1Char('\n');
        out += QLatin1Char('\n');
    }
    return out;
}

bool IniFile::save(const QString &path) const
{
    // The whole text goes out as UTF-8 in one write, so a failed save leaves the old file in
    // place.
    return AtomicFile::writeAll(path, toText().toUtf8());
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    for (const Section &s : sections_)
        if (sameText(s.name, name))
            return &s;
    return nullptr;
}

// The returned pointer points into sections_; appending a section may move the storage, so it must
// not be kept across an append.
IniFile::Section *IniFile::findSection(const QString &name)
{
    for (Section &s : sections_)
        if (sameText(s.name, name))
            return &s;
    return nullptr;
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    if (const Section *s = findSection(section))
        for (const Entry &e : s->entries)
            if (sameText(e.key, key))
                return true;
    return false;
}

QString IniFile::value(const QString &section, const QString &key, const QString &def) const
{
    if (const Section *s = findSection(section))
        for (const Entry &e : s->entries)
            if (sameText(e.key, key))
                return e.value;
    return def;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    Section *s = findSection(section);
    if (!s) {
        sections_.append(Section{section, {}});
        s = &sections_.last();
    }
    QString v = value;
    // Line breaks become spaces, because a value spread over several lines would read back as
    // separate lines.
    v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    for (Entry &e : s->entries) {
        if (sameText(e.key, key)) {
            e.value = v;
            return;
        }
    }
    // A new key goes to the end of its section; an existing key keeps its place and its first
    // spelling.
    s->entries.append(Entry{key, v});
}

bool IniFile::removeKey(const QString &section, const QString &key)
{
    Section *s = findSection(section);
    if (!s)
        return false;
    for (qsizetype i = 0; i < s->entries.size(); ++i) {
        if (sameText(s->entries[i].key, key)) {
            // Only the first matching entry is removed; parse and setValue never store the same
            // key twice in a section.
            s->entries.removeAt(i);
            return true;
        }
    }
    return false;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList out;
    if (const Section *s = findSection(section))
        for (const Entry &e : s->entries)
            out << e.key;
    return out;
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (const Section &s : sections_)
        out << s.name;
    return out;
}

} // namespace tessaro
