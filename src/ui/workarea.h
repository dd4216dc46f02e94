#pragma once
// The work area of the main window: the grid picture on its background
// (pattern and drop shadow), the cursor drawn over it, scrolling, and the
// grid's mouse and keys, which go to the editor.

#include <QAbstractScrollArea>
#include <QImage>
#include <QLineEdit>
#include <QSet>
#include <functional>

namespace tessaro {

class PuzzleEditor;
class CellEditBox;

class WorkArea : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit WorkArea(PuzzleEditor *editor, QWidget *parent = nullptr);

    // Top-left of the grid picture in viewport coordinates.
    QPoint pictureOrigin() const;
    QPoint toPicture(const QPoint &viewportPos) const { return viewportPos - pictureOrigin(); }

    void setBackgroundImage(const QString &path); // "" removes it
    QString backgroundPath() const { return backgroundPath_; }
    void setPatternOn(bool on);
    void setShadowOn(bool on);
    void setCursorHighlight(bool on);
    // Drawn over the grid picture (origin at its top-left), under the cursor.
    void setOverlay(std::function<void(QPainter &)> paint) { overlay_ = std::move(paint); }

    // Shows the cell edit box of the syllabic variants.
    void updateCellEditBox();
    CellEditBox *cellEditBox() const { return cellBox_; }
    void focusGrid();

    // Keeps the cursor cell visible after a move of nr cells.
    void CheckPosition(int nr);

Q_SIGNALS:
    void copyRequested();
    void pasteRequested();

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    bool focusNextPrevChild(bool next) override;
    bool viewportEvent(QEvent *e) override;

private:
    void updateScrollBars();
    void paintBackground(QPainter &p);
    void paintCursor(QPainter &p);
    QSize contentSize() const;
    int stripMargin() const;

    PuzzleEditor *editor_;
    CellEditBox *cellBox_;
    QImage background_;
    QString backgroundPath_;
    bool pattern_ = true;
    bool shadow_ = true;
    bool highlight_ = true;
    QSet<int> held_;
    std::function<void(QPainter &)> overlay_;
};

// The small box laid over the cursor cell in the syllabic variants.
class CellEditBox : public QLineEdit
{
    Q_OBJECT
public:
    CellEditBox(PuzzleEditor *editor, WorkArea *area);
    void load();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    void commit();
    PuzzleEditor *editor_;
    WorkArea *area_;
};

} // namespace tessaro
