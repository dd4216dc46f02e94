#pragma once
// The options dialog "Opzioni": the program options, the appearance of the
// open puzzle, and the file association. Changes take effect at once.

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;

namespace tessaro {

class FrmMain;
class PuzzleEditor;
class ColorSwatch;

class FrmOption : public QDialog
{
    Q_OBJECT
public:
    FrmOption(FrmMain *main, int page = 0);
    void showPage(int page);
    int currentPage() const;
    void done(int r) override;

    // Rules of the fields, shared with the tests.
    static int marginFromPercent(int cellHeight, int percent);
    static int percentFromMargin(int cellHeight, int blockMargin);

private:
    QWidget *buildProgramPage();
    QWidget *buildGridPage();
    QWidget *buildAssociationPage();
    void fillGridPage();
    void gridChanged(bool renumber = true);

    FrmMain *main_;
    PuzzleEditor *editor_;
    QStackedWidget *pages_;
    QButtonGroup *pageButtons_;
    bool filling_ = false;

    // Program page
    QLineEdit *undo_ = nullptr;
    QLineEdit *maxMenu_ = nullptr;
    QLineEdit *maxItem_ = nullptr;
    QLineEdit *blocChar_ = nullptr;
    QLineEdit *noDefin_ = nullptr;
    QLineEdit *defAcross_ = nullptr;
    QLineEdit *defDown_ = nullptr;
    // Grid page
    QLabel *gridFontLabel_ = nullptr;
    QLabel *clueFontLabel_ = nullptr;
    QComboBox *numSize_ = nullptr;
    QCheckBox *invert_ = nullptr;
    QCheckBox *justify_ = nullptr;
    QLineEdit *cellMm_ = nullptr;
    QLineEdit *marginPct_ = nullptr;
    QCheckBox *blockStyle_ = nullptr;
    QCheckBox *border_ = nullptr;
    QComboBox *highlightStyle_ = nullptr;
    QCheckBox *saveDefaults_ = nullptr;
    ColorSwatch *swatches_[6] = {};
    // Association page
    QCheckBox *assocOwn_ = nullptr;
    QCheckBox *assocCru_ = nullptr;
};

} // namespace tessaro
