#pragma once
// WRini: the settings store over the program's ini file. Every read and write
// goes to the current section (Sezione); reads take a default for a missing
// key. One process-wide instance, created on first use.

#include "inifile.h"

#include <QDateTime>
#include <QString>

namespace tessaro {

class WRini
{
public:
    explicit WRini(const QString &iniPath = QString());

    static WRini &instance();

    QString Sezione() const { return sezione_; }
    void setSezione(const QString &s) { sezione_ = s; }
    QString IniPath() const { return iniPath_; }
    // "win" selects the per-user settings file instead of the program folder's.
    void setIniPath(const QString &path);

    // Value of key in the current section, at most 254 characters, or def.
    QString Leggi(const QString &key, const QString &def = QString());
    // Writes key=value in the current section; a null value deletes the key.
    // Returns false when the file could not be written.
    bool Scrivi(const QString &key, const QString &value);

    // The same with an explicit section.
    QString read(const QString &section, const QString &key, const QString &def = QString());
    bool write(const QString &section, const QString &key, const QString &value);
    bool remove(const QString &section, const QString &key);
    int readInt(const QString &section, const QString &key, int def);
    bool readBool(const QString &section, const QString &key, bool def);
    QStringList keys(const QString &section);
    // Between beginBatch and endBatch writes are collected and the file is
    // written once; endBatch returns false when that write failed.
    // Batches nest: the file is written when the outermost one ends.
    void beginBatch()
    {
        if (batchDepth_++ == 0) {
            cachedSize_ = -1;
            refresh();
            batch_ = true;
        }
    }
    bool endBatch();

    static QString boolText(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }
    // "1", "-1", any non-zero number and "True" read as true.
    static bool parseBool(const QString &text, bool def);
    static int parseInt(const QString &text, int def, bool *ok = nullptr);

private:
    QString section() const;
    void refresh();
    QString sezione_;
    QString iniPath_;
    QString userPath_;
    IniFile cache_;
    QString cachedPath_;
    QDateTime cachedTime_;
    qint64 cachedSize_ = -1;
    bool batch_ = false;
    bool batchDirty_ = false;
    int batchDepth_ = 0;
};

} // namespace tessaro
