/*
 * Shows statistics of a puzzle document, computed once in the constructor. The general page holds
 * captioned values and a bar chart of letter counts A to Z. The words page holds the word list, a
 * frequency list by length and a bar chart of lengths. Two exclusive toggle buttons switch the
 * stacked pages through showPage. Clicking a word selects the frequency line for its length, and
 * clicking a frequency line selects every word of that length; guard_ stops these selections from
 * feeding back. The charts take the window's palette and font at start and again whenever either
 * changes.
 */
#include "frmstat.h"
#include "language.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/puzzledocument.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QApplication>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGraphicsLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <QValueAxis>

namespace tessaro {

namespace {

// Frequency lines hold a tab: the text after it starts at half the width.
class TabStopDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The item's own text is cleared before the style draws its background and focus, then
        // drawn again in two parts: before the tab from the text rectangle's left, after it from
        // the middle of the item. E.g. an item 200 px wide at x 0 puts the second part at x 100.
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        const QWidget *w = opt.widget;
        QStyle *style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
        const QRect r = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, w);
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        const QString left = tab < 0 ? text : text.left(tab);
        const QString right = tab < 0 ? QString() : text.mid(tab + 1);
        // Selected rows use the highlighted text colour, so both parts stay readable on the
        // selection.
        const QPalette::ColorRole role = opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
        // The tab stop: half the width of the list.
        const int stop = opt.rect.left() + opt.rect.width() / 2;
        // Widths are clamped at zero for the case where the text rectangle starts past the middle.
        style->drawItemText(p, QRect(r.left(), r.top(), std::max(0, stop - r.left()), r.height()),
                            Qt::AlignLeft | Qt::AlignVCenter, opt.palette, true, left, role);
        if (!right.isEmpty())
            style->drawItemText(p, QRect(stop, r.top(), std::max(0, r.right() - stop), r.height()),
                                Qt::AlignLeft | Qt::AlignVCenter, opt.palette, true, right, role);
    }
};

QChartView *barChart(const QStringList &categories, const QList<int> &values, QWidget *parent, const char *name)
{
    // The set gets no name because the legend is hidden.
    auto *set = new QBarSet(QString());
    for (int v : values)
        *set << v;
    auto *series = new QBarSeries;
    series->append(set);
    series->setBarWidth(0.8);
    auto *chart = new QChart;
    chart->addSeries(series);
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    auto *x = new QBarCategoryAxis;
    x->append(categories);
    x->setTruncateLabels(false); // single letters and short numbers fit
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    // Whole numbers on the value axis: a step of 1, 2, 5, 10, 20... that
    // gives at most five intervals.
    auto *y = new QValueAxis;
    // top starts at 1, so all-zero values still give an axis of 0..1.
    int top = 1;
    for (int v : values)
        top = std::max(top, v);
    // Steps run 1, 2, 5, 10, 20, 50, 100... until at most five intervals remain. E.g. top 23 gives
    // 23 intervals with step 1 and 12 with step 2, then 5 with step 5, so the axis runs 0..25.
    int step = 1;
    for (int k = 1; (top + step - 1) / step > 5; ++k)
        step = (k % 3 == 1 ? 2 : k % 3 == 2 ? 5 : 10) * int(std::pow(10, (k - 1) / 3));
    y->setRange(0, (top + step - 1) / step * step);
    // Dynamic ticks anchored at 0 put one tick on each multiple of the step.
    y->setTickType(QValueAxis::TicksDynamic);
    y->setTickAnchor(0);
    y->setTickInterval(step);
    y->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    auto *view = new QChartView(chart, parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setRenderHint(QPainter::Antialiasing);
    // More than 12 categories, as with the 26 letters, get a wider minimum.
    view->setMinimumSize(scaled(categories.size() > 12 ? 460 : 300), scaled(240));
    return view;
}

} // namespace

FrmStat::FrmStat(const PuzzleDocument &doc, QWidget *parent)
    : QDialog(parent)
    , stats_(computeStatistics(doc))
{
    setObjectName(QStringLiteral("FrmStat"));
    setWindowTitle(QStringLiteral("Statistiche"));
    auto *layout = new QVBoxLayout(this);

    // The two pages, chosen by two toggle buttons.
    auto *switcher = new QHBoxLayout;
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    const QString captions[2] = {QStringLiteral("Generale"), QStringLiteral("Parole")};
    for (int i = 0; i < 2; ++i) {
        auto *b = new QToolButton(this);
        b->setObjectName(QStringLiteral("CmdPage(%1)").arg(i));
        b->setText(captions[i]);
        b->setCheckable(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumWidth(scaled(90));
        group->addButton(b, i);
        switcher->addWidget(b);
        pageButtons_[i] = b;
    }
    switcher->addStretch(1);
    layout->addLayout(switcher);
    pages_ = new QStackedWidget(this);
    // Page order matches the button ids 0 and 1 that showPage receives.
    pages_->addWidget(createGeneralPage());
    pages_->addWidget(createWordsPage());
    layout->addWidget(pages_, 1);
    connect(group, &QButtonGroup::idClicked, this, &FrmStat::showPage);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("CmdOk"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);

    ApplyLanguage(this, objectName());
    // The letters of Sillabico are syllables (message table, not a caption).
    if (stats_.syllabic)
        findChild<QLabel *>(QStringLiteral("LblStat(4)"))->setText(Msg(1081) + QLatin1Char(':'));
    // Runs once the charts exist. Later runs come from changeEvent.
    styleCharts();
    showPage(0);
}

QWidget *FrmStat::createGeneralPage()
{
    auto *page = new QWidget(this);
    auto *row = new QHBoxLayout(page);
    auto *grid = new QGridLayout;
    // The last line holds the unused letters and is handled after the loop.
    const QList<StatisticsLine> lines = generalLines(stats_);
    // Every line but the unused letters, which have no caption.
    for (int i = 0; i < lines.size() - 1; ++i) {
        auto *caption = new QLabel(lines.at(i).caption + QLatin1Char(':'), page);
        // LblStat(i) and values_[i] share the line's index, which valueLabel relies on.
        caption->setObjectName(QStringLiteral("LblStat(%1)").arg(i));
        auto *value = new QLabel(lines.at(i).value, page);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Flagged lines show their value in red.
        if (lines.at(i).alert) {
            QPalette pal = value->palette();
            pal.setColor(QPalette::WindowText, Qt::red);
            value->setPalette(pal);
        }
        grid->addWidget(caption, i, 0);
        grid->addWidget(value, i, 1);
        values_ << value;
    }
    // The unused letters span both columns in bold, with their caption moved to the tooltip.
    unused_ = new QLabel(lines.last().value, page);
    unused_->setObjectName(QStringLiteral("LblUnused"));
    unused_->setToolTip(lines.last().caption);
    QFont f = unused_->font();
    f.setBold(true);
    unused_->setFont(f);
    grid->addWidget(unused_, int(lines.size()), 0, 1, 2);
    // The stretch row below takes spare height, so the lines stay at the top.
    grid->setRowStretch(int(lines.size()) + 1, 1);
    grid->setColumnMinimumWidth(1, scaled(60));
    row->addLayout(grid);

    QStringList letters;
    QList<int> counts;
    // One bar per letter A to Z, indexed 0 to 25 in letterCounts.
    for (int i = 0; i < 26; ++i) {
        letters << QString(QChar(u'A' + i));
        counts << stats_.letterCounts[size_t(i)];
    }
    letterChart_ = barChart(letters, counts, page, "ChartLetters");
    letterChart_->chart()->setTitle(QStringLiteral("A - Z"));
    row->addWidget(letterChart_, 1);
    return page;
}

QWidget *FrmStat::createWordsPage()
{
    auto *page = new QWidget(this);
    auto *row = new QHBoxLayout(page);
    words_ = new QListWidget(page);
    words_->setObjectName(QStringLiteral("LstWords"));
    // Extended selection lets onFrequencyClicked select several words at once.
    words_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    words_->addItems(stats_.words);
    words_->setMinimumWidth(scaled(140));
    row->addWidget(words_, 1);

    auto *right = new QVBoxLayout;
    auto *title = new QHBoxLayout;
    auto *freqTitle = new QLabel(QStringLiteral("Frequenza"), page);
    freqTitle->setObjectName(QStringLiteral("LblFreq"));
    percent_ = new QToolButton(page);
    percent_->setCheckable(true);
    percent_->setText(QStringLiteral("n"));
    percent_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    title->addWidget(freqTitle, 1);
    title->addWidget(percent_);
    right->addLayout(title);
    freq_ = new QListWidget(page);
    freq_->setObjectName(QStringLiteral("LstFreq"));
    freq_->setItemDelegate(new TabStopDelegate(freq_));
    freq_->setMinimumWidth(scaled(160));
    right->addWidget(freq_, 1);
    row->addLayout(right, 1);
    fillFrequencies();
    // The refill clears the list, so the current row is saved before it and restored after it.
    connect(percent_, &QToolButton::toggled, this, [this](bool on) {
        percent_->setText(on ? QStringLiteral("%") : QStringLiteral("n"));
        const int current = freq_->currentRow();
        fillFrequencies();
        guard_ = true;
        freq_->setCurrentRow(current);
        guard_ = false;
    });
    connect(words_, &QListWidget::itemClicked, this, &FrmStat::onWordClicked);
    connect(freq_, &QListWidget::itemClicked, this, &FrmStat::onFrequencyClicked);

    QStringList lengths;
    QList<int> counts;
    // One bar per entry of stats_.lengths, labelled with its key.
    for (auto it = stats_.lengths.cbegin(); it != stats_.lengths.cend(); ++it) {
        lengths << QString::number(it.key());
        counts << it.value();
    }
    lengthChart_ = barChart(lengths, counts, page, "ChartLengths");
    lengthChart_->chart()->setTitle(Msg(1007));
    // The chart gets twice the stretch of the word list.
    row->addWidget(lengthChart_, 2);
    return page;
}

void FrmStat::fillFrequencies()
{
    freq_->clear();
    freq_->addItems(frequencyLines(stats_, percent_->isChecked()));
}

void FrmStat::onWordClicked(QListWidgetItem *item)
{
    if (guard_ || !item)
        return;
    // The word's length is its character count, the same measure onFrequencyClicked compares.
    const int length = int(item->text().size());
    guard_ = true;
    freq_->clearSelection();
    // Only the first line for that length is selected. If none matches, the list is left cleared.
    for (int i = 0; i < freq_->count(); ++i) {
        if (frequencyLineLength(freq_->item(i)->text()) == length) {
            freq_->setCurrentRow(i);
            break;
        }
    }
    guard_ = false;
}

void FrmStat::onFrequencyClicked(QListWidgetItem *item)
{
    if (guard_ || !item)
        return;
    const int length = frequencyLineLength(item->text());
    guard_ = true;
    words_->clearSelection();
    bool first = true;
    for (int i = 0; i < words_->count(); ++i) {
        QListWidgetItem *w = words_->item(i);
        if (w->text().size() == length) {
            w->setSelected(true);
            if (first) {
                // Only the first match is scrolled to, so the view does not end on the last one.
                words_->scrollToItem(w);
                first = false;
            }
        }
    }
    guard_ = false;
}

void FrmStat::showPage(int page)
{
    // Any value other than 1 gives the first page.
    page = page == 1 ? 1 : 0;
    pages_->setCurrentIndex(page);
    // Checking the button keeps the toggles in step when a page is chosen by code.
    pageButtons_[page]->setChecked(true);
}

int FrmStat::page() const
{
    return pages_->currentIndex();
}

QLabel *FrmStat::valueLabel(int i) const
{
    // Returns null for an index outside the general lines.
    return i >= 0 && i < values_.size() ? values_.at(i) : nullptr;
}

void FrmStat::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    // A change of theme or font restyles both charts.
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::FontChange)
        styleCharts();
}

void FrmStat::styleCharts()
{
    // The charts take the window's colours and font.
    const QPalette pal = palette();
    const QColor text = pal.color(QPalette::WindowText);
    const QColor grid = pal.color(QPalette::Mid);
    QFont labels = font();
    QFont title = font();
    title.setBold(true);
    for (QChartView *view : {letterChart_, lengthChart_}) {
        if (!view)
            continue;
        QChart *chart = view->chart();
        // The theme goes first, because setting a theme resets the chart's colours and fonts. The
        // settings after it override it.
        chart->setTheme(QChart::ChartThemeLight);
        chart->setBackgroundBrush(pal.brush(QPalette::Window));
        // With no plot background, the window colour shows through behind the bars.
        chart->setPlotAreaBackgroundVisible(false);
        chart->setTitleBrush(text);
        chart->setTitleFont(title);
        view->setBackgroundBrush(pal.brush(QPalette::Window));
        for (QAbstractAxis *axis : chart->axes()) {
            axis->setLabelsBrush(text);
            axis->setLabelsFont(labels);
            axis->setLinePenColor(text);
            axis->setGridLineColor(grid);
        }
        for (QAbstractSeries *s : chart->series())
            if (auto *bars = qobject_cast<QBarSeries *>(s))
                for (QBarSet *set : bars->barSets()) {
                    // The bars take the highlight colour. darker(120) gives a border at about
                    // 1/1.2 of the fill's brightness.
                    set->setColor(pal.color(QPalette::Highlight));
                    set->setBorderColor(pal.color(QPalette::Highlight).darker(120));
                }
    }
}

} // namespace tessaro
