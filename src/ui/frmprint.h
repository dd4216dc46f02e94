#pragma once
// frmPrint, the page set-up dialog "Stampa": printer (or a PDF file when
// none is installed), paper, orientation, quality, copies, the clue font
// and colour, what to print and how the clues are laid out, and the grid's
// place on the sheet, dragged on a scaled picture of the sheet or typed in
// millimetres. "OK" keeps the set-up, "Stampa" prints, "Preview..." shows
// the page; the font, the orientation, the justification and the printer
// with its paper take effect as soon as they are chosen.

#include "print/printsetup.h"

#include <QDialog>
#include <QImage>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace tessaro {

class FrmMain;
class PrintController;
class PuzzleEditor;

// The scaled sheet with the printable area and the grid, which the mouse
// moves (drag) and resizes (the handle at its bottom-right corner).
class SheetView : public QWidget
{
    Q_OBJECT
public:
    explicit SheetView(QWidget *parent = nullptr);

    void setPage(const PageGeometry &g);
    void setGridImage(const QImage &img) { image_ = img; update(); }
    // The grid's place in millimetres from the printable area's corner.
    void setGridRect(const QRectF &r);
    QRectF gridRect() const { return grid_; }
    // Sheet millimetres per widget pixel.
    double scale() const { return k_; }
    // The grid's rectangle in widget pixels.
    QRectF gridOnScreen() const;

Q_SIGNALS:
    void gridMoved(const QRectF &before, const QRectF &after);
    void gridChanging(const QRectF &r);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void recompute();
    QRectF paperOnScreen() const;
    QRectF handle() const;

    PageGeometry page_;
    QRectF grid_;
    QImage image_;
    double k_ = 1;
    QPointF origin_; // the paper's top-left in widget pixels
    enum Drag { None, Move, Resize } drag_ = None;
    QPointF pressAt_;
    QRectF pressGrid_;
};

class FrmPrint : public QDialog
{
    Q_OBJECT
public:
    FrmPrint(PrintController *commands, FrmMain *main);

    // The controls, for the window tests.
    QComboBox *printers() const { return printers_; }
    QComboBox *papers() const { return papers_; }
    QLineEdit *box(int i) const { return boxes_[i]; } // Left, Top, Width, Height
    SheetView *sheet() const { return sheet_; }
    QRadioButton *option(int i) const { return options_[i]; }
    QPushButton *undoButton() const { return undo_; }
    QLabel *sample() const { return sample_; }

    // Writes the dialog into the set-up (ApplyPrintDialog).
    bool ApplyPrintDialog();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void buildPrinterPart(QWidget *parent);
    void fillPrinters();
    void fillPapers();
    void refreshSheet();
    void refreshSample();
    void refreshOptionControls();
    void setBoxes(const QRectF &r);
    void boxEdited(int i);
    void remember(const QRectF &before);
    void chooseFont();
    void chooseColour(bool custom);
    void setOrientation(int o);
    void chooseKeyWord(const QString &word);
    double strip() const;
    int currentOption() const;

    PrintController *commands_;
    FrmMain *main_;
    PuzzleEditor *editor_;
    PrintSetup &setup_;
    Variant type_ = Variant::Classico;
    double ratio_ = 1;       // grid width / height
    QRectF undoRect_;
    bool updatingBoxes_ = false;
    qint64 colour_ = 0;
    FontSetting font_;

    QComboBox *printers_ = nullptr;
    QLabel *note_ = nullptr;
    QComboBox *papers_ = nullptr;
    QToolButton *orientation_[2] = {nullptr, nullptr};
    QComboBox *quality_ = nullptr;
    QComboBox *copies_ = nullptr;
    QLabel *sample_ = nullptr;
    QCheckBox *colourMode_ = nullptr;
    QGroupBox *schemaPanel_ = nullptr;
    QRadioButton *options_[4] = {nullptr, nullptr, nullptr, nullptr};
    QCheckBox *twoColumns_ = nullptr;
    QCheckBox *justify_ = nullptr;
    QToolButton *position_[3] = {nullptr, nullptr, nullptr};
    QCheckBox *autoLayout_ = nullptr;
    QComboBox *solutionBox_ = nullptr;
    QCheckBox *upsideDown_ = nullptr;
    QCheckBox *thinFrame_ = nullptr;
    QButtonGroup *positionGroup_ = nullptr;
    QGroupBox *cipherPanel_ = nullptr;
    QCheckBox *solved_ = nullptr;
    QComboBox *keyWord_ = nullptr;
    SheetView *sheet_ = nullptr;
    QLineEdit *boxes_[4] = {nullptr, nullptr, nullptr, nullptr};
    QPushButton *undo_ = nullptr;
};

} // namespace tessaro
