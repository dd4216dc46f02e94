/*
 * Builds the Range dialog around an ItemRange owned by the caller: three slider rows for the word
 * count and the shortest and longest length, plus a check box for spaced terms. The constructor
 * fills the controls from the range and uses defaults where a field is zero or less, then clears
 * confirmed. Only accept writes the controls back and sets confirmed, so after Cancel the range
 * keeps its values and confirmed stays false. The two length boxes push each other apart, so the
 * minimum stays below the maximum.
 */
#include "frmrange.h"
#include "language.h"
#include "uihelpers.h"
#include "words/itemlist.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tessaro {

namespace {
// A slider with a number field beside it, kept in step.
QSpinBox *sliderRow(QGridLayout *grid, int row, const QString &caption, const char *name, int lo, int hi, int page,
                    QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    // Object names join a fixed prefix to the given name, e.g. "Count" gives LblCount, SldCount
    // and TxtCount.
    label->setObjectName(QStringLiteral("Lbl%1").arg(QString::fromLatin1(name)));
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QStringLiteral("Sld%1").arg(QString::fromLatin1(name)));
    slider->setRange(lo, hi);
    slider->setPageStep(page);
    auto *box = new QSpinBox(parent);
    box->setObjectName(QStringLiteral("Txt%1").arg(QString::fromLatin1(name)));
    box->setRange(lo, hi);
    // Only the count row passes a page step of 10, so its spin box moves by ten and the length
    // boxes move by one.
    box->setSingleStep(page == 10 ? 10 : 1);
    // Each widget feeds the other. The loop stops because setValue emits valueChanged only when
    // the value really changes.
    QObject::connect(slider, &QSlider::valueChanged, box, &QSpinBox::setValue);
    QObject::connect(box, &QSpinBox::valueChanged, slider, &QSlider::setValue);
    grid->addWidget(label, row, 0);
    grid->addWidget(slider, row, 1);
    grid->addWidget(box, row, 2);
    return box;
}
} // namespace

FrmRange::FrmRange(ItemRange &range, int rows, int cols, QWidget *parent)
    : QDialog(parent)
    , range_(range)
    , smaller_(std::min(rows, cols))
{
    setObjectName(QStringLiteral("FrmRange"));
    setWindowTitle(QStringLiteral("Range"));
    const int larger = std::max(rows, cols);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    count_ = sliderRow(grid, 0, QStringLiteral("Numero parole"), "Count", 10, 5000, 10, this);
    // The minimum may reach one less than the grid's smaller side, but never less than 3, e.g. a
    // 7x10 grid gives 3..6 here and 4..10 for the maximum.
    min_ = sliderRow(grid, 1, QStringLiteral("Lunghezza minima"), "Min", 3, std::max(3, smaller_ - 1), 1, this);
    max_ = sliderRow(grid, 2, QStringLiteral("Lunghezza massima"), "Max", 4, std::max(4, larger), 1, this);
    layout->addLayout(grid);
    spaces_ = new QCheckBox(QStringLiteral("Permetti spaziatura termini"), this);
    spaces_->setObjectName(QStringLiteral("ChkSpaces"));
    layout->addWidget(spaces_);
    addOkCancel(this, layout);

    count_->setValue(range.count > 0 ? range.count : 100);
    min_->setValue(range.minLen > 0 ? range.minLen : 3);
    max_->setValue(range.maxLen > 0 ? range.maxLen : larger);
    spaces_->setChecked(range.allowSpaces);
    // Raising the minimum to the maximum or past it lifts the maximum to one above it. adjusting_
    // stops the maximum's handler from pushing the minimum back in turn.
    connect(min_, &QSpinBox::valueChanged, this, [this](int v) {
        if (!adjusting_ && v >= max_->value()) {
            adjusting_ = true;
            max_->setValue(v + 1);
            adjusting_ = false;
        }
    });
    connect(max_, &QSpinBox::valueChanged, this, [this](int v) {
        if (!adjusting_ && v <= min_->value()) {
            adjusting_ = true;
            min_->setValue(v - 1);
            adjusting_ = false;
        }
        // This runs on every change of the maximum, including ones pushed from the minimum's
        // handler.
        refreshMaxLook();
    });
    refreshMaxLook();
    range_.confirmed = false;
    ApplyLanguage(this, objectName());
}

void FrmRange::refreshMaxLook()
{
    // Longer than the smaller side: shown in red and bold.
    const bool over = max_->value() > smaller_;
    QPalette pal = max_->palette();
    // The normal colour comes from the dialog's palette and not the box's own, so clearing the
    // flag removes the red.
    pal.setColor(QPalette::Text, over ? QColor(Qt::red) : palette().color(QPalette::Text));
    max_->setPalette(pal);
    QFont f = max_->font();
    f.setBold(over);
    max_->setFont(f);
}

void FrmRange::accept()
{
    // Writes back only here, so closing any other way leaves the range's fields as they were.
    range_.count = count_->value();
    range_.minLen = min_->value();
    range_.maxLen = max_->value();
    range_.allowSpaces = spaces_->isChecked();
    range_.confirmed = true;
    QDialog::accept();
}

} // namespace tessaro
