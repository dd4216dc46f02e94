#pragma once
// The small word window: the words a word function delivered (synonyms,
// suggestions), to copy or to put into the clue being written.

#include <QWidget>

#include <functional>

class QListWidget;
class QMenu;

namespace tessaro {

class FrmW : public QWidget
{
    Q_OBJECT
public:
    explicit FrmW(QWidget *parent = nullptr);
    void setWords(const QStringList &words);
    QListWidget *list() const { return list_; }
    // Fills the right-button pop-up for the selected word (the word
    // functions); without it the pop-up offers "Copia" only.
    std::function<void(QMenu &, const QString &word)> menuHook;

Q_SIGNALS:
    // A double click: the word goes to the clue editor when one is open.
    void wordChosen(const QString &word);

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    QListWidget *list_;
};

} // namespace tessaro
