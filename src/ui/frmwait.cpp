/*
 * A frameless, always-on-top tool window that shows one centred label inside a boxed frame.
 * setText changes the label, resizes the window, centres it again, and then runs pending non-input
 * events so the new text is painted even while the caller keeps the event loop busy.
 */
#include "frmwait.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace tessaro {

FrmWait::FrmWait(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmWait"));
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto *layout = new QVBoxLayout(frame);
    label_ = new QLabel(frame);
    label_->setObjectName(QStringLiteral("LblWait"));
    label_->setAlignment(Qt::AlignCenter);
    label_->setMinimumWidth(260);
    layout->addWidget(label_);
}

void FrmWait::setText(const QString &text)
{
    label_->setText(text);
    adjustSize();
    // Centres on the parent's top-level window, or on the primary screen's available area when
    // there is no parent.
    const QRect screen = parentWidget() ? parentWidget()->window()->geometry()
                                        : QApplication::primaryScreen()->availableGeometry();
    move(screen.center() - rect().center());
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace tessaro
