#pragma once
// The puzzle information dialog "Info": author, title and notes.

#include <QDialog>

#include <array>

class QLineEdit;
class QPlainTextEdit;

namespace tessaro {

struct PuzzleDocument;

class FrmInfo : public QDialog
{
    Q_OBJECT
public:
    FrmInfo(const PuzzleDocument &doc, QWidget *parent = nullptr);
    // Author, title and notes as typed, and whether any changed.
    bool edited() const;
    std::array<QString, 3> info() const;

private:
    const PuzzleDocument &doc_;
    QLineEdit *author_;
    QLineEdit *title_;
    QPlainTextEdit *notes_;
    QString original_[3];
};

} // namespace tessaro
