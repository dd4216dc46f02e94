/*
 * A search box for the clue editor's table. Two radio buttons choose the word or clue column. Each
 * edit is upper-cased and loses its leading spaces. When the text has grown to two or more
 * characters, the model's findFirst locates a matching row, and the table scrolls it to the top
 * and selects it, with the text turning red on a miss. last_ holds the previous text so that
 * deleting characters never searches, and switching the field clears it so the next keystroke
 * searches. The dialog position is read from and written to POSITION/Find in the ini file, in
 * units of pixels times 15 divided by ScaleFactor.
 */
#include "frmdatafind.h"
#include "frmdata.h"
#include "frmmain.h"
#include "language.h"
#include "clues/cluetablemodel.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/textutil.h"
#include "core/wrini.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace tessaro {

FrmDataFind::FrmDataFind(FrmMain *main, FrmData *editor)
    : QDialog(editor)
    , main_(main)
    , editor_(editor)
{
    setObjectName(QStringLiteral("frmFind"));
    const QAction *item = editor->toolMenu()->findChild<QAction *>(QStringLiteral("mn_db(6)"));
    // The title is the editor's search menu text with its '&' mnemonic removed.
    setWindowTitle(item ? QString(item->text()).remove(QLatin1Char('&')) : QStringLiteral("Cerca..."));
    auto *layout = new QVBoxLayout(this);
    auto *options = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        field_[i] = new QRadioButton(properCase(Msg(i == 0 ? 1037 : 1091)), this);
        field_[i]->setObjectName(QStringLiteral("OptField(%1)").arg(i));
        options->addWidget(field_[i]);
        // Clearing last_ makes the next keystroke count as growth, so it searches the newly chosen
        // column.
        connect(field_[i], &QRadioButton::toggled, this, [this] { last_.clear(); });
    }
    field_[0]->setChecked(true);
    layout->addLayout(options);
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("TxtFind"));
    connect(text_, &QLineEdit::textEdited, this, &FrmDataFind::textEdited);
    layout->addWidget(text_);
    auto *close = new QPushButton(this);
    close->setObjectName(QStringLiteral("CmdClose"));
    const QAction *chiudi = main->action(Cmd::Close);
    close->setText(chiudi ? chiudi->text() : QStringLiteral("&Chiudi"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(close);
    layout->addLayout(row);
    ApplyLanguage(this, objectName());

    // k converts the stored units back to pixels. With ScaleFactor 1, a stored "1500|750" places
    // the dialog at (100, 50). Both numbers must parse; otherwise the dialog opens at the main
    // window's top-left corner.
    const double k = ScaleFactor() / 15.0;
    const QStringList p = WRini::instance().read(QStringLiteral("POSITION"), QStringLiteral("Find")).split(QLatin1Char('|'));
    bool okX = false, okY = false;
    const double x = p.size() >= 2 ? parseLocaleNumber(p[0], &okX) : 0;
    const double y = p.size() >= 2 ? parseLocaleNumber(p[1], &okY) : 0;
    if (okX && okY)
        move(int(x * k), int(y * k));
    else
        move(main->geometry().topLeft());
}

void FrmDataFind::textEdited(const QString &typed)
{
    // Capitals, and no leading spaces.
    QString t = typed.toUpper();
    while (t.startsWith(QLatin1Char(' ')))
        t.remove(0, 1);
    if (t != typed) {
        // The cursor moves back by the number of characters removed, clamped to the new text's
        // length.
        const int c = std::max(0, text_->cursorPosition() - int(typed.size() - t.size()));
        text_->setText(t);
        text_->setCursorPosition(std::min(c, int(t.size())));
    }
    const bool grown = t.size() > last_.size();
    last_ = t;
    QPalette pal = text_->palette();
    // Only text that grew to two or more characters is searched. Shorter or shrinking text is
    // shown in black and leaves the table where it is.
    if (!grown || t.size() < 2) {
        pal.setColor(QPalette::Text, Qt::black);
        text_->setPalette(pal);
        return;
    }
    ClueTableModel *model = editor_->model();
    const int row = model->findFirst(field_[1]->isChecked() ? 1 : 0, t);
    found_ = row >= 0;
    if (found_) {
        const QModelIndex i = model->index(row, field_[1]->isChecked() ? 1 : 0);
        editor_->table()->scrollTo(i, QAbstractItemView::PositionAtTop);
        editor_->table()->setCurrentIndex(i);
    }
    pal.setColor(QPalette::Text, found_ ? Qt::black : Qt::red);
    text_->setPalette(pal);
}

void FrmDataFind::done(int r)
{
    // done handles both the close button and Escape, so the position is saved either way, but only
    // when the whole frame lies on the current screen.
    const QRect g = frameGeometry();
    const QRect s = screen() ? screen()->geometry() : QRect();
    if (s.contains(g)) {
        const double k = 15.0 / ScaleFactor();
        WRini::instance().write(QStringLiteral("POSITION"), QStringLiteral("Find"),
                                QStringLiteral("%1|%2").arg(qRound(g.left() * k)).arg(qRound(g.top() * k)));
    }
    QDialog::done(r);
}

} // namespace tessaro
