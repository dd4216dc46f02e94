#pragma once
// The search window of the clue database editor: as the text grows (two
// characters or more) the editor scrolls to the first record, in the order
// shown, whose word or clue begins with it; a text that matches nothing
// turns red.

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace tessaro {

class FrmData;
class FrmMain;

class FrmDataFind : public QDialog
{
    Q_OBJECT
public:
    FrmDataFind(FrmMain *main, FrmData *editor);

    QLineEdit *textBox() const { return text_; }
    QRadioButton *fieldButton(int i) const { return field_[i]; }
    // True when the last search found a record.
    bool found() const { return found_; }

protected:
    void done(int r) override;

private:
    void textEdited(const QString &typed);

    FrmMain *main_;
    FrmData *editor_;
    QLineEdit *text_;
    QRadioButton *field_[2];
    QString last_;
    bool found_ = true;
};

} // namespace tessaro
