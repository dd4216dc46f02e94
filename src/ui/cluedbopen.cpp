/*
 * Opens the clue database from the configured place and builds the options group where a local
 * file or a PostgreSQL server is chosen. A local file opens directly; for a server
 * openConfiguredClueDatabase first tries the password already known, asks with askCluePassword
 * only after an authentication refusal, and then keeps the accepted password for the session and,
 * when asked, in the desktop keyring. createClueDatabaseOptions writes every edit straight into
 * the shared clueServerSettings and the ini file, so the next open uses it.
 */
#include "cluedbopen.h"
#include "language.h"
#include "clues/cluedatabase.h"
#include "clues/clueserver.h"
#include "clues/secretstore.h"
#include "core/options.h"
#include "core/wrini.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tessaro {

namespace {

// The text is UTF-8 for its accented letters, while the object name is plain Latin-1.
QLabel *caption(QWidget *parent, const char *name, const char *text)
{
    auto *l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

bool askCluePassword(QWidget *parent, const ClueServer &server, QString &password, bool &remember)
{
    // When the hook is set it replaces the dialog entirely.
    if (cluePasswordHook)
        return cluePasswordHook(server, password, remember);
    QDialog d(parent);
    d.setObjectName(QStringLiteral("frmCluePassword"));
    d.setWindowTitle(QStringLiteral("Password del server"));
    auto *v = new QVBoxLayout(&d);
    auto *lbl = caption(&d, "LblServer", "Password per il database delle definizioni:");
    v->addWidget(lbl);
    auto *where = new QLabel(server.display(), &d);
    where->setObjectName(QStringLiteral("LblAddress"));
    v->addWidget(where);
    auto *edit = new QLineEdit(&d);
    edit->setObjectName(QStringLiteral("TxtPassword"));
    edit->setEchoMode(QLineEdit::Password);
    v->addWidget(edit);
    auto *keep = new QCheckBox(QStringLiteral("Ricorda la password nel portachiavi del desktop"), &d);
    keep->setObjectName(QStringLiteral("ChkRemember"));
    keep->setChecked(remember);
    // Without a built-in secret store the box still shows the current choice but cannot be
    // changed.
    keep->setEnabled(secretStoreBuiltIn());
    v->addWidget(keep);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    v->addWidget(buttons);
    ApplyLanguage(&d, d.objectName());
    // On cancel password and remember are left as they were; both are written only after OK.
    if (d.exec() != QDialog::Accepted)
        return false;
    password = edit->text();
    remember = keep->isChecked();
    return true;
}

bool openConfiguredClueDatabase(QWidget *parent, ClueDatabase &db)
{
    ClueLocation l = configuredClueLocation();
    // A local file needs no password, so it is opened once and its result returned.
    if (!l.server)
        return db.Database_Open(l);
    ClueServerSettings &settings = clueServerSettings();
    // First with what is known (the session's or the keyring's password, or
    // none: libpq then tries PGPASSWORD and ~/.pgpass, and a server that
    // asks for no password lets the setter in); the password is asked only
    // when the server refuses, at most twice.
    bool asked = false;
    bool remember = settings.remember;
    // asks counts the prompts already made: a refusal at 0 or 1 asks again, a refusal at 2 gives
    // up, so at most three opens and two prompts.
    for (int asks = 0;; ++asks) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool opened = db.Database_Open(l);
        QApplication::restoreOverrideCursor();
        if (opened)
            break;
        // Any error other than an authentication refusal returns at once, with the error left for
        // the caller.
        if (db.lastError().number != ClueDbErrors::Authentication || asks == 2)
            return false;
        // The refused password is dropped from the session before the user is asked.
        forgetSessionPassword(l.address);
        // An arrow cursor is pushed over any wait cursor the caller holds, so the prompt is
        // usable.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        const bool given = askCluePassword(parent, l.address, l.address.password, remember);
        QApplication::restoreOverrideCursor();
        if (!given) {
            // The error is cleared on cancel so the caller can tell a cancelled prompt from a
            // failure.
            db.clearError();
            return false;
        }
        asked = true;
    }
    // Every successful server open stores the password for the session, even when none was asked.
    setSessionPassword(l.address, l.address.password);
    // The keyring and the remember setting change only when the user was asked; unticking the box
    // deletes a password stored earlier.
    if (asked) {
        if (remember) {
            QString why;
            storeSecret(l.address.display(), l.address.password, &why);
        } else if (settings.remember) {
            clearSecret(l.address.display());
        }
        // The ini file is written only when the remember choice changed.
        if (remember != settings.remember) {
            settings.remember = remember;
            settings.write(WRini::instance());
        }
    }
    return true;
}

QWidget *createClueDatabaseOptions(QWidget *parent)
{
    ClueServerSettings &s = clueServerSettings();
    auto *box = new QGroupBox(QStringLiteral("Database definizioni"), parent);
    box->setObjectName(QStringLiteral("FraClueDb"));
    auto *v = new QVBoxLayout(box);
    auto *file = new QRadioButton(QStringLiteral("File locale"), box);
    file->setObjectName(QStringLiteral("OptClueFile"));
    file->setToolTip(options().Database);
    auto *server = new QRadioButton(QStringLiteral("Server PostgreSQL"), box);
    server->setObjectName(QStringLiteral("OptClueServer"));
    // The server option stays enabled when it is already chosen, even without the QPSQL driver, so
    // that choice can still be seen and changed.
    server->setEnabled(ClueServerAvailable() || s.useServer);
    if (!ClueServerAvailable())
        server->setToolTip(QStringLiteral("QPSQL (libqt6sql6-psql)"));
    (s.useServer ? server : file)->setChecked(true);
    v->addWidget(file);
    v->addWidget(server);
    auto *form = new QFormLayout;
    auto field = [&](const char *name, const QString &value) {
        auto *e = new QLineEdit(value, box);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    QLineEdit *host = field("TxtServerHost", s.server.host);
    QLineEdit *port = field("TxtServerPort", QString::number(s.server.port));
    // Ports outside 1 to 65535 are not acceptable input, and store then keeps the previous port.
    port->setValidator(new QIntValidator(1, 65535, port));
    QLineEdit *database = field("TxtServerDatabase", s.server.database);
    QLineEdit *user = field("TxtServerUser", s.server.user);
    form->addRow(caption(box, "LblServerHost", "Host"), host);
    form->addRow(caption(box, "LblServerPort", "Porta"), port);
    form->addRow(caption(box, "LblServerDatabase", "Database"), database);
    form->addRow(caption(box, "LblServerUser", "Utente"), user);
    v->addLayout(form);
    auto *remember = new QCheckBox(QStringLiteral("Ricorda la password nel portachiavi del desktop"), box);
    remember->setObjectName(QStringLiteral("ChkServerRemember"));
    remember->setChecked(s.remember);
    remember->setEnabled(secretStoreBuiltIn());
    v->addWidget(remember);

    // The server fields and the remember box are enabled only while the server option is checked,
    // and remember also needs a secret store.
    auto enable = [=] {
        for (QWidget *w : std::initializer_list<QWidget *>{host, port, database, user, remember})
            w->setEnabled(server->isChecked());
        remember->setEnabled(server->isChecked() && secretStoreBuiltIn());
    };
    enable();
    // Every change stores all fields together into the shared settings and the ini file, then
    // updates which fields are enabled.
    auto store = [=] {
        ClueServerSettings &st = clueServerSettings();
        const ClueServer before = st.server;
        st.useServer = server->isChecked();
        st.server.host = host->text().trimmed();
        if (port->hasAcceptableInput())
            st.server.port = port->text().toInt();
        st.server.database = database->text().trimmed();
        st.server.user = user->text().trimmed();
        // The secret is cleared under the previous server's display name, before the new address
        // is in place.
        if (st.remember && !remember->isChecked())
            clearSecret(before.display());
        st.remember = remember->isChecked();
        st.write(WRini::instance());
        enable();
    };
    // Only the server button is connected; choosing the file option unchecks it and fires toggled
    // too.
    QObject::connect(server, &QRadioButton::toggled, box, store);
    for (QLineEdit *e : {host, port, database, user})
        QObject::connect(e, &QLineEdit::editingFinished, box, store);
    QObject::connect(remember, &QCheckBox::toggled, box, store);
    return box;
}

} // namespace tessaro
