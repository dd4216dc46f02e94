#pragma once
// The main window's modal moments behind one interface: running a dialog
// to its end, telling the user an outcome and drawing a random seed. The
// window uses the plain implementation; tests put in their own to answer
// the dialogs and read the messages without a modal loop.

#include <QtGlobal>

class QDialog;
class QString;
#include <QStringList>
class QWidget;

namespace tessaro {

class WindowDialogs
{
public:
    virtual ~WindowDialogs() = default;
    // Runs a modal dialog (the word range, the fill region, the database
    // editor); true when it was accepted.
    virtual bool run(QDialog &dialog);
    // An outcome for the user (the autofill's): in a message box over parent
    // when showBox, otherwise only for whoever listens.
    virtual void report(QWidget *parent, const QString &title, const QString &text, bool showBox);
    // The name of a file to write, asked in the save dialog from suggested;
    // empty when cancelled.
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &suggested,
                                 const QString &filter);
    // Files to read, chosen in the open dialog; empty when cancelled.
    virtual QStringList openFileNames(QWidget *parent, const QString &caption, const QString &folder,
                                      const QString &filter);
    // The seed of a random choice (the autofill's order of words).
    virtual quint64 randomSeed();
};

} // namespace tessaro
