// The word-game side of FrmMain: the "Funzioni" pop-up of the side panel
// with its enabling rules, the small pop-up of the search box, and the
// "Dizionari" menu (the dictionaries dialog and "Usa solo tema").

#include "frmmain.h"
#include "frmtheme.h"
#include "statusbar.h"
#include "uihelpers.h"
#include "core/messages.h"
#include "core/textutil.h"
#include "grid/editor.h"
#include "puzzles/variants.h"
#include "words/dictionary.h"
#include "words/normalise.h"
#include "words/search.h"
#include "words/wordgames.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QStackedWidget>
#include <QStringListModel>
#include <QToolButton>

namespace tessaro {

namespace {

void pumpEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The items of "Funzioni": index = position in the menu.
struct FunctionItem
{
    int index;
    const char *caption;
};
constexpr FunctionItem kFunctionItems[] = {
    {0, "Anagrammi 1"},
    {1, "Combinazioni"},
    {2, "Contenute"},
    {3, "Contenitori"},
    {4, "Cambio lettera"},
    {6, "Sinonimi   (Word)"},
    {7, "Contrari   (Word)"},
    {8, "Suggerimenti   (MSWord)"},
    {10, "Palindromi"},
    {11, "PanVocali"},
    {12, "Anagrammi 2..."},
    {13, "Antipodi"},
    {14, "Bifronti..."},
    {15, "Tutte le combinazioni"},
    {16, "Per Lunghezza"},
    {17, "Uniche"},
};
// The hidden text commands that follow the items.
constexpr int kCopy = 18, kPaste = 19, kDelete = 20;

QString functionName(int index)
{
    return commandKey(Cmd::WordFunction, index);
}

bool isWholeNumber(const QString &t, int *value)
{
    if (t.isEmpty() || t.size() > 9)
        return false;
    for (QChar c : t)
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
    *value = t.toInt();
    return true;
}

} // namespace

void FrmMain::installWordGames()
{
    QMenu *m = menu(Cmd::MenuFunctions);
    m->setToolTipsVisible(true);
    int next = 0;
    for (const FunctionItem &item : kFunctionItems) {
        for (; next < item.index; ++next)
            m->addSeparator()->setObjectName(functionName(next));
        QAction *a = commands_.addMember(Cmd::WordFunction, item.index, QString::fromUtf8(item.caption));
        connect(a, &QAction::triggered, this, [this, i = item.index] { runFunction(i); });
        next = item.index + 1;
    }
    // Hidden: the pop-ups of the text boxes take their captions from them.
    const char *textCommands[] = {"Copia", "Incolla", "Elimina"};
    for (int i = kCopy; i <= kDelete; ++i)
        commands_.addMember(Cmd::WordFunction, i, QString::fromLatin1(textCommands[i - kCopy]))->setVisible(false);
    connect(m, &QMenu::aboutToShow, this, &FrmMain::refreshFunctionMenu);
    if (auto *button = findChild<QToolButton *>(QStringLiteral("CmdFunction"))) {
        button->setEnabled(true);
        connect(button, &QToolButton::clicked, this, [m, button] {
            m->popup(button->mapToGlobal(QPoint(0, button->height())));
        });
    }

    // The search box's own pop-up.
    textFilter_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(textFilter_, &QLineEdit::customContextMenuRequested, this, [this](const QPoint &pos) {
        // The selection as it was when the pop-up was asked for: the box may
        // lose it while the pop-up has the focus.
        const int selStart = textFilter_->selectionStart();
        const int selLength = int(textFilter_->selectedText().size());
        QMenu p(this);
        p.setObjectName(QStringLiteral("mnf"));
        p.setToolTipsVisible(true);
        // The word functions for the selection, or the whole text.
        addWordFunctionItems(p, selLength > 0 ? textFilter_->selectedText() : textFilter_->text(), true);
        p.addSeparator();
        for (int i = kCopy; i <= kDelete; ++i) {
            QAction *a = p.addAction(action(Cmd::WordFunction, i)->text());
            a->setObjectName(QStringLiteral("mnf(%1)").arg(i - kCopy + 4));
            a->setEnabled(i == kPaste ? !QGuiApplication::clipboard()->text().isEmpty()
                                      : !textFilter_->text().isEmpty());
            connect(a, &QAction::triggered, this, [this, i, selStart, selLength] {
                if (selLength > 0)
                    textFilter_->setSelection(selStart, selLength);
                textCommand(i, textFilter_);
            });
        }
        p.exec(textFilter_->mapToGlobal(pos));
    });

    // Dizionari.
    connect(action(Cmd::ChangeDictionary), &QAction::triggered, this, [this] { openThemeDialog(0); });
    connect(action(Cmd::ChangeTheme), &QAction::triggered, this, [this] { openThemeDialog(1); });
    QAction *only = action(Cmd::ThemeOnly);
    connect(only, &QAction::triggered, this, [only](bool on) {
        DictionaryState &st = dictionaryState();
        st.OnlyTheme = on && !st.ThemePath.isEmpty();
        only->setChecked(st.OnlyTheme);
    });
    connect(menu(Cmd::MenuDictionaries), &QMenu::aboutToShow, this, [only] {
        const DictionaryState &st = dictionaryState();
        only->setEnabled(!st.ThemePath.isEmpty());
        only->setChecked(st.OnlyTheme);
    });
    only->setEnabled(false);
}

void FrmMain::refreshFunctionMenu()
{
    const QString text = textFilter_->text().trimmed();
    const bool kakuro = editor_->doc().PuzzleType == Variant::Kakuro;
    const bool loaded = NewLoadDict;
    auto has = [&text](const char *marks) {
        for (const char *c = marks; *c; ++c)
            if (text.contains(QLatin1Char(*c)))
                return true;
        return false;
    };
    int number = 0;
    const bool isNumber = isWholeNumber(text, &number);
    const bool letters = !text.isEmpty() && !isNumber && !has("@#<?*!=") && loaded; // "A"
    for (const FunctionItem &item : kFunctionItems) {
        QAction *a = action(Cmd::WordFunction, item.index);
        a->setVisible(kakuro == (item.index >= 15));
        switch (item.index) {
        case 0: case 2: case 3: case 4:
            a->setEnabled(letters);
            break;
        case 1:
            a->setEnabled(loaded && text.size() > 1 && !has("@#<?*!=[]()_") && !text.contains(u'§'));
            break;
        case 6: case 7: case 8:
            a->setEnabled(wordFunctionAllowed(item.index - 6, text));
            break;
        case 15:
            a->setEnabled(isNumber && number >= 3 && number <= 45);
            break;
        case 16: case 17:
            a->setEnabled(isNumber && number >= 2 && number <= 9);
            break;
        default:
            a->setEnabled(loaded);
            break;
        }
    }
    for (int sep : {5, 9})
        if (QAction *s = menu(Cmd::MenuFunctions)->findChild<QAction *>(functionName(sep)))
            s->setVisible(!kakuro);
}

void FrmMain::runFunction(int index)
{
    closeWordResults();
    // Before any command: the word list on the side panel, not stopped.
    if (sidePages_->currentIndex() != 0) {
        cmdSidePage(0);
        stopRequested_ = false;
    }
    QString text = textFilter_->text().trimmed();
    if (index >= 6 && index <= 8) {
        wordFunction(index - 6, text, false); // results in the word list
        return;
    }
    int number = 0;
    if (!text.isEmpty() && !isWholeNumber(text, &number))
        text = strippedLetters(text, false); // letters only: "l'amico" is "lamico"
    switch (index) {
    case 0: runGameSearch(text + QLatin1Char('=')); break;
    case 1: runGameSearch(text + QLatin1Char('!')); break;
    case 2: runGameSearch(text + QLatin1Char('_')); break;
    case 3: runGameSearch(text + QChar(u'§')); break;
    case 4: runGameSearch(QStringLiteral("<>") + text); break;
    case 10:
        textFilter_->clear();
        runGameSearch(QStringLiteral("&palindromi&"));
        break;
    case 11:
        textFilter_->clear();
        runGameSearch(QStringLiteral("&panvocali&"));
        break;
    case 12: case 13: case 14: {
        const ClassMode mode = index == 12 ? ClassMode::Anagrams : index == 13 ? ClassMode::Antipodes : ClassMode::Reversals;
        QString caption = action(Cmd::WordFunction, index)->text();
        caption.remove(QLatin1Char('&'));
        runClassesCommand(int(mode), caption);
        break;
    }
    case 15: kakuroFunction(QString::number(number)); break;
    case 16: kakuroFunction(QString::number(number) + QLatin1Char('=')); break;
    case 17: kakuroFunction(QString::number(number) + QLatin1Char('?')); break;
    default: break;
    }
}

void FrmMain::runGameSearch(const QString &pattern)
{
    if (searchBusy() || !NewLoadDict)
        return;
    stopRequested_ = false;
    showRunButton(false);
    pumpEvents();
    runSearch(pattern);
    showRunButton(true);
}

void FrmMain::kakuroFunction(const QString &text)
{
    // The Kakuro combinations are the search of a Kakuro puzzle: cerca
    // hands the number to the combination search.
    stopRequested_ = false;
    showRunButton(false);
    pumpEvents();
    runSearch(text);
    showRunButton(true);
}

void FrmMain::runClassesCommand(int mode, const QString &caption)
{
    if (searchBusy() || !NewLoadDict)
        return;
    stopRequested_ = false;
    showRunButton(false);
    wordModel_->setStringList({});
    pumpEvents();
    SearchContext ctx = SearchContext::fromProgram();
    ctx.puzzleType = editor_->doc().PuzzleType;
    ctx.hooks = workHooks();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SearchResult r = runAnagramClasses(ClassMode(mode), textFilter_->text().trimmed(), ctx, caption);
    QApplication::restoreOverrideCursor();
    status_->hideProgress();
    if (r.outcome == SearchOutcome::Listed) {
        wordModel_->setStringList(r.items);
        listWord_->scrollToTop();
        statusMessage_ = r.status;
    }
    stopRequested_ = false;
    showRunButton(true);
    refreshStatus();
}

void FrmMain::textCommand(int command, QWidget *target)
{
    // "Copia" takes the selection, or the whole text; "Incolla" replaces
    // the selection; "Elimina" deletes it.
    auto *box = qobject_cast<QLineEdit *>(target);
    if (!box)
        return;
    QClipboard *clip = QGuiApplication::clipboard();
    if (command == kCopy)
        clip->setText(box->hasSelectedText() ? box->selectedText() : box->text());
    else if (command == kPaste)
        box->insert(clip->text());
    else if (box->hasSelectedText())
        box->del();
}

void FrmMain::openThemeDialog(int page)
{
    if (DictionaryLoading || dictionaryState().DictionaryLoading) {
        warning(1003);
        return;
    }
    if (searchBusy()) {
        QApplication::beep(); // a word game is reading the stores
        return;
    }
    ThemeDialogHooks hooks;
    hooks.askSaveDictionary = [this] {
        // As at exit, but over the dialog and with the window left in place.
        if (!AskSaveDictionary())
            return;
        QWidget *over = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this;
        if (QMessageBox::question(over, programTitle(), Msg(1058), QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return;
        const auto r = SaveChangedDictionary();
        if (!r.ok)
            QMessageBox::critical(over, QStringLiteral("Save"), r.error);
    };
    hooks.workHooks = [this] {
        WorkHooks h = workHooks();
        h.stop = nullptr; // reading is not stopped by the search's button
        return h;
    };
    hooks.dictionaryLoading = [this](bool on) {
        DictionaryLoading = on;
        refreshStatus();
    };
    hooks.dictionaryChanged = [this] {
        status_->hideProgress();
        NewLoadDict = dictionaryState().NewLoadDict;
        refreshSearchCommands();
        refreshStatus();
    };
    hooks.showHelp = [this](int topic) { showHelp(topic); };
    const bool onTop = action(Cmd::OnTop)->isChecked();
    if (onTop)
        setOnTop(false);
    FrmTheme dlg(hooks, this);
    dlg.setWindowModality(Qt::WindowModal); // the help window stays usable
    dlg.showPage(page);
    dlg.exec();
    if (onTop)
        setOnTop(true);
    NewLoadDict = dictionaryState().NewLoadDict;
    action(Cmd::ThemeOnly)->setChecked(dictionaryState().OnlyTheme);
    refreshSearchCommands();
    refreshStatus();
}

} // namespace tessaro
