/*
 * Keeps an in-memory copy of one ini file and reads and writes settings through it. Each unbatched
 * read calls refresh, which reloads the copy only when the file's path, modification time or size
 * differ from those recorded at the last load. Each unbatched write reloads the copy, changes it
 * and saves it at once. beginBatch and endBatch bracket a run of writes so that the file is saved
 * once, when the outermost batch ends. Numbers and booleans are stored as text and parsed back
 * through parseLocaleNumber.
 */
#include "wrini.h"
#include "paths.h"
#include "textutil.h"

#include <QFileInfo>

namespace tessaro {

WRini::WRini(const QString &iniPath)
{
    // The per-user path is fixed at construction; setIniPath("win") switches to it.
    userPath_ = AppPaths::userConfigFolder() + QStringLiteral("Tessaro.ini");
    // An empty argument falls back to the application's configured ini path.
    iniPath_ = iniPath.isEmpty() ? appPaths().iniPath : iniPath;
}

WRini &WRini::instance()
{
    static WRini ini;
    return ini;
}

void WRini::setIniPath(const QString &path)
{
    // toLower makes the match case-insensitive, so "WIN" also selects the per-user file.
    if (path.toLower() == QLatin1String("win"))
        iniPath_ = userPath_;
    else
        iniPath_ = path;
    // A size of -1 matches no stamp refresh records (a missing file records -2), so the next
    // refresh reloads.
    cachedSize_ = -1;
}

QString WRini::section() const
{
    return sezione_.isEmpty() ? QStringLiteral("Option") : sezione_;
}

void WRini::refresh()
{
    const QFileInfo fi(iniPath_);
    const bool exists = fi.exists();
    const QDateTime t = exists ? fi.lastModified() : QDateTime();
    // A missing file records -2, not -1, so repeated reads of an absent file find matching stamps
    // and skip reloading.
    const qint64 size = exists ? fi.size() : -2;
    if (cachedPath_ == iniPath_ && cachedTime_ == t && cachedSize_ == size)
        return;
    // The copy is emptied before loading, so a file that has disappeared gives an empty store
    // rather than stale keys.
    cache_ = IniFile();
    if (exists)
        cache_.load(iniPath_);
    cachedPath_ = iniPath_;
    cachedTime_ = t;
    cachedSize_ = size;
}

QString WRini::Leggi(const QString &key, const QString &def)
{
    return read(section(), key, def);
}

bool WRini::Scrivi(const QString &key, const QString &value)
{
    return write(section(), key, value);
}

bool WRini::endBatch()
{
    // Only the outermost endBatch saves: begin, begin, end leaves the depth at 1 with no save, and
    // the next end saves.
    if (batchDepth_ > 1) {
        --batchDepth_;
        return true;
    }
    batchDepth_ = 0;
    batch_ = false;
    if (!batchDirty_)
        return true;
    batchDirty_ = false;
    const bool ok = cache_.save(iniPath_);
    // Invalidates the stamps so the next unbatched access reloads from disk, not from the stamps
    // taken before the save.
    cachedSize_ = -1;
    return ok;
}

QString WRini::read(const QString &sect, const QString &key, const QString &def)
{
    if (!batch_)
        refresh();
    if (!cache_.contains(sect, key))
        return def;
    // A key that is present but empty returns an empty string, not def; longer values are cut to
    // 254 characters.
    return cache_.value(sect, key).left(254);
}

bool WRini::write(const QString &sect, const QString &key, const QString &value)
{
    if (!batch_) {
        // Forcing a reload means a write never changes a copy older than the file on disk.
        cachedSize_ = -1;
        refresh();
    }
    // Only a null QString, as remove passes, deletes the key; an empty non-null string stores an
    // empty value.
    if (value.isNull())
        cache_.removeKey(sect, key);
    else
        cache_.setValue(sect, key, value);
    if (batch_) {
        batchDirty_ = true;
        return true;
    }
    const bool ok = cache_.save(iniPath_);
    cachedSize_ = -1; // the next read sees the file as written (or as it was)
    return ok;
}

bool WRini::remove(const QString &sect, const QString &key)
{
    return write(sect, key, QString());
}

int WRini::readInt(const QString &sect, const QString &key, int def)
{
    // The default travels the same text path, and a stored value that does not parse also yields
    // def.
    return parseInt(read(sect, key, QString::number(def)), def);
}

bool WRini::readBool(const QString &sect, const QString &key, bool def)
{
    return parseBool(read(sect, key, boolText(def)), def);
}

QStringList WRini::keys(const QString &sect)
{
    refresh();
    return cache_.keys(sect);
}

bool WRini::parseBool(const QString &text, bool def)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double v = parseLocaleNumber(t, &ok);
    if (!ok)
        return def;
    // For example, "-1" and "2.5" read as true, "0" as false, and "yes" gives def.
    return v != 0.0;
}

int WRini::parseInt(const QString &text, int def, bool *ok)
{
    bool good = false;
    const double v = parseLocaleNumber(text, &good);
    // The range is checked on the double before the cast, so values outside int, such as 3e9,
    // return def.
    if (!good || v > 2147483647.0 || v < -2147483648.0) {
        if (ok)
            *ok = false;
        return def;
    }
    if (ok)
        *ok = true;
    return static_cast<int>(roundHalfEven(v));
}

} // namespace tessaro
