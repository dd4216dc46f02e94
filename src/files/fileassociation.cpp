#include "fileassociation.h"
#include "safefile.h"
#include "core/textutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace tessaro {

namespace {

struct MimeType
{
    const char *name;
    const char *comment;
    const char *glob;
};

constexpr MimeType kOwnTypes[] = {
    {"application/x-tessaro-puzzle", "Schema Tessaro", "*.scm"},
    {"application/x-tessaro-model", "Modello Tessaro", "*.tcm"},
};
constexpr MimeType kCruTypes[] = {
    {"application/x-lumetta-crossword", "Cruciverba Lumetta", "*.cru"},
};

template <std::size_t N>
QStringList typeNames(const MimeType (&types)[N])
{
    QStringList out;
    for (const MimeType &t : types)
        out << QString::fromLatin1(t.name);
    return out;
}

QStringList typesOf(AssociationKind kind)
{
    return kind == AssociationKind::OwnFiles ? typeNames(kOwnTypes) : typeNames(kCruTypes);
}

template <std::size_t N>
QByteArray mimePackage(const MimeType (&types)[N])
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    for (const MimeType &t : types) {
        xml += QByteArray("  <mime-type type=\"") + t.name + "\">\n";
        xml += QByteArray("    <comment>") + t.comment + "</comment>\n";
        xml += QByteArray("    <glob pattern=\"") + t.glob + "\"/>\n";
        xml += "  </mime-type>\n";
    }
    xml += "</mime-info>\n";
    return xml;
}

// The MimeType list of the desktop entry, empty when there is no entry.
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
    for (const char *c : {"\\", "\"", "`", "$"})
        p.replace(QLatin1String(c), QLatin1String("\\") + QLatin1String(c));
    return QLatin1Char('"') + p + QLatin1Char('"');
}

bool writeEntry(const QString &programPath, const QStringList &types)
{
    if (types.isEmpty()) {
        const QString path = desktopEntryPath();
        return !QFileInfo::exists(path) || QFile::remove(path);
    }
    QDir().mkpath(QFileInfo(desktopEntryPath()).absolutePath());
    QString entry = QStringLiteral("[Desktop Entry]\n"
                                   "Type=Application\n"
                                   "Name=Tessaro\n"
                                   "GenericName=Compilatore e stampa cruciverba\n"
                                   "Comment=Compilatore e stampa cruciverba\n"
                                   "Icon=tessaro\n"
                                   "Categories=Game;Education;\n"
                                   "Terminal=false\n");
    entry += QStringLiteral("Exec=") + quotedExec(programPath) + QStringLiteral(" %f\n");
    entry += QStringLiteral("MimeType=") + types.join(QLatin1Char(';')) + QStringLiteral(";\n");
    return writeFileSafely(desktopEntryPath(), entry.toUtf8()).ok();
}

void refreshCaches()
{
    const QString data = userDataHome();
    auto run = [](const QString &tool, const QString &folder) {
        const QString exe = QStandardPaths::findExecutable(tool);
        if (exe.isEmpty() || !QFileInfo::exists(folder))
            return;
        QProcess p;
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

bool associationInstalled(AssociationKind kind)
{
    if (!QFileInfo::exists(mimePackagePath(kind)))
        return false;
    const QStringList listed = entryTypes();
    for (const QString &t : typesOf(kind))
        if (!listed.contains(t))
            return false;
    return true;
}

bool installAssociation(AssociationKind kind, const QString &programPath)
{
    const QString package = mimePackagePath(kind);
    QDir().mkpath(QFileInfo(package).absolutePath());
    const QByteArray xml = kind == AssociationKind::OwnFiles ? mimePackage(kOwnTypes) : mimePackage(kCruTypes);
    if (!writeFileSafely(package, xml).ok())
        return false;
    QStringList types = entryTypes();
    for (const QString &t : typesOf(kind))
        if (!types.contains(t))
            types << t;
    const bool ok = writeEntry(programPath, types);
    refreshCaches();
    return ok;
}

bool removeAssociation(AssociationKind kind, const QString &programPath)
{
    bool ok = true;
    const QString package = mimePackagePath(kind);
    if (QFileInfo::exists(package))
        ok = QFile::remove(package);
    QStringList types = entryTypes();
    for (const QString &t : typesOf(kind))
        types.removeAll(t);
    ok = writeEntry(programPath, types) && ok;
    refreshCaches();
    return ok;
}

} // namespace tessaro
