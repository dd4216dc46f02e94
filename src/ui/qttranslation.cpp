/*
 * Matches a language name to a locale code and puts Qt's own catalogue for that language in place
 * of the last one. InstallQtTranslator() calls localeOfLanguage() and keeps at most one such
 * translator installed at a time.
 */
#include "qttranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace tessaro {

QString localeOfLanguage(const QString &languageName)
{
    const QString name = languageName.trimmed();
    if (name.isEmpty())
        return {};
    // Every Qt language after C is compared by its English name, ignoring case. Only the language
    // part is returned, so Italian's "it_IT" gives "it".
    for (int l = QLocale::C + 1; l <= QLocale::LastLanguage; ++l) {
        const auto lang = QLocale::Language(l);
        if (QLocale::languageToString(lang).compare(name, Qt::CaseInsensitive) == 0)
            return QLocale(lang).name().section(QLatin1Char('_'), 0, 0);
    }
    // A file may also be named by its code ("it", "en_GB").
    const QLocale byCode(name);
    if (byCode.language() != QLocale::C)
        return byCode.name().section(QLatin1Char('_'), 0, 0);
    return {};
}

bool InstallQtTranslator(const QString &languageName)
{
    static QPointer<QTranslator> current;
    // The old translator goes first, so a name that fails to match leaves Qt's texts untranslated,
    // not in the previous language.
    if (current) {
        QCoreApplication::removeTranslator(current);
        delete current;
    }
    const QString locale = localeOfLanguage(languageName);
    if (locale.isEmpty())
        return false;
    auto *t = new QTranslator(QCoreApplication::instance());
    // The catalogue file is "qtbase_" plus the locale, read from Qt's translations folder.
    if (!t->load(QStringLiteral("qtbase_") + locale, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    current = t;
    return true;
}

} // namespace tessaro
