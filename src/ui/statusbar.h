#pragma once
// The main window's status bar: three panes (counter, dictionary, cursor
// position and word) and the shared progress display.

#include <QWidget>

namespace tessaro {

class StatusPanes : public QWidget
{
    Q_OBJECT
public:
    explicit StatusPanes(QWidget *parent = nullptr);
    void setPane(int index, const QString &text);
    QString pane(int index) const { return panes_[index]; }
    // Shows the progress display at value of total; a negative total hides it.
    void setProgress(qint64 value, qint64 total);
    void hideProgress() { setProgress(0, -1); }
    bool progressVisible() const { return total_ > 0; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void paneMenuRequested(int pane, const QPoint &globalPos);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    QRect paneRect(int index) const;
    QString panes_[3];
    qint64 value_ = 0;
    qint64 total_ = -1;
};

} // namespace tessaro
