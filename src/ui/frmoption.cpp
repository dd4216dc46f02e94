#include "frmoption.h"
#include "archivecontroller.h"
#include "helptopics.h"
#include "cluedbopen.h"
#include "uihelpers.h"
#include "colorpicker.h"
#include "fillui.h"
#include "fillcontroller.h"
#include "frmmain.h"
#include "language.h"
#include "workarea.h"
#include "core/appearance.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/paths.h"
#include "core/textutil.h"
#include "core/wrini.h"
#include "grid/editor.h"
#include "files/fileassociation.h"

#include <QCoreApplication>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/fonts.h"

namespace tessaro {

namespace {

// "Carattere blocco": letters, digits and space are refused as typed.
class BlockCharValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        if (input.size() > 1)
            return Invalid;
        for (QChar c : input) {
            const char16_t u = c.toLower().unicode();
            if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == ' ')
                return Invalid;
        }
        return Acceptable;
    }
};

// Digits and the comma; a typed full stop becomes a comma.
class MillimetreValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input.replace(QLatin1Char('.'), QLatin1Char(','));
        for (QChar c : input)
            if (!(c.isDigit() || c == QLatin1Char(',')))
                return Invalid;
        return Acceptable;
    }
};

QLineEdit *digitField(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\s*\\d*\\s*")), e));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QCheckBox *check(QWidget *parent, const char *name, const QString &text)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

double pixelsPerMm()
{
    return 96.0 * ScaleFactor() / 25.4;
}

} // namespace

int FrmOption::marginFromPercent(int cellHeight, int percent)
{
    const double a = roundHalfUp(cellHeight / 2.0, 1);
    const double b = roundHalfUp(cellHeight / 100.0 * percent / 2.0, 1);
    return int(roundHalfEven(a - b + 1));
}

int FrmOption::percentFromMargin(int cellHeight, int blockMargin)
{
    if (cellHeight <= 0)
        return 100;
    return 100 - int((blockMargin * 200 - 100) / cellHeight) + 2;
}

FrmOption::FrmOption(FrmMain *main, int page)
    : QDialog(main)
    , main_(main)
    , editor_(main->editor())
{
    setObjectName(QStringLiteral("FrmOption"));
    setWindowTitle(FrmMain::programTitle() + QLatin1Char(' ') + Msg(1039));
    auto *layout = new QVBoxLayout(this);
    auto *tabs = new QHBoxLayout;
    pageButtons_ = new QButtonGroup(this);
    const QStringList captions{QStringLiteral("&Programma"), QStringLiteral("&Schema"), QStringLiteral("Associa")};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QToolButton(this);
        b->setObjectName(QStringLiteral("CmdPage(%1)").arg(i));
        b->setText(captions[i]);
        b->setCheckable(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumWidth(110);
        pageButtons_->addButton(b, i);
        tabs->addWidget(b);
    }
    tabs->addStretch(1);
    layout->addLayout(tabs);
    pages_ = new QStackedWidget(this);
    filling_ = true;
    pages_->addWidget(buildProgramPage());
    pages_->addWidget(buildGridPage());
    pages_->addWidget(buildAssociationPage());
    fillGridPage();
    filling_ = false;
    layout->addWidget(pages_, 1);
    connect(pageButtons_, &QButtonGroup::idClicked, this, &FrmOption::showPage);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("CmdOk"));
    QPushButton *help = buttons->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("CmdHelp"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(help, &QPushButton::clicked, this, [this] {
        static const int topics[3] = {HelpTopic::ProgramOptions, HelpTopic::GridOptions, HelpTopic::Association};
        main_->showHelp(topics[currentPage()]);
    });
    layout->addWidget(buttons);
    ok->setDefault(true);
    ApplyLanguage(this, objectName());
    showPage(page);
}

void FrmOption::showPage(int page)
{
    page = std::clamp(page, 0, 2);
    pages_->setCurrentIndex(page);
    if (QAbstractButton *b = pageButtons_->button(page))
        b->setChecked(true);
}

int FrmOption::currentPage() const
{
    return pages_->currentIndex();
}

QWidget *FrmOption::buildProgramPage()
{
    ProgramOptions &o = options();
    auto *w = new QWidget(this);
    w->setObjectName(QStringLiteral("PagProgram"));
    auto *v = new QVBoxLayout(w);
    auto addCheck = [&](const char *name, const QString &text, bool &value) {
        QCheckBox *c = check(w, name, text);
        c->setChecked(value);
        connect(c, &QCheckBox::toggled, this, [this, &value](bool on) {
            if (!filling_)
                value = on;
        });
        v->addWidget(c);
        return c;
    };
    addCheck("ChkLastSession", QStringLiteral("All' avvio ricarica ultima sessione aperta"), o.LastSession);
    addCheck("ChkInfo", QStringLiteral("Mostra informazioni all'apertura"), o.InfoOnOpen);
    addCheck("ChkPathPredef", QStringLiteral("Apri su cartella predefinita"), o.PathPredef)
        ->setToolTip(appPaths().PuzzlesFolder);
    addCheck("ChkTip", QStringLiteral("Mostra definizioni nei Tooltip"), o.ShowDefOnTip);
    auto *patternRow = new QHBoxLayout;
    QCheckBox *pattern = check(w, "ChkPattern", QStringLiteral("&Pattern"));
    pattern->setChecked(o.Pattern);
    auto *patternMenu = new QToolButton(w);
    patternMenu->setObjectName(QStringLiteral("CmdPattern"));
    patternMenu->setText(QStringLiteral("..."));
    patternMenu->setVisible(o.Pattern);
    patternMenu->setPopupMode(QToolButton::InstantPopup);
    patternMenu->setMenu(main_->menu(Cmd::MenuBackground));
    connect(pattern, &QCheckBox::toggled, this, [this, patternMenu](bool on) {
        if (filling_)
            return;
        options().Pattern = on;
        patternMenu->setVisible(on);
        main_->action(Cmd::Pattern)->setEnabled(on);
        main_->action(Cmd::NoPattern)->setEnabled(on);
        main_->workArea()->setPatternOn(on);
    });
    patternRow->addWidget(pattern);
    patternRow->addWidget(patternMenu);
    patternRow->addStretch(1);
    v->addLayout(patternRow);
    QCheckBox *shadow = check(w, "ChkShadow", QStringLiteral("&Ombra"));
    shadow->setChecked(o.Shadow);
    connect(shadow, &QCheckBox::toggled, this, [this](bool on) {
        if (filling_)
            return;
        options().Shadow = on;
        main_->workArea()->setShadowOn(on);
    });
    v->addWidget(shadow);
    addCheck("ChkAutoreverse", QStringLiteral("Autoreverse"), o.Autoreverse);
    addCheck("ChkScroll", QStringLiteral("AutoScroll Liste"), o.ScrollList);
    addCheck("ChkCluesFollow", QStringLiteral("Le definizioni seguono le parole"), o.CluesFollowWords);

    auto *form = new QFormLayout;
    undo_ = digitField(w, "TxtUndo", 3);
    undo_->setText(QString::number(o.nUndoRedo));
    connect(undo_, &QLineEdit::textEdited, this, [](const QString &t) {
        const int v = t.trimmed().toInt();
        if (v > 0)
            options().nUndoRedo = v;
    });
    auto *undoRow = new QHBoxLayout;
    undoRow->addWidget(undo_);
    undoRow->addWidget(label(w, "LblUndoRange", QStringLiteral("1...999")));
    form->addRow(label(w, "LblUndo", QStringLiteral("Undo/Redo")), undoRow);
    maxMenu_ = digitField(w, "TxtMaxMenu", 2);
    maxMenu_->setText(QString::number(o.MaxMenu));
    connect(maxMenu_, &QLineEdit::textEdited, this, [this](const QString &t) {
        int v = t.trimmed().toInt();
        if (v <= 0)
            return;
        if (v > 10) {
            v = 10;
            maxMenu_->setText(QStringLiteral("10"));
        }
        options().MaxMenu = v;
    });
    auto *menuRow = new QHBoxLayout;
    menuRow->addWidget(maxMenu_);
    menuRow->addWidget(label(w, "LblMenuRange", QStringLiteral("1...10")));
    form->addRow(label(w, "LblMaxMenu", QStringLiteral("Max Menu")), menuRow);
    maxItem_ = digitField(w, "TxtMaxItem", 9);
    maxItem_->setText(QString::number(o.MaxItem));
    connect(maxItem_, &QLineEdit::textEdited, this, [](const QString &t) {
        const QString s = t.trimmed();
        if (s.size() >= 2 && s.toInt() > 0)
            options().MaxItem = s.toInt();
    });
    form->addRow(label(w, "LblMaxItem", QStringLiteral("Numero massimo di termini")), maxItem_);
    blocChar_ = new QLineEdit(o.BlocChar, w);
    blocChar_->setObjectName(QStringLiteral("TxtBlocChar"));
    blocChar_->setMaxLength(1);
    blocChar_->setValidator(new BlockCharValidator(blocChar_));
    connect(blocChar_, &QLineEdit::textEdited, this, [](const QString &t) {
        if (t.size() == 1)
            options().BlocChar = t;
    });
    form->addRow(label(w, "LblBlocChar", QStringLiteral("Carattere blocco")), blocChar_);
    noDefin_ = new QLineEdit(o.NoDefin, w);
    noDefin_->setObjectName(QStringLiteral("TxtNoDefin"));
    connect(noDefin_, &QLineEdit::textEdited, this, [](const QString &t) { options().NoDefin = t; });
    form->addRow(label(w, "LblNoDefin", QStringLiteral("Testo senza definizioni")), noDefin_);
    defAcross_ = new QLineEdit(o.DefAcross, w);
    defAcross_->setObjectName(QStringLiteral("TxtDefAcross"));
    connect(defAcross_, &QLineEdit::textEdited, this, [](const QString &t) { options().DefAcross = t; });
    form->addRow(label(w, "LblDefAcross", QStringLiteral("Titolo Orizzontali:")), defAcross_);
    defDown_ = new QLineEdit(o.DefDown, w);
    defDown_->setObjectName(QStringLiteral("TxtDefDown"));
    connect(defDown_, &QLineEdit::textEdited, this, [](const QString &t) { options().DefDown = t; });
    form->addRow(label(w, "LblDefDown", QStringLiteral("Titolo Verticali:")), defDown_);
    v->addLayout(form);
    v->addWidget(createFillOptions(w, [this] { main_->fill()->refreshDeadEnds(); }));
    // The history's warning goes in the clue database's group, as its last row.
    QWidget *clueDb = createClueDatabaseOptions(w);
    clueDb->layout()->addWidget(ArchiveController::createOptions(clueDb, [this] { main_->archive()->archiveChanged(); }));
    v->addWidget(clueDb);
    v->addStretch(1);
    return w;
}

QWidget *FrmOption::buildGridPage()
{
    auto *w = new QWidget(this);
    w->setObjectName(QStringLiteral("PagGrid"));
    auto *grid = new QGridLayout(w);
    int row = 0;

    // A font button with the label that shows the chosen font; the font
    // dialog keeps the colour of the setting.
    auto fontRow = [&](const char *button, const QString &caption, const char *labelName, QLabel *&shown,
                       FontSetting Appearance::*member, bool isGridFont) {
        auto *b = new QPushButton(caption, w);
        b->setObjectName(QString::fromLatin1(button));
        shown = label(w, labelName, QString());
        grid->addWidget(b, row, 0);
        grid->addWidget(shown, row++, 1);
        connect(b, &QPushButton::clicked, this, [this, member, isGridFont] {
            FontSetting &font = editor_->appearance().*member;
            QFont f;
            if (!chooseFont(this, font.font(), f))
                return;
            font.name = storedFamily(font.name, f.family());
            font.size = f.pointSizeF() > 0 ? f.pointSizeF() : font.size;
            font.bold = f.bold();
            font.italic = f.italic();
            if (isGridFont)
                editor_->setDirty(true);
            gridChanged(isGridFont);
        });
    };
    fontRow("CmdGridFont", QStringLiteral("Carattere schema"), "LblGridFont", gridFontLabel_, &Appearance::gridFont, true);
    fontRow("CmdClueFont", QStringLiteral("Carattere stampa"), "LblClueFont", clueFontLabel_, &Appearance::clueFont, false);

    numSize_ = new QComboBox(w);
    numSize_->setObjectName(QStringLiteral("CmbNumSize"));
    numSize_->setEditable(true);
    for (int i = 5; i <= 15; ++i)
        numSize_->addItem(QString::number(i));
    grid->addWidget(label(w, "LblNumSize", QStringLiteral("Numerazione")), row, 0);
    grid->addWidget(numSize_, row++, 1);
    connect(numSize_, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        if (filling_)
            return;
        bool ok = false;
        const int v = t.trimmed().toInt(&ok);
        if (!ok || v < 3 || v > 72)
            return;
        editor_->appearance().numSize = v;
        gridChanged();
    });

    auto *clueColor = new QPushButton(QStringLiteral("Colore stampa definizioni..."), w);
    clueColor->setObjectName(QStringLiteral("CmdClueColor"));
    grid->addWidget(clueColor, row++, 0, 1, 2);
    connect(clueColor, &QPushButton::clicked, this, [this] {
        Appearance &a = editor_->appearance();
        QColor c = colorFromRgbInt(a.clueFont.color);
        if (!chooseColor(this, c))
            return;
        a.clueFont.color = rgbIntFromColor(c);
        if (options().PrintColor == 1 &&
            QMessageBox::question(this, FrmMain::programTitle(), Msg(1070), QMessageBox::Yes | QMessageBox::No) ==
                QMessageBox::Yes)
            options().PrintColor = 2;
        gridChanged(false);
    });

    invert_ = check(w, "ChkInvert", QStringLiteral("Inverti colore numerazione"));
    justify_ = check(w, "ChkJustify", QStringLiteral("Definizioni giustificate"));
    grid->addWidget(invert_, row++, 0, 1, 2);
    grid->addWidget(justify_, row++, 0, 1, 2);
    connect(invert_, &QCheckBox::toggled, this, [this](bool on) {
        if (filling_)
            return;
        editor_->appearance().invertNumbers = on;
        gridChanged();
    });
    connect(justify_, &QCheckBox::toggled, this, [this](bool on) {
        if (filling_)
            return;
        editor_->appearance().justify = on;
        gridChanged(false);
    });

    auto *colours = new QGroupBox(QStringLiteral("Colori"), w);
    colours->setObjectName(QStringLiteral("FraColors"));
    auto *cg = new QGridLayout(colours);
    const QStringList captions{QStringLiteral("Sfondo schema"), QStringLiteral("Lettere schema"),
                               QStringLiteral("Caselle blocco"), QStringLiteral("Cursore"),
                               QStringLiteral("Griglia/numeri"), QStringLiteral("Evidenziatore")};
    for (int i = 0; i < 6; ++i) {
        swatches_[i] = new ColorSwatch(captions[i], colours);
        swatches_[i]->setObjectName(QStringLiteral("PicColor(%1)").arg(i));
        cg->addWidget(swatches_[i], i / 2, i % 2);
        connect(swatches_[i], &ColorSwatch::colorChosen, this, [this, i](const QColor &c) {
            Appearance &a = editor_->appearance();
            const qint64 v = rgbIntFromColor(c);
            switch (i) {
            case 0: a.backColor = v; break;
            case 1: a.gridFont.color = v; break;
            case 2: a.blocksColor = v; break;
            case 3: a.cursorColor = v; break;
            case 4: a.lineColor = v; break;
            default: a.highlighter = v; break;
            }
            gridChanged();
        });
    }
    grid->addWidget(colours, row++, 0, 1, 2);

    cellMm_ = new QLineEdit(w);
    cellMm_->setObjectName(QStringLiteral("TxtCellMm"));
    cellMm_->setValidator(new MillimetreValidator(cellMm_));
    grid->addWidget(label(w, "LblCellMm", QStringLiteral("Misura caselle mm")), row, 0);
    grid->addWidget(cellMm_, row++, 1);
    connect(cellMm_, &QLineEdit::textEdited, this, [this](const QString &t) {
        bool ok = false;
        const double mm = parseLocaleNumber(t, &ok);
        if (!ok || mm < 5)
            return;
        Appearance &a = editor_->appearance();
        // Any size from 5 mm up: beyond about 21 mm (80 pixels), as long as
        // the grid still fits the screen and its picture stays of a
        // sensible size.
        const PuzzleDocument &d = editor_->doc();
        const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
        const double ratio = std::max(1.0, options().rate(d.PuzzleType));
        const int fitsScreen = int(std::min(screen.width() / (std::max(1, d.ColCount) * ratio),
                                            double(screen.height()) / std::max(1, d.RowCount)) /
                                   ScaleFactor());
        const int most = std::max(80, std::min(maxCellYRaw(d.RowCount, d.ColCount), fitsScreen));
        const int px = int(std::lround(mm * pixelsPerMm()));
        a.cellYRaw = std::clamp(int(std::lround(px / ScaleFactor())), 5, most);
        const int percent = percentFromMargin(a.cellY, a.blockSet);
        a.updateCellSize(editor_->doc().PuzzleType);
        bool okPct = false;
        const int pct = marginPct_->text().trimmed().toInt(&okPct);
        const int margin = marginFromPercent(a.cellY, okPct && pct >= 10 && pct <= 100 ? pct : percent);
        a.blockSetRaw = int(std::lround(margin / ScaleFactor()));
        a.blockSet = margin;
        editor_->PicResize();
        gridChanged();
    });

    marginPct_ = digitField(w, "TxtMargin", 3);
    grid->addWidget(label(w, "LblMargin", QStringLiteral("Margine %")), row, 0);
    grid->addWidget(marginPct_, row++, 1);
    connect(marginPct_, &QLineEdit::textEdited, this, [this](const QString &t) {
        bool ok = false;
        const int pct = t.trimmed().toInt(&ok);
        if (!ok || pct < 10 || pct > 100)
            return;
        Appearance &a = editor_->appearance();
        const int margin = marginFromPercent(a.cellY, pct);
        a.blockSet = margin;
        a.blockSetRaw = int(std::lround(margin / ScaleFactor()));
        gridChanged();
    });

    blockStyle_ = check(w, "ChkBlockStyle", QStringLiteral("Stile blocchi"));
    border_ = check(w, "ChkBorder", QStringLiteral("Bordo schema"));
    grid->addWidget(blockStyle_, row, 0);
    grid->addWidget(border_, row++, 1);
    connect(blockStyle_, &QCheckBox::toggled, this, [this](bool on) {
        if (filling_)
            return;
        editor_->appearance().blockStyle = !on;
        editor_->setDirty(true);
        gridChanged();
    });
    connect(border_, &QCheckBox::toggled, this, [this](bool on) {
        if (filling_)
            return;
        editor_->appearance().border = !on;
        gridChanged();
    });

    highlightStyle_ = new QComboBox(w);
    highlightStyle_->setObjectName(QStringLiteral("CmbHighlighter"));
    highlightStyle_->addItems({Msg(1088), Msg(1089), Msg(1090)});
    grid->addWidget(label(w, "LblHighlighter", QStringLiteral("Evidenziatore")), row, 0);
    grid->addWidget(highlightStyle_, row++, 1);
    connect(highlightStyle_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (filling_ || i < 0)
            return;
        Appearance &a = editor_->appearance();
        a.wHighlighter = i == 0 ? 1 : 10;
        a.rndSelColor = i == 2;
        gridChanged(false);
    });

    saveDefaults_ = check(w, "ChkDefault", QStringLiteral("Valori predefiniti per questo tipo di schema"));
    grid->addWidget(saveDefaults_, row++, 0, 1, 2);
    grid->setRowStretch(row, 1);
    return w;
}

QWidget *FrmOption::buildAssociationPage()
{
    auto *w = new QWidget(this);
    w->setObjectName(QStringLiteral("PagAssoc"));
    auto *v = new QVBoxLayout(w);
    assocOwn_ = check(w, "ChkAssocScm", QStringLiteral("Schemi e modelli di Tessaro (*.scm, *.tcm)"));
    assocCru_ = check(w, "ChkAssocCru", QStringLiteral("Cruciverba Lumetta (*.cru)"));
    assocOwn_->setChecked(associationInstalled(AssociationKind::OwnFiles));
    assocCru_->setChecked(associationInstalled(AssociationKind::CruFiles));
    assocOwn_->setProperty("initial", assocOwn_->isChecked());
    assocCru_->setProperty("initial", assocCru_->isChecked());
    v->addWidget(assocOwn_);
    v->addWidget(assocCru_);
    v->addStretch(1);
    return w;
}

void FrmOption::fillGridPage()
{
    const bool wasFilling = filling_;
    filling_ = true;
    const Appearance &a = editor_->appearance();
    const Variant type = editor_->doc().PuzzleType;
    gridFontLabel_->setText(a.gridFont.name + QStringLiteral("  ") + QString::number(std::lround(a.gridFont.size)));
    clueFontLabel_->setText(a.clueFont.name + QStringLiteral("     ") + QString::number(a.clueFont.size));
    numSize_->setCurrentText(QString::number(a.numSize));
    invert_->setChecked(a.invertNumbers);
    invert_->setEnabled(type == Variant::Kakuro);
    justify_->setChecked(a.justify);
    swatches_[0]->setColor(colorFromRgbInt(a.backColor));
    swatches_[1]->setColor(colorFromRgbInt(a.gridFont.color));
    swatches_[2]->setColor(colorFromRgbInt(a.blocksColor));
    swatches_[3]->setColor(colorFromRgbInt(a.cursorColor));
    swatches_[4]->setColor(colorFromRgbInt(a.lineColor));
    swatches_[5]->setColor(colorFromRgbInt(a.highlighter));
    cellMm_->setText(QString::number(roundHalfUp(a.cellY / pixelsPerMm(), 1)).replace(QLatin1Char('.'), QLatin1Char(',')));
    marginPct_->setText(QString::number(percentFromMargin(a.cellY, a.blockSet)));
    blockStyle_->setChecked(!a.blockStyle);
    blockStyle_->setEnabled(type != Variant::Sudoku);
    border_->setChecked(!a.border);
    highlightStyle_->setCurrentIndex(a.rndSelColor ? 2 : a.wHighlighter <= 1 ? 0 : 1);
    highlightStyle_->setEnabled(traitsOf(type).wordSearch);
    filling_ = wasFilling;
}

void FrmOption::gridChanged(bool renumber)
{
    editor_->doc().GraphicsChanged = true;
    if (renumber) {
        editor_->PicResize();
        editor_->renumber(true);
    }
    editor_->MuoviPunto(editor_->cursor.x, editor_->cursor.y, kKeepDirection, 1);
    fillGridPage();
}

void FrmOption::done(int r)
{
    // The desktop association changes when the dialog closes.
    const QString program = QCoreApplication::applicationFilePath();
    const struct
    {
        QCheckBox *box;
        AssociationKind kind;
    } assoc[] = {{assocOwn_, AssociationKind::OwnFiles}, {assocCru_, AssociationKind::CruFiles}};
    for (const auto &a : assoc) {
        if (a.box->isChecked() == a.box->property("initial").toBool())
            continue;
        if (a.box->isChecked())
            installAssociation(a.kind, program);
        else
            removeAssociation(a.kind, program);
    }
    if (saveDefaults_ && saveDefaults_->isChecked())
        SaveTypeDefaults(WRini::instance(), editor_->doc().PuzzleType, editor_->appearance());
    QDialog::done(r);
}

} // namespace tessaro
