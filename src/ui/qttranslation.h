#pragma once
// Qt's own texts (standard buttons, the file, colour and font dialogs) in the
// language of the interface. The language files name a language ("Italian",
// "English"); Qt's catalogue of that language is installed in its place.

#include <QString>

namespace tessaro {

// The locale name ("it", "en") of a language file's name; empty when the
// name is not a language Qt knows.
QString localeOfLanguage(const QString &languageName);
// Replaces the Qt translator in use with the catalogue of the language;
// true when one was found and installed.
bool InstallQtTranslator(const QString &languageName);

} // namespace tessaro
