#pragma once
// The main window's status bar: three panes (counter, dictionary, cursor
// position and word) and the shared progress display. The first pane
// widens for a long message (the dictionary pane gives way first); a text
// that still does not fit is cut in the middle and shown whole as the
// pane's tooltip.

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
    // The pane's place in the bar and the text it shows there.
    QRect paneRect(int index) const;
    QString shownText(int index) const;

Q_SIGNALS:
    void paneMenuRequested(int pane, const QPoint &globalPos);

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    QString panes_[3];
    qint64 value_ = 0;
    qint64 total_ = -1;
};

} // namespace tessaro
