#pragma once
// The new-grid dialog "Caselle schema": size and variant of a new puzzle.

#include <QDialog>

class QButtonGroup;
class QSpinBox;
class QToolButton;

namespace tessaro {

class PuzzleEditor;

class FrmNewGrid : public QDialog
{
    Q_OBJECT
public:
    FrmNewGrid(PuzzleEditor *editor, QWidget *parent = nullptr);
    int variantPosition() const;
    int columns() const;
    int rows() const;
    void setVariantPosition(int position);
    QSpinBox *columnsBox() const { return cols_; }
    QSpinBox *rowsBox() const { return rows_; }

Q_SIGNALS:
    void helpRequested(int topic);

private:
    void variantChanged();
    QButtonGroup *group_;
    QSpinBox *cols_;
    QSpinBox *rows_;
    QToolButton *help_;
    int lastPosition_ = -1;
};

} // namespace tessaro
