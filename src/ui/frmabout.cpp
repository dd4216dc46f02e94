/*
 * Shows the about box: title, version and a 9 by 6 grid picture that gets a new random pattern
 * every 1.1 seconds and on each click. The constructor builds the layout, starts the timer and
 * draws once; redraw paints a fresh image and puts it in the label.
 */
#include "frmabout.h"
#include "icons.h"
#include "language.h"
#include "core/messages.h"
#include "core/options.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>

namespace tessaro {

namespace {
constexpr int kCols = 9;
constexpr int kRows = 6;

// A label that runs onClick on any mouse press; with no function set the press does nothing.
class ClickLabel : public QLabel
{
public:
    std::function<void()> onClick;
    using QLabel::QLabel;

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        if (onClick)
            onClick();
    }
};
} // namespace

QString FrmAbout::versionText()
{
    // Joins the three build version numbers with dots, as in 2.1.0.
    return QStringLiteral("%1.%2.%3").arg(TESSARO_VERSION_MAJOR).arg(TESSARO_VERSION_MINOR).arg(TESSARO_VERSION_PATCH);
}

FrmAbout::FrmAbout(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAbout"));
    setWindowTitle(QStringLiteral("About Tessaro"));
    auto *layout = new QHBoxLayout(this);
    auto *pic = new ClickLabel(this);
    pic->onClick = [this] { redraw(); };
    picture_ = pic;
    picture_->setObjectName(QStringLiteral("PicAnim"));
    layout->addWidget(picture_);
    auto *right = new QVBoxLayout;
    auto *icon = new QLabel(this);
    icon->setPixmap(toolIcon(QStringLiteral("app")).pixmap(48, 48));
    right->addWidget(icon);
    auto *title = new QLabel(QStringLiteral("<b style='font-size:16pt'>Tessaro</b>"), this);
    title->setObjectName(QStringLiteral("LblTitle"));
    right->addWidget(title);
    auto *subtitle = new QLabel(QStringLiteral("Compilatore e stampa cruciverba"), this);
    subtitle->setObjectName(QStringLiteral("LblDescription"));
    right->addWidget(subtitle);
    auto *version = new QLabel(QStringLiteral("Versione ") + versionText(), this);
    version->setObjectName(QStringLiteral("LblVersion"));
    right->addWidget(version);
    right->addStretch(1);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("CmdOk"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    right->addWidget(ok, 0, Qt::AlignRight);
    layout->addLayout(right);
    timer_ = new QTimer(this);
    timer_->setInterval(1100);
    // The timer belongs to the dialog, so it stops when the dialog is destroyed.
    connect(timer_, &QTimer::timeout, this, &FrmAbout::redraw);
    timer_->start();
    redraw();
    ApplyLanguage(this, objectName());
}

void FrmAbout::redraw()
{
    const int s = scaled(16);
    // One pixel more each way so the last grid line, at kCols * s, fits: with s 16 the image is
    // 145 by 97.
    QImage img(kCols * s + 1, kRows * s + 1, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QColor(60, 60, 60));
    for (int c = 0; c <= kCols; ++c)
        p.drawLine(c * s, 0, c * s, kRows * s);
    for (int r = 0; r <= kRows; ++r)
        p.drawLine(0, r * s, kCols * s, r * s);
    // Eleven black squares and eleven letters drawn by their weight.
    const QString pool = MessageTable::builtin(1000);
    QList<int> cells;
    for (int i = 0; i < kCols * kRows; ++i)
        cells << i;
    auto *rng = QRandomGenerator::global();
    // Shuffles the cell indices in place so the first 22 are distinct random cells.
    for (int i = cells.size() - 1; i > 0; --i)
        cells.swapItemsAt(i, rng->bounded(i + 1));
    QFont f(QStringLiteral("Sans"));
    // Two thirds of a cell, never under 8 pixels.
    f.setPixelSize(std::max(8, s * 2 / 3));
    f.setBold(true);
    p.setFont(f);
    // Of the 22 picked cells, the first 11 become black squares and the next 11 get a letter; 22
    // is below the 54 cells.
    for (int i = 0; i < 22 && i < cells.size(); ++i) {
        const QRect r((cells[i] % kCols) * s, (cells[i] / kCols) * s, s, s);
        // The fill starts one pixel in at the top and left so the grid lines there stay visible.
        if (i < 11)
            p.fillRect(r.adjusted(1, 1, 0, 0), Qt::black);
        else
            p.drawText(r, Qt::AlignCenter, QString(pool.at(rng->bounded(int(pool.size())))));
    }
    p.end();
    picture_->setPixmap(QPixmap::fromImage(img));
}

} // namespace tessaro
