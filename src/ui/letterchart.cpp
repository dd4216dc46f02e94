/*
 * Draws 26 letter counts as a pie or as stacked bars. Each change of data, palette or font builds
 * a new QChart, swaps it into the view and deletes the old one. Bars and slices of a letter share
 * the colour letterColour gives it.
 */
#include "letterchart.h"

#include <QEvent>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QValueAxis>

namespace tessaro {

LetterChart::LetterChart(QWidget *parent)
    : QChartView(parent)
{
    setObjectName(QStringLiteral("PicChart"));
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(200, 150);
    rebuild();
}

// Integer division sets the hue step: A is hue 0 at value 235, B is 13 + 180 = 193 at 200, and C
// is 27 at 235.
QColor LetterChart::letterColour(int i)
{
    // Hues spread around the circle, alternating two brightnesses so that
    // neighbours differ clearly.
    return QColor::fromHsv((i * 360 / 26 + (i % 2) * 180) % 360, 170, i % 2 ? 200 : 235);
}

void LetterChart::setCounts(const std::array<qint64, 26> &counts, bool pie)
{
    counts_ = counts;
    pie_ = pie;
    rebuild();
}

void LetterChart::changeEvent(QEvent *e)
{
    QChartView::changeEvent(e);
    // Colours and the axis font are copied into the chart when it is built, so a palette or font
    // change needs a new chart.
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::FontChange)
        rebuild();
}

void LetterChart::rebuild()
{
    auto *chart = new QChart;
    const QPalette pal = palette();
    chart->setBackgroundBrush(pal.brush(QPalette::Base));
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->legend()->hide();
    chart->setTitleBrush(pal.brush(QPalette::Text));

    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    if (pie_) {
        auto *series = new QPieSeries;
        qint64 total = 0;
        for (qint64 n : counts_)
            total += n;
        for (int i = 0; i < 26; ++i) {
            // Letters with a count of zero or less get no slice.
            if (counts_[size_t(i)] <= 0)
                continue;
            QPieSlice *slice = series->append(QString(letters[i]), double(counts_[size_t(i)]));
            slice->setBrush(letterColour(i));
            slice->setBorderColor(pal.color(QPalette::Base));
            slice->setLabelBrush(pal.brush(QPalette::Text));
            // The test count × 50 ≥ total means at least 2%: with a total of 1000, a letter needs
            // 20 to show its label. The total > 0 test guards an empty chart.
            slice->setLabelVisible(total > 0 && counts_[size_t(i)] * 50 >= total); // 2% and more
        }
        series->setPieSize(0.75);
        chart->addSeries(series);
    } else {
        // One set per letter with its count in its own column only, stacked,
        // so that every bar takes its letter's colour.
        auto *series = new QStackedBarSeries;
        series->setBarWidth(0.8);
        qint64 largest = 0;
        for (int i = 0; i < 26; ++i) {
            auto *set = new QBarSet(QString(letters[i]));
            for (int j = 0; j < 26; ++j)
                *set << (j == i ? double(counts_[size_t(i)]) : 0.0);
            set->setColor(letterColour(i));
            set->setBorderColor(letterColour(i).darker(130));
            series->append(set);
            // The tallest count sets the top of the value axis below.
            largest = std::max(largest, counts_[size_t(i)]);
        }
        chart->addSeries(series);
        auto *x = new QBarCategoryAxis;
        for (QChar c : letters)
            x->append(QString(c));
        auto *y = new QValueAxis;
        // Room above the tallest bar for one line of text.
        y->setRange(0, largest > 0 ? double(largest) * 1.08 : 1.0);
        y->applyNiceNumbers();
        y->setLabelFormat(QStringLiteral("%.0f"));
        for (QAbstractAxis *axis : {static_cast<QAbstractAxis *>(x), static_cast<QAbstractAxis *>(y)}) {
            axis->setLabelsBrush(pal.brush(QPalette::Text));
            axis->setLinePenColor(pal.color(QPalette::Mid));
            axis->setGridLineColor(pal.color(QPalette::Midlight));
            QFont f = font();
            // Axis labels use 85% of the widget's font size, but never less than 6 points.
            f.setPointSizeF(std::max(6.0, f.pointSizeF() * 0.85));
            axis->setLabelsFont(f);
        }
        x->setGridLineVisible(false);
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        series->attachAxis(x);
        series->attachAxis(y);
    }
    QChart *old = this->chart();
    setChart(chart);
    // setChart releases ownership of the previous chart, so it is deleted here after the new one
    // is installed.
    if (old && old != chart)
        delete old;
}

} // namespace tessaro
