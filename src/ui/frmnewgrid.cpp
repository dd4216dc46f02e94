#include "frmnewgrid.h"
#include "language.h"
#include "uihelpers.h"
#include "grid/editor.h"
#include "puzzles/variants.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaro {

FrmNewGrid::FrmNewGrid(PuzzleEditor *editor, QWidget *parent)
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
        tl->addWidget(b, i % 7, i / 7);
    }
    help_ = new QToolButton(types);
    help_->setObjectName(QStringLiteral("CmdHelpType"));
    help_->setText(QStringLiteral("?"));
    help_->setToolTip(QStringLiteral("Help"));
    tl->addWidget(help_, 7, 1, Qt::AlignRight);
    connect(help_, &QToolButton::clicked, this, [this] { Q_EMIT helpRequested(variantAt(variantPosition()).helpTopic); });
    layout->addWidget(types);

    auto *form = new QFormLayout;
    cols_ = new QSpinBox(this);
    cols_->setObjectName(QStringLiteral("TxtCols"));
    rows_ = new QSpinBox(this);
    rows_->setObjectName(QStringLiteral("TxtRows"));
    for (QSpinBox *s : {cols_, rows_}) {
        s->setRange(3, 50);
        s->setAccelerated(true);
    }
    auto *lc = new QLabel(QStringLiteral("Caselle orizzontali"), this);
    lc->setObjectName(QStringLiteral("LblCols"));
    auto *lr = new QLabel(QStringLiteral("Caselle verticali"), this);
    lr->setObjectName(QStringLiteral("LblRows"));
    auto *range = new QLabel(QStringLiteral("3...50"), this);
    range->setObjectName(QStringLiteral("LblRange"));
    form->addRow(lc, cols_);
    form->addRow(lr, rows_);
    form->addRow(QString(), range);
    layout->addLayout(form);

    const PuzzleDocument &doc = editor->doc();
    cols_->setValue(std::clamp(doc.ColCount, 3, 50));
    rows_->setValue(std::clamp(doc.RowCount, 3, 50));
    connect(cols_, &QSpinBox::valueChanged, this, [this, range](int v) {
        const int pos = variantPosition();
        const int t = variantAt(pos).type;
        if (t == QuadratoMagico || t == Sudoku)
            rows_->setValue(v);
        range->setText(t == Sudoku ? QStringLiteral("3...4") : QStringLiteral("3...50"));
    });
    connect(group_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            variantChanged();
    });

    QPushButton *ok = addOkCancel(this, layout);
    ok->setFocus();

    setVariantPosition(variantPositionOfType(doc.PuzzleType));
    ApplyLanguage(this, objectName());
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
    const int t = variantAt(pos).type;
    const bool sudoku = t == Sudoku;
    const bool wasSudoku = lastPosition_ >= 0 && variantAt(lastPosition_).type == Sudoku;
    if (sudoku && !wasSudoku) {
        cols_->setRange(3, 4);
        rows_->setRange(3, 4);
        cols_->setValue(3);
        rows_->setValue(3);
    } else if (!sudoku && (wasSudoku || cols_->maximum() != 50)) {
        cols_->setRange(3, 50);
        rows_->setRange(3, 50);
    }
    rows_->setEnabled(!(t == QuadratoMagico || sudoku));
    if (t == QuadratoMagico || sudoku)
        rows_->setValue(cols_->value());
    lastPosition_ = pos;
}

int FrmNewGrid::variantPosition() const
{
    return std::max(0, group_->checkedId());
}

int FrmNewGrid::columns() const
{
    const int v = cols_->value();
    return variantAt(variantPosition()).type == Sudoku ? v * v : v;
}

int FrmNewGrid::rows() const
{
    const int t = variantAt(variantPosition()).type;
    if (t == Sudoku)
        return cols_->value() * cols_->value();
    if (t == QuadratoMagico)
        return cols_->value();
    return rows_->value();
}

} // namespace tessaro
