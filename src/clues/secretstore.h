#pragma once
// The desktop's secret store (the freedesktop Secret Service, through
// libsecret): where the password of the clue database server is kept when
// the user asks for it, instead of the settings file. Every call fails
// quietly when no secret service runs (a bare session, a test run).

#include <QString>

namespace tessaro {

// True when the program was built with libsecret.
bool secretStoreBuiltIn();
// The password kept for a server address ("postgresql://user@host/db"),
// empty when none is kept or no store answers.
QString lookupSecret(const QString &server);
// Keeps the password; false, with why, when the store refused or is absent.
bool storeSecret(const QString &server, const QString &password, QString *why = nullptr);
// Removes a kept password; true when none is kept afterwards.
bool clearSecret(const QString &server);

} // namespace tessaro
