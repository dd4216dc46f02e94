#pragma once
// The letter-frequency chart of the dictionaries dialog: one bar per letter
// A..Z, each in its own colour, or the same counts as a pie. Colours of the
// background, the axes and the labels follow the window's palette.

#include <QtCharts/QChartView>
#include <array>

namespace tessaro {

class LetterChart : public QChartView
{
    Q_OBJECT
public:
    explicit LetterChart(QWidget *parent = nullptr);
    void setCounts(const std::array<qint64, 26> &counts, bool pie);
    bool isPie() const { return pie_; }
    // The colour of letter i (0 = A): every letter its own hue.
    static QColor letterColour(int i);

protected:
    void changeEvent(QEvent *e) override;

private:
    void rebuild();
    std::array<qint64, 26> counts_{};
    bool pie_ = false;
};

} // namespace tessaro
