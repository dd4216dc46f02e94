/*
 * Maps a stored font family to one this machine has. It tries the exact name in any case, then a
 * fixed list of metric-compatible substitutes, then whatever Qt's font matching draws for the
 * name, and caches each answer under the lower-cased name. storedFamily uses that mapping in
 * reverse: it keeps the stored name while it still resolves to the family a font dialog returned.
 */
#include "fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>

namespace tessaro {

namespace {

// Families of other systems and their metric-compatible stand-ins, first
// choice first (Liberation from fonts-liberation2, the Croscore names, then
// a family of similar width).
struct Substitute
{
    const char *family;
    const char *candidates[4];
};

// Each candidate list ends at its first null entry; a family not listed here goes straight to Qt's
// matching.
const Substitute kSubstitutes[] = {
    {"Arial", {"Liberation Sans", "Arimo", "DejaVu Sans", nullptr}},
    {"Helvetica", {"Liberation Sans", "Arimo", "DejaVu Sans", nullptr}},
    {"Arial Narrow", {"Liberation Sans Narrow", "DejaVu Sans Condensed", nullptr, nullptr}},
    {"Times New Roman", {"Liberation Serif", "Tinos", "DejaVu Serif", nullptr}},
    {"Times", {"Liberation Serif", "Tinos", "DejaVu Serif", nullptr}},
    {"Courier New", {"Liberation Mono", "Cousine", "DejaVu Sans Mono", nullptr}},
    {"Courier", {"Liberation Mono", "Cousine", "DejaVu Sans Mono", nullptr}},
    {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans", nullptr, nullptr}},
    {"Microsoft Sans Serif", {"Liberation Sans", "DejaVu Sans", nullptr, nullptr}},
    {"Tahoma", {"DejaVu Sans", "Liberation Sans", nullptr, nullptr}},
    {"Verdana", {"DejaVu Sans", "Liberation Sans", nullptr, nullptr}},
};

// Returns the spelling the font database uses, so callers get a name it recognises exactly; the
// result is empty when no family matches.
QString installedSpelling(const QStringList &families, const QString &name)
{
    for (const QString &f : families)
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return {};
}

} // namespace

QString installedFamily(const QString &family)
{
    // The font database needs a GUI application, so without one the name comes back unchanged and
    // nothing is cached.
    if (family.isEmpty() || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return family;
    // Filled once per name and kept for the life of the process.
    static QHash<QString, QString> cache;
    const QString key = family.toLower();
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;

    const QStringList families = QFontDatabase::families();
    QString found = installedSpelling(families, family);
    if (found.isEmpty()) {
        for (const Substitute &s : kSubstitutes) {
            if (family.compare(QLatin1String(s.family), Qt::CaseInsensitive) != 0)
                continue;
            for (const char *c : s.candidates) {
                if (!c)
                    break;
                found = installedSpelling(families, QLatin1String(c));
                if (!found.isEmpty())
                    break;
            }
            // Only the first row whose family matches is used, even when none of its candidates is
            // installed.
            break;
        }
    }
    if (found.isEmpty()) {
        // What the font configuration draws for the name.
        const QString drawn = QFontInfo(QFont(family)).family();
        found = drawn.isEmpty() ? family : drawn;
    }
    cache.insert(key, found);
    return found;
}

QString storedFamily(const QString &stored, const QString &chosen)
{
    // Example: stored "Arial" resolves to "Liberation Sans"; if the dialog returned "Liberation
    // Sans", "Arial" is kept, and if it returned "DejaVu Serif", that name is stored instead.
    if (!stored.isEmpty() && installedFamily(stored).compare(chosen, Qt::CaseInsensitive) == 0)
        return stored;
    return chosen;
}

} // namespace tessaro
