#pragma once
// Where the clue database lives: the local SQLite file (the default) or a
// PostgreSQL server shared by several setters. ClueServer holds a server's
// address; ClueLocation is either one. The choice is kept in the settings
// file (section "CLUESERVER"), never the password: that is asked for, kept
// for the session in memory (sessionPassword) and, when the user asks, in
// the desktop's secret store (secretstore.h).

#include <QString>

namespace tessaro {

class WRini;

struct ClueServer
{
    QString host;     // a name, an address, or a folder holding the server's socket
    int port = 5432;
    QString database;
    QString user;
    QString password; // never written anywhere by the program

    bool isValid() const { return !database.trimmed().isEmpty() && port > 0 && port < 65536; }
    // "postgresql://user@host:port/database", without the password: what is
    // shown to the user and names the server in the secret store.
    QString display() const;
    // Reads "postgresql://[user[:password]@][host][:port]/database[?host=...&port=...]"
    // (also "postgres://"); a host that is a socket folder may be given
    // percent-encoded or as the host parameter. False, with why, when the
    // text is not such an address.
    static bool fromUri(const QString &uri, ClueServer &server, QString *why = nullptr);
    static bool isUri(const QString &text);
};

struct ClueLocation
{
    bool server = false;
    QString path;       // the file, when not a server
    ClueServer address; // the server

    QString display() const { return server ? address.display() : path; }
    // A file path or a postgresql:// address.
    static bool parse(const QString &text, ClueLocation &location, QString *why = nullptr);
};

// The server settings of the options dialog (section "CLUESERVER": Engine,
// Host, Port, Database, User, Remember).
struct ClueServerSettings
{
    bool useServer = false;
    ClueServer server;
    bool remember = false; // keep the password in the desktop's secret store

    void read(WRini &ini);
    void write(WRini &ini) const;
};

ClueServerSettings &clueServerSettings();

// Where the program's clue database is: the server when the settings say
// so, else the file of the setting "Database". The server's password is
// filled from the session or the secret store when known.
ClueLocation configuredClueLocation();

// The password of a server for this session (empty when not known yet).
QString sessionPassword(const ClueServer &server);
void setSessionPassword(const ClueServer &server, const QString &password);
void forgetSessionPassword(const ClueServer &server);

} // namespace tessaro
