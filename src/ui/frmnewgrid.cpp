#include "frmnewgrid.h"
#include "language.h"
#include "uihelpers.h"
#include "core/puzzledocument.h"
#include "puzzles/variants.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaro {

QValidator::State CountBox::validate(QString &input, int &pos) const
{
    if (input.isEmpty())
        return QValidator::Intermediate;
    for (QChar c : input)
        if (!c.isDigit() || c.unicode() > 127)
            return QValidator::Invalid;
    if (input.size() > 6 || input.toInt() > maximum()) {
        input = QString::number(maximum());
        pos = int(input.size());
        return QValidator::Acceptable;
    }
    return input.toInt() < minimum() ? QValidator::Intermediate : QValidator::Acceptable;
}

FrmNewGrid::FrmNewGrid(const PuzzleDocument &doc, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmGrid"));
    setWindowTitle(QStringLiteral("Caselle schema"));
    auto *layout = new QVBoxLayout(this);
    auto *types = new QGroupBox(QStringLiteral("Tipo di schema"), this);
    types->setObjectName(QStringLiteral("FraType"));
    auto *tl = new QGridLayout(types);
    group_ = new QButtonGroup(this);
    for (int i = 0; i < kVariantCount; ++i) {
        auto *b = new QRadioButton(QString::fromUtf8(variantAt(i).caption), types);
        b->setObjectName(QStringLiteral("OptType(%1)").arg(i));
        group_->addButton(b, i);
        // The help of the selected variant, beside its button.
        auto *help = new QToolButton(types);
        help->setObjectName(QStringLiteral("CmdHelpType(%1)").arg(i));
        help->setText(QStringLiteral("?"));
        help->setToolTip(QStringLiteral("Help"));
        help->setVisible(false);
        connect(help, &QToolButton::clicked, this, [this, i] { Q_EMIT helpRequested(variantAt(i).helpTopic); });
        help_ << help;
        tl->addWidget(b, i % 7, (i / 7) * 2);
        tl->addWidget(help, i % 7, (i / 7) * 2 + 1);
    }
    tl->setColumnStretch(0, 1);
    tl->setColumnStretch(2, 1);
    layout->addWidget(types);

    auto *form = new QFormLayout;
    cols_ = new CountBox(this);
    cols_->setObjectName(QStringLiteral("TxtCols"));
    rows_ = new CountBox(this);
    rows_->setObjectName(QStringLiteral("TxtRows"));
    for (QSpinBox *s : {static_cast<QSpinBox *>(cols_), static_cast<QSpinBox *>(rows_)}) {
        s->setRange(3, 50);
        s->setAccelerated(true);
    }
    auto *lc = new QLabel(QStringLiteral("Caselle orizzontali"), this);
    lc->setObjectName(QStringLiteral("LblCols"));
    auto *lr = new QLabel(QStringLiteral("Caselle verticali"), this);
    lr->setObjectName(QStringLiteral("LblRows"));
    range_ = new QLabel(QStringLiteral("3...50"), this);
    form->addRow(lc, cols_);
    form->addRow(lr, rows_);
    form->addRow(QString(), range_);
    layout->addLayout(form);

    cols_->setValue(std::clamp(doc.ColCount, 3, 50));
    rows_->setValue(std::clamp(doc.RowCount, 3, 50));
    connect(cols_, &QSpinBox::valueChanged, this, [this](int v) {
        const Variant t = variantAt(variantPosition()).variant;
        if (t == Variant::QuadratoMagico || t == Variant::Sudoku)
            rows_->setValue(v);
    });
    connect(group_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            variantChanged();
    });

    QPushButton *ok = addOkCancel(this, layout);
    setVariantPosition(variantPositionOfType(doc.PuzzleType));
    ApplyLanguage(this, objectName());
    ok->setDefault(true);
    ok->setFocus();
}

void FrmNewGrid::setVariantCaptions(const QStringList &captions)
{
    for (int i = 0; i < captions.size() && i < kVariantCount; ++i)
        if (QAbstractButton *b = group_->button(i))
            b->setText(captions.at(i));
}

QToolButton *FrmNewGrid::helpButton(int position) const
{
    return position >= 0 && position < help_.size() ? help_.at(position) : nullptr;
}

void FrmNewGrid::setVariantPosition(int position)
{
    if (QAbstractButton *b = group_->button(position))
        b->setChecked(true);
    variantChanged();
}

void FrmNewGrid::variantChanged()
{
    const int pos = variantPosition();
    const Variant t = variantAt(pos).variant;
    const bool sudoku = t == Variant::Sudoku;
    const bool wasSudoku = lastPosition_ >= 0 && variantAt(lastPosition_).variant == Variant::Sudoku;
    if (sudoku && !wasSudoku) {
        // The fields give the box size.
        cols_->setRange(3, 4);
        rows_->setRange(3, 4);
        cols_->setValue(3);
        rows_->setValue(3);
    } else if (!sudoku && cols_->maximum() != 50) {
        cols_->setRange(3, 50);
        rows_->setRange(3, 50);
    }
    range_->setText(sudoku ? QStringLiteral("3...4") : QStringLiteral("3...50"));
    rows_->setEnabled(!(t == Variant::QuadratoMagico || sudoku));
    if (t == Variant::QuadratoMagico || sudoku)
        rows_->setValue(cols_->value());
    for (int i = 0; i < help_.size(); ++i)
        help_[i]->setVisible(i == pos);
    lastPosition_ = pos;
}

int FrmNewGrid::variantPosition() const
{
    return std::max(0, group_->checkedId());
}

int FrmNewGrid::columns() const
{
    const int v = cols_->value();
    return variantAt(variantPosition()).variant == Variant::Sudoku ? v * v : v;
}

int FrmNewGrid::rows() const
{
    const Variant t = variantAt(variantPosition()).variant;
    if (t == Variant::Sudoku)
        return cols_->value() * cols_->value();
    if (t == Variant::QuadratoMagico)
        return cols_->value();
    return rows_->value();
}

} // namespace tessaro
