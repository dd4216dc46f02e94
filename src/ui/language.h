#pragma once
// Language files for the windows: captions and tool tips of every named
// control (key "<control>.Capt", "<control>(<index>).Capt", ".Tip") read from
// the section of the window's name; the language menu.

#include <QString>

class QMenu;
class QWidget;
class QObject;

namespace tessaro {

// Applies the current language file to a window and every named control,
// menu and action in it. Missing or empty keys leave the texts unchanged.
void ApplyLanguage(QWidget *window, const QString &windowName);
// One text of the current language file (section, key); def when the file
// or the key is missing.
QString languageValue(const QString &section, const QString &key, const QString &def);
// Fills the "Lingua..." submenu with the .lng files of the language folder;
// disables it when there is none. Items carry the language name as data.
void MLSFillMenuLanguages(QMenu *menu);

// Splits "mn_file(3)" into "mn_file" and 3; plain names give -1.
QString controlBaseName(const QString &objectName, int *index);

} // namespace tessaro
