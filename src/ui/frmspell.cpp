/*
 * Runs the correction pass of the spelling check over the text that setText hands in. The list of
 * misspelled words drives the dialog. Selecting a word fetches suggestions from WordServices and
 * highlights its first occurrence, and occurrence_ keeps that position. Each action either moves
 * to the word's next occurrence or drops the word and selects its neighbour. Words are found again
 * with findWord before each step, so hand edits are tolerated, and a word no longer in the text
 * leaves the list. Typing swaps Chiudi for Applica, and apply accepts only if the line count is
 * unchanged.
 */
#include "frmspell.h"
#include "language.h"
#include "core/atomicfile.h"
#include "office/cluespelling.h"
#include "office/officetexts.h"
#include "office/wordservices.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace tessaro {

namespace {

QPushButton *button(QWidget *parent, const char *name, const char *text)
{
    auto *b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    // With auto-default off, a focused push button does not become the default, so Enter in the
    // lists or the change box does not press it.
    b->setAutoDefault(false);
    return b;
}

} // namespace

FrmSpell::FrmSpell(WordServices &services, QWidget *parent)
    : QDialog(parent)
    , services_(services)
{
    setObjectName(QStringLiteral("FrmSpell"));
    setWindowTitle(QStringLiteral("Controllo ortografia"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *layout = new QHBoxLayout(this);
    txt_ = new QPlainTextEdit(this);
    txt_->setObjectName(QStringLiteral("Text1"));
    // Without wrapping, each row of the box shows one whole line of the text.
    txt_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The filter takes Enter away from the box; see eventFilter.
    txt_->installEventFilter(this);
    layout->addWidget(txt_, 3);

    auto *right = new QVBoxLayout;
    auto *lblWords = new QLabel(QStringLiteral("Non nel dizionario:"), this);
    lblWords->setObjectName(QStringLiteral("LblWords"));
    words_ = new QListWidget(this);
    words_->setObjectName(QStringLiteral("List1"));
    lblWords->setBuddy(words_);
    auto *lblSugg = new QLabel(QStringLiteral("Suggerimenti:"), this);
    lblSugg->setObjectName(QStringLiteral("LblSugg"));
    suggestions_ = new QListWidget(this);
    suggestions_->setObjectName(QStringLiteral("List2"));
    lblSugg->setBuddy(suggestions_);
    auto *lblChange = new QLabel(officeText(OfficeText::ChangeTo), this);
    lblChange->setObjectName(QStringLiteral("LblChange"));
    change_ = new QLineEdit(this);
    change_->setObjectName(QStringLiteral("TxtChange"));
    lblChange->setBuddy(change_);
    right->addWidget(lblWords);
    right->addWidget(words_, 1);
    right->addWidget(lblSugg);
    right->addWidget(suggestions_, 1);
    right->addWidget(lblChange);
    right->addWidget(change_);

    auto *grid = new QGridLayout;
    cmdIgnore_ = button(this, "CmdIgnore", "&Ignora");
    cmdIgnoreAll_ = button(this, "CmdIgnoreAll", "Ignora &tutto");
    cmdChange_ = button(this, "CmdChange", "Ca&mbia");
    cmdChangeAll_ = button(this, "CmdChangeAll", "Cambia t&utto");
    cmdAdd_ = button(this, "CmdAdd", "A&ggiungi");
    cmdDict_ = new QToolButton(this);
    cmdDict_->setObjectName(QStringLiteral("CmdDict"));
    cmdDict_->setText(QStringLiteral("Dizionario"));
    cmdDict_->setPopupMode(QToolButton::InstantPopup);
    cmdDict_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *dictMenu = new QMenu(cmdDict_);
    dictMenu->setObjectName(QStringLiteral("mnDict"));
    QAction *openDict = dictMenu->addAction(QStringLiteral("Apri dizionario"));
    openDict->setObjectName(QStringLiteral("mnDict(0)"));
    QAction *openFolder = dictMenu->addAction(QStringLiteral("Apri cartella"));
    openFolder->setObjectName(QStringLiteral("mnDict(1)"));
    cmdDict_->setMenu(dictMenu);
    cmdCancel_ = button(this, "CmdCancel", "A&nnulla");
    cmdClose_ = button(this, "CmdClose", "&Chiudi");
    cmdApply_ = button(this, "CmdApply", "&Applica");
    cmdApply_->hide();
    grid->addWidget(cmdIgnore_, 0, 0);
    grid->addWidget(cmdIgnoreAll_, 0, 1);
    grid->addWidget(cmdChange_, 1, 0);
    grid->addWidget(cmdChangeAll_, 1, 1);
    grid->addWidget(cmdAdd_, 2, 0);
    grid->addWidget(cmdDict_, 2, 1);
    grid->addWidget(cmdCancel_, 3, 0);
    grid->addWidget(cmdClose_, 3, 1);
    // Applica shares Chiudi's cell. textEdited shows one and hides the other.
    grid->addWidget(cmdApply_, 3, 1);
    right->addLayout(grid);
    layout->addLayout(right, 2);

    connect(words_, &QListWidget::currentRowChanged, this, [this] { wordSelected(); });
    connect(suggestions_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        // The item is null when the list is cleared, as happens at every word change.
        if (item)
            change_->setText(item->text());
    });
    connect(suggestions_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        // A double click takes the suggestion and applies it to the current occurrence at once.
        change_->setText(item->text());
        changeOnce();
    });
    connect(change_, &QLineEdit::returnPressed, this, &FrmSpell::changeOnce);
    connect(cmdIgnore_, &QPushButton::clicked, this, &FrmSpell::ignoreOnce);
    connect(cmdIgnoreAll_, &QPushButton::clicked, this, &FrmSpell::ignoreAll);
    connect(cmdChange_, &QPushButton::clicked, this, &FrmSpell::changeOnce);
    connect(cmdChangeAll_, &QPushButton::clicked, this, &FrmSpell::changeAll);
    connect(cmdAdd_, &QPushButton::clicked, this, &FrmSpell::addWord);
    connect(openDict, &QAction::triggered, this, [this] { openDictionary(false); });
    connect(openFolder, &QAction::triggered, this, [this] { openDictionary(true); });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdApply_, &QPushButton::clicked, this, &FrmSpell::apply);
    connect(txt_, &QPlainTextEdit::textChanged, this, &FrmSpell::textEdited);

    resize(fontMetrics().averageCharWidth() * 110, fontMetrics().height() * 32);
    ApplyLanguage(this, objectName());
}

void FrmSpell::setText(const QString &text, const QStringList &misspelled)
{
    // programChange_ makes textEdited ignore the textChanged that setPlainText emits, so loading a
    // text does not show Applica.
    programChange_ = true;
    original_ = text;
    txt_->setPlainText(text);
    // Counts the newline-separated pieces, empty ones included, e.g. "a\nb\n" gives 3. apply
    // compares against this count.
    lines_ = int(text.split(QLatin1Char('\n')).size());
    programChange_ = false;
    cmdApply_->hide();
    cmdApply_->setEnabled(true);
    cmdClose_->show();
    words_->clear();
    // Words set aside by "Ignora tutto" earlier in the run are not listed again.
    for (const QString &w : misspelled)
        if (!ignored_ || !ignored_->contains(w))
            words_->addItem(w);
    selectWord(0);
    words_->setFocus();
}

QString FrmSpell::text() const
{
    return txt_->toPlainText();
}

void FrmSpell::selectWord(int row)
{
    if (words_->count() == 0) {
        suggestions_->clear();
        change_->clear();
        occurrence_ = -1;
        return;
    }
    // setCurrentRow on the row that is already current emits nothing, so wordSelected is called
    // directly in that case.
    row = std::clamp(row, 0, words_->count() - 1);
    if (words_->currentRow() == row)
        wordSelected();
    else
        words_->setCurrentRow(row);
}

void FrmSpell::wordSelected()
{
    const QListWidgetItem *item = words_->currentItem();
    suggestions_->clear();
    change_->clear();
    occurrence_ = -1;
    if (!item)
        return;
    const QString word = item->text();
    // A word no longer in the text (edited away) leaves the list.
    if (findWord(text(), word) < 0) {
        removeCurrentWord();
        return;
    }
    {
        // The wait cursor covers the suggestion lookup only and is restored before the list is
        // filled.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QStringList s = services_.suggest(word);
        QApplication::restoreOverrideCursor();
        suggestions_->addItems(s);
    }
    // With no suggestion, the change box gets the word itself, ready to be edited.
    change_->setText(suggestions_->count() > 0 ? suggestions_->item(0)->text() : word);
    selectOccurrence(0);
}

void FrmSpell::selectOccurrence(int from)
{
    const QListWidgetItem *item = words_->currentItem();
    if (!item)
        return;
    const QString word = item->text();
    // A search that finds nothing means the word has gone from the text from here on, so the word
    // leaves the list.
    const int at = findWord(text(), word, from);
    if (at < 0) {
        removeCurrentWord();
        return;
    }
    occurrence_ = at;
    // Selects the occurrence as an anchored range, so the box highlights it and scrolls to it.
    QTextCursor c(txt_->document());
    c.setPosition(at);
    c.setPosition(at + int(word.size()), QTextCursor::KeepAnchor);
    txt_->setTextCursor(c);
    txt_->ensureCursorVisible();
}

void FrmSpell::removeCurrentWord()
{
    const int row = words_->currentRow();
    if (row < 0)
        return;
    // After deletion, the same row holds the next word, so selectWord(row) moves on. At the end of
    // the list the clamp in selectWord picks the last row.
    delete words_->takeItem(row);
    if (words_->count() == 0) {
        // When the list is empty, selectWord(0) clears the suggestions and occurrence_, and focus
        // goes to whichever of Applica and Chiudi is showing.
        selectWord(0);
        (cmdApply_->isVisible() ? cmdApply_ : cmdClose_)->setFocus();
        return;
    }
    selectWord(row);
}

void FrmSpell::nextWord()
{
    if (words_->count() == 0)
        return;
    // Wraps around, e.g. with 3 words, row 2 goes back to row 0.
    selectWord((words_->currentRow() + 1) % words_->count());
}

void FrmSpell::ignoreOnce()
{
    const QListWidgetItem *item = words_->currentItem();
    // With no word or no highlighted occurrence there is nothing to skip.
    if (!item || occurrence_ < 0) {
        QApplication::beep();
        return;
    }
    // The next occurrence of the word, or the next word.
    const int at = findWord(text(), item->text(), occurrence_ + int(item->text().size()));
    // The search starts past the end of the current occurrence, e.g. at 10 with a 5-letter word it
    // starts at 15.
    if (at < 0)
        removeCurrentWord();
    else
        selectOccurrence(at);
}

void FrmSpell::ignoreAll()
{
    const QListWidgetItem *item = words_->currentItem();
    if (!item) {
        QApplication::beep();
        return;
    }
    // ignored_ is optional. Without it, the word only leaves this list.
    if (ignored_)
        ignored_->insert(item->text());
    removeCurrentWord();
}

void FrmSpell::replaceAt(int pos, int length, const QString &with)
{
    QTextCursor c(txt_->document());
    c.setPosition(pos);
    c.setPosition(pos + length, QTextCursor::KeepAnchor);
    c.insertText(with); // one step of the box's undo
}

void FrmSpell::changeOnce()
{
    const QListWidgetItem *item = words_->currentItem();
    const QString with = change_->text().trimmed();
    // An empty or all-blank replacement is refused rather than deleting the word.
    if (!item || occurrence_ < 0 || with.isEmpty()) {
        QApplication::beep();
        return;
    }
    const QString word = item->text();
    // findWord from occurrence_ must land exactly on it. Any other result means occurrence_ is
    // stale, so the search restarts from the top of the text.
    if (findWord(text(), word, occurrence_) != occurrence_) {
        selectOccurrence(0); // the text was edited meanwhile
        return;
    }
    replaceAt(occurrence_, int(word.size()), with);
    // The search resumes after the inserted text, so a replacement that contains the word is not
    // matched again, e.g. at 10 with a 7-letter replacement it starts at 17.
    const int at = findWord(text(), word, occurrence_ + int(with.size()));
    if (at < 0) {
        removeCurrentWord(); // the word is gone: the next one
        return;
    }
    selectOccurrence(at);
}

void FrmSpell::changeAll()
{
    const QListWidgetItem *item = words_->currentItem();
    const QString with = change_->text().trimmed();
    if (!item || with.isEmpty()) {
        QApplication::beep();
        return;
    }
    const QString word = item->text();
    // From the end, so that the places found stay valid; one undo step.
    QList<int> places;
    // Each search starts after the previous match, so overlapping matches are not collected.
    for (int at = findWord(text(), word); at >= 0; at = findWord(text(), word, at + int(word.size())))
        places << at;
    QTextCursor c(txt_->document());
    c.beginEditBlock();
    for (qsizetype i = places.size() - 1; i >= 0; --i) {
        c.setPosition(places[i]);
        c.setPosition(places[i] + int(word.size()), QTextCursor::KeepAnchor);
        c.insertText(with);
    }
    c.endEditBlock();
    // Every occurrence is replaced, so the word leaves the list.
    removeCurrentWord();
}

void FrmSpell::addWord()
{
    const QListWidgetItem *item = words_->currentItem();
    if (!item) {
        QApplication::beep();
        return;
    }
    QString error;
    // A failure without a message passes silently. Either way the word leaves the list.
    if (!services_.addWord(item->text(), &error) && !error.isEmpty())
        QMessageBox::warning(this, windowTitle(), error);
    removeCurrentWord();
}

void FrmSpell::textEdited()
{
    if (programChange_)
        return;
    // The first hand edit swaps the buttons. Later edits change nothing.
    if (!cmdApply_->isVisible()) {
        cmdClose_->hide();
        cmdApply_->show();
    }
}

void FrmSpell::apply()
{
    // Refuses a text whose line count differs from the one setText saw, and disables Applica until
    // the next setText.
    if (int(text().split(QLatin1Char('\n')).size()) != lines_) {
        QMessageBox::warning(this, windowTitle(), officeText(OfficeText::BadLineCount));
        cmdApply_->setEnabled(false);
        return;
    }
    accept();
}

void FrmSpell::openDictionary(bool folder)
{
    const QString path = services_.personalListPath();
    // With no personal list path, neither menu entry does anything.
    if (path.isEmpty())
        return;
    if (!folder && !QFileInfo::exists(path) && services_.personalListWritable())
        AtomicFile::writeAll(path, QByteArray()); // an empty list the setter can fill
    const QString target = folder ? QFileInfo(path).absolutePath() : path;
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(target)))
        QMessageBox::critical(this, windowTitle(), officeTextWith(OfficeText::NoOpener, {target}));
}

bool FrmSpell::eventFilter(QObject *o, QEvent *e)
{
    if (o == txt_ && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Only Return and Enter in the text box are taken. Every other key reaches the box.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            nextWord(); // Enter inserts nothing: the next misspelled word
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace tessaro
