#pragma once
// The statistics window "Statistiche": the figures of the open puzzle on two
// pages, "Generale" (counts, with a chart of the letters used) and "Parole"
// (the grid's words and the frequency of each length, with a chart of the
// lengths). Everything is computed once, when the window opens.

#include "puzzles/statistics.h"

#include <QDialog>

class QAbstractButton;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QStackedWidget;
class QToolButton;
class QChartView;

namespace tessaro {

struct PuzzleDocument;

class FrmStat : public QDialog
{
    Q_OBJECT
public:
    FrmStat(const PuzzleDocument &doc, QWidget *parent = nullptr);

    const PuzzleStatistics &statistics() const { return stats_; }
    QListWidget *wordList() const { return words_; }
    QListWidget *frequencyList() const { return freq_; }
    QToolButton *percentButton() const { return percent_; }
    // The value shown beside the general caption at position i.
    QLabel *valueLabel(int i) const;
    QLabel *unusedLettersLabel() const { return unused_; }
    void showPage(int page);
    int page() const;
    QChartView *letterChart() const { return letterChart_; }
    QChartView *lengthChart() const { return lengthChart_; }

protected:
    void changeEvent(QEvent *e) override;

private:
    QWidget *createGeneralPage();
    QWidget *createWordsPage();
    void fillFrequencies();
    void onWordClicked(QListWidgetItem *item);
    void onFrequencyClicked(QListWidgetItem *item);
    void styleCharts();

    PuzzleStatistics stats_;
    QStackedWidget *pages_ = nullptr;
    QAbstractButton *pageButtons_[2] = {nullptr, nullptr};
    QList<QLabel *> values_;
    QLabel *unused_ = nullptr;
    QListWidget *words_ = nullptr;
    QListWidget *freq_ = nullptr;
    QToolButton *percent_ = nullptr;
    QChartView *letterChart_ = nullptr;
    QChartView *lengthChart_ = nullptr;
    bool guard_ = false; // selections the window makes itself
};

} // namespace tessaro
