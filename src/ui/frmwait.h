#pragma once
// The wait window: a small borderless window kept on top with a progress
// text, shown during long operations that cannot show progress elsewhere.

#include <QWidget>

class QLabel;

namespace tessaro {

class FrmWait : public QWidget
{
    Q_OBJECT
public:
    explicit FrmWait(QWidget *parent = nullptr);
    void setText(const QString &text);

private:
    QLabel *label_;
};

} // namespace tessaro
