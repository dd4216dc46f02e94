#pragma once
// The item window "Item": the word-search word list as editable text, with
// "Ok" (tidy and store it) and "Test" (check the list against the grid).

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace tessaro {

class FrmMain;

class FrmItem : public QWidget
{
    Q_OBJECT
public:
    explicit FrmItem(FrmMain *main);
    void load();
    QPlainTextEdit *editor() const { return text_; }
    void pressOk();
    // "Test": every placed word struck through on the grid.
    void pressTest();

Q_SIGNALS:
    void closed();

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void updateCaption();
    void strikeLineAtCaret();
    FrmMain *main_;
    QPlainTextEdit *text_;
    QPushButton *ok_;
    QPushButton *test_;
};

} // namespace tessaro
