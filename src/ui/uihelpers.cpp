#include "uihelpers.h"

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

} // namespace tessaro
