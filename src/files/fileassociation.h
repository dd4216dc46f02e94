#pragma once
// Registering the puzzle files with the desktop, the freedesktop way. The
// options page "Associa" checks and changes these.
//
// An installed Tessaro has its MIME types and its desktop entry in the
// system's data folders (share/mime/packages, share/applications): there
// the association is the user's choice in mimeapps.list ($XDG_CONFIG_HOME),
// Tessaro first among the applications for a type, or removed from them.
// A Tessaro run from its build folder writes the same types (the installed
// package, compiled in) and an entry that starts it from there into the
// user's data folder ($XDG_DATA_HOME, else ~/.local/share).

#include <QString>
#include <QStringList>

namespace tessaro {

enum class AssociationKind {
    OwnFiles, // ".scm" puzzles and ".tcm" models
    CruFiles, // ".cru" files of the Lumetta program
};

// The user's data folder, ending with "/".
QString userDataHome();
// The files written for a kind, and the desktop entry, by a program that
// is not installed.
QString mimePackagePath(AssociationKind kind);
QString desktopEntryPath();
// The user's choices of applications ($XDG_CONFIG_HOME/mimeapps.list).
QString mimeAppsPath();

// The MIME types of a kind, as the installed package defines them.
QStringList associationTypes(AssociationKind kind);
// Whether Tessaro's desktop entry and MIME package are installed in one of
// the system's data folders ($XDG_DATA_DIRS).
bool systemInstalled();

// Whether a double click on the kind's files opens Tessaro.
bool associationInstalled(AssociationKind kind);

// Makes Tessaro (the executable at programPath, when it is not installed)
// open the kind's files; false when a file could not be written. Refreshes
// the desktop's caches when the tools for it are installed.
bool installAssociation(AssociationKind kind, const QString &programPath);

// Stops Tessaro opening the kind's files.
bool removeAssociation(AssociationKind kind, const QString &programPath);

} // namespace tessaro
