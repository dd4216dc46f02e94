#pragma once
// How the windows open the clue database: where the options say it lives
// (the file, or the server), with the server's password asked once per
// session in a small dialog and, when the user asks, kept in the desktop's
// secret store; the password is asked when the server refuses, twice at
// most. Also the group of the options dialog that chooses the place.

#include <QString>

#include <functional>

class QWidget;

namespace tessaro {

class ClueDatabase;
struct ClueServer;

// Opens db at the configured place; false with db's error set (the caller
// shows it) or when the user cancelled the password (error left empty).
bool openConfiguredClueDatabase(QWidget *parent, ClueDatabase &db);

// Asks the password of a server; false when cancelled. remember is the
// state of the "keep it" box.
bool askCluePassword(QWidget *parent, const ClueServer &server, QString &password, bool &remember);
// Tests may answer the password dialog instead of a user.
inline std::function<bool(const ClueServer &, QString &, bool &)> cluePasswordHook;

// The options dialog's group "Database definizioni": the file or a server.
QWidget *createClueDatabaseOptions(QWidget *parent);

} // namespace tessaro
