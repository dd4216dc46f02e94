/*
 * Keeps, looks up and removes one password per server address in the desktop secret service
 * through libsecret's synchronous calls, keyed by a single "server" attribute under a fixed
 * schema. Each call checks for a session bus first. Without libsecret the same functions are
 * stubs: lookup gives nothing, store fails with a reason and clear reports success.
 */
#include "secretstore.h"

#ifdef TESSARO_HAVE_LIBSECRET
// libsecret's headers use "signals" as a field name.
#undef signals
#include <libsecret/secret.h>
#endif

namespace tessaro {

#ifdef TESSARO_HAVE_LIBSECRET

namespace {

const SecretSchema *schema()
{
    // Built once on first use; the attribute list ends with an entry whose name is null.
    static const SecretSchema s = {"org.tessaro.ClueServer",
                                   SECRET_SCHEMA_NONE,
                                   {{"server", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                   0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &s;
}

// Takes ownership of the GError: returns its message and frees it; a null error gives an empty
// string.
QString takeError(GError *error)
{
    if (!error)
        return QString();
    const QString text = QString::fromUtf8(error->message);
    g_error_free(error);
    return text;
}

// Without a session bus there is no secret service to ask (and libsecret
// would try to start a bus of its own).
bool sessionBus()
{
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
}

} // namespace

bool secretStoreBuiltIn()
{
    return true;
}

QString lookupSecret(const QString &server)
{
    if (!sessionBus())
        return QString();
    GError *error = nullptr;
    const QByteArray key = server.toUtf8();
    gchar *password = secret_password_lookup_sync(schema(), nullptr, &error, "server", key.constData(), nullptr);
    // A lookup error is freed and discarded; the caller sees only an empty result.
    takeError(error);
    if (!password)
        return QString();
    const QString result = QString::fromUtf8(password);
    secret_password_free(password);
    return result;
}

bool storeSecret(const QString &server, const QString &password, QString *why)
{
    if (!sessionBus()) {
        if (why)
            *why = QStringLiteral("no secret service runs in this session");
        return false;
    }
    GError *error = nullptr;
    const QByteArray key = server.toUtf8();
    const QByteArray label = ("Tessaro clue database " + server).toUtf8();
    const QByteArray secret = password.toUtf8();
    const gboolean ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.constData(),
                                                   secret.constData(), nullptr, &error, "server", key.constData(),
                                                   nullptr);
    const QString text = takeError(error);
    if (!ok && why)
        *why = text.isEmpty() ? QStringLiteral("the secret service refused the password") : text;
    return ok;
}

bool clearSecret(const QString &server)
{
    if (!sessionBus())
        return true;
    GError *error = nullptr;
    const QByteArray key = server.toUtf8();
    // The call's return value is not checked. True means only that no error was reported, so a
    // server with nothing kept also gives true.
    secret_password_clear_sync(schema(), nullptr, &error, "server", key.constData(), nullptr);
    return takeError(error).isEmpty();
}

#else

bool secretStoreBuiltIn()
{
    return false;
}

QString lookupSecret(const QString &)
{
    return QString();
}

bool storeSecret(const QString &, const QString &, QString *why)
{
    if (why)
        *why = QStringLiteral("this build has no secret store (libsecret)");
    return false;
}

bool clearSecret(const QString &)
{
    return true;
}

#endif

} // namespace tessaro
