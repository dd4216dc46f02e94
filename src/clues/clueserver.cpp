#include "clueserver.h"
#include "secretstore.h"
#include "core/options.h"
#include "core/wrini.h"

#include <QHash>
#include <QMutex>
#include <QUrl>
#include <QUrlQuery>

namespace tessaro {

namespace {

const QString kSection = QStringLiteral("CLUESERVER");

// The map lives in a function-local static, so it is built on first use whatever the order in
// which globals start; every access holds passwordsLock.
QMutex passwordsLock;
QHash<QString, QString> &passwords()
{
    static QHash<QString, QString> p;
    return p;
}

} // namespace

QString ClueServer::display() const
{
    QString h = host;
    // A socket folder is written percent-encoded, as libpq reads it back.
    if (h.startsWith(QLatin1Char('/')))
        h = QString::fromLatin1(QUrl::toPercentEncoding(h));
    QString s = QStringLiteral("postgresql://");
    if (!user.isEmpty())
        s += QString::fromLatin1(QUrl::toPercentEncoding(user)) + QLatin1Char('@');
    s += h;
    if (port != 5432)
        s += QLatin1Char(':') + QString::number(port);
    s += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(database));
    return s;
}

bool ClueServer::isUri(const QString &text)
{
    return text.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           text.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

// The address is cut into query, authority and path by hand; fields are decoded one by one, and
// server is written only when every check passes, so a failed read leaves it as it was.
bool ClueServer::fromUri(const QString &uri, ClueServer &server, QString *why)
{
    auto fail = [why](const QString &text) {
        if (why)
            *why = text;
        return false;
    };
    if (!isUri(uri))
        return fail(QStringLiteral("not a postgresql:// address"));
    // QUrl does not take a percent-encoded "/" in the host: split by hand.
    QString rest = uri.mid(uri.indexOf(QLatin1String("://")) + 3);
    QString query;
    // The query is cut off first, so a "?" never ends up in the database name.
    if (const qsizetype q = rest.indexOf(QLatin1Char('?')); q >= 0) {
        query = rest.mid(q + 1);
        rest = rest.left(q);
    }
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    QString authority = slash < 0 ? rest : rest.left(slash);
    const QString path = slash < 0 ? QString() : rest.mid(slash + 1);
    ClueServer s;
    // The last "@" ends the user part, and the first ":" in it ends the user name, so a password
    // may itself hold ":" or "@".
    if (const qsizetype at = authority.lastIndexOf(QLatin1Char('@')); at >= 0) {
        const QString userInfo = authority.left(at);
        authority = authority.mid(at + 1);
        const qsizetype colon = userInfo.indexOf(QLatin1Char(':'));
        s.user = QUrl::fromPercentEncoding(userInfo.left(colon < 0 ? userInfo.size() : colon).toUtf8());
        if (colon >= 0)
            s.password = QUrl::fromPercentEncoding(userInfo.mid(colon + 1).toUtf8());
    }
    QString hostPart = authority;
    // Without brackets the last ":" starts the port: "db:5433" gives host "db" and port 5433,
    // while "db:" fails because an empty port is no number.
    if (!authority.startsWith(QLatin1Char('['))) {
        if (const qsizetype colon = authority.lastIndexOf(QLatin1Char(':')); colon >= 0) {
            bool ok = false;
            s.port = authority.mid(colon + 1).toInt(&ok);
            if (!ok)
                return fail(QStringLiteral("the port is not a number"));
            hostPart = authority.left(colon);
        }
    } else if (const qsizetype close = authority.indexOf(QLatin1Char(']')); close > 0) {
        // A bracketed address such as "[::1]:5433" gives host "::1" and port 5433; a port that is
        // no number becomes 0 and fails the range check below.
        hostPart = authority.mid(1, close - 1);
        if (authority.size() > close + 2 && authority.at(close + 1) == QLatin1Char(':'))
            s.port = authority.mid(close + 2).toInt();
    }
    s.host = QUrl::fromPercentEncoding(hostPart.toUtf8());
    s.database = QUrl::fromPercentEncoding(path.toUtf8());
    const QUrlQuery params(query);
    // Query parameters override what came before them, e.g. "?host=/tmp" sets a socket folder; any
    // key other than these four refuses the whole address.
    for (const auto &[key, value] : params.queryItems(QUrl::FullyDecoded)) {
        if (key == QLatin1String("host"))
            s.host = value;
        else if (key == QLatin1String("port"))
            s.port = value.toInt();
        else if (key == QLatin1String("dbname"))
            s.database = value;
        else if (key == QLatin1String("user"))
            s.user = value;
        else
            return fail(QStringLiteral("unknown parameter \"%1\"").arg(key));
    }
    if (s.database.isEmpty())
        return fail(QStringLiteral("the address names no database"));
    if (s.port <= 0 || s.port > 65535)
        return fail(QStringLiteral("the port is out of range"));
    server = s;
    return true;
}

bool ClueLocation::parse(const QString &text, ClueLocation &location, QString *why)
{
    ClueLocation l;
    if (ClueServer::isUri(text)) {
        l.server = true;
        if (!ClueServer::fromUri(text, l.address, why))
            return false;
    } else {
        if (text.trimmed().isEmpty()) {
            if (why)
                *why = QStringLiteral("no database named");
            return false;
        }
        l.path = text;
    }
    location = l;
    return true;
}

void ClueServerSettings::read(WRini &ini)
{
    // Only Engine 1 picks the server; any other value, or none, keeps the local file.
    useServer = ini.readInt(kSection, QStringLiteral("Engine"), 0) == 1;
    server.host = ini.read(kSection, QStringLiteral("Host"), QStringLiteral("localhost"));
    server.port = ini.readInt(kSection, QStringLiteral("Port"), 5432);
    // A stored port outside 1-65535 falls back to 5432 rather than failing.
    if (server.port <= 0 || server.port > 65535)
        server.port = 5432;
    server.database = ini.read(kSection, QStringLiteral("Database"), QStringLiteral("tessaro"));
    server.user = ini.read(kSection, QStringLiteral("User"), QString());
    // The password is cleared because the settings file never holds one.
    server.password.clear();
    remember = ini.readBool(kSection, QStringLiteral("Remember"), false);
}

void ClueServerSettings::write(WRini &ini) const
{
    ini.write(kSection, QStringLiteral("Engine"), useServer ? QStringLiteral("1") : QStringLiteral("0"));
    ini.write(kSection, QStringLiteral("Host"), server.host);
    ini.write(kSection, QStringLiteral("Port"), QString::number(server.port));
    ini.write(kSection, QStringLiteral("Database"), server.database);
    ini.write(kSection, QStringLiteral("User"), server.user);
    ini.write(kSection, QStringLiteral("Remember"), remember ? QStringLiteral("1") : QStringLiteral("0"));
}

ClueServerSettings &clueServerSettings()
{
    // The lambda runs once, on the first call, and later calls get the same object, so changes
    // made through the reference reach every later configuredClueLocation.
    static ClueServerSettings s = [] {
        ClueServerSettings r;
        r.read(WRini::instance());
        return r;
    }();
    return s;
}

ClueLocation configuredClueLocation()
{
    ClueLocation l;
    const ClueServerSettings &s = clueServerSettings();
    if (!s.useServer) {
        l.path = options().Database;
        return l;
    }
    l.server = true;
    l.address = s.server;
    // A password known this session comes first; the secret store is asked only when none is known
    // and remember is set, and a password found there is copied into the session map so the store
    // is asked once.
    l.address.password = sessionPassword(l.address);
    if (l.address.password.isEmpty() && s.remember) {
        l.address.password = lookupSecret(l.address.display());
        if (!l.address.password.isEmpty())
            setSessionPassword(l.address, l.address.password);
    }
    return l;
}

// Keyed by display(), so two ClueServer values that differ only in their password share one entry.
QString sessionPassword(const ClueServer &server)
{
    QMutexLocker lock(&passwordsLock);
    return passwords().value(server.display());
}

void setSessionPassword(const ClueServer &server, const QString &password)
{
    QMutexLocker lock(&passwordsLock);
    passwords().insert(server.display(), password);
}

void forgetSessionPassword(const ClueServer &server)
{
    QMutexLocker lock(&passwordsLock);
    passwords().remove(server.display());
}

} // namespace tessaro
