#pragma once
// The texts of the spelling and thesaurus services that the program builds
// at run time. The Italian texts are built in; a language file replaces
// them in its section [Office] (key "Text(N)"). "%" marks are filled in
// order by officeTextWith.

#include <QString>
#include <QStringList>

namespace tessaro {

enum class OfficeText {
    NoSpelling = 0,       // tooltip: the Italian Hunspell dictionary is missing
    NoThesaurus = 1,      // tooltip: the MyThes thesaurus is missing
    NoAntonyms = 2,       // tooltip: no antonym source
    Loading = 3,          // tooltip while the services load
    PersonalUnreadable = 4, // % = file
    PersonalNotUtf8 = 5,  // % = file
    NoOpener = 6,         // % = file
    DocumentFailed = 7,   // % = file, % = reason
    ChangeTo = 8,         // label above the replacement box
    SpellHint = 9,        // tooltip of the spelling button
    BadLineCount = 10,
    Count = 11
};

QString officeText(OfficeText id);
QString officeTextWith(OfficeText id, const QStringList &values);

} // namespace tessaro
