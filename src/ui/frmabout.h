#pragma once
// The about box: title, version and a small animated grid of random letters.

#include <QDialog>
#include <QImage>

class QLabel;
class QTimer;

namespace tessaro {

class FrmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit FrmAbout(QWidget *parent = nullptr);
    static QString versionText();

private:
    void redraw();
    QLabel *picture_;
    QTimer *timer_;
};

} // namespace tessaro
