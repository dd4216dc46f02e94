#pragma once
// Registering the puzzle files with the desktop, the freedesktop way: a
// shared-mime-info type for ".scm" and ".tcm" (and, when asked, for the
// ".cru" files of Lumetta) and a desktop entry that opens them with Tessaro,
// all in the user's data folder ($XDG_DATA_HOME, else ~/.local/share).
// The options page "Associa" checks and changes these.

#include <QString>

namespace tessaro {

enum class AssociationKind {
    OwnFiles, // ".scm" puzzles and ".tcm" models
    CruFiles, // ".cru" files of the Lumetta program
};

// The user's data folder, ending with "/".
QString userDataHome();
// The files written for a kind, and the desktop entry.
QString mimePackagePath(AssociationKind kind);
QString desktopEntryPath();

// Whether the kind is registered: its type file exists and the desktop
// entry offers Tessaro for it.
bool associationInstalled(AssociationKind kind);

// Registers the kind for the program at programPath (the executable):
// writes the type file and the desktop entry, then refreshes the desktop's
// caches when the tools for it are installed. False when a file could not
// be written.
bool installAssociation(AssociationKind kind, const QString &programPath);

// Removes the kind's type file and its types from the desktop entry (the
// entry itself when no kind is left), then refreshes the caches.
bool removeAssociation(AssociationKind kind, const QString &programPath);

} // namespace tessaro
