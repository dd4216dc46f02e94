// Spelling, synonyms and the word-processor document of the main window.

#include "frmdefin.h"
#include "frmmain.h"
#include "spellingcontroller.h"
#include "cluecontroller.h"
#include "searchcontroller.h"
#include "frmspell.h"
#include "frmw.h"
#include "frmwait.h"
#include "printcontroller.h"
#include "clues/cluelists.h"
#include "core/messages.h"
#include "core/textutil.h"
#include "grid/editor.h"
#include "grid/edittexts.h"
#include "office/cluespelling.h"
#include "office/officetexts.h"
#include "office/wordprocessordocument.h"
#include "office/wordservices.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QLineEdit>
#include <QListWidget>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QStringListModel>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>

namespace tessaro {

// What the definitions editor asks of the word functions, and the state
// of the run (the words "Ignora tutto" set aside, the results window).
class SpellingController::Functions : public QObject, public DefinWordFunctions
{
public:
    // Parented to the controller, so Qt deletes it along with the controller. The definitions
    // editor receives this object through prepareDefinitionsEditor and calls back into the owner
    // for every request.
    explicit Functions(SpellingController *owner, FrmMain *main)
        : QObject(owner)
        , owner_(owner)
        , main_(main)
    {
    }
    bool available() const override { return WordServices::instance().available(); }
    void lookUp(QWidget *, const QString &word, Kind kind, const QPoint &globalPos) override
    {
        // The editor's Kind is passed on as its integer, so its values must follow wordFunction's
        // order (0 synonyms, 1 antonyms, 2 spelling). Results from the editor always go to the
        // small word window.
        owner_->wordFunction(int(kind), word, true, globalPos);
    }
    void checkSpelling(QWidget *) override { owner_->CheckClueSpelling(); }
    // Builds the clue box's own pop-up: the word functions for the chosen word, then copy, paste
    // and delete items whose captions are taken from the main window's word-function actions 18,
    // 19 and 20.
    void clueBoxMenu(QLineEdit *box, const QPoint &globalPos) override
    {
        // The selection, or the word at the caret.
        QString word = box->selectedText().trimmed();
        // With no selection, the word whose span holds the caret is taken. The end is inclusive,
        // so a caret just after the last letter still counts. The loop does not stop, so the last
        // matching word wins. Example: in "ago filo" with the caret at 3, "ago" (start 0, length
        // 3) matches and "filo" (start 4) does not.
        if (word.isEmpty()) {
            const int caret = box->cursorPosition();
            for (const TextWord &w : wordsToCheck(box->text()))
                if (caret >= w.start && caret <= w.start + w.length)
                    word = w.text;
        }
        // The three word-function items are named mnf(0) to mnf(2) by addWordFunctionItems; the
        // items added here continue with mnf(4) to mnf(6).
        QMenu m(box);
        m.setObjectName(QStringLiteral("mnf"));
        owner_->addWordFunctionItems(m, word, true);
        m.addSeparator();
        QAction *copy = m.addAction(main_->action(Cmd::WordFunction, 18)->text());
        copy->setObjectName(QStringLiteral("mnf(4)"));
        QAction *paste = m.addAction(main_->action(Cmd::WordFunction, 19)->text());
        paste->setObjectName(QStringLiteral("mnf(5)"));
        // Paste is offered only when the clipboard holds text. Delete is offered only with a
        // selection, so it never falls back to QLineEdit::del's removal of the character after the
        // caret.
        paste->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
        QAction *del = m.addAction(main_->action(Cmd::WordFunction, 20)->text());
        del->setObjectName(QStringLiteral("mnf(6)"));
        del->setEnabled(box->hasSelectedText());
        // Copy takes the whole clue when nothing is selected. The box is the connection context,
        // so these connections go away together with the box.
        QObject::connect(copy, &QAction::triggered, box, [box] {
            QGuiApplication::clipboard()->setText(box->hasSelectedText() ? box->selectedText() : box->text());
        });
        QObject::connect(paste, &QAction::triggered, box, [box] { box->insert(QGuiApplication::clipboard()->text()); });
        QObject::connect(del, &QAction::triggered, box, [box] { box->del(); });
        // exec blocks until the menu closes; the stack menu and its actions are destroyed when
        // this function returns.
        m.exec(globalPos);
    }
    void closeResults() override
    {
        owner_->closeWordResults();
    }

private:
    SpellingController *owner_;
    FrmMain *main_;
};

namespace {

// The word-function commands' captions, without their accelerator marks.
QString commandCaption(QAction *a)
{
    // A null action gives an empty caption. Every '&' is dropped, so "&Copy" becomes "Copy".
    QString t = a ? a->text() : QString();
    t.remove(QLatin1Char('&'));
    return t;
}

// The texts the word functions accept: a word, not a number or a pattern.
bool wordFunctionText(const QString &t)
{
    // Rejects empty text, text that parses whole as a 64-bit integer (such as "123" or "-7"), and
    // text holding any of the pattern characters @ # < ? * ! =. So "ca?a" is refused and "casa" is
    // accepted.
    if (t.isEmpty())
        return false;
    bool number = false;
    t.toLongLong(&number);
    if (number)
        return false;
    for (const char *c = "@#<?*!="; *c; ++c)
        if (t.contains(QLatin1Char(*c)))
            return false;
    return true;
}

} // namespace

SpellingController::SpellingController(FrmMain &main)
    : MainController(main)
{
    // Loading of the word services starts at construction. Until WordServices reports finished,
    // the spell check stays disabled and the word-function actions 6 to 8 show the loading tip.
    functions_ = new Functions(this, &main);
    WordServices::instance().startLoading(WordServices::programPaths());

    QAction *check = action(Cmd::SpellCheck);
    QAction *document = action(Cmd::WordProcessor);
    connect(check, &QAction::triggered, this, &SpellingController::CheckClueSpelling);
    connect(document, &QAction::triggered, this, &SpellingController::EditGridInWordProcessor);
    // The word-processor command is enabled from the start; only the spelling commands wait for
    // the services.
    document->setEnabled(true);
    // The spelling commands are recomputed each time the Tools menu opens and whenever the clues
    // change or the document is reset.
    connect(menu(Cmd::MenuTools), &QMenu::aboutToShow, this, &SpellingController::refreshSpellingCommands);
    for (auto signal : {&PuzzleEditor::cluesChanged, &PuzzleEditor::documentReset})
        connect(editor_, signal, this, &SpellingController::refreshSpellingCommands);
    for (int i : {6, 7, 8})
        action(Cmd::WordFunction, i)->setToolTip(officeText(OfficeText::Loading));
    check->setEnabled(false);
    check->setToolTip(officeText(OfficeText::Loading));

    // The services load meanwhile; the commands follow once they are in.
    auto *poll = new QTimer(this);
    // Polls every 40 ms. The first tick that sees finished() stops and deletes the timer and
    // refreshes once, so the commands update without the setter having to open a menu.
    poll->setInterval(40);
    connect(poll, &QTimer::timeout, this, [this, poll] {
        if (!WordServices::instance().finished())
            return;
        poll->stop();
        poll->deleteLater();
        refreshSpellingCommands();
    });
    poll->start();
}

// A function is allowed only after loading has finished, while no dictionary is loading, and for
// real word text. Kind 0 then needs the thesaurus, kind 2 the speller, and any other kind the
// antonyms.
bool SpellingController::wordFunctionAllowed(int kind, const QString &text) const
{
    const WordServices &s = WordServices::instance();
    if (!s.finished() || main_.search()->dictionaryLoading() || !wordFunctionText(text.trimmed()))
        return false;
    return kind == 0 ? s.thesaurusAvailable() : kind == 2 ? s.spellingAvailable() : s.antonymsAvailable();
}

// Gives the reason a command is unavailable. Loading comes first, antonyms are always refused once
// loading is done, then a missing thesaurus or speller. An empty tip means the command is
// available.
QString SpellingController::wordFunctionTip(int kind) const
{
    const WordServices &s = WordServices::instance();
    if (!s.finished())
        return officeText(OfficeText::Loading);
    if (kind == 1)
        return officeText(OfficeText::NoAntonyms);
    if (kind == 0 && !s.thesaurusAvailable())
        return officeText(OfficeText::NoThesaurus);
    if (kind == 2 && !s.spellingAvailable())
        return officeText(OfficeText::NoSpelling);
    return QString();
}

void SpellingController::refreshSpellingCommands()
{
    const WordServices &s = WordServices::instance();
    for (int kind = 0; kind < 3; ++kind)
        action(Cmd::WordFunction, 6 + kind)->setToolTip(wordFunctionTip(kind));
    QAction *check = action(Cmd::SpellCheck);
    if (!s.finished()) {
        check->setEnabled(false);
        return;
    }
    const PuzzleDocument &doc = editor_->doc();
    // Spell check needs the speller, edit mode (not PlayMode), filled definitions and a puzzle
    // type that supports it. CheckClueSpelling tests the same four conditions and beeps when any
    // of them fails.
    check->setEnabled(s.spellingAvailable() && !doc.PlayMode && FilledDefin(doc) && typeHasSpellCheck(doc.PuzzleType));
    check->setToolTip(s.spellingAvailable() ? QString() : officeText(OfficeText::NoSpelling));
}

void SpellingController::addWordFunctionItems(QMenu &m, const QString &word, bool resultsWindow)
{
    m.setToolTipsVisible(true);
    for (int kind = 0; kind < 3; ++kind) {
        QAction *a = m.addAction(action(Cmd::WordFunction, 6 + kind)->text());
        a->setObjectName(QStringLiteral("mnf(%1)").arg(kind));
        a->setEnabled(wordFunctionAllowed(kind, word));
        a->setToolTip(wordFunctionTip(kind));
        // Each item captures word and resultsWindow by value, so it acts on the word the menu was
        // built for. Enabled state and tooltip are fixed when the menu is built.
        connect(a, &QAction::triggered, this, [this, kind, word, resultsWindow] {
            wordFunction(kind, word, resultsWindow, QCursor::pos());
        });
    }
}

FrmW *SpellingController::wordResults() const
{
    // results_ is a QPointer and the window deletes itself on close, so a closed window reads as
    // null rather than as a dangling pointer.
    return results_.data();
}

void SpellingController::closeWordResults()
{
    if (results_)
        results_->close();
}

void SpellingController::prepareDefinitionsEditor(FrmDefin *defin)
{
    defin->setWordFunctions(functions_);
    // The tip is set only when the editor has a child button named "CmdSpell".
    if (auto *b = defin->findChild<QToolButton *>(QStringLiteral("CmdSpell")))
        b->setToolTip(functions_->available() ? officeText(OfficeText::SpellHint) : officeText(OfficeText::NoSpelling));
}

void SpellingController::wordFunction(int kind, const QString &wordIn, bool resultsWindow, const QPoint &at)
{
    const QString word = wordIn.trimmed();
    // Text that is not a word is dropped silently. Antonyms always, and any other function that is
    // not allowed, show their reason as a tooltip at the given point, or at the cursor when the
    // point is null.
    if (!wordFunctionText(word))
        return;
    WordServices &s = WordServices::instance();
    if (kind == 1 || !wordFunctionAllowed(kind, word)) {
        // No antonyms exist here: say so where the setter looks.
        QToolTip::showText(at.isNull() ? QCursor::pos() : at, wordFunctionTip(kind), window());
        return;
    }
    // When listing into the main word list, an open results window is closed first.
    if (!resultsWindow)
        closeWordResults();
    QStringList items;
    int count = 0;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (kind == 0) {
            // One group per meaning, an empty line between them.
            const QVector<ThesaurusMeaning> meanings = s.meanings(word);
            // A blank line goes only between non-empty groups, never first, and count includes
            // synonyms only. Example: meanings {a, b}, {}, {c} give a, b, "", c with a count of 3.
            for (const ThesaurusMeaning &m : meanings) {
                if (!items.isEmpty() && !m.synonyms.isEmpty())
                    items << QString();
                for (const QString &syn : m.synonyms) {
                    items << syn;
                    ++count;
                }
            }
        } else {
            // Suggestions are asked for the lower-cased word.
            items = s.suggest(word.toLower());
            count = int(items.size());
        }
        QApplication::restoreOverrideCursor();
    }
    // With nothing found, the list shows message 1036 alone and count stays 0; putResultWord
    // ignores a choice equal to that text.
    if (count == 0)
        items = QStringList{Msg(1036)};
    const QString command = commandCaption(action(Cmd::WordFunction, 6 + kind));
    if (resultsWindow) {
        // The results window is created once and reused: later calls only retitle and refill it.
        // The title reads "(word)  count caption", e.g. "(casa)  5 " followed by the command
        // caption without its '&'.
        if (!results_) {
            auto *w = new FrmW(window());
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->list()->setFont(main_.search()->wordList()->font());
            connect(w, &FrmW::wordChosen, this, [this](const QString &chosen) { putResultWord(chosen); });
            // The window's pop-up offers the word functions for the clicked word, then a copy item
            // that is disabled for an empty choice.
            w->menuHook = [this](QMenu &m, const QString &chosen) {
                addWordFunctionItems(m, chosen, true);
                m.addSeparator();
                QAction *copy = m.addAction(action(Cmd::WordFunction, 18)->text());
                copy->setEnabled(!chosen.isEmpty());
                connect(copy, &QAction::triggered, this, [chosen] { QGuiApplication::clipboard()->setText(chosen); });
            };
            results_ = w;
        }
        FrmW *w = results_;
        w->setWindowTitle(QStringLiteral("(") + word + QStringLiteral(")  ") + QString::number(count) +
                          QLatin1Char(' ') + command);
        w->setWords(items);
        w->show();
        w->raise();
        return;
    }
    // Otherwise the results replace the main word list. The count is shown in locale format, so
    // 1234 shows as "1.234" under an Italian locale.
    main_.search()->wordModel()->setStringList(items);
    main_.search()->wordList()->scrollToTop();
    main_.setStatusMessage(QLocale().toString(count) + QLatin1Char(' ') + Msg(1037));
    main_.refreshStatus();
}

void SpellingController::putResultWord(const QString &chosen)
{
    if (chosen.isEmpty() || chosen == Msg(1036))
        return;
    FrmDefin *defin = main_.clues()->definitionsEditor();
    // Without an open definitions editor, the chosen word goes to the clipboard. A read-only clue
    // box is left untouched.
    if (!defin) {
        QGuiApplication::clipboard()->setText(chosen);
        return;
    }
    // Into the clue being written: over the selection, in its case, or in
    // front of the clue.
    QLineEdit *box = defin->clueBox();
    if (box->isReadOnly())
        return;
    // The word takes its case from the selection's first letter, for ASCII letters only, and keeps
    // a trailing space. Example: selecting "Casa " and choosing "dimora" inserts "DIMORA ". A
    // first letter that is not an ASCII letter leaves the word as chosen.
    if (box->hasSelectedText()) {
        const QString sel = box->selectedText();
        QString w = chosen;
        const QChar first = sel.at(0);
        if (first >= QLatin1Char('A') && first <= QLatin1Char('Z'))
            w = w.toUpper();
        else if (first >= QLatin1Char('a') && first <= QLatin1Char('z'))
            w = w.toLower();
        if (sel.endsWith(QLatin1Char(' ')))
            w += QLatin1Char(' ');
        box->insert(w);
    } else {
        box->setText(chosen + QLatin1Char(' ') + box->text());
    }
    defin->activateWindow();
    box->setFocus();
}

void SpellingController::CheckClueSpelling()
{
    WordServices &s = WordServices::instance();
    PuzzleDocument &doc = editor_->doc();
    if (!s.spellingAvailable() || doc.PlayMode || !FilledDefin(doc) || !typeHasSpellCheck(doc.PuzzleType)) {
        QApplication::beep();
        return;
    }
    closeWordResults();
    // A problem with the personal word list is reported once per controller, at the first check.
    if (!personalReported_ && !s.personalListProblem().isEmpty()) {
        personalReported_ = true;
        QMessageBox::warning(window(), programTitle(), s.personalListProblem());
    }
    QString text;
    QStringList words;
    {
        // The wait window lives only inside this block, so it is gone before any message box or
        // the correction dialog appears.
        FrmWait wait(window());
        wait.setText(Msg(1093));
        wait.show();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        text = spellingTextOf(doc);
        // Words that "Ignora tutto" set aside in earlier runs are left out, and the rest are
        // sorted with textLess.
        for (const QString &w : misspelledWords(clueTextsOf(doc), s))
            if (!ignored_.contains(w))
                words << w;
        std::sort(words.begin(), words.end(), [](const QString &a, const QString &b) { return textLess(a, b); });
        QApplication::restoreOverrideCursor();
    }
    if (words.isEmpty()) {
        QMessageBox::information(window(), programTitle(), Msg(1094));
        return;
    }
    FrmSpell dlg(s, window());
    // The dialog gets a pointer to ignored_, so its "Ignora tutto" choices carry over to later
    // checks.
    dlg.setIgnored(&ignored_);
    dlg.setText(text, words);
    if (dlg.exec() != QDialog::Accepted)
        return;
    // Corrections are applied by comparing the text the dialog started with against the edited
    // text; with no change, the document stays clean.
    const SpellingApply r = applySpellingText(doc, dlg.originalText(), dlg.text());
    if (r.changed == 0)
        return;
    editor_->setDirty(true);
    editor_->recordChange(editText(EditText::Spelling)); // every correction applied is one step
    // cluesChanged also reaches refreshSpellingCommands through the constructor's connection.
    Q_EMIT editor_->cluesChanged();
    main_.clues()->refreshClueLists();
    main_.clues()->refreshDefinitionsEditor();
}

void SpellingController::EditGridInWordProcessor()
{
    WordProcessorResult r;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        PrintSetup &setup = main_.print()->setup();
        // The document is written from the print source and setup and named after the puzzle's
        // current file.
        r = writeWordProcessorDocument(main_.print()->source(), setup, editor_->doc().CurrentFileName);
        QApplication::restoreOverrideCursor();
    }
    if (!r.ok) {
        QMessageBox::warning(window(), programTitle(), officeTextWith(OfficeText::DocumentFailed, {r.path, r.error}));
        return;
    }
    main_.setStatusMessage(r.path);
    main_.refreshStatus();
    // On success the path goes to the status bar and the file opens in the system's default
    // application for it. If nothing can open it, a message gives the path.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(r.path)))
        QMessageBox::information(window(), programTitle(), officeTextWith(OfficeText::NoOpener, {r.path}));
}

} // namespace tessaro
