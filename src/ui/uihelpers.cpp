/*
 * Small dialog and menu helpers: an OK/Cancel row wired to a dialog, a menu action given an object
 * name, and a font chooser that opens on the family style matching the current font.
 */
#include "uihelpers.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>

#include <QAction>
#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPushButton>

namespace tessaro {

QPushButton *addOkCancel(QDialog *dialog, QBoxLayout *layout, const QString &okText)
{
    auto *buttons = new QDialogButtonBox(dialog);
    // OK takes the caller's caption and becomes the default button; Cancel's caption is fixed.
    // Both get object names, CmdOk and CmdCancel.
    QPushButton *ok = buttons->addButton(okText, QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("CmdOk"));
    QPushButton *cancel = buttons->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CmdCancel"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    ok->setDefault(true);
    return ok;
}

QAction *addNamedAction(QMenu &menu, const char *name, const QString &text)
{
    QAction *a = menu.addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

bool chooseFont(QWidget *parent, const QFont &initial, QFont &chosen)
{
    QFont start = initial;
    // The style of the family that has the font's weight and slant.
    const QString family = QFontInfo(initial).family();
    // Takes the first style of the resolved family whose bold and italic flags match the font.
    // With no match, the dialog opens on the font as given.
    for (const QString &style : QFontDatabase::styles(family)) {
        if (QFontDatabase::bold(family, style) == initial.bold() &&
            QFontDatabase::italic(family, style) == initial.italic()) {
            start.setFamily(family);
            start.setStyleName(style);
            break;
        }
    }
    bool ok = false;
    QFont f = QFontDialog::getFont(&ok, start, parent);
    // On cancel, chosen is left untouched.
    if (!ok)
        return false;
    f.setStyleName(QString()); // weight and slant say it from now on
    chosen = f;
    return true;
}

} // namespace tessaro
