#pragma once
// FrmPreview: the page as it will print, at a chosen zoom, with rulers in
// centimetres of paper and the printable area outlined in red; pages after
// the first follow below it. The "Stampa" button prints without closing.

#include "print/printcanvas.h"

#include <QDialog>
#include <QImage>
#include <functional>

class QComboBox;
class QLabel;
class QScrollBar;
class QToolButton;

namespace tessaro {

// The viewing area: the pages at the zoom, the scroll bars and the rulers.
class PreviewArea : public QWidget
{
    Q_OBJECT
public:
    explicit PreviewArea(const PrintPages &pages, QWidget *parent = nullptr);

    // Zoom values: a percentage (>= 2), 1 the whole page, -1 the width.
    void setZoomValue(int value);
    double zoom() const { return z_; } // displayed size / page size
    void setRulers(bool on);
    bool rulers() const { return rulers_; }
    QScrollBar *horizontalBar() const { return hbar_; }
    QScrollBar *verticalBar() const { return vbar_; }
    // Screen pixels per millimetre of paper at zoom 1.
    double pixelsPerMm() const;
    // Where page n's top-left corner is shown, in the area's pixels.
    QPointF pageOrigin(int n) const;
    QSizeF displayedPageSize() const;
    // The page rendered at the current zoom (cached).
    const QImage &pageImage(int n);

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;

private:
    void applyZoom();
    void refreshFrame();
    void drawRulers(QPainter &p);
    double mm(double pixels) const { return pixels / pixelsPerMm(); }

    const PrintPages &pages_;
    int zoomValue_ = 100;
    double z_ = 1;
    bool rulers_ = false;
    QScrollBar *hbar_ = nullptr;
    QScrollBar *vbar_ = nullptr;
    QWidget *corner_ = nullptr;
    QVector<QImage> cache_;
    double cachedZoom_ = 0;
};

class FrmPreview : public QDialog
{
    Q_OBJECT
public:
    FrmPreview(const PrintPages &pages, const QString &caption, QWidget *parent = nullptr);

    // The zoom list's items and values.
    static int zoomValueAt(int index);
    static int zoomItemCount() { return 8; }
    QComboBox *zoomList() const { return zoom_; }
    QToolButton *rulersButton() const { return rulersButton_; }
    PreviewArea *area() const { return area_; }
    void setNotices(const QStringList &notices);

    std::function<void()> printRequested;

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    PrintPages pages_;
    PreviewArea *area_ = nullptr;
    QComboBox *zoom_ = nullptr;
    QToolButton *rulersButton_ = nullptr;
    QLabel *notices_ = nullptr;
    bool zoomApplied_ = false;
};

} // namespace tessaro
