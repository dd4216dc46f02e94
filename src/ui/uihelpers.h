#pragma once
// Small pieces the windows share: the Ok/Annulla row of the dialogs and a
// pop-up menu item with the object name a language file addresses.

#include <QString>

class QAction;
class QFont;
class QWidget;
class QBoxLayout;
class QDialog;
class QMenu;
class QPushButton;

namespace tessaro {

// Adds "Ok" (default) and "Annulla" ("CmdOk", "CmdCancel") wired to accept and reject.
QPushButton *addOkCancel(QDialog *dialog, QBoxLayout *layout, const QString &okText = QStringLiteral("Ok"));
// A menu item named for the language files.
QAction *addNamedAction(QMenu &menu, const char *name, const QString &text);
// The font dialog, opened on `initial` with its exact style selected (the
// dialog alone would take "Bold Italic" for a plain bold font). False when
// cancelled.
bool chooseFont(QWidget *parent, const QFont &initial, QFont &chosen);

} // namespace tessaro
