/*
 * Applies language files to windows and fills the language menu. ApplyLanguage first records each
 * named child's built-in caption and tool tip as dynamic properties, or restores them on later
 * calls. It then overwrites them with the "<name>.Capt" and "<name>.Tip" values from the window's
 * section of the current language file. captionOf, tipOf, setCaption and setTip choose by the
 * object's Qt type, so only actions, menus, buttons, labels and group boxes take captions.
 * languageValue and ApplyLanguage load the file again at each call.
 */
#include "language.h"
#include "core/inifile.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/textutil.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QWidget>

namespace tessaro {

// Splits a trailing "(n)" off a name, so "mnLang(2)" gives "mnLang" with index 2, while "mn(x)"
// does not match and comes back whole with -1; index may be null.
QString controlBaseName(const QString &objectName, int *index)
{
    // The greedy first group and the anchored end mean only the last number counts: "a(1)(2)"
    // yields "a(1)" and 2.
    static const QRegularExpression re(QStringLiteral("^(.*)\\((\\d+)\\)$"));
    const QRegularExpressionMatch m = re.match(objectName);
    if (m.hasMatch()) {
        if (index)
            *index = m.captured(2).toInt();
        return m.captured(1);
    }
    if (index)
        *index = -1;
    return objectName;
}

namespace {

// Objects of any other type give an empty caption, and setCaption leaves them unchanged, so they
// take part only through their tool tip.
QString captionOf(QObject *o)
{
    if (auto *a = qobject_cast<QAction *>(o))
        return a->text();
    if (auto *m = qobject_cast<QMenu *>(o))
        return m->title();
    if (auto *b = qobject_cast<QAbstractButton *>(o))
        return b->text();
    if (auto *l = qobject_cast<QLabel *>(o))
        return l->text();
    if (auto *g = qobject_cast<QGroupBox *>(o))
        return g->title();
    return QString();
}

// Every widget has a tool tip, so this branch covers menus, buttons, labels and group boxes alike.
QString tipOf(QObject *o)
{
    if (auto *a = qobject_cast<QAction *>(o))
        return a->toolTip();
    if (auto *w = qobject_cast<QWidget *>(o))
        return w->toolTip();
    return QString();
}

void setCaption(QObject *o, const QString &text)
{
    if (auto *a = qobject_cast<QAction *>(o)) {
        a->setText(text);
    } else if (auto *m = qobject_cast<QMenu *>(o)) {
        m->setTitle(text);
    } else if (auto *b = qobject_cast<QAbstractButton *>(o)) {
        b->setText(text);
    } else if (auto *l = qobject_cast<QLabel *>(o)) {
        l->setText(text);
    } else if (auto *g = qobject_cast<QGroupBox *>(o)) {
        g->setTitle(text);
    }
}

void setTip(QObject *o, const QString &text)
{
    if (auto *a = qobject_cast<QAction *>(o))
        a->setToolTip(text);
    else if (auto *w = qobject_cast<QWidget *>(o))
        w->setToolTip(text);
}

} // namespace

void ApplyLanguage(QWidget *window, const QString &windowName)
{
    // The built-in texts are remembered the first time, so that a language
    // without a file (Italian) brings them back.
    static const char *kCapt = "tessaroBuiltinCaption";
    static const char *kTip = "tessaroBuiltinTip";
    // The title is stored only at the first call, so the kept value is the title the window had
    // then.
    if (!window->property(kCapt).isValid())
        window->setProperty(kCapt, window->windowTitle());
    // The same child list serves the overlay pass below, so objects created after this point are
    // not translated.
    const QList<QObject *> children = window->findChildren<QObject *>();
    for (QObject *o : children) {
        if (o->objectName().isEmpty())
            continue;
        // A first visit stores the built-in texts, and later visits restore them, so changing
        // language never leaves texts of the previous file behind.
        if (!o->property(kCapt).isValid()) {
            o->setProperty(kCapt, captionOf(o));
            o->setProperty(kTip, tipOf(o));
        } else {
            setCaption(o, o->property(kCapt).toString());
            setTip(o, o->property(kTip).toString());
        }
    }
    // A window without a title does not gain one, here or from the file below.
    if (!window->windowTitle().isEmpty())
        window->setWindowTitle(window->property(kCapt).toString());

    IniFile lang;
    // Without a loadable file, the built-in texts just restored stay.
    if (!lang.load(MessageTable::instance().languageFile()))
        return;
    // The window's own caption sits under "<windowName>.Capt" in the section of the same name.
    // Like every value read here, it is cut to 511 characters.
    const QString caption = lang.value(windowName, windowName + QStringLiteral(".Capt")).left(511);
    if (!window->windowTitle().isEmpty() && !caption.isEmpty())
        window->setWindowTitle(caption);
    for (QObject *o : children) {
        const QString name = o->objectName();
        // Names beginning "qt_" are Qt's own internal children. They are skipped here, though the
        // restore pass above handles them.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        const QString capt = lang.value(windowName, name + QStringLiteral(".Capt")).left(511);
        if (!capt.isEmpty())
            setCaption(o, capt);
        const QString tip = lang.value(windowName, name + QStringLiteral(".Tip")).left(511);
        if (!tip.isEmpty())
            setTip(o, tip);
    }
}

// A missing file, a missing key and an empty value all give def.
QString languageValue(const QString &section, const QString &key, const QString &def)
{
    IniFile lang;
    if (!lang.load(MessageTable::instance().languageFile()))
        return def;
    const QString v = lang.value(section, key).left(511);
    return v.isEmpty() ? def : v;
}

void MLSFillMenuLanguages(QMenu *menu)
{
    // The menu is rebuilt from scratch, so it can be filled again after the folder's contents
    // change.
    menu->clear();
    const QDir dir(appPaths().LanguageFolder);
    // Sorting by name sets both the menu order and the index in each object name ("mnLang(0)",
    // "mnLang(1)", ...).
    const QStringList files = dir.exists() ? dir.entryList({QStringLiteral("*.lng")}, QDir::Files, QDir::Name)
                                           : QStringList();
    if (files.isEmpty()) {
        menu->menuAction()->setEnabled(false);
        return;
    }
    menu->menuAction()->setEnabled(true);
    auto *group = new QActionGroup(menu);
    group->setExclusive(true);
    const QString current = MessageTable::instance().currentLanguage();
    bool checked = false;
    int i = 0;
    for (const QString &f : files) {
        // Dropping the four characters of ".lng" turns "english.lng" into "english" before
        // properCase.
        const QString name = properCase(f.left(f.size() - 4));
        QAction *a = menu->addAction(name);
        a->setObjectName(QStringLiteral("mnLang(%1)").arg(i++));
        a->setCheckable(true);
        a->setData(name);
        group->addAction(a);
        // Only the first name matching the current language is checked. With no match, no item is
        // checked.
        if (!checked && sameText(name, current)) {
            a->setChecked(true);
            checked = true;
        }
    }
}

} // namespace tessaro
