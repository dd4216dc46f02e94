#pragma once
// A plain initialisation file: [sections] of key=value lines. Section and
// key names match without regard to case; the file keeps the order and the
// spelling in which entries were first written.

#include <QString>
#include <QStringList>
#include <QVector>

namespace tessaro {

class IniFile
{
public:
    // Reads the file; false when it cannot be read (the content is then empty).
    bool load(const QString &path);
    void parse(const QString &text);
    // Writes through a temporary file renamed over the old one.
    bool save(const QString &path) const;
    QString toText() const;

    bool contains(const QString &section, const QString &key) const;
    QString value(const QString &section, const QString &key, const QString &def = QString()) const;
    void setValue(const QString &section, const QString &key, const QString &value);
    bool removeKey(const QString &section, const QString &key);
    QStringList keys(const QString &section) const;
    QStringList sections() const;
    bool isEmpty() const { return sections_.isEmpty(); }

private:
    struct Entry
    {
        QString key;
        QString value;
    };
    struct Section
    {
        QString name;
        QVector<Entry> entries;
    };
    const Section *findSection(const QString &name) const;
    Section *findSection(const QString &name);
    QVector<Section> sections_;
};

} // namespace tessaro
