/*
 * Builds and drives the floating clue editor: a header widget showing the selected entry's heading
 * and word, a one-line clue box, an optional separator box, a database button, and step, spelling
 * and help buttons. refresh() reads the current entry through currentDefinition() and caches its
 * list, position, entry and number prefix. commit() writes the clue box back with storeClue(),
 * then step() moves the main window's clue selection and calls refresh() again. Keys reach the
 * window through event filters on the header and both boxes. The clue database is opened in open()
 * and released in closeEvent().
 */
#include "clueselection.h"
#include "frmdefin.h"
#include "office/cluespelling.h"
#include "helptopics.h"
#include "cluedbopen.h"
#include "frmmain.h"
#include "filecontroller.h"
#include "language.h"
#include "clues/cluearchive.h"
#include "clues/cluedatabase.h"
#include "clues/cluelists.h"
#include "clues/definitionview.h"
#include "core/cells.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/texttable.h"
#include "core/textutil.h"
#include "core/wrini.h"
#include "grid/editor.h"
#include "grid/edittexts.h"
#include "puzzles/numbering.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaro {

namespace {

// Converts stored twip measures into pixels at 15 twips per pixel, scaled by ScaleFactor(). With a
// factor of 1, the 3000-twip minimum width becomes 200 pixels.
double pixelsPerTwip()
{
    return ScaleFactor() / 15.0;
}

} // namespace

// The header: the entry's heading on the first line inside an etched frame,
// the slot's word on the line below; a click picks a word of it.
class DefinHeader : public QWidget
{
public:
    // The minimum height is two font lines plus 8 pixels, matching the frame and line offsets used
    // in paintEvent. The fixed vertical policy keeps the header from growing when the window is
    // taller.
    explicit DefinHeader(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("PicHeader"));
        setMinimumHeight(fontMetrics().height() * 2 + 8);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    void set(const QString &heading, const QString &word)
    {
        // When the heading and word are unchanged, returning here keeps the current pick
        // highlighted and skips a repaint on every refresh.
        if (heading == heading_ && word == word_)
            return;
        heading_ = heading;
        word_ = word;
        // A new word invalidates the old pick, whose start offset referred to the previous text.
        picked_.clear();
        update();
    }
    QString heading() const { return heading_; }
    QString word() const { return word_; }
    // start is the character offset of w inside the word line. paintEvent measures the text before
    // it to place the inverted box.
    void setPicked(int start, const QString &w)
    {
        pickedStart_ = start;
        picked_ = w;
        update();
    }
    // The character of the word line under x, -1 when none.
    int charAt(int x) const
    {
        const QFontMetrics fm = fontMetrics();
        // Starts at 4 like the text drawn in paintEvent, then sums each character's advance. With
        // advances of 7, x=12 is past 4..10 (character 0), so it falls in 11..17 and gives
        // character 1.
        int left = 4;
        for (int i = 0; i < word_.size(); ++i) {
            const int w = fm.horizontalAdvance(word_.at(i));
            if (x >= left && x < left + w)
                return i;
            left += w;
        }
        return -1;
    }
    // True below the framed heading row, which ends at the font height plus 4.
    bool onWordLine(int y) const { return y > fontMetrics().height() + 4; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QFontMetrics fm = fontMetrics();
        QStyleOptionFrame frame;
        frame.initFrom(this);
        // The frame covers only the heading row; the word line beneath it is drawn without a
        // frame.
        frame.rect = QRect(0, 0, width(), fm.height() + 4);
        frame.lineWidth = 1;
        frame.frameShape = QFrame::StyledPanel;
        frame.state |= QStyle::State_Sunken;
        style()->drawPrimitive(QStyle::PE_Frame, &frame, &p, this);
        const int inner = width() - 8;
        p.drawText(QRect(4, 2, inner, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(heading_ + QStringLiteral("  "), Qt::ElideRight, inner));
        const QRect line(4, fm.height() + 6, inner, fm.height());
        const QString shown = fm.elidedText(word_, Qt::ElideRight, inner);
        p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, shown);
        // Draws the pick only when the word is shown unelided, because the pick offsets are
        // measured on the full word.
        if (!picked_.isEmpty() && shown == word_) {
            // The picked word shows inverted.
            const int x = line.left() + fm.horizontalAdvance(word_.left(pickedStart_));
            const QRect r(x, line.top(), fm.horizontalAdvance(picked_), line.height());
            // Filling with the text colour and drawing with the base colour swaps the palette
            // roles.
            p.fillRect(r, palette().color(QPalette::Text));
            p.setPen(palette().color(QPalette::Base));
            p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, picked_);
        }
    }

private:
    QString heading_;
    QString word_;
    QString picked_;
    int pickedStart_ = 0;
};

FrmDefin::FrmDefin(FrmMain *main)
    : QWidget(main, Qt::Tool)
    , main_(main)
    , editor_(main->editor())
{
    setObjectName(QStringLiteral("FrmDefin"));
    setWindowTitle(QStringLiteral("Editor definizioni"));
    setMinimumSize(int(3000 * pixelsPerTwip()), int(1600 * pixelsPerTwip()));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    auto *top = new QHBoxLayout;
    header_ = new DefinHeader(this);
    // The filter routes presses on the header to headerClicked().
    header_->installEventFilter(this);
    top->addWidget(header_, 1);
    cmdDb_ = new QToolButton(this);
    cmdDb_->setObjectName(QStringLiteral("CmdDb"));
    cmdDb_->setText(QStringLiteral("0"));
    cmdDb_->setToolTip(Msg(1091) + QStringLiteral(" nr° "));
    // Wide enough for the four-digit count that lookUpClues() writes on the button.
    cmdDb_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 8);
    dbMenu_ = new QMenu(this);
    dbMenu_->setObjectName(QStringLiteral("mnDbClues"));
    connect(cmdDb_, &QToolButton::clicked, this, &FrmDefin::showDatabaseClues);
    top->addWidget(cmdDb_);
    txtSep_ = new QLineEdit(this);
    txtSep_->setObjectName(QStringLiteral("TxtSep"));
    // Holds one character, which separatorTyped() turns into the separator framed by spaces.
    txtSep_->setMaxLength(1);
    txtSep_->setAlignment(Qt::AlignCenter);
    txtSep_->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 12);
    // Its keys go through eventFilter, which lets only separator characters change the box.
    txtSep_->installEventFilter(this);
    txtSep_->setContextMenuPolicy(Qt::NoContextMenu);
    top->addWidget(txtSep_);
    layout->addLayout(top);

    txtDef_ = new QLineEdit(this);
    txtDef_->setObjectName(QStringLiteral("TxtDef"));
    txtDef_->installEventFilter(this);
    txtDef_->setContextMenuPolicy(Qt::CustomContextMenu);
    // With word functions available and outside play mode, their menu replaces the standard edit
    // menu. The standard menu is owned by the unique_ptr and deleted after exec returns.
    connect(txtDef_, &QLineEdit::customContextMenuRequested, this, [this](const QPoint &pos) {
        const QPoint global = txtDef_->mapToGlobal(pos);
        if (words_ && words_->available() && !editor_->doc().PlayMode) {
            words_->clueBoxMenu(txtDef_, global);
            return;
        }
        std::unique_ptr<QMenu> m(txtDef_->createStandardContextMenu());
        m->exec(global);
    });
    // Pasted text can carry line breaks. setText re-enters this handler once, with text that has
    // none, so it stops there.
    connect(txtDef_, &QLineEdit::textChanged, this, [this](const QString &t) {
        // The box holds one line.
        if (t.contains(QLatin1Char('\n')) || t.contains(QLatin1Char('\r'))) {
            QString one = t;
            one.remove(QLatin1Char('\r'));
            one.remove(QLatin1Char('\n'));
            txtDef_->setText(one);
        }
    });
    layout->addWidget(txtDef_);
    layout->addStretch(1);

    auto *bottom = new QHBoxLayout;
    cmdPrev_ = new QPushButton(QStringLiteral("<<"), this);
    cmdPrev_->setObjectName(QStringLiteral("CmdPrev"));
    cmdPrev_->setToolTip(QStringLiteral("Ctrl+P"));
    cmdNext_ = new QPushButton(QStringLiteral(">>"), this);
    cmdNext_->setObjectName(QStringLiteral("CmdNext"));
    cmdNext_->setToolTip(QStringLiteral("Ctrl+N"));
    // They take no focus, so the caret stays in the clue box; step() also puts focus back there.
    for (QPushButton *b : {cmdPrev_, cmdNext_}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(cmdPrev_, &QPushButton::clicked, this, [this] { step(false); });
    connect(cmdNext_, &QPushButton::clicked, this, [this] { step(true); });
    cmdSpell_ = new QToolButton(this);
    cmdSpell_->setObjectName(QStringLiteral("CmdSpell"));
    cmdSpell_->setText(QStringLiteral("ABC"));
    cmdSpell_->setToolTip(QStringLiteral("Controllo ortografia, sinonimi e contrari: servizio non disponibile"));
    connect(cmdSpell_, &QToolButton::clicked, this, [this] {
        if (words_ && words_->available())
            words_->checkSpelling(this);
    });
    cmdHelp_ = new QToolButton(this);
    cmdHelp_->setObjectName(QStringLiteral("CmdHelp"));
    cmdHelp_->setText(QStringLiteral("?"));
    connect(cmdHelp_, &QToolButton::clicked, this, [this] { main_->showHelp(HelpTopic::DefinitionsEditor); });
    bottom->addWidget(cmdPrev_);
    bottom->addWidget(cmdNext_);
    bottom->addStretch(1);
    bottom->addWidget(cmdSpell_);
    bottom->addWidget(cmdHelp_);
    layout->addLayout(bottom);

    ApplyLanguage(this, objectName());
}

FrmDefin::~FrmDefin() = default;

// Stores the pointer as given and re-evaluates the spelling button at once.
void FrmDefin::setWordFunctions(DefinWordFunctions *functions)
{
    words_ = functions;
    updateControls();
}

QString FrmDefin::heading() const
{
    return header_->heading();
}

QString FrmDefin::word() const
{
    return header_->word();
}

// Reads left|top|width|height in twips from POSITION/Edit, and all four must parse; otherwise the
// window gets a 6000 by 2500 twip default at the main window's top-left. Sizes below the minimum
// are raised: at factor 1 a stored width of 1500 twips (100 px) becomes the 200 px minimum.
void FrmDefin::place()
{
    const double k = pixelsPerTwip();
    const QStringList p = WRini::instance().read(QStringLiteral("POSITION"), QStringLiteral("Edit")).split(QLatin1Char('|'));
    bool ok[4] = {false, false, false, false};
    double v[4] = {0, 0, 0, 0};
    // Fewer than four fields leaves every ok flag false, which selects the default branch.
    if (p.size() >= 4)
        for (int i = 0; i < 4; ++i)
            v[i] = parseLocaleNumber(p[i], &ok[i]);
    if (ok[0] && ok[1] && ok[2] && ok[3]) {
        resize(std::max(int(v[2] * k), minimumWidth()), std::max(int(v[3] * k), minimumHeight()));
        move(int(v[0] * k), int(v[1] * k));
    } else {
        resize(int(6000 * k), int(2500 * k));
        move(main_->geometry().topLeft());
    }
}

// Skips saving when the frame is not fully inside the current screen; a null screen gives an empty
// rect, which contains nothing. Left and top come from the frame geometry and the size from the
// client area, the same pairing place() restores with move and resize.
void FrmDefin::savePlace()
{
    const QRect g = frameGeometry();
    const QRect s = screen() ? screen()->geometry() : QRect();
    if (!s.contains(g))
        return;
    const double k = 1.0 / pixelsPerTwip();
    WRini::instance().write(QStringLiteral("POSITION"), QStringLiteral("Edit"),
                            QStringLiteral("%1|%2|%3|%4")
                                .arg(qRound(g.left() * k))
                                .arg(qRound(g.top() * k))
                                .arg(qRound(width() * k))
                                .arg(qRound(height() * k)));
}

// Derives every control state from the document each time it runs. Play mode makes both boxes
// read-only; the separator box appears only for types whose clues go by line. The database button
// needs an opened database and no separator box.
void FrmDefin::updateControls()
{
    const PuzzleDocument &doc = editor_->doc();
    const bool play = doc.PlayMode != 0;
    const Variant t = doc.PuzzleType;
    const bool separator = traitsOf(t).cluesByLine;
    txtDef_->setReadOnly(play);
    txtSep_->setReadOnly(play);
    txtSep_->setVisible(separator);
    cmdDb_->setVisible(dbShown_ && !separator);
    const bool words = words_ && words_->available() && !play;
    cmdSpell_->setEnabled(words);
}

void FrmDefin::open()
{
    place();
    // The stored separator is framed by spaces; the box shows only its character.
    txtSep_->setText(ClueSeparator().trimmed());
    const PuzzleDocument &doc = editor_->doc();
    // Reset before trying, so a failed open leaves the button hidden.
    dbShown_ = false;
    // The database is opened only for types that admit it, outside play mode, and when it is
    // available. An open that fails with no error set hides the button without a message.
    if (typeAdmitsClueDatabase(doc.PuzzleType) && !doc.PlayMode && ClueDatabaseAvailable()) {
        db_ = std::make_unique<ClueDatabase>();
        if (openConfiguredClueDatabase(this, *db_))
            dbShown_ = true;
        else if (db_->lastError().isSet())
            QMessageBox::critical(this, windowTitle(), db_->lastError().text());
    }
    // Forces the next refresh to query the database, even for the word looked up before the window
    // was closed.
    lookedUpValid_ = false;
    updateControls();
    show();
    raise();
    activateWindow();
    refresh();
    txtDef_->setFocus();
}

namespace {
// "mai usata", or "3×, ultima 02/11/2026".
QString storedClueUseText(const StoredClue &c)
{
    // The texts come through programText with built-in fallbacks; the two % marks are filled in
    // order with the use count and the last date.
    if (c.uses == 0)
        return programText(QStringLiteral("FrmDefin"), QStringLiteral("NeverUsed"), "mai usata");
    return fillPlaceholders(programText(QStringLiteral("FrmDefin"), QStringLiteral("UsedTimes"), "%×, ultima %"),
                            {QString::number(c.uses), c.last.toString(QStringLiteral("dd/MM/yyyy"))});
}
} // namespace

void FrmDefin::lookUpClues(const QString &word)
{
    if (!dbShown_ || !db_)
        return;
    // The same word is not queried twice in a row; forgetLookups() and open() clear lookedUpValid_
    // to force a new query.
    if (lookedUpValid_ && word == lookedUp_)
        return;
    lookedUp_ = word;
    lookedUpValid_ = true;
    QVector<StoredClue> clues;
    // Cleared first so that any error found after the call belongs to this query. A false return
    // with no error set goes on with whatever clues were returned.
    db_->clearError();
    if (!ClueArchive(*db_).storedClues(word, clues) && db_->lastError().isSet()) {
        // A database that fails once is not asked again while the editor is open.
        dbShown_ = false;
        updateControls();
        QMessageBox::critical(this, windowTitle(), db_->lastError().text());
        return;
    }
    // Old actions are dropped before refilling. Each action's lambda captures its clue text by
    // value, so it outlives the local vector.
    dbMenu_->clear();
    // Least recently used first; each clue with how often and when it was
    // last used in an archived puzzle, in the menu's second column.
    for (int i = 0; i < clues.size(); ++i) {
        QAction *a = dbMenu_->addAction(clues[i].clue + QLatin1Char('\t') + storedClueUseText(clues[i]));
        a->setObjectName(QStringLiteral("mnDbClue(%1)").arg(i));
        a->setData(clues[i].uses);
        const QString text = clues[i].clue;
        connect(a, &QAction::triggered, this, [this, text] {
            txtDef_->setText(text);
            txtDef_->setFocus();
        });
    }
    // Shows the count on the button, disabled at zero and highlighted yellow when there are clues;
    // an empty style sheet restores the default look.
    cmdDb_->setText(QString::number(clues.size()));
    cmdDb_->setEnabled(!clues.isEmpty());
    cmdDb_->setStyleSheet(clues.isEmpty() ? QString() : QStringLiteral("QToolButton { background-color: #ffff00; }"));
}

void FrmDefin::refresh()
{
    updateControls();
    const DefinitionView v = currentDefinition(editor_->doc(), editor_->cursor, main_->clueSelection()->across(), main_->clueSelection()->down());
    // With no valid entry, the cached list, position and texts stay as they were, so commit() and
    // step() still act on the last entry shown.
    if (!v.valid)
        return;
    list_ = v.list;
    pos_ = v.pos;
    entry_ = v.entry;
    numberPart_ = v.numberPart;
    if (txtDef_->text() != v.clue)
        txtDef_->setText(v.clue);
    header_->set(v.heading, v.word);
    // lookUpClues() skips the query when the word is the one last looked up.
    if (dbShown_)
        lookUpClues(v.word);
}

void FrmDefin::commit()
{
    PuzzleDocument &doc = editor_->doc();
    const QString cell = editor_->cursorCell();
    // A black or blank cell under the cursor refuses the commit with Msg(1065) and does not step.
    if (isBlackCell(cell) || cell == BlankMark) {
        QMessageBox::information(this, windowTitle(), Msg(1065));
        return;
    }
    // Writes only outside play mode and while the cached position still indexes the list. The
    // entry is compared as numberPart_ plus the clue, so an unchanged clue stores nothing and
    // records no change.
    if (!doc.PlayMode && pos_ >= 0 && pos_ < entryList(doc, list_).size()) {
        QString text = txtDef_->text();
        if (numberPart_ + text != entryList(doc, list_).at(pos_)) {
            text.remove(QLatin1Char('\r'));
            text.remove(QLatin1Char('\n'));
            // The entry number is read before storeClue() replaces the entry, because the change
            // text needs it.
            const int number = entryNumber(entryList(doc, list_).at(pos_));
            storeClue(doc, list_, pos_, text);
            editor_->setDirty(true);
            // In Kakuro with sum mode on, the grid is renumbered after a clue change.
            if (doc.PuzzleType == Variant::Kakuro && editor_->appearance().kakuroSumMode)
                editor_->renumber(true);
            editor_->recordChange(clueStepText(number, list_ == Direction::Across));
            Q_EMIT editor_->cluesChanged();
        }
    }
    // Steps even when nothing was stored, so Enter always moves on; end(false) puts the caret at
    // the end of the next clue.
    step(true);
    txtDef_->end(false);
}

void FrmDefin::step(bool forward)
{
    // Cleared first so refresh() always sets the clue. If stepping fails, refresh() shows the
    // current entry's clue again when it is still valid.
    txtDef_->clear();
    // Copies, so stepDefinition() can move them; the cached fields change only through the refresh
    // that follows the selection.
    Direction list = list_;
    int pos = pos_;
    if (stepDefinition(editor_->doc(), list, pos, forward))
        main_->clueSelection()->select(list, pos);
    refresh();
    txtDef_->setFocus();
}

void FrmDefin::deleteClue()
{
    if (editor_->doc().PlayMode)
        return;
    // An empty box makes commit() store an empty clue and step forward. The saved list and
    // position then bring the selection back to the emptied entry.
    txtDef_->clear();
    const Direction list = list_;
    const int pos = pos_;
    commit();
    // pos is -1 when no entry has been shown yet.
    if (pos >= 0)
        main_->clueSelection()->select(list, pos);
    refresh();
}

void FrmDefin::showDatabaseClues()
{
    // Nothing pops up when the database is off or the word has no stored clues; otherwise the menu
    // opens just below the button.
    if (!dbShown_ || dbMenu_->actions().isEmpty())
        return;
    dbMenu_->popup(cmdDb_->mapToGlobal(QPoint(0, cmdDb_->height())));
}

void FrmDefin::appendSeparator()
{
    // Trailing blanks are trimmed first because the separator carries its own spaces.
    txtDef_->setText(txtDef_->text().trimmed() + ClueSeparator());
    txtDef_->end(false);
}

void FrmDefin::separatorTyped(QChar c)
{
    PuzzleDocument &doc = editor_->doc();
    const QString oldSep = ClueSeparator();
    // The new separator is the typed character framed by single spaces.
    const QString newSep = QLatin1Char(' ') + QString(c) + QLatin1Char(' ');
    txtSep_->setText(QString(c));
    // Retyping the current character changes nothing and records no change.
    if (newSep == oldSep)
        return;
    // The document's clues are rewritten first, then the option is updated, and refresh() shows
    // the entry with the new separator.
    replaceClueSeparator(doc, oldSep, newSep);
    options().SepDef = QString(c);
    editor_->setDirty(true);
    editor_->recordChange(editText(EditText::Separator));
    Q_EMIT editor_->cluesChanged();
    refresh();
}

void FrmDefin::headerClicked(QMouseEvent *e)
{
    // Clicks on the heading row do nothing.
    if (!header_->onWordLine(int(e->position().y())))
        return;
    const QString w = header_->word();
    const int i = header_->charAt(int(e->position().x()));
    if (i < 0)
        return;
    // An empty result from headerWordAt() means there is no word at that character.
    const QString picked = headerWordAt(w, i, ClueSeparator());
    if (picked.isEmpty())
        return;
    // When the word line holds several words joined by the separator, the pick starts after the
    // last space at or before i; a single word starts at 0. With separator " / ", a click on index
    // 5 of "ab / cd" finds the space at 4, so start is 5.
    const int start = w.contains(ClueSeparator()) ? int(w.lastIndexOf(QLatin1Char(' '), i) + 1) : 0;
    header_->setPicked(start, picked);
    // The pick is highlighted first. Lookups are skipped for words with '?', numbers, play mode,
    // and missing or unavailable word functions.
    if (picked.contains(QLatin1Char('?')) || isNumeric(picked) || editor_->doc().PlayMode || !words_ ||
        !words_->available())
        return;
    QString word = picked;
    // Ctrl reverses the word before the lookup, so "roma" is looked up as "amor".
    if (e->modifiers() & Qt::ControlModifier)
        std::reverse(word.begin(), word.end());
    // The right button asks for antonyms, the middle button for suggestions, and any other button
    // for synonyms.
    const DefinWordFunctions::Kind kind = e->button() == Qt::RightButton    ? DefinWordFunctions::Antonyms
                                          : e->button() == Qt::MiddleButton ? DefinWordFunctions::Suggestions
                                                                            : DefinWordFunctions::Synonyms;
    words_->lookUp(this, word, kind, e->globalPosition().toPoint());
}

void FrmDefin::mousePressEvent(QMouseEvent *e)
{
    // A click on the window's own area closes any open word results before the normal handling.
    if (words_)
        words_->closeResults();
    QWidget::mousePressEvent(e);
}

namespace {

// The keys of the window; they win over the main window's shortcuts while
// the editor has the focus.
bool isWindowKey(const QKeyEvent *k)
{
    // N, P, S and Delete count only with Ctrl; F2, F6, F9 and Escape count with any modifiers.
    const bool ctrl = k->modifiers() & Qt::ControlModifier;
    switch (k->key()) {
    case Qt::Key_N:
    case Qt::Key_P:
    case Qt::Key_S:
    case Qt::Key_Delete:
        return ctrl;
    case Qt::Key_F2:
    case Qt::Key_F6:
    case Qt::Key_F9:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

} // namespace

bool FrmDefin::event(QEvent *e)
{
    // Accepting ShortcutOverride makes Qt deliver the key as an ordinary KeyPress instead of
    // firing a shortcut.
    if (e->type() == QEvent::ShortcutOverride && isWindowKey(static_cast<QKeyEvent *>(e))) {
        e->accept();
        return true;
    }
    return QWidget::event(e);
}

bool FrmDefin::windowKey(QKeyEvent *k)
{
    if (!isWindowKey(k))
        return false;
    const bool ctrl = k->modifiers() & Qt::ControlModifier;
    switch (k->key()) {
    case Qt::Key_N:
    case Qt::Key_P:
        // The ctrl checks repeat what isWindowKey() already required, so every key that passes it
        // is consumed here.
        if (!ctrl)
            return false;
        step(k->key() == Qt::Key_N);
        return true;
    case Qt::Key_S:
        if (!ctrl)
            return false;
        main_->files()->SalvaFile(QString(), false);
        return true;
    case Qt::Key_Delete:
        if (!ctrl)
            return false;
        deleteClue();
        return true;
    case Qt::Key_F2:
        // F2 is consumed even when the database is off, so it goes no further.
        if (dbShown_)
            showDatabaseClues();
        return true;
    case Qt::Key_F9: {
        const Variant t = editor_->doc().PuzzleType;
        const bool typeOk = typeHasSpellCheck(t);
        // Spell checking runs only for types that have it, with word functions available and
        // FilledDefin() true for the document.
        if (typeOk && words_ && words_->available() && FilledDefin(editor_->doc()))
            words_->checkSpelling(this);
        return true;
    }
    case Qt::Key_Escape:
    case Qt::Key_F6:
        // close() goes through closeEvent(), which saves the place and releases the database.
        close();
        return true;
    default:
        return false;
    }
}

void FrmDefin::keyPressEvent(QKeyEvent *e)
{
    if (!windowKey(e))
        QWidget::keyPressEvent(e);
}

bool FrmDefin::eventFilter(QObject *o, QEvent *e)
{
    if (o == header_ && e->type() == QEvent::MouseButtonPress) {
        headerClicked(static_cast<QMouseEvent *>(e));
        // Header presses are consumed, so the header widget itself never receives them.
        return true;
    }
    // The boxes receive ShortcutOverride themselves, so it must be accepted here as well for the
    // window's keys.
    if (e->type() == QEvent::ShortcutOverride && (o == txtDef_ || o == txtSep_) &&
        isWindowKey(static_cast<QKeyEvent *>(e))) {
        e->accept();
        return true;
    }
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    // The window's keys are handled before either box sees them.
    if ((o == txtDef_ || o == txtSep_) && windowKey(k))
        return true;
    const Variant t = editor_->doc().PuzzleType;
    const bool separatorType = traitsOf(t).cluesByLine;
    if (o == txtDef_) {
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Auto-repeat is ignored so that holding Enter commits once; the press is consumed
            // either way.
            if (!k->isAutoRepeat())
                commit();
            return true;
        }
        // Insert appends the separator only for types whose clues go by line, and only outside
        // play mode.
        if (k->key() == Qt::Key_Insert && separatorType && !editor_->doc().PlayMode) {
            appendSeparator();
            return true;
        }
    } else if (o == txtSep_) {
        // Tab, Backtab, Escape and Ctrl combinations pass to the box's normal handling.
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Escape ||
            (k->modifiers() & Qt::ControlModifier))
            return false;
        // Only a separator character typed outside play mode is taken, and it replaces the box
        // text through separatorTyped().
        if (!editor_->doc().PlayMode && !k->text().isEmpty() && isSeparatorChar(k->text().at(0)))
            separatorTyped(k->text().at(0));
        return true; // any other key leaves the character as it was
    }
    return QWidget::eventFilter(o, e);
}

void FrmDefin::closeEvent(QCloseEvent *e)
{
    savePlace();
    // The separator is written to OPTION/SepDef without its spaces. The database is then closed
    // and the button state reset, so open() starts afresh.
    WRini::instance().write(QStringLiteral("OPTION"), QStringLiteral("SepDef"), ClueSeparator().trimmed());
    if (words_)
        words_->closeResults();
    db_.reset();
    dbShown_ = false;
    Q_EMIT closed();
    e->accept();
}

} // namespace tessaro
