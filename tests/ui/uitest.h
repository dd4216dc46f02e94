#pragma once
// Helpers of the window tests.

#include "testutil.h"
#include "ui/frmmain.h"
#include "ui/startup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace tessaro::test {

inline FrmMain *startMain(const QString &commandLine = QString())
{
    StartupOptions o;
    o.programFolder = appPaths().programFolder;
    o.commandLine = commandLine;
    o.showMessages = false;
    FrmMain *w = Main(o);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    return w;
}

// Answers the next message box with button; its text goes to *text.
inline void answerNextMessageBox(QMessageBox::StandardButton button, QString *text = nullptr)
{
    QTimer::singleShot(0, [button, text] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                if (text)
                    *text = box->text();
                if (QAbstractButton *b = box->button(button))
                    b->click();
                else
                    box->close();
                return;
            }
        }
    });
}

} // namespace tessaro::test
