/*
 * Runs the print set-up dialog: it builds its controls from the controller's set-up, shows the
 * paper scaled in a SheetView where the grid's rectangle can be dragged or resized, and mirrors
 * that rectangle in four millimetre boxes. SheetView and the boxes stay in step through the
 * gridChanging and gridMoved signals, setBoxes and boxEdited; the rectangle before each change is
 * kept in undoRect_ for a one-step undo. Justification, clue font and orientation are written into
 * setup_ as soon as they change, while the other controls reach setup_ only through
 * ApplyPrintDialog. ApplyPrintDialog runs before OK, Stampa and Preview, and also checks the
 * printer, the paper and a hand-made layout.
 */
#include "frmprint.h"
#include "helptopics.h"
#include "colorpicker.h"
#include "frmmain.h"
#include "workarea.h"
#include "grid/gridrenderer.h"
#include "icons.h"
#include "language.h"
#include "printcontroller.h"
#include "core/messages.h"
#include "core/textutil.h"
#include "grid/editor.h"
#include "puzzles/gridwords.h"
#include "print/printtexts.h"
#include "puzzles/numbering.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace tessaro {

namespace {

// One decimal, the comma as separator.
QString mmText(double v)
{
    // Always shows exactly one decimal with a comma, for example 7 becomes "7,0", which is the
    // form the boxes' validator accepts back.
    return QString::number(roundHalfUp(v, 1), 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

// A small picture for the orientation and clue position buttons.
QIcon sheetIcon(bool landscape, int cluePosition = -1)
{
    // Draws on a transparent 32 by 32 pixmap: a 28 by 19 sheet when landscape, 19 by 28 when
    // portrait; cluePosition -1 draws the bare sheet used by the orientation buttons.
    const int s = 32;
    QPixmap pm(s, s);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF paper = landscape ? QRectF(2, 7, 28, 19) : QRectF(7, 2, 19, 28);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(paper);
    // 0 puts the black grid square top left with four clue lines below it, 1 moves the grid to the
    // right with the lines on its left, and 2 keeps it on the left with the lines on its right.
    if (cluePosition >= 0) {
        QRectF grid(paper.left() + 3, paper.top() + 3, 8, 8);
        // 11 is the grid's 8 pixel width plus the same 3 pixel margin used on the left.
        if (cluePosition == 1)
            grid.moveLeft(paper.right() - 11);
        p.fillRect(grid, Qt::black);
        p.setPen(QPen(Qt::darkGray, 1));
        for (int i = 0; i < 4; ++i) {
            if (cluePosition == 0)
                p.drawLine(QPointF(paper.left() + 3, grid.bottom() + 3 + i * 3), QPointF(paper.right() - 3, grid.bottom() + 3 + i * 3));
            else if (cluePosition == 1)
                p.drawLine(QPointF(paper.left() + 3, paper.top() + 4 + i * 3), QPointF(grid.left() - 2, paper.top() + 4 + i * 3));
            else
                p.drawLine(QPointF(grid.right() + 2, paper.top() + 4 + i * 3), QPointF(paper.right() - 3, paper.top() + 4 + i * 3));
        }
    }
    return QIcon(pm);
}

// id holds a QPageSize::PageSizeId as an int; it is the combo item's data and is compared with
// setup_.PaperSize.
struct Paper
{
    QString name;
    int id;
};

// The formats a PDF file offers.
QList<Paper> filePapers()
{
    // Fixed list used for the PDF file, whose printer name is empty, and for a printer that
    // reports no usable sizes.
    QList<Paper> out;
    for (QPageSize::PageSizeId id : {QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::B4, QPageSize::B5,
                                     QPageSize::Letter, QPageSize::Legal, QPageSize::Executive, QPageSize::Tabloid})
        out << Paper{QPageSize::name(id), int(id)};
    return out;
}

} // namespace

// ---------------------------------------------------------------------------
// The sheet

SheetView::SheetView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PicSheet"));
    setMinimumSize(260, 300);
    // Lets move events arrive with no button held, so mouseMoveEvent can change the cursor while
    // hovering.
    setMouseTracking(true);
}

void SheetView::setPage(const PageGeometry &g)
{
    // A new paper size changes the scale and origin, so they are recomputed before repainting.
    page_ = g;
    recompute();
    update();
}

void SheetView::setGridRect(const QRectF &r)
{
    grid_ = r;
    update();
}

// k_ is paper units per screen pixel; the larger of the two ratios makes the whole sheet fit both
// ways inside an 8 pixel margin, and origin_ centres it.
void SheetView::recompute()
{
    const QSizeF paper = page_.paper;
    const double m = 8;
    // Example: paper 210 by 297 in a 300 by 400 widget gives 284 by 384, ratios 0.739 and 0.773,
    // so k_ is 0.773, the sheet is drawn about 272 by 384 at (14, 8).
    const double w = std::max(10.0, width() - 2 * m), h = std::max(10.0, height() - 2 * m);
    k_ = std::max(paper.width() / w, paper.height() / h);
    // An empty paper size gives 0, and 1 is used instead so later divisions by k_ stay defined.
    if (k_ <= 0)
        k_ = 1;
    origin_ = QPointF((width() - paper.width() / k_) / 2, (height() - paper.height() / k_) / 2);
}

QRectF SheetView::paperOnScreen() const
{
    return QRectF(origin_, page_.paper / k_);
}

QRectF SheetView::gridOnScreen() const
{
    // grid_ is measured from the printable area's top-left corner, not the paper's, so both
    // offsets are added before scaling.
    const QPointF at = origin_ + (page_.printable.topLeft() + grid_.topLeft()) / k_;
    return QRectF(at, grid_.size() / k_);
}

QRectF SheetView::handle() const
{
    const QRectF g = gridOnScreen();
    // An 8 by 8 square centred on the grid's bottom-right corner.
    return QRectF(g.right() - 4, g.bottom() - 4, 8, 8);
}

void SheetView::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    recompute();
}

void SheetView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Drawn back to front: background, a shadow offset by 3 pixels, the paper, the printable area,
    // its centre lines, the grid, its frame and last the handle.
    p.fillRect(rect(), palette().color(QPalette::Mid));
    const QRectF paper = paperOnScreen();
    p.fillRect(paper.translated(3, 3), palette().color(QPalette::Shadow));
    p.fillRect(paper, Qt::white);
    // The printable area and its centre lines.
    const QRectF area(origin_ + page_.printable.topLeft() / k_, page_.printable.size() / k_);
    p.setPen(QPen(Qt::red, 1));
    p.drawRect(area);
    p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    p.drawLine(QPointF(area.left(), area.center().y()), QPointF(area.right(), area.center().y()));
    p.drawLine(QPointF(area.center().x(), area.top()), QPointF(area.center().x(), area.bottom()));
    // The grid.
    const QRectF g = gridOnScreen();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Without a picture a grey block stands in the grid's place.
    if (!image_.isNull())
        p.drawImage(g, image_);
    else
        p.fillRect(g, Qt::lightGray);
    p.setPen(QPen(Qt::blue, 1));
    p.drawRect(g);
    p.fillRect(handle(), Qt::blue);
}

void SheetView::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    // Moves are computed from these press-time values, not step by step, so a drag does not build
    // up rounding.
    pressAt_ = e->position();
    pressGrid_ = grid_;
    // The handle is tested first because it overlaps the grid's corner; a press outside both
    // leaves drag_ as it was.
    if (handle().contains(e->position())) {
        drag_ = Resize;
    } else if (gridOnScreen().contains(e->position())) {
        drag_ = Move;
        setCursor(Qt::ClosedHandCursor);
    }
}

void SheetView::mouseMoveEvent(QMouseEvent *e)
{
    // Without a drag, only the cursor follows what lies under the pointer.
    if (drag_ == None) {
        if (handle().contains(e->position()))
            setCursor(Qt::SizeFDiagCursor);
        else if (gridOnScreen().contains(e->position()))
            setCursor(Qt::OpenHandCursor);
        else
            unsetCursor();
        return;
    }
    // Screen pixels times k_ give paper units; with k_ 0.773 a 100 pixel drag moves the grid by
    // 77.3.
    const QPointF d = (e->position() - pressAt_) * k_;
    QRectF r = pressGrid_;
    if (drag_ == Move) {
        r.moveTopLeft(pressGrid_.topLeft() + d);
    } else {
        // The handle keeps the grid's proportions.
        const double ratio = pressGrid_.height() > 0 ? pressGrid_.width() / pressGrid_.height() : 1;
        // Example: a 100 by 50 grid dragged by 20 units becomes 120 by 60; both sides stay at
        // least 1.
        const double w = std::max(1.0, pressGrid_.width() + d.x());
        r.setSize(QSizeF(w, std::max(1.0, w / ratio)));
    }
    grid_ = r;
    update();
    // Emitted on every move so the boxes follow the drag; gridMoved comes only on release.
    Q_EMIT gridChanging(r);
}

void SheetView::mouseReleaseEvent(QMouseEvent *e)
{
    // Releases with no drag, or of other buttons, do nothing.
    if (drag_ == None || e->button() != Qt::LeftButton)
        return;
    drag_ = None;
    setCursor(Qt::OpenHandCursor);
    // A click without motion emits nothing, so undo is enabled only by a real change; the
    // press-time rectangle is passed as the one to go back to.
    if (grid_ != pressGrid_)
        Q_EMIT gridMoved(pressGrid_, grid_);
}

// ---------------------------------------------------------------------------
// The dialog

FrmPrint::FrmPrint(PrintController *commands, FrmMain *main)
    : QDialog(main)
    , commands_(commands)
    , main_(main)
    , editor_(main->editor())
    , setup_(commands->setup())
{
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(QStringLiteral("Stampa"));
    // type_ is fixed for the dialog's life and decides which panel shows and which options are
    // enabled; colour_ and font_ are working copies edited below.
    type_ = editor_->doc().PuzzleType;
    colour_ = setup_.ClueColor;
    font_ = setup_.ClueFont;

    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    layout->addLayout(left);

    // Printer, paper, orientation, quality, copies.
    auto *printerBox = new QGroupBox(QStringLiteral("Stampante"), this);
    printerBox->setObjectName(QStringLiteral("FraPrinter"));
    buildPrinterPart(printerBox);
    left->addWidget(printerBox);

    // Clue font and colour.
    auto *fontBox = new QGroupBox(QStringLiteral("Definizioni"), this);
    fontBox->setObjectName(QStringLiteral("FraFont"));
    auto *fl = new QGridLayout(fontBox);
    auto *fontButton = new QPushButton(QStringLiteral("Carattere stampa..."), fontBox);
    fontButton->setObjectName(QStringLiteral("CmdFont"));
    sample_ = new QLabel(fontBox);
    sample_->setObjectName(QStringLiteral("LblSample"));
    sample_->setFrameShape(QFrame::StyledPanel);
    sample_->setMinimumHeight(28);
    // Clicks on the sample open the colour chooser through eventFilter.
    sample_->installEventFilter(this);
    colourMode_ = new QCheckBox(QStringLiteral("Colore"), fontBox);
    colourMode_->setObjectName(QStringLiteral("ChkColor"));
    colourMode_->setChecked(setup_.colour());
    fl->addWidget(fontButton, 0, 0);
    fl->addWidget(colourMode_, 0, 1);
    fl->addWidget(sample_, 1, 0, 1, 2);
    left->addWidget(fontBox);
    connect(fontButton, &QPushButton::clicked, this, &FrmPrint::chooseFont);
    // The check box only enables or disables the sample; its value is stored in ApplyPrintDialog.
    connect(colourMode_, &QCheckBox::toggled, this, [this] { refreshSample(); });

    // What to print.
    schemaPanel_ = new QGroupBox(QStringLiteral("Schema"), this);
    schemaPanel_->setObjectName(QStringLiteral("FraSchema"));
    auto *sl = new QGridLayout(schemaPanel_);
    const char *optionTexts[] = {"Schema con definizioni", "Schema risolto con definizioni",
                                 "Schema risolto senza definizioni", "Senza schema con definizioni"};
    auto *optionGroup = new QButtonGroup(this);
    // Button ids 0 to 3 equal the option indexes read by currentOption and passed to
    // selectionOfOption.
    for (int i = 0; i < 4; ++i) {
        options_[i] = new QRadioButton(QString::fromUtf8(optionTexts[i]), schemaPanel_);
        options_[i]->setObjectName(QStringLiteral("OptSchema(%1)").arg(i));
        options_[i]->setEnabled(schemaOptionEnabled(i, type_));
        optionGroup->addButton(options_[i], i);
        sl->addWidget(options_[i], i, 0, 1, 3);
    }
    options_[initialSchemaOption(setup_, type_)]->setChecked(true);
    twoColumns_ = new QCheckBox(QStringLiteral("Definizioni su due colonne"), schemaPanel_);
    twoColumns_->setObjectName(QStringLiteral("ChkTwoColumns"));
    // TwoColumns is numeric, 1 meaning on.
    twoColumns_->setChecked(setup_.TwoColumns == 1);
    justify_ = new QCheckBox(QStringLiteral("Definizioni giustificate"), schemaPanel_);
    justify_->setObjectName(QStringLiteral("ChkJustify"));
    justify_->setChecked(setup_.Justify);
    sl->addWidget(twoColumns_, 4, 0, 1, 3);
    sl->addWidget(justify_, 5, 0, 1, 3);
    positionGroup_ = new QButtonGroup(this);
    auto *positions = new QHBoxLayout;
    const char *positionTips[] = {"Definizioni sotto lo schema", "Definizioni a sinistra dello schema",
                                  "Definizioni a destra dello schema"};
    for (int i = 0; i < 3; ++i) {
        position_[i] = new QToolButton(schemaPanel_);
        position_[i]->setObjectName(QStringLiteral("CmdPosition(%1)").arg(i));
        position_[i]->setCheckable(true);
        // The expression equals i for 0 to 2, so button ids 0, 1 and 2 mean below, left and right,
        // matching sheetIcon's positions.
        position_[i]->setIcon(sheetIcon(false, i == 0 ? 0 : i == 1 ? 1 : 2));
        position_[i]->setIconSize(QSize(32, 32));
        position_[i]->setToolTip(QString::fromUtf8(positionTips[i]));
        positionGroup_->addButton(position_[i], i);
        positions->addWidget(position_[i]);
    }
    positions->addStretch(1);
    // An out-of-range stored position checks the last button rather than indexing past the array.
    position_[std::min<quint32>(setup_.CluePosition, 2)]->setChecked(true);
    sl->addLayout(positions, 6, 0, 1, 3);
    // The page laid out by itself; off, the places of the sheet and the
    // clue position above.
    autoLayout_ = new QCheckBox(QStringLiteral("Impaginazione automatica"), schemaPanel_);
    autoLayout_->setObjectName(QStringLiteral("ChkAutoLayout"));
    autoLayout_->setChecked(setup_.AutoLayout);
    sl->addWidget(autoLayout_, 7, 0, 1, 3);
    // With the automatic layout, the solution: none, in a corner, or on a page.
    solutionBox_ = new QComboBox(schemaPanel_);
    solutionBox_->setObjectName(QStringLiteral("CboSolution"));
    solutionBox_->addItems({QStringLiteral("Nessuna soluzione"), QStringLiteral("Soluzione nell'angolo"),
                            QStringLiteral("Soluzione su una pagina")});
    // Clamped to the three items above.
    solutionBox_->setCurrentIndex(std::clamp<int>(setup_.SolutionBox, 0, 2));
    upsideDown_ = new QCheckBox(QStringLiteral("Capovolta"), schemaPanel_);
    upsideDown_->setObjectName(QStringLiteral("ChkUpsideDown"));
    upsideDown_->setChecked(setup_.SolutionUpsideDown);
    sl->addWidget(solutionBox_, 8, 0, 1, 2);
    sl->addWidget(upsideDown_, 8, 2, 1, 1);
    thinFrame_ = new QCheckBox(QStringLiteral("Cornice sottile"), schemaPanel_);
    thinFrame_->setObjectName(QStringLiteral("ChkThinFrame"));
    thinFrame_->setChecked(setup_.ThinFrame);
    sl->addWidget(thinFrame_, 9, 0, 1, 3);
    // The solution choice decides whether the upside-down box is enabled.
    connect(solutionBox_, &QComboBox::currentIndexChanged, this, [this] { refreshOptionControls(); });
    connect(autoLayout_, &QCheckBox::toggled, this, [this] { refreshOptionControls(); });
    left->addWidget(schemaPanel_);
    // idToggled fires for both the button turning off and the one turning on; filtering on "on"
    // refreshes once.
    connect(optionGroup, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            refreshOptionControls();
    });
    connect(justify_, &QCheckBox::toggled, this, [this](bool on) {
        // Takes effect at once.
        setup_.Justify = on;
        editor_->appearance().justify = on;
    });

    // Cifrato: the solved grid and the starting word.
    cipherPanel_ = new QGroupBox(QStringLiteral("Schema cifrato"), this);
    cipherPanel_->setObjectName(QStringLiteral("FraCipher"));
    auto *cl = new QVBoxLayout(cipherPanel_);
    solved_ = new QCheckBox(QStringLiteral("Schema risolto"), cipherPanel_);
    solved_->setObjectName(QStringLiteral("ChkSolved"));
    solved_->setChecked(!setup_.CipherUnsolved);
    auto *keyLabel = new QLabel(QStringLiteral("Seleziona parola chiave"), cipherPanel_);
    keyLabel->setObjectName(QStringLiteral("LblKeyWord"));
    keyWord_ = new QComboBox(cipherPanel_);
    keyWord_->setObjectName(QStringLiteral("CboKeyWord"));
    cl->addWidget(solved_);
    cl->addWidget(keyLabel);
    cl->addWidget(keyWord_);
    left->addWidget(cipherPanel_);
    // Key words are the grid's words upper-cased with blanks shown as '?', duplicates dropped.
    if (type_ == Variant::Cifrato) {
        QStringList words;
        for (QString w : gridWords(editor_->doc().CellGrid, false)) {
            w = w.toUpper();
            w.replace(QLatin1Char(' '), QLatin1Char('?'));
            if (!words.contains(w))
                words << w;
        }
        keyWord_->addItems(words);
        QString current = editor_->currentWord().toUpper();
        current.replace(QLatin1Char(' '), QLatin1Char('?'));
        // When the editor's current word is not in the list, indexOf gives -1 and the first word
        // is chosen.
        keyWord_->setCurrentIndex(std::max(0, int(words.indexOf(current))));
        keyWord_->setEnabled(!solved_->isChecked());
        // A key word only matters for the unsolved print, so it is selectable only then.
        connect(solved_, &QCheckBox::toggled, keyWord_, [this](bool on) { keyWord_->setEnabled(!on); });
        // textActivated comes only from a user choice, so the setCurrentIndex above does not move
        // the editor's cursor.
        connect(keyWord_, &QComboBox::textActivated, this, &FrmPrint::chooseKeyWord);
    }
    // Exactly one of the two panels is visible.
    schemaPanel_->setVisible(type_ != Variant::Cifrato);
    cipherPanel_->setVisible(type_ == Variant::Cifrato);
    left->addStretch(1);

    // The sheet and the grid's place.
    auto *right = new QVBoxLayout;
    layout->addLayout(right, 1);
    sheet_ = new SheetView(this);
    right->addWidget(sheet_, 1);
    auto *place = new QGridLayout;
    const char *boxNames[] = {"Left", "Top", "Width", "Height"};
    // Digits with at most one comma, the same form mmText writes; an empty text also passes and
    // boxEdited turns it into 1.
    auto *validator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*,?[0-9]*")), this);
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(QString::fromLatin1(boxNames[i]), this);
        label->setObjectName(QStringLiteral("LblPlace(%1)").arg(i));
        boxes_[i] = new QLineEdit(this);
        boxes_[i]->setObjectName(QStringLiteral("TxtPlace(%1)").arg(i));
        boxes_[i]->setValidator(validator);
        boxes_[i]->setMaximumWidth(70);
        place->addWidget(label, 0, i);
        place->addWidget(boxes_[i], 1, i);
        // textEdited, unlike textChanged, is not emitted by setBoxes' own setText calls.
        connect(boxes_[i], &QLineEdit::textEdited, this, [this, i] { boxEdited(i); });
    }
    undo_ = new QPushButton(toolIcon(QStringLiteral("undo")), QString(), this);
    undo_->setObjectName(QStringLiteral("CmdUndo"));
    undo_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    undo_->setToolTip(QStringLiteral("Annulla spostamento"));
    undo_->setEnabled(false);
    place->addWidget(undo_, 1, 4);
    place->setColumnStretch(5, 1);
    right->addLayout(place);
    // Undo goes back one step only, to the rectangle before the last change, and then disables
    // itself.
    connect(undo_, &QPushButton::clicked, this, [this] {
        setBoxes(undoRect_);
        sheet_->setGridRect(undoRect_);
        undo_->setEnabled(false);
    });
    connect(sheet_, &SheetView::gridChanging, this, [this](const QRectF &r) { setBoxes(r); });
    // Only the rectangle from before the drag is kept; the new one is already in the sheet.
    connect(sheet_, &SheetView::gridMoved, this, [this](const QRectF &before, const QRectF &) { remember(before); });

    // The buttons.
    auto *buttons = new QHBoxLayout;
    auto *help = new QPushButton(QStringLiteral("?"), this);
    help->setObjectName(QStringLiteral("CmdHelp"));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("CmdOk"));
    ok->setDefault(true);
    auto *print = new QPushButton(toolIcon(QStringLiteral("print")), QStringLiteral("Stampa"), this);
    print->setObjectName(QStringLiteral("CmdPrint"));
    auto *preview = new QPushButton(toolIcon(QStringLiteral("preview")), QStringLiteral("Preview..."), this);
    preview->setObjectName(QStringLiteral("CmdPreview"));
    auto *cancel = new QPushButton(QStringLiteral("Annulla"), this);
    cancel->setObjectName(QStringLiteral("CmdCancel"));
    buttons->addWidget(help);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(print);
    buttons->addWidget(preview);
    buttons->addWidget(cancel);
    right->addLayout(buttons);
    connect(help, &QPushButton::clicked, this, [this] { main_->showHelp(HelpTopic::PageSetup); });
    // OK, Stampa and Preview each first copy the controls into the set-up; Stampa and Preview
    // leave the dialog open.
    connect(ok, &QPushButton::clicked, this, [this] {
        ApplyPrintDialog();
        accept();
    });
    connect(print, &QPushButton::clicked, this, [this] {
        ApplyPrintDialog();
        commands_->print(this);
    });
    connect(preview, &QPushButton::clicked, this, [this] {
        ApplyPrintDialog();
        commands_->preview(this);
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The grid's place: its set size, or its size on the screen.
    sheet_->setGridImage(main_->workArea()->renderer()->picture());
    const QSize picture = editor_->geometry().pictureSize();
    // A stored size of 0 or less means automatic: the screen picture's size converted to
    // millimetres.
    const double w = setup_.GridWidth > 0 ? setup_.GridWidth : pixelsToMm(picture.width());
    const double h = setup_.GridHeight > 0 ? setup_.GridHeight : pixelsToMm(picture.height());
    // A zero height gives ratio 1.
    ratio_ = h > 0 ? w / h : 1;
    const QRectF grid(setup_.GridLeft, setup_.GridTop, w, h);
    sheet_->setGridRect(grid);
    setBoxes(grid);
    // Undo is disabled at this point, so this value is only a starting point.
    undoRect_ = grid;

    // Run after every widget exists, since refreshOptionControls reaches the sheet, the boxes and
    // the solution controls.
    refreshSheet();
    refreshSample();
    refreshOptionControls();
    ApplyLanguage(this, objectName());
}

void FrmPrint::buildPrinterPart(QWidget *box)
{
    auto *l = new QFormLayout(box);
    printers_ = new QComboBox(box);
    printers_->setObjectName(QStringLiteral("CboPrinter"));
    note_ = new QLabel(textNoPrinter(), box);
    note_->setObjectName(QStringLiteral("LblNoPrinter"));
    note_->setWordWrap(true);
    papers_ = new QComboBox(box);
    papers_->setObjectName(QStringLiteral("CboPaper"));
    auto *orient = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        orientation_[i] = new QToolButton(box);
        orientation_[i]->setObjectName(QStringLiteral("OptOrientation(%1)").arg(i));
        orientation_[i]->setCheckable(true);
        orientation_[i]->setAutoExclusive(true);
        orientation_[i]->setIcon(sheetIcon(i == 1));
        orientation_[i]->setIconSize(QSize(32, 32));
        orientation_[i]->setToolTip(i == 0 ? QStringLiteral("Verticale") : QStringLiteral("Orizzontale"));
        orient->addWidget(orientation_[i]);
        // Button 0 sets orientation 1 (portrait) and button 1 sets 2 (landscape), the values read
        // back in ApplyPrintDialog.
        connect(orientation_[i], &QToolButton::clicked, this, [this, i] { setOrientation(i + 1); });
    }
    orient->addStretch(1);
    orientation_[setup_.Orientation == 2 ? 1 : 0]->setChecked(true);
    quality_ = new QComboBox(box);
    quality_->setObjectName(QStringLiteral("CboQuality"));
    // Messages 1046 to 1049 become four items; item i stands for PrintQuality -(i+1).
    for (int m = 1046; m <= 1049; ++m)
        quality_->addItem(Msg(m));
    // The inverse mapping: -1 gives item 0, -4 gives item 3, and anything else, such as 0, is
    // clamped into 0 to 3.
    quality_->setCurrentIndex(std::clamp(-setup_.PrintQuality - 1, 0, 3));
    copies_ = new QComboBox(box);
    copies_->setObjectName(QStringLiteral("CboCopies"));
    for (int i = 1; i <= 10; ++i)
        copies_->addItem(QString::number(i));
    // Item index is copies minus one; stored values outside 1 to 10 are clamped.
    copies_->setCurrentIndex(std::clamp<int>(setup_.Copies, 1, 10) - 1);
    auto label = [box](const char *name, const char *text) {
        auto *lb = new QLabel(QString::fromUtf8(text), box);
        lb->setObjectName(QString::fromLatin1(name));
        return lb;
    };
    l->addRow(label("LblPrinter", "Stampante"), printers_);
    l->addRow(note_);
    l->addRow(label("LblPaper", "Formato"), papers_);
    l->addRow(label("LblOrientation", "Orientamento"), orient);
    l->addRow(label("LblQuality", "Qualità"), quality_);
    l->addRow(label("LblCopies", "Copie"), copies_);
    // Filled before the handlers below are connected, so the first fill triggers neither of them.
    fillPrinters();
    connect(printers_, &QComboBox::currentIndexChanged, this, [this] {
        // The item data is the printer name; the PDF item carries an empty string, which means the
        // file.
        commands_->setPrinterName(printers_->currentData().toString());
        fillPapers();
        refreshSheet();
    });
    connect(papers_, &QComboBox::currentIndexChanged, this, [this] {
        // While the list is being cleared the index can be -1, and PaperSize is then left alone.
        if (papers_->currentIndex() >= 0)
            setup_.PaperSize = qint16(papers_->currentData().toInt());
        refreshSheet();
    });
}

void FrmPrint::fillPrinters()
{
    // Clearing and refilling would otherwise call the selection handler for each change.
    const QSignalBlocker block(printers_);
    printers_->clear();
    const QStringList names = PrintController::installedPrinters();
    for (const QString &n : names)
        printers_->addItem(n, n);
    // The PDF file is always the last item.
    printers_->addItem(textPdfFile(), QString());
    int current = int(names.indexOf(commands_->printerName()));
    // A printer name that is not installed falls back to the PDF file, and the controller is told
    // so.
    if (current < 0) {
        current = int(names.size()); // the PDF file
        commands_->setPrinterName(QString());
    }
    printers_->setCurrentIndex(current);
    // The note shows only when no printer is installed at all.
    note_->setVisible(names.isEmpty());
    // Called explicitly because the blocked signal will not do it.
    fillPapers();
}

void FrmPrint::fillPapers()
{
    const QSignalBlocker block(papers_);
    papers_->clear();
    QList<Paper> list;
    const QString printer = commands_->printerName();
    // Names are cut to 64 characters; unnamed and custom sizes are skipped.
    if (!printer.isEmpty()) {
        for (const QPageSize &size : QPrinterInfo::printerInfo(printer).supportedPageSizes()) {
            const QString name = size.name().left(64);
            if (!name.isEmpty() && size.id() != QPageSize::Custom)
                list << Paper{name, int(size.id())};
        }
    }
    // A printer that offers nothing usable gets the file formats.
    if (list.isEmpty())
        list = filePapers();
    int selected = -1;
    for (const Paper &p : list) {
        papers_->addItem(p.name, p.id);
        // If the same id appears twice, the last match is selected.
        if (p.id == setup_.PaperSize)
            selected = papers_->count() - 1;
    }
    if (selected < 0) {
        // The set-up's paper is not offered: the first A4, else the first.
        selected = std::max(0, papers_->findData(int(QPageSize::A4)));
        setup_.PaperSize = qint16(papers_->itemData(selected).toInt());
    }
    papers_->setCurrentIndex(selected);
}

void FrmPrint::refreshSheet()
{
    // The controller gives the page geometry, which is re-read after printer, paper or orientation
    // changes.
    sheet_->setPage(commands_->targetGeometry());
}

void FrmPrint::refreshSample()
{
    QFont f = font_.font();
    // Shown at 1.5 times the size, with at least 6 points before scaling: size 8 shows at 12, size
    // 4 at 9, while the text keeps the real size.
    f.setPointSizeF(std::max(6.0, font_.size) * 1.5);
    sample_->setFont(f);
    sample_->setText(QStringLiteral("AaBbZz   ") + font_.name + QLatin1Char(' ') + QString::number(font_.size));
    QPalette pal = sample_->palette();
    pal.setColor(QPalette::WindowText, colorFromRgbInt(colour_));
    sample_->setPalette(pal);
    // Disabled when colour printing is off, which also stops eventFilter from opening the colour
    // chooser.
    sample_->setEnabled(colourMode_->isChecked());
}

void FrmPrint::refreshOptionControls()
{
    const int option = currentOption();
    // manual means the automatic layout is off; the null checks let this run before every control
    // exists.
    const bool manual = !autoLayout_ || !autoLayout_->isChecked();
    twoColumns_->setEnabled(manual && twoColumnsEnabled(type_, option));
    justify_->setEnabled(clueLayoutEnabled(type_, option));
    for (QToolButton *b : position_)
        b->setEnabled(manual && clueLayoutEnabled(type_, option));
    // The places by hand only mean something without the automatic layout.
    if (sheet_)
        sheet_->setEnabled(manual);
    for (QLineEdit *b : boxes_)
        if (b)
            b->setEnabled(manual);
    if (solutionBox_) {
        // The solution controls apply only to the automatic layout, and upside-down only to the
        // corner solution.
        solutionBox_->setEnabled(!manual);
        upsideDown_->setEnabled(!manual && solutionBox_->currentIndex() == PrintSetup::SolutionCorner);
        thinFrame_->setEnabled(!manual);
    }
}

int FrmPrint::currentOption() const
{
    for (int i = 0; i < 4; ++i)
        if (options_[i]->isChecked())
            return i;
    // With no option checked, option 0 is assumed.
    return 0;
}

double FrmPrint::strip() const
{
    // Senza schema: the number strip is about one cell wide.
    return type_ == Variant::SenzaSchema ? pixelsToMm(editor_->geometry().W) : 0;
}

void FrmPrint::setBoxes(const QRectF &r)
{
    // Marks the box text as set by code, so boxEdited ignores it.
    updatingBoxes_ = true;
    boxes_[0]->setText(mmText(r.left()));
    boxes_[1]->setText(mmText(r.top()));
    boxes_[2]->setText(mmText(r.width() + strip()));
    boxes_[3]->setText(mmText(r.height() + strip()));
    updatingBoxes_ = false;
}

void FrmPrint::remember(const QRectF &before)
{
    undoRect_ = before;
    // One rectangle only: a newer change replaces the older undo target.
    undo_->setEnabled(true);
}

void FrmPrint::boxEdited(int i)
{
    if (updatingBoxes_)
        return;
    bool ok = false;
    double v = parseLocaleNumber(boxes_[i]->text(), &ok);
    // Unreadable, empty or below-1 input becomes 1 and the box shows it, for example "0,5" becomes
    // 1.
    if (!ok || v < 1) {
        v = 1;
        boxes_[i]->setText(QStringLiteral("1"));
    }
    const QRectF before = sheet_->gridRect();
    QRectF r = before;
    switch (i) {
    case 0:
        r.moveLeft(v);
        break;
    case 1:
        r.moveTop(v);
        break;
    case 2:
        // With a 7 millimetre strip, typing 120 gives a grid width of 113; the result is never
        // below 1.
        r.setWidth(std::max(1.0, v - strip()));
        break;
    default:
        r.setHeight(std::max(1.0, v - strip()));
        break;
    }
    sheet_->setGridRect(r);
    // Each box edit can be undone like a drag.
    remember(before);
}

void FrmPrint::chooseFont()
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, font_.font(), this, QStringLiteral("Carattere stampa"),
                                         QFontDialog::ScalableFonts);
    if (!ok)
        return;
    font_.name = f.family();
    // Fonts without a point size report 0 or less, and the previous size is kept.
    font_.size = f.pointSizeF() > 0 ? f.pointSizeF() : font_.size;
    font_.bold = f.bold();
    font_.italic = f.italic();
    // Takes effect at once.
    setup_.ClueFont = font_;
    setup_.ClueFont.color = colour_;
    editor_->appearance().clueFont = setup_.ClueFont;
    editor_->setDirty(true);
    refreshSample();
}

void FrmPrint::chooseColour(bool custom)
{
    // Both mouse buttons open the same chooser.
    Q_UNUSED(custom);
    QColor c = colorFromRgbInt(colour_);
    if (!chooseColor(this, c))
        return;
    // Only colour_ changes here; it reaches the set-up in ApplyPrintDialog.
    colour_ = rgbIntFromColor(c);
    editor_->setDirty(true);
    editor_->doc().GraphicsChanged = true;
    refreshSample();
}

void FrmPrint::setOrientation(int o)
{
    // Takes effect at once.
    setup_.Orientation = qint16(o);
    refreshSheet();
}

void FrmPrint::chooseKeyWord(const QString &word)
{
    GridRun run;
    QString pattern = word;
    // A word not found in the grid leaves the cursor where it is.
    if (!findWordInGrid(editor_->doc().CellGrid, pattern, &run))
        return;
    // The run's column and row are each reduced by one before being passed on.
    editor_->MuoviPunto(run.col - 1, run.row - 1, run.dir, 1);
}

bool FrmPrint::eventFilter(QObject *o, QEvent *e)
{
    // Only while the sample is enabled, that is with colour printing on.
    if (o == sample_ && e->type() == QEvent::MouseButtonRelease && sample_->isEnabled()) {
        const auto *m = static_cast<QMouseEvent *>(e);
        if (m->button() == Qt::LeftButton || m->button() == Qt::RightButton) {
            chooseColour(m->button() == Qt::RightButton);
            // The click is consumed so the label does not handle it too.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

bool FrmPrint::ApplyPrintDialog()
{
    PrintSetup &s = setup_;
    // With no position button checked the id is -1 and 0 is stored.
    s.CluePosition = quint32(std::max(0, positionGroup_->checkedId()));
    s.PrinterPort = commands_->printerName();
    s.ClueColor = colour_;
    s.ClueFont = font_;
    s.ClueFont.color = colour_;
    // 2 means colour, 1 otherwise.
    s.ColorMode = colourMode_->isChecked() ? 2 : 1;
    s.Orientation = orientation_[1]->isChecked() ? 2 : 1;
    if (papers_->currentIndex() >= 0)
        s.PaperSize = qint16(papers_->currentData().toInt());
    // Inverse of the mapping used to fill the quality list.
    s.PrintQuality = qint16(-quality_->currentIndex() - 1);
    s.Justify = justify_->isChecked();
    s.TwoColumns = twoColumns_->isChecked() ? 1 : 0;
    s.AutoLayout = autoLayout_->isChecked();
    s.SolutionBox = solutionBox_->currentIndex();
    s.SolutionUpsideDown = upsideDown_->isChecked();
    s.ThinFrame = thinFrame_->isChecked();
    if (type_ == Variant::Cifrato) {
        s.CipherUnsolved = !solved_->isChecked();
    } else {
        // Cifrato stores the solved flag instead; other types turn the chosen option into grid,
        // clues and solution flags.
        const PrintSelection sel = selectionOfOption(currentOption());
        s.PrintGrid = sel.grid;
        s.PrintClues = sel.clues;
        s.PrintSolved = sel.solution;
    }
    // The grid's place; a size left as the screen's stays automatic.
    const QRectF r = sheet_->gridRect();
    const QSize picture = editor_->geometry().pictureSize();
    s.GridLeft = float(r.left());
    s.GridTop = float(r.top());
    // Within 0.05 millimetres of the screen size both ways, the size is saved as 0, automatic; for
    // example 120.03 against 120.0 stays automatic.
    const bool screenSize = std::abs(r.width() - pixelsToMm(picture.width())) < 0.05 &&
                            std::abs(r.height() - pixelsToMm(picture.height())) < 0.05;
    s.GridWidth = screenSize ? 0.f : float(r.width());
    s.GridHeight = screenSize ? 0.f : float(r.height());
    s.Copies = qint16(copies_->currentText().toInt());
    s.PuzzleType = code(type_);
    giveAppearance(s, editor_->appearance());

    // What the printer does not take is said; the other values stay applied.
    QStringList errors;
    const QString printer = commands_->printerName();
    // The PDF file, with an empty name, skips these checks.
    if (!printer.isEmpty()) {
        if (!PrintController::installedPrinters().contains(printer)) {
            errors << textPrinterGone(printer);
        } else {
            // A throw-away printer tests whether the chosen paper is accepted.
            QPrinter probe(QPrinter::HighResolution);
            probe.setPrinterName(printer);
            const QPageSize size(QPageSize::PageSizeId(s.PaperSize));
            if (size.isValid() && !probe.setPageSize(size))
                errors << textPaperRefused(printer, papers_->currentText());
        }
    }
    if (!errors.isEmpty()) {
        QMessageBox::critical(this, FrmMain::programTitle(), Msg(1045) + QStringLiteral("\n\n") + errors.join(QLatin1Char('\n')));
        // Returns after the message; the values above stay stored in the set-up.
        return false;
    }
    // Places set by hand that put text or the grid off the page are said
    // at once (the automatic layout never does).
    if (!s.AutoLayout && commands_->layout(true).message == 1095) {
        QMessageBox::warning(this, FrmMain::programTitle(), Msg(1095));
        return false;
    }
    return true;
}

} // namespace tessaro
