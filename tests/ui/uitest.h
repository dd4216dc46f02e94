#pragma once
// Helpers of the window tests.

#include "testutil.h"
#include "ui/frmmain.h"
#include "ui/startup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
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
// Polls until a message box shows (the program may run the event loop
// before it opens one), for at most a few seconds.
inline void answerNextMessageBox(QMessageBox::StandardButton button, QString *text = nullptr, int tries = 250)
{
    QTimer::singleShot(20, [button, text, tries] {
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
        if (tries > 0)
            answerNextMessageBox(button, text, tries - 1);
    });
}

// Polls until a pop-up menu shows, then triggers its action objectName.
inline void triggerNextPopup(const QString &objectName, int tries = 250)
{
    QTimer::singleShot(20, [objectName, tries] {
        if (auto *m = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *a : m->actions()) {
                if (a->objectName() == objectName) {
                    a->trigger();
                    m->close();
                    return;
                }
            }
            m->close();
            return;
        }
        if (tries > 0)
            triggerNextPopup(objectName, tries - 1);
    });
}

} // namespace tessaro::test
