/*
 * Passes each of WindowDialogs' virtual calls straight to Qt: a modal exec, an information box
 * shown only when asked, the standard save and open file dialogs, and a 64-bit draw from the
 * global random generator.
 */
#include "windowdialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QRandomGenerator>

namespace tessaro {

bool WindowDialogs::run(QDialog &dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

void WindowDialogs::report(QWidget *parent, const QString &title, const QString &text, bool showBox)
{
    // With showBox false nothing appears, though an override still receives the text.
    if (showBox)
        QMessageBox::information(parent, title, text);
}

QString WindowDialogs::saveFileName(QWidget *parent, const QString &caption, const QString &suggested,
                                    const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

QStringList WindowDialogs::openFileNames(QWidget *parent, const QString &caption, const QString &folder,
                                         const QString &filter)
{
    return QFileDialog::getOpenFileNames(parent, caption, folder, filter);
}

quint64 WindowDialogs::randomSeed()
{
    return QRandomGenerator::global()->generate64();
}

} // namespace tessaro
