/*
 * Shows the puzzle's file name and lets the user edit the author, title and notes taken from
 * PuzzleInfo[0..2], with OK, Cancel and a button that opens FrmStat on the same document. The
 * starting texts are copied into original_ once the fields exist, and edited() compares info()
 * against them. The dialog reads the document only through a const reference; the caller takes
 * info() back.
 */
#include "frminfo.h"
#include "frmstat.h"
#include "language.h"
#include "core/messages.h"
#include "core/textutil.h"
#include "core/puzzledocument.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tessaro {

namespace {
// The notes wrap but take no line breaks from the keyboard; every field
// selects its whole text when entered.
class NoEnterFilter : public QObject
{
public:
    using QObject::QObject;
    // Return and Enter are swallowed in every filtered field, so they neither break lines in the
    // notes nor reach the dialog's default OK button.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
                return true;
        } else if (e->type() == QEvent::FocusIn) {
            // Selecting all is deferred with a zero timer, so it runs after the focus event has
            // been fully processed by the field.
            if (auto *l = qobject_cast<QLineEdit *>(o))
                QTimer::singleShot(0, l, &QLineEdit::selectAll);
            else if (auto *p = qobject_cast<QPlainTextEdit *>(o))
                QTimer::singleShot(0, p, &QPlainTextEdit::selectAll);
        }
        // Returning false lets every other event, the FocusIn included, reach the field.
        return false;
    }
};
} // namespace

FrmInfo::FrmInfo(const PuzzleDocument &doc, QWidget *parent)
    : QDialog(parent)
    , doc_(doc)
{
    setObjectName(QStringLiteral("FrmInfo"));
    setWindowTitle(QStringLiteral("Info"));
    auto *layout = new QVBoxLayout(this);
    auto *file = new QLabel(this);
    file->setObjectName(QStringLiteral("LblFile"));
    file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A document without an existing file shows Msg(1011) instead. The label is elided in the
    // middle to 420 pixels, and the full name goes in the tooltip.
    const QString name = FileExists(doc.CurrentFileName) ? doc.CurrentFileName : Msg(1011);
    file->setText(file->fontMetrics().elidedText(name, Qt::ElideMiddle, 420));
    file->setToolTip(name);
    layout->addWidget(file);

    auto *form = new QFormLayout;
    author_ = new QLineEdit(doc.PuzzleInfo[0], this);
    author_->setObjectName(QStringLiteral("TxtAuthor"));
    title_ = new QLineEdit(doc.PuzzleInfo[1], this);
    title_->setObjectName(QStringLiteral("TxtTitle"));
    notes_ = new QPlainTextEdit(doc.PuzzleInfo[2], this);
    notes_->setObjectName(QStringLiteral("TxtNotes"));
    notes_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    notes_->setMinimumHeight(90);
    // One filter, owned by the dialog, serves all three fields.
    auto *filter = new NoEnterFilter(this);
    for (QWidget *w : {static_cast<QWidget *>(author_), static_cast<QWidget *>(title_), static_cast<QWidget *>(notes_)})
        w->installEventFilter(filter);
    auto label = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    form->addRow(label("LblAuthor", QStringLiteral("Autore")), author_);
    form->addRow(label("LblTitle", QStringLiteral("Titolo")), title_);
    form->addRow(label("LblNotes", QStringLiteral("Note")), notes_);
    layout->addLayout(form);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("CmdOk"));
    QPushButton *cancel = buttons->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CmdCancel"));
    QPushButton *stats = buttons->addButton(QStringLiteral("Statistiche..."), QDialogButtonBox::ActionRole);
    stats->setObjectName(QStringLiteral("CmdStat"));
    connect(stats, &QPushButton::clicked, this, [this] {
        // The statistics dialog is modal, lives on the stack, and reads the same document.
        FrmStat dlg(doc_, this);
        dlg.exec();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    ok->setDefault(true);

    // Taken after the fields are filled, so edited() stays false until a field changes.
    original_[0] = author_->text();
    original_[1] = title_->text();
    original_[2] = notes_->toPlainText();
    ApplyLanguage(this, objectName());
    // Appended after ApplyLanguage() has run, so the version follows whatever title it leaves.
    setWindowTitle(windowTitle() + QStringLiteral("     Version -> ") + QString::number(doc.FileVersion));
    resize(460, 300);
}

std::array<QString, 3> FrmInfo::info() const
{
    return {author_->text(), title_->text(), notes_->toPlainText()};
}

// Compares field by field; any single difference, even in trailing spaces, counts as an edit.
bool FrmInfo::edited() const
{
    const std::array<QString, 3> now = info();
    for (int i = 0; i < 3; ++i)
        if (now[std::size_t(i)] != original_[i])
            return true;
    return false;
}

} // namespace tessaro
