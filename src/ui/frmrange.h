#pragma once
// The word range dialog "Range": how many words to import into the item
// list, their shortest and longest length, and whether terms may hold spaces.

#include <QDialog>

class QCheckBox;
class QSlider;
class QSpinBox;

namespace tessaro {

struct ItemRange;

class FrmRange : public QDialog
{
    Q_OBJECT
public:
    FrmRange(ItemRange &range, int rows, int cols, QWidget *parent = nullptr);
    void accept() override;
    QSpinBox *countBox() const { return count_; }
    QSpinBox *minBox() const { return min_; }
    QSpinBox *maxBox() const { return max_; }

private:
    void refreshMaxLook();
    ItemRange &range_;
    int smaller_;
    QSpinBox *count_;
    QSpinBox *min_;
    QSpinBox *max_;
    QCheckBox *spaces_;
    bool adjusting_ = false;
};

} // namespace tessaro
