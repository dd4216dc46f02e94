/*
 * Keeps the recent-files list as a plain list of paths that never grows past capacity(). Adding
 * drops the oldest entries from the front, and lookups compare paths only after making them
 * absolute and clean, so two spellings of one file count as one entry. load() and save() move the
 * list to and from the settings section. save() removes the numbered keys up to the larger of the
 * old and new MaxMenu before writing, so a list that shrank leaves no stale keys.
 */
#include "recentfiles.h"
#include "core/textutil.h"
#include "core/wrini.h"

#include <QDir>
#include <QFileInfo>

namespace tessaro {

namespace {
const QString kSection = QStringLiteral("MRU");

// Paths are compared as the file system names them: case matters on Linux.
QString normalised(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}
} // namespace

void RecentFiles::setMaxMenu(int maxMenu)
{
    // A negative maximum becomes 0, so capacity() is at least 1; shrinking trims the oldest
    // entries, e.g. 12 paths with a new maximum of 4 keep the last 5.
    maxMenu_ = maxMenu < 0 ? 0 : maxMenu;
    while (paths_.size() > capacity())
        paths_.removeFirst();
}

int RecentFiles::indexOf(const QString &path) const
{
    const QString p = normalised(path);
    // Linear scan that normalises each stored path on every call and returns the first match.
    for (int i = 0; i < paths_.size(); ++i)
        if (normalised(paths_.at(i)) == p)
            return i;
    return -1;
}

bool RecentFiles::AddMenu(const QString &path)
{
    // A duplicate is refused without moving the existing entry, so the order stays that of first
    // use.
    if (path.isEmpty() || indexOf(path) >= 0)
        return false;
    // Makes room for exactly one more: at capacity 11 with 11 entries the oldest goes before the
    // append.
    while (paths_.size() >= capacity())
        paths_.removeFirst();
    paths_ << path;
    return true;
}

bool RecentFiles::MnExist(int index, const QString &path, QString *out) const
{
    if (index < 0 || index >= paths_.size()) {
        if (out)
            out->clear();
        return false;
    }
    if (out)
        *out = paths_.at(index);
    // With an empty path only the range is checked; out has already been filled.
    if (path.isEmpty())
        return true;
    return normalised(paths_.at(index)) == normalised(path);
}

void RecentFiles::remove(int index)
{
    if (index >= 0 && index < paths_.size())
        paths_.removeAt(index);
}

void RecentFiles::removePath(const QString &path)
{
    remove(indexOf(path));
}

QString RecentFiles::caption(int index) const
{
    return index >= 0 && index < paths_.size() ? compactPath(paths_.at(index)) : QString();
}

void RecentFiles::load(WRini &ini)
{
    setMaxMenu(ini.readInt(kSection, QStringLiteral("MaxMenu"), 10));
    paths_.clear();
    // Reads keys 0 through MaxMenu inclusive, one per capacity slot; missing files and duplicates
    // are skipped, so the list can come out shorter and renumbered.
    for (int i = 0; i <= maxMenu_; ++i) {
        const QString path = ini.read(kSection, QString::number(i));
        if (!path.isEmpty() && FileExists(path))
            AddMenu(path);
    }
}

bool RecentFiles::save(WRini &ini) const
{
    // The old maximum is read before the new one is written, so the removal loop also covers keys
    // of a larger earlier list, e.g. old 15, new 5 removes keys 0..15.
    const int oldMax = ini.readInt(kSection, QStringLiteral("MaxMenu"), 10);
    ini.beginBatch();
    ini.write(kSection, QStringLiteral("MaxMenu"), QString::number(maxMenu_));
    for (int i = 0; i <= std::max(oldMax, maxMenu_); ++i)
        ini.remove(kSection, QString::number(i));
    for (int i = 0; i < paths_.size(); ++i)
        ini.write(kSection, QString::number(i), paths_.at(i));
    return ini.endBatch();
}

QString compactPath(const QString &path, int maxChars)
{
    if (path.size() <= maxChars)
        return path;
    const QString ellipsis = QStringLiteral("...");
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = path.mid(slash + 1);
    const QString tail = QLatin1Char('/') + name;
    // With maxChars 45, a 60-character path ending in "/puzzle.scm" keeps its first 45-3-11 = 31
    // characters, then "...", then "/puzzle.scm"; when "/name" plus "..." already reach the limit,
    // only the name is kept, cut to maxChars-3 characters.
    if (tail.size() + ellipsis.size() >= maxChars)
        return name.left(std::max<qsizetype>(0, maxChars - ellipsis.size())) + ellipsis;
    return path.left(maxChars - ellipsis.size() - tail.size()) + ellipsis + tail;
}

} // namespace tessaro
