#pragma once
// FrmSpell, "Controllo ortografia": the correction window of the clues'
// spelling check. The clue text sits on the left (the headings and one
// line per entry), the misspelled words above and the suggestions for the
// selected one below on the right. The setter ignores a word once or for
// the whole run, changes it here or everywhere, adds it to the personal
// word list, or edits the text freely (Ctrl+Z undoes); "Applica" puts the
// text back into the clue lists, "Annulla" leaves them as they were.

#include <QDialog>
#include <QSet>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace tessaro {

class WordServices;

class FrmSpell : public QDialog
{
    Q_OBJECT
public:
    FrmSpell(WordServices &services, QWidget *parent = nullptr);

    // The text to check and its misspelled words; ignored: the words
    // "Ignora tutto" set aside earlier in the run (they stay aside).
    void setText(const QString &text, const QStringList &misspelled);
    void setIgnored(QSet<QString> *ignored) { ignored_ = ignored; }

    // After "Applica": the corrected text.
    QString text() const;
    QString originalText() const { return original_; }

    QPlainTextEdit *textBox() const { return txt_; }
    QListWidget *wordList() const { return words_; }
    QListWidget *suggestionList() const { return suggestions_; }
    QLineEdit *changeBox() const { return change_; }

    // The buttons' work, also for the keys.
    void ignoreOnce();
    void ignoreAll();
    void changeOnce();
    void changeAll();
    void addWord();
    void apply();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void selectWord(int row);
    void wordSelected();
    void selectOccurrence(int from);
    void removeCurrentWord();
    void nextWord();
    void textEdited();
    void openDictionary(bool folder);
    void replaceAt(int pos, int length, const QString &with);

    WordServices &services_;
    QPlainTextEdit *txt_;
    QListWidget *words_;
    QListWidget *suggestions_;
    QLineEdit *change_;
    QPushButton *cmdIgnore_, *cmdIgnoreAll_, *cmdChange_, *cmdChangeAll_, *cmdAdd_;
    QToolButton *cmdDict_;
    QPushButton *cmdCancel_, *cmdClose_, *cmdApply_;
    QString original_;
    int lines_ = 0;
    int occurrence_ = -1; // where the selected word stands in the text
    bool programChange_ = false;
    QSet<QString> *ignored_ = nullptr;
};

} // namespace tessaro
