#pragma once
// The colour dialog with the sixteen custom colours kept in the settings,
// and the colour swatch of the options dialog (click for the dialog, or drag
// out of the dialog to take the colour of any point of the screen).

#include <QColor>
#include <QToolButton>

namespace tessaro {

// Opens the colour dialog on color; true and color changed when confirmed.
bool chooseColor(QWidget *parent, QColor &color);

// Custom colours: key i of "CUSTOM_COLORS", default 16777215 - i * 1052688.
QColor customColor(int i);

class ColorSwatch : public QToolButton
{
    Q_OBJECT
public:
    explicit ColorSwatch(const QString &caption, QWidget *parent = nullptr);
    QColor color() const { return color_; }
    void setColor(const QColor &c);

Q_SIGNALS:
    void colorChosen(const QColor &c);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    QColor color_;
    QColor shown_;
    bool dragging_ = false;
    bool outside_ = false;
};

} // namespace tessaro
