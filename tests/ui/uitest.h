#pragma once
// Helpers of the window tests.

#include "testutil.h"
#include "grid/editor.h"
#include "ui/frmmain.h"
#include "ui/picturecontroller.h"
#include "ui/searchcontroller.h"
#include "ui/fillcontroller.h"
#include "ui/itemcontroller.h"
#include "ui/filecontroller.h"
#include "ui/playcontroller.h"
#include "ui/variantcontroller.h"
#include "ui/cluecontroller.h"
#include "ui/spellingcontroller.h"
#include "ui/startup.h"
#include "ui/windowdialogs.h"

#include <QAbstractButton>
#include <QDialog>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <memory>

namespace tessaro::test {

// The window's dialogs answered by the test: a dialog of type D goes to
// the function given for it (unanswered ones are rejected), the reports
// are kept, the seed is fixed.
class ScriptedDialogs : public WindowDialogs
{
public:
    template <typename D>
    void answer(std::function<bool(D &)> f)
    {
        answers_.push_back([f](QDialog &d) -> std::optional<bool> {
            if (auto *typed = qobject_cast<D *>(&d))
                return f(*typed);
            return std::nullopt;
        });
    }
    bool run(QDialog &dialog) override
    {
        for (const auto &a : answers_)
            if (const std::optional<bool> r = a(dialog))
                return *r;
        return false;
    }
    void report(QWidget *, const QString &, const QString &text, bool) override { reports << text; }
    QString saveFileName(QWidget *, const QString &, const QString &suggested, const QString &) override
    {
        suggestedNames << suggested;
        return savePath;
    }
    QStringList openFileNames(QWidget *, const QString &, const QString &, const QString &) override { return openPaths; }
    quint64 randomSeed() override { return seed; }

    QStringList reports;
    QStringList suggestedNames;
    QString savePath; // the answer of the save dialogs
    QStringList openPaths; // the answer of the open dialogs
    quint64 seed = 5;

private:
    std::vector<std::function<std::optional<bool>(QDialog &)>> answers_;
};

// Puts scripted dialogs into the window; the window owns them.
inline ScriptedDialogs *scriptDialogs(FrmMain *w)
{
    auto *d = new ScriptedDialogs;
    w->setDialogs(std::unique_ptr<WindowDialogs>(d));
    return d;
}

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
