/*
 * Registers the program as the handler of its file types for the current user, or withdraws it, on
 * a desktop following the XDG conventions. When a system-wide installation is found, only the
 * user's mimeapps.list changes: the program is made first default or listed under removed
 * associations. Otherwise a per-user MIME package cut from the embedded resource is written or
 * deleted, the user's desktop entry is rewritten to list the types still registered, and the MIME
 * and desktop caches are rebuilt with the update tools when they are present. The embedded package
 * is parsed once and split per type, so each AssociationKind handles only the types whose globs it
 * owns.
 */
#include "fileassociation.h"
#include "safefile.h"
#include "core/textutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

namespace tessaro {

namespace {

const QString kAppId = QStringLiteral(TESSARO_APP_ID);

// Resources live under ":/desktop/"; a missing resource gives an empty array.
QByteArray resource(const QString &name)
{
    QFile f(QStringLiteral(":/desktop/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ---- the installed MIME package ------------------------------------------------

// One <mime-type> element of the package, as it stands in the file.
struct MimeEntry
{
    QString type;
    QStringList globs;
    QByteArray xml;
};

struct MimePackage
{
    QByteArray head; // up to the first element
    QList<MimeEntry> entries;
};

// The package Tessaro installs, compiled in: the same types whether the
// program is installed or registered from its build folder.
const MimePackage &package()
{
    // Parsing happens once, on first use, through the initialisation of a function-local static.
    static const MimePackage p = [] {
        MimePackage out;
        const QByteArray xml = resource(QStringLiteral("tessaro-mime.xml"));
        // Each match spans one element with its leading indentation and trailing newline, and the
        // lazy .*? stops at the first closing tag, so concatenated matches reproduce the file's
        // lines.
        static const QRegularExpression element(QStringLiteral("[ \\t]*<mime-type type=\"([^\"]+)\">.*?</mime-type>\\n?"),
                                                QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression glob(QStringLiteral("<glob pattern=\"([^\"]+)\""));
        const QString text = QString::fromUtf8(xml);
        qsizetype first = -1;
        for (auto it = element.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // The start of the first element marks where head ends.
            if (first < 0)
                first = m.capturedStart();
            MimeEntry e;
            e.type = m.captured(1);
            e.xml = m.captured(0).toUtf8();
            for (auto g = glob.globalMatch(m.captured(0)); g.hasNext();)
                e.globs << g.next().captured(1);
            out.entries << e;
        }
        // With no element found, first stays -1 and qMax gives 0, so head is empty.
        out.head = text.left(qMax<qsizetype>(first, 0)).toUtf8();
        return out;
    }();
    return p;
}

QStringList kindGlobs(AssociationKind kind)
{
    // OwnFiles covers the .scm and .tcm globs; any other kind gets .cru.
    if (kind == AssociationKind::OwnFiles)
        return {QStringLiteral("*.scm"), QStringLiteral("*.tcm")};
    return {QStringLiteral("*.cru")};
}

QList<MimeEntry> entriesOf(AssociationKind kind)
{
    QList<MimeEntry> out;
    const QStringList globs = kindGlobs(kind);
    for (const MimeEntry &e : package().entries)
        for (const QString &g : e.globs)
            if (globs.contains(g)) {
                out << e;
                break;
            }
    return out;
}

QStringList typesOf(AssociationKind kind)
{
    QStringList out;
    for (const MimeEntry &e : entriesOf(kind))
        out << e.type;
    return out;
}

QByteArray packageFor(AssociationKind kind)
{
    QByteArray xml = package().head;
    for (const MimeEntry &e : entriesOf(kind))
        xml += e.xml;
    // The closing tag is appended because head stops before the first element and entries end at
    // the last one, so the file's own closing tag is never copied.
    return xml + "</mime-info>\n";
}

// ---- the installed program ---------------------------------------------------------

QStringList systemDataFolders()
{
    // An unset variable falls back to "/usr/local/share:/usr/share", and relative entries are
    // dropped.
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/usr/local/share:/usr/share");
    QStringList out;
    for (const QString &d : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(d))
            out << WithSlash(d);
    return out;
}

QString configHome()
{
    // A relative XDG_CONFIG_HOME is ignored, as in userDataHome.
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return WithSlash(xdg);
    return WithSlash(QDir::homePath()) + QStringLiteral(".config/");
}

// ---- mimeapps.list -------------------------------------------------------------

// The user's choices of applications by type, kept line by line so that
// whatever else the file holds stays as it was.
class MimeApps
{
public:
    explicit MimeApps(const QString &path) : path_(path)
    {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            lines_ = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        while (!lines_.isEmpty() && lines_.last().isEmpty())
            lines_.removeLast();
    }

    QStringList value(const QString &group, const QString &key) const
    {
        const qsizetype at = find(group, key);
        if (at < 0)
            return {};
        // The text after the first '=' splits on ';' with empty parts dropped:
        // "a.desktop;b.desktop;" gives two ids.
        return lines_.at(at).mid(lines_.at(at).indexOf(QLatin1Char('=')) + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }

    void setValue(const QString &group, const QString &key, const QStringList &apps)
    {
        const qsizetype at = find(group, key);
        // The written list always ends in ';'.
        const QString line = key + QLatin1Char('=') + apps.join(QLatin1Char(';')) + QLatin1Char(';');
        if (at >= 0) {
            // An empty list deletes the existing line instead of writing "key=;".
            if (apps.isEmpty())
                lines_.removeAt(at);
            else
                lines_[at] = line;
            return;
        }
        if (apps.isEmpty())
            return;
        // The group header is looked up as an exact line; a new group is appended at the end of
        // the file.
        qsizetype g = lines_.indexOf(QLatin1Char('[') + group + QLatin1Char(']'));
        if (g < 0) {
            // A blank line separates a new group from what precedes it.
            if (!lines_.isEmpty())
                lines_ << QString();
            lines_ << QLatin1Char('[') + group + QLatin1Char(']');
            g = lines_.size() - 1;
        }
        qsizetype end = g + 1;
        while (end < lines_.size() && !lines_.at(end).startsWith(QLatin1Char('[')))
            ++end;
        // The key goes after the group's last non-blank line, before any blank lines that precede
        // the next header.
        while (end > g + 1 && lines_.at(end - 1).trimmed().isEmpty())
            --end;
        lines_.insert(end, line);
    }

    bool save() const
    {
        QDir().mkpath(QFileInfo(path_).absolutePath());
        // The parent folder is created first, and the lines are joined with a final newline.
        return writeFileSafely(path_, (lines_.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()).ok();
    }

private:
    qsizetype find(const QString &group, const QString &key) const
    {
        bool inGroup = false;
        for (qsizetype i = 0; i < lines_.size(); ++i) {
            const QString line = lines_.at(i).trimmed();
            // Any header switches inGroup; a key line must contain '=' to match, so a bare word
            // equal to key is not taken.
            if (line.startsWith(QLatin1Char('[')))
                inGroup = line == QLatin1Char('[') + group + QLatin1Char(']');
            else if (inGroup && line.section(QLatin1Char('='), 0, 0).trimmed() == key && line.contains(QLatin1Char('=')))
                return i;
        }
        return -1;
    }

    QString path_;
    QStringList lines_;
};

const QString kDefaults = QStringLiteral("Default Applications");
const QString kRemoved = QStringLiteral("Removed Associations");

QString entryId()
{
    return kAppId + QStringLiteral(".desktop");
}

// ---- the build folder's registration ---------------------------------------------

// The MimeType list of the user's own desktop entry, empty when there is none.
QStringList entryTypes()
{
    QFile f(desktopEntryPath());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.startsWith(QLatin1String("MimeType=")))
            return line.mid(9).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }
    return {};
}

// Exec values quote the program path as the desktop entry format asks.
QString quotedExec(const QString &program)
{
    QString p = program;
    // The backslash is escaped first, so the backslashes added for the other characters are not
    // doubled: /opt/a$b becomes "/opt/a\$b".
    for (const char *c : {"\\", "\"", "`", "$"})
        p.replace(QLatin1String(c), QLatin1String("\\") + QLatin1String(c));
    return QLatin1Char('"') + p + QLatin1Char('"');
}

// The installed entry, run from programPath and offered for types only.
bool writeEntry(const QString &programPath, const QStringList &types)
{
    const QString path = desktopEntryPath();
    // No types left means no entry; a file that is already absent counts as success.
    if (types.isEmpty())
        return !QFileInfo::exists(path) || QFile::remove(path);
    QStringList lines;
    for (const QString &line : QString::fromUtf8(resource(QStringLiteral("tessaro.desktop"))).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("TryExec=")))
            continue;
        if (line.startsWith(QLatin1String("Exec=")))
            lines << QStringLiteral("Exec=") + quotedExec(programPath) + QStringLiteral(" %f");
        else if (line.startsWith(QLatin1String("MimeType=")))
            lines << QStringLiteral("MimeType=") + types.join(QLatin1Char(';')) + QLatin1Char(';');
        else
            lines << line;
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!writeFileSafely(path, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()).ok())
        return false;
    // The entry's icon, for a program that was never installed.
    const QString icon = userDataHome() + QStringLiteral("icons/hicolor/scalable/apps/") + kAppId + QStringLiteral(".svg");
    if (!QFileInfo::exists(icon)) {
        QDir().mkpath(QFileInfo(icon).absolutePath());
        // The icon is written only when absent, and a failure here does not fail the entry.
        writeFileSafely(icon, resource(QStringLiteral("tessaro.svg")));
    }
    return true;
}

void refreshCaches()
{
    const QString data = userDataHome();
    auto run = [](const QString &tool, const QString &folder) {
        const QString exe = QStandardPaths::findExecutable(tool);
        if (exe.isEmpty() || !QFileInfo::exists(folder))
            return;
        QProcess p;
        // A missing tool or folder skips the step; each tool gets up to 30 seconds.
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(exe, {folder});
        p.waitForFinished(30000);
    };
    run(QStringLiteral("update-mime-database"), data + QStringLiteral("mime"));
    run(QStringLiteral("update-desktop-database"), data + QStringLiteral("applications"));
}

QString packageName(AssociationKind kind)
{
    return kind == AssociationKind::OwnFiles ? QStringLiteral("tessaro.xml") : QStringLiteral("tessaro-cru.xml");
}

} // namespace

QString userDataHome()
{
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, and the default follows the home folder.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return WithSlash(xdg);
    return WithSlash(QDir::homePath()) + QStringLiteral(".local/share/");
}

QString mimePackagePath(AssociationKind kind)
{
    return userDataHome() + QStringLiteral("mime/packages/") + packageName(kind);
}

QString desktopEntryPath()
{
    return userDataHome() + QStringLiteral("applications/tessaro.desktop");
}

QString mimeAppsPath()
{
    return configHome() + QStringLiteral("mimeapps.list");
}

QStringList associationTypes(AssociationKind kind)
{
    return typesOf(kind);
}

bool systemInstalled()
{
    // A system install needs both the desktop entry and the MIME package in the same data folder.
    for (const QString &d : systemDataFolders())
        if (QFileInfo::exists(d + QStringLiteral("applications/") + entryId()) &&
            QFileInfo::exists(d + QStringLiteral("mime/packages/") + kAppId + QStringLiteral(".xml")))
            return true;
    return false;
}

bool associationInstalled(AssociationKind kind)
{
    const QStringList types = typesOf(kind);
    if (types.isEmpty())
        return false;
    if (systemInstalled()) {
        const MimeApps apps(mimeAppsPath());
        for (const QString &t : types) {
            const QStringList defaults = apps.value(kDefaults, t);
            // Not installed if the entry is among the removed associations or another application
            // is the first default; an empty default list does not count against it.
            if (apps.value(kRemoved, t).contains(entryId()) || (!defaults.isEmpty() && defaults.first() != entryId()))
                return false;
        }
        return true;
    }
    // Without a system install, both the per-user package and every type listed in the user's
    // entry are required.
    if (!QFileInfo::exists(mimePackagePath(kind)))
        return false;
    const QStringList listed = entryTypes();
    for (const QString &t : types)
        if (!listed.contains(t))
            return false;
    return true;
}

bool installAssociation(AssociationKind kind, const QString &programPath)
{
    const QStringList types = typesOf(kind);
    if (types.isEmpty())
        return false;
    if (systemInstalled()) {
        // The types and the entry are in place: Tessaro becomes the
        // user's first choice for them.
        MimeApps apps(mimeAppsPath());
        for (const QString &t : types) {
            // Clearing the removed list first undoes an earlier removeAssociation for this type.
            QStringList removed = apps.value(kRemoved, t);
            removed.removeAll(entryId());
            apps.setValue(kRemoved, t, removed);
            QStringList defaults = apps.value(kDefaults, t);
            defaults.removeAll(entryId());
            // The entry moves to the front while the other defaults stay after it.
            defaults.prepend(entryId());
            apps.setValue(kDefaults, t, defaults);
        }
        return apps.save();
    }
    const QString package = mimePackagePath(kind);
    QDir().mkpath(QFileInfo(package).absolutePath());
    if (!writeFileSafely(package, packageFor(kind)).ok())
        return false;
    // Types already listed are kept, so installing one kind leaves the other kind's types in the
    // entry.
    QStringList listed = entryTypes();
    for (const QString &t : types)
        if (!listed.contains(t))
            listed << t;
    // The caches are rebuilt even when the entry could not be written, since the package may
    // already have changed.
    const bool ok = writeEntry(programPath, listed);
    refreshCaches();
    return ok;
}

bool removeAssociation(AssociationKind kind, const QString &programPath)
{
    const QStringList types = typesOf(kind);
    if (systemInstalled()) {
        // Tessaro stays installed, but no longer opens these files.
        MimeApps apps(mimeAppsPath());
        for (const QString &t : types) {
            QStringList defaults = apps.value(kDefaults, t);
            defaults.removeAll(entryId());
            apps.setValue(kDefaults, t, defaults);
            QStringList removed = apps.value(kRemoved, t);
            // The entry is added only once, however often removal runs.
            if (!removed.contains(entryId()))
                removed << entryId();
            apps.setValue(kRemoved, t, removed);
        }
        return apps.save();
    }
    bool ok = true;
    const QString package = mimePackagePath(kind);
    if (QFileInfo::exists(package))
        ok = QFile::remove(package);
    QStringList listed = entryTypes();
    // Only this kind's types are dropped; writeEntry deletes the entry once none remain.
    for (const QString &t : types)
        listed.removeAll(t);
    // The entry is rewritten even when deleting the package failed, and ok reports both results.
    ok = writeEntry(programPath, listed) && ok;
    refreshCaches();
    return ok;
}

} // namespace tessaro
