/*
 * A tool window that lists words. A double-click sends the word through wordChosen when something
 * is connected, and otherwise copies it to the clipboard. The right-click menu comes from menuHook
 * if set, else a single "Copia" action. Its geometry is read from and written to the ini key
 * "Position"/"MSList", scaled by ScaleFactor.
 */
#include "frmw.h"
#include "core/options.h"
#include "core/wrini.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QVBoxLayout>

namespace tessaro {

FrmW::FrmW(QWidget *parent)
    : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("FrmW"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("LstW"));
    list_->setProperty("listFont", true);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    l->addWidget(list_);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        // With nothing connected to wordChosen, the double-click copies the word.
        if (receivers(SIGNAL(wordChosen(QString))) > 0)
            Q_EMIT wordChosen(item->text());
        else
            QGuiApplication::clipboard()->setText(item->text());
    });
    connect(list_, &QListWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu m(this);
        if (menuHook) {
            // The item under the pointer becomes current first, so menuHook gets its text, or an
            // empty string when the pointer is over no item.
            const QListWidgetItem *item = list_->itemAt(pos);
            if (item)
                list_->setCurrentItem(const_cast<QListWidgetItem *>(item));
            menuHook(m, list_->currentItem() ? list_->currentItem()->text() : QString());
            m.exec(list_->viewport()->mapToGlobal(pos));
            return;
        }
        QAction *copy = m.addAction(QStringLiteral("Copia"));
        copy->setEnabled(list_->currentItem() != nullptr);
        connect(copy, &QAction::triggered, this, [this] {
            if (list_->currentItem())
                QGuiApplication::clipboard()->setText(list_->currentItem()->text());
        });
        m.exec(list_->viewport()->mapToGlobal(pos));
    });
    if (parent)
        list_->setFont(parent->font());
    // Its remembered place, or just right of and below the pointer.
    const double k = ScaleFactor() / 15.0;
    const QStringList p = WRini::instance().read(QStringLiteral("Position"), QStringLiteral("MSList")).split(QLatin1Char('|'));
    // The saved geometry is used only when it has four fields and its width and height both come
    // out above 50 pixels.
    if (p.size() >= 4 && p[2].toDouble() * k > 50 && p[3].toDouble() * k > 50)
        setGeometry(int(p[0].toDouble() * k), int(p[1].toDouble() * k), int(p[2].toDouble() * k), int(p[3].toDouble() * k));
    else
        setGeometry(QRect(QCursor::pos() + QPoint(int(90 * k), int(90 * k)), QSize(int(3000 * k), int(1500 * k))));
}

void FrmW::setWords(const QStringList &words)
{
    list_->clear();
    list_->addItems(words);
}

void FrmW::closeEvent(QCloseEvent *e)
{
    // The reverse of the constructor's factor, so a restored window comes back at the same place,
    // apart from int truncation.
    const double k = 15.0 / ScaleFactor();
    const QRect g = geometry();
    WRini::instance().write(QStringLiteral("Position"), QStringLiteral("MSList"),
                            QStringLiteral("%1|%2|%3|%4")
                                .arg(int(g.left() * k))
                                .arg(int(g.top() * k))
                                .arg(int(g.width() * k))
                                .arg(int(g.height() * k)));
    e->accept();
}

} // namespace tessaro
