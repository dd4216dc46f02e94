#pragma once
// The recent-files list behind the "&Recenti..." submenu: paths in order of
// first use, at most "MaxMenu" + 1 of them, kept in settings section "MRU"
// as keys "0", "1", ... The window shows captions() and asks this list for
// every change.

#include <QString>
#include <QStringList>

namespace tessaro {

class WRini;

class RecentFiles
{
public:
    explicit RecentFiles(int maxMenu = 10) { setMaxMenu(maxMenu); }

    int maxMenu() const { return maxMenu_; }
    void setMaxMenu(int maxMenu);
    int capacity() const { return maxMenu_ + 1; }

    // Adds path at the end unless it is already listed; a full list drops
    // its oldest entry first. Returns false when the path was listed.
    bool AddMenu(const QString &path);
    // The path of entry index in out; with a non-empty path, whether the
    // entry is that path, with an empty one whether the entry exists.
    bool MnExist(int index, const QString &path, QString *out = nullptr) const;
    int indexOf(const QString &path) const;
    void remove(int index);
    void removePath(const QString &path);
    void clear() { paths_.clear(); }

    const QStringList &paths() const { return paths_; }
    int count() const { return int(paths_.size()); }
    bool isEmpty() const { return paths_.isEmpty(); }
    // Menu caption of entry index: the path shortened to 45 characters.
    QString caption(int index) const;

    // Start-up: capacity from "MaxMenu" (default 10), then the paths of keys
    // "0".."MaxMenu" whose files exist.
    void load(WRini &ini);
    // Exit: "MaxMenu" written, the old keys removed, the paths written in
    // list order. False when the settings file could not be written.
    bool save(WRini &ini) const;

private:
    int maxMenu_ = 10;
    QStringList paths_;
};

// A path shortened with an ellipsis to at most maxChars characters: the
// start of the path, "...", and the file name (itself shortened when it is
// too long).
QString compactPath(const QString &path, int maxChars = 45);

} // namespace tessaro
