#pragma once
// The puzzle information dialog "Info": author, title and notes.

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

namespace tessaro {

class PuzzleEditor;

class FrmInfo : public QDialog
{
    Q_OBJECT
public:
    FrmInfo(PuzzleEditor *editor, QWidget *parent = nullptr);
    void accept() override;

private:
    PuzzleEditor *editor_;
    QLineEdit *author_;
    QLineEdit *title_;
    QPlainTextEdit *notes_;
    QString original_[3];
};

} // namespace tessaro
