#pragma once
// The new-grid dialog "Caselle schema": size and variant of a new puzzle.
// For Sudoku the two fields give the box size (3 for 9 x 9, 4 for 16 x 16);
// for Quadrato magico and Sudoku the rows follow the columns.

#include <QDialog>
#include <QSpinBox>

class QButtonGroup;
class QLabel;
class QToolButton;

namespace tessaro {

struct PuzzleDocument;

// A count field that takes digits only; a typed value above its maximum
// becomes the maximum at once.
class CountBox : public QSpinBox
{
    Q_OBJECT
public:
    using QSpinBox::QSpinBox;

protected:
    QValidator::State validate(QString &input, int &pos) const override;
};

class FrmNewGrid : public QDialog
{
    Q_OBJECT
public:
    FrmNewGrid(const PuzzleDocument &doc, QWidget *parent = nullptr);
    int variantPosition() const;
    // The new grid: columns and rows (box size squared for Sudoku).
    int columns() const;
    int rows() const;
    void setVariantPosition(int position);
    // The option buttons take the captions of the variant menu.
    void setVariantCaptions(const QStringList &captions);
    QSpinBox *columnsBox() const { return cols_; }
    QSpinBox *rowsBox() const { return rows_; }
    QToolButton *helpButton(int position) const;

Q_SIGNALS:
    void helpRequested(int topic);

private:
    void variantChanged();
    QButtonGroup *group_;
    CountBox *cols_;
    CountBox *rows_;
    QList<QToolButton *> help_;
    QLabel *range_;
    int lastPosition_ = -1;
};

} // namespace tessaro
