#pragma once
// The small word window: the words a word function delivered (synonyms,
// suggestions), to copy or to put into the clue being written.

#include <QWidget>

class QListWidget;

namespace tessaro {

class FrmW : public QWidget
{
    Q_OBJECT
public:
    explicit FrmW(QWidget *parent = nullptr);
    void setWords(const QStringList &words);
    QListWidget *list() const { return list_; }

Q_SIGNALS:
    // A double click: the word goes to the clue editor when one is open.
    void wordChosen(const QString &word);

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    QListWidget *list_;
};

} // namespace tessaro
