// Play mode of the main window, the word-search engine and the highlighter.

#include "frmitem.h"
#include "frmmain.h"
#include "playcontroller.h"
#include "itemcontroller.h"
#include "searchcontroller.h"
#include "icons.h"
#include "statusbar.h"
#include "workarea.h"
#include "core/appearance.h"
#include "grid/strokepainter.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/textutil.h"
#include "grid/editor.h"
#include "grid/edittexts.h"
#include "grid/gridpainter.h"
#include "placement/typingaids.h"
#include "placement/wordsearch.h"
#include "puzzles/playmode.h"
#include "words/wordsort.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStringListModel>
#include <QTimer>
#include <QToolButton>

namespace tessaro {

// What play mode keeps and the highlighter: the session
// (the modified flag to give back), the strokes drawn over the grid, the
// stroke being dragged, the starting hint and the circles of the solution.
class PlayController::Overlay : public QObject
{
public:
    Overlay(PlayController *owner, FrmMain *w)
        : QObject(owner)
        , owner_(owner)
        , w_(w)
    {
    }

    PlaySession session;
    QVector<Stroke> strokes;
    int width = 1;
    QVector<QPoint> hintCells;
    QStringList hintTexts;
    QVector<QPoint> circles;
    // The wrong cells the last check found, marked until the next key or
    // the next check.
    QVector<QPoint> wrongCells;
    bool dragging = false;
    QPoint dragFrom, dragTo;
    bool engineRunning = false;
    bool keepStrokes = false; // a redraw that the highlighter follows at once
    std::unique_ptr<StrokeColours> colours;

    StrokeColours &strokeColours()
    {
        const Appearance &a = w_->editor()->appearance();
        if (!colours)
            colours = std::make_unique<StrokeColours>(colorFromRgbInt(a.highlighter), a.rndSelColor);
        return *colours;
    }
    void resetColours() { colours.reset(); }

    int letterHeight() const
    {
        const QFontMetricsF fm(gridLetterFont(w_->editor()->appearance()));
        return std::max(1, int(fm.tightBoundingRect(QStringLiteral("A")).height()));
    }

    void paint(QPainter &p)
    {
        const PuzzleEditor &e = *w_->editor();
        const GridGeometry g = e.geometry();
        const Appearance &a = e.appearance();
        paintStrokes(p, g, strokes, width);
        if (dragging) {
            const QColor c = a.rndSelColor ? strokeColours().current() : colorFromRgbInt(a.highlighter);
            paintStrokes(p, g, {Stroke{dragFrom, dragTo, c}}, strokeWidth(letterHeight(), a.wHighlighter));
        }
        if (!hintCells.isEmpty()) {
            p.save();
            p.setFont(gridLetterFont(a));
            p.setPen(colorFromRgbInt(a.gridFont.color));
            for (int i = 0; i < hintCells.size(); ++i)
                p.drawText(g.cellRect(hintCells[i].y(), hintCells[i].x()), Qt::AlignCenter, hintTexts.value(i));
            p.restore();
        }
        if (!wrongCells.isEmpty()) {
            // A red tint and a red stroke across each wrong cell.
            p.save();
            p.setRenderHint(QPainter::Antialiasing, true);
            const QColor red(210, 20, 20);
            QPen pen(red);
            pen.setWidthF(std::max(1.5, g.W / 12.0));
            pen.setCapStyle(Qt::RoundCap);
            p.setPen(pen);
            for (const QPoint &c : wrongCells) {
                const QRectF r = QRectF(g.cellRect(c.y(), c.x())).adjusted(1, 1, -1, -1);
                p.fillRect(r, QColor(red.red(), red.green(), red.blue(), 50));
                const qreal m = std::min(r.width(), r.height()) / 6.0;
                p.drawLine(QPointF(r.left() + m, r.bottom() - m), QPointF(r.right() - m, r.top() + m));
            }
            p.restore();
        }
        if (!circles.isEmpty()) {
            p.save();
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(colorFromRgbInt(a.cursorColor), 1));
            p.setBrush(Qt::NoBrush);
            const int offset = std::max(0, letterHeight() / 2 - 3);
            const int radius = offset + 5;
            for (const QPoint &c : circles) {
                const QPointF centre((c.x() - 1) * g.W + g.W / 2 + 1, (c.y() - 1) * g.H + g.H / 2 + 1);
                p.drawEllipse(centre, radius, radius);
            }
            p.restore();
        }
    }

    // The highlighter of the solver: press, drag and release over the grid.
    bool eventFilter(QObject *o, QEvent *ev) override
    {
        if (!wrongCells.isEmpty() && ev->type() == QEvent::KeyPress) {
            wrongCells.clear();
            w_->workArea()->viewport()->update();
        }
        const PuzzleDocument &doc = w_->editor()->doc();
        const bool active = doc.PlayMode && traitsOf(doc.PuzzleType).wordSearch;
        if (!active)
            return QObject::eventFilter(o, ev);
        const auto type = ev->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
            return QObject::eventFilter(o, ev);
        auto *m = static_cast<QMouseEvent *>(ev);
        const QPoint pos = w_->workArea()->toPicture(m->position().toPoint());
        const QPoint cell = w_->editor()->geometry().cellAt(pos);
        const bool onGrid = QRect(QPoint(0, 0), w_->workArea()->pictureSize()).contains(pos);
        if (type == QEvent::MouseButtonPress && m->button() == Qt::LeftButton && onGrid) {
            dragging = true;
            dragFrom = dragTo = cell;
            w_->workArea()->viewport()->update();
        } else if (type == QEvent::MouseMove && dragging && (m->buttons() & Qt::LeftButton)) {
            if (cell != dragTo) {
                dragTo = cell;
                w_->workArea()->viewport()->update();
            }
        } else if (type == QEvent::MouseButtonRelease && m->button() == Qt::LeftButton && dragging) {
            dragging = false;
            owner_->strokeReleased(dragFrom, dragTo);
        }
        return QObject::eventFilter(o, ev);
    }

private:
    PlayController *owner_;
    FrmMain *w_;
};

namespace {

// Lets the window run for ms milliseconds.
void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

quint64 clockSeed()
{
    return quint64(QDateTime::currentMSecsSinceEpoch());
}

} // namespace

PlayController::PlayController(FrmMain &main)
    : MainController(main)
{
    play_ = new Overlay(this, &main);
    workArea_->viewport()->installEventFilter(play_);
    workArea_->installEventFilter(play_);
    workArea_->cellEditBox()->installEventFilter(play_);
    workArea_->setOverlay([this](QPainter &p) { play_->paint(p); });

    for (Cmd c : {Cmd::DesignMode, Cmd::PlayMode, Cmd::CheckSolution, Cmd::HighlightWords})
        action(c)->setEnabled(true);
    connect(action(Cmd::DesignMode), &QAction::triggered, this, [this] { setPlayMode(false); });
    connect(action(Cmd::PlayMode), &QAction::triggered, this, [this] { setPlayMode(true); });
    connect(action(Cmd::CheckSolution), &QAction::triggered, this, &PlayController::cmdVerificaSoluzione);
    connect(action(Cmd::ToggleMode), &QAction::triggered, this, [this](bool on) { setPlayMode(on, true); });
    connect(action(Cmd::HighlightWords), &QAction::triggered, this,
            [this] { cmdHighlightWords(QApplication::keyboardModifiers() & Qt::ControlModifier); });
    connect(menu(Cmd::MenuMode), &QMenu::aboutToShow, this, &PlayController::refreshCheckCommand);

    // A redraw of the grid removes the strokes; in play the words found
    // are struck through again.
    connect(editor_, &PuzzleEditor::pictureChanged, this, [this] {
        if (play_->keepStrokes)
            return;
        play_->hintCells.clear();
        play_->hintTexts.clear();
        play_->circles.clear();
        play_->strokes.clear();
        play_->wrongCells.clear();
        const PuzzleDocument &doc = editor_->doc();
        if (doc.PlayMode && traitsOf(doc.PuzzleType).wordSearch)
            markFoundWords();
    });
}

void PlayController::uninstall()
{
    // The grid's children outlive this class's part of the window.
    if (play_) {
        workArea_->viewport()->removeEventFilter(play_);
        workArea_->removeEventFilter(play_);
        workArea_->cellEditBox()->removeEventFilter(play_);
    }
    workArea_->setOverlay({});
}

QVector<QPoint> PlayController::wrongCellMarks() const
{
    return play_ ? play_->wrongCells : QVector<QPoint>();
}

void PlayController::markFoundWords()
{
    const PuzzleDocument &doc = editor_->doc();
    const Appearance &a = editor_->appearance();
    play_->width = strokeWidth(play_->letterHeight(), a.wHighlighter);
    const GridLines lines(doc.CellGrid);
    for (const QString &w : doc.FoundWords)
        if (!w.trimmed().isEmpty())
            play_->strokes += lines.find(highlighterWord(w), play_->strokeColours());
}

// ---------------------------------------------------------------------------
// Design and play

void PlayController::setPlayMode(bool on, bool fromToggle)
{
    PuzzleEditor &e = *editor_;
    PuzzleDocument &doc = e.doc();
    if (play_->engineRunning || on == (doc.PlayMode != 0) || (on && doc.PuzzleType == Variant::Sudoku)) {
        syncPlayWindow();
        return;
    }
    // The toolbar toggle forgets the play state a file was saved with.
    if (fromToggle && doc.GraphicSettings[gs::PlayFlag] == QLatin1String("1"))
        doc.GraphicSettings[gs::PlayFlag] = QStringLiteral("0");
    main_.search()->wordModel()->setStringList({});
    play_->resetColours();
    const PlaySwitch s = on ? play_->session.enter(doc, QPoint(e.cursor.x + 1, e.cursor.y + 1), e.cursor.dir)
                            : play_->session.leave(doc);
    if (s.refused) {
        syncPlayWindow();
        return;
    }
    const bool updates = main_.updatesEnabled();
    main_.setUpdatesEnabled(false);
    e.renumber(true);
    if (on && doc.PuzzleType == Variant::Linotipia) {
        play_->hintCells = s.hintCells;
        play_->hintTexts = s.hintTexts;
    }
    if (main_.items()->itemWindow())
        main_.items()->itemWindow()->close();
    if (s.sidePage >= 0)
        main_.showSidePage(s.sidePage);
    // Play has a history of its own; the design's waits for the design.
    if (on)
        e.keepHistoryAside();
    else
        e.bringHistoryBack();
    syncPlayWindow();
    e.MuoviPunto(e.cursor.x, e.cursor.y, kKeepDirection, 1);
    if (s.restoreDirty)
        e.setDirty(s.dirty);
    main_.setUpdatesEnabled(updates);
    main_.updateCaption();
    workArea_->updateCellEditBox();
    workArea_->viewport()->update();
    workArea_->focusGrid();
}

void PlayController::syncPlayWindow()
{
    if (!play_)
        return;
    const PuzzleDocument &doc = editor_->doc();
    const Variant t = doc.PuzzleType;
    const bool play = doc.PlayMode != 0;
    const PlaySwitch s = playWindowState(doc, play);
    // A file saved in play mode opens in play: leaving it gives back its
    // modified flag as it was opened.
    if (play != play_->session.entered())
        play_->session.adoptOpened(doc);
    auto enable = [this](Cmd c, bool on) { commands().enable(c, on); };

    // The checks of the two modes and the toggle.
    action(Cmd::DesignMode)->setChecked(!play);
    action(Cmd::PlayMode)->setChecked(play);
    action(Cmd::ToggleMode)->setChecked(play);
    action(Cmd::ToggleMode)->setEnabled(commandServes(Cmd::MenuMode, t));

    // The design commands.
    main_.refreshDesignControls();
    enable(Cmd::InsertPicture, s.designCommands && commandServes(Cmd::InsertPicture, t));
    enable(Cmd::MenuConvert, s.designCommands);
    enable(Cmd::ToolConvert, s.designCommands);
    enable(Cmd::ProtectClues, s.designCommands && commandServes(Cmd::ProtectClues, t));
    enable(Cmd::ToggleProtect, s.designCommands && commandServes(Cmd::ProtectClues, t));
    enable(Cmd::NewTerms, s.findAndNewTerms && !main_.search()->dictionaryLoading());
    enable(Cmd::ToolNewTerms, s.findAndNewTerms && !main_.search()->dictionaryLoading());
    enable(Cmd::HighlightWords, s.highlightCommand);
    enable(Cmd::ToolHighlighter, s.highlightCommand);
    action(Cmd::ToolHighlighter)->setVisible(traitsOf(t).wordSearch);
    main_.items()->itemEntry()->setVisible(s.wordInputBox);
    main_.items()->itemEntry()->setEnabled(s.wordInputBox);

    // The word search in play: the list of words to find and the highlighter.
    const bool wordSearchPlay = s.wordSearch;
    enable(Cmd::Eraser, !wordSearchPlay && commandServes(Cmd::Eraser, t));
    enable(Cmd::ToggleEraser, !wordSearchPlay && commandServes(Cmd::Eraser, t));
    enable(Cmd::DeleteLetters, !wordSearchPlay);
    if (wordSearchPlay) {
        action(Cmd::Undo)->setEnabled(false);
        action(Cmd::Redo)->setEnabled(false);
        action(Cmd::FindWord)->setEnabled(false);
        main_.search()->runButton()->setEnabled(false);
        static const QCursor highlighter(toolIcon(QStringLiteral("highlighter")).pixmap(24, 24), 2, 21);
        workArea_->setGridPointer(highlighter);
    } else {
        main_.refreshUndoActions();
        workArea_->setGridPointer(QCursor());
        if (traitsOf(t).wordSearch)
            main_.search()->runButton()->setEnabled(!play_->engineRunning);
    }
    if (traitsOf(t).wordSearch)
        main_.items()->refreshItemList();
    if (wordSearchPlay)
        markFoundItems();
    main_.onEmptyCells(CaselleVuote(doc.CellGrid));
    refreshCheckCommand();
}

void PlayController::markFoundItems()
{
    const PuzzleDocument &doc = editor_->doc();
    for (int i = 0; i < main_.items()->itemList()->count(); ++i) {
        QListWidgetItem *item = main_.items()->itemList()->item(i);
        bool found = false;
        for (const QString &f : doc.FoundWords)
            if (!f.isEmpty() && sameText(f, item->text()))
                found = true;
        QFont f = item->font();
        f.setStrikeOut(found);
        item->setFont(f);
        item->setForeground(found ? QBrush(main_.palette().color(QPalette::Disabled, QPalette::Text)) : QBrush());
    }
    if (doc.PlayMode && traitsOf(doc.PuzzleType).wordSearch) {
        main_.setStatusMessage(QString::number(main_.items()->itemList()->count()) + QStringLiteral("  Item"));
        main_.refreshStatus();
    }
}

void PlayController::refreshCheckCommand()
{
    const PuzzleDocument &doc = editor_->doc();
    bool on = doc.PlayMode != 0;
    if (on && traitsOf(doc.PuzzleType).wordSearch)
        on = allWordsFound(doc.FoundWords, int(playWordList(doc.WordSearchText).size()));
    action(Cmd::CheckSolution)->setEnabled(on);
}

void PlayController::strokeReleased(QPoint from, QPoint to)
{
    PuzzleDocument &doc = editor_->doc();
    const QStringList words = playWordList(doc.WordSearchText);
    const QString word = Spunta(doc.CellGrid, words, from, to);
    workArea_->viewport()->update();
    if (word.isEmpty())
        return;
    if (!addFoundWord(doc.FoundWords, word, int(words.size())))
        return;
    play_->width = strokeWidth(play_->letterHeight(), editor_->appearance().wHighlighter);
    play_->strokes += FindWordInGrid(doc.CellGrid, highlighterWord(word), play_->strokeColours());
    markFoundItems();
    editor_->setDirty(true);
    refreshCheckCommand();
    workArea_->viewport()->update();
}

void PlayController::cmdVerificaSoluzione()
{
    refreshCheckCommand();
    if (!action(Cmd::CheckSolution)->isEnabled())
        return;
    const PuzzleDocument &doc = editor_->doc();
    if (traitsOf(doc.PuzzleType).wordSearch) {
        const FreeLetters free = freeLetters(doc.CellGrid, play_->strokes);
        play_->circles = free.cells;
        workArea_->viewport()->update();
        const QString text = wordSearchSolutionText(free.letters, doc.PuzzleInfo[2]);
        if (!text.isEmpty())
            QMessageBox::information(window(), programTitle(), text);
        return;
    }
    const SolutionCheck k = VerificaSoluzione(doc);
    play_->wrongCells = k.wrongCells;
    workArea_->viewport()->update();
    QMessageBox::information(window(), programTitle(), k.text.trimmed());
}

// ---------------------------------------------------------------------------
// The word-search engine

bool PlayController::wordSearchRunning() const
{
    return play_ && play_->engineRunning;
}

void PlayController::runWordSearch(quint64 seed)
{
    PuzzleEditor &e = *editor_;
    PuzzleDocument &doc = e.doc();
    if (!traitsOf(doc.PuzzleType).wordSearch || doc.PlayMode)
        return;
    if (doc.ClueProtection) {
        QMessageBox::warning(window(), programTitle(), Msg(1085));
        return;
    }
    if (play_->engineRunning)
        return;
    QStringList items;
    for (int i = 0; i < main_.items()->itemList()->count(); ++i)
        items << main_.items()->itemList()->item(i)->text();

    play_->engineRunning = true;
    main_.search()->stopFlag() = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    main_.search()->showRunButton(false);
    QCoreApplication::processEvents();

    const int rows = doc.RowCount, cols = doc.ColCount;
    QPointer<PlayController> self(this);
    auto sameDocument = [&] {
        return self && traitsOf(doc.PuzzleType).wordSearch && doc.RowCount == rows && doc.ColCount == cols && !doc.PlayMode;
    };
    CellLayer work = doc.CellGrid;
    WordSearchSettings settings;
    // The write modes of the word search ("Capovolgi", "Diagonale").
    settings.directionMode = DirectionMode(action(Cmd::WriteReversed)->isChecked(),
                                           action(Cmd::WriteDiagonal)->isChecked());
    settings.maxIter = options().MaxIter;
    settings.seed = seed ? seed : clockSeed();
    WordSearchHooks hooks;
    QElapsedTimer sinceYield;
    sinceYield.start();
    hooks.progress = [this](int k, int n) { main_.statusPanes()->setProgress(k, n); };
    hooks.yield = [&] {
        if (sinceYield.elapsed() < 15)
            return;
        QCoreApplication::processEvents();
        sinceYield.restart();
        if (!sameDocument())
            main_.search()->stopFlag() = true; // the puzzle was replaced meanwhile
    };
    hooks.placed = [&](const CellLayer &grid, const QString &word) {
        if (rows * cols >= 1000 || !sameDocument())
            return;
        // Small grids show each word as it is placed, struck through.
        doc.CellGrid = grid;
        e.renumber(true);
        play_->width = strokeWidth(play_->letterHeight(), e.appearance().wHighlighter);
        play_->strokes = FindWordInGrid(grid, word, play_->strokeColours());
        main_.refreshStatus();
        workArea_->viewport()->update();
    };
    hooks.stop = &main_.search()->stopFlag();
    WordSearchEngine engine(work, settings, hooks);
    const WordSearchResult r = engine.FillTwist(items);
    if (!self)
        return;
    play_->engineRunning = false;
    main_.search()->stopFlag() = false;
    QApplication::restoreOverrideCursor();
    main_.statusPanes()->hideProgress();
    main_.search()->showRunButton(true);
    if (!sameDocument()) {
        main_.refreshStatus();
        return;
    }
    doc.CellGrid = work;
    if (r.noCellLeft)
        QApplication::beep();
    QString text = r.placedText;
    if (main_.items()->itemWindow() && main_.items()->itemWindow()->isVisible()) {
        QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        if (!lines.isEmpty())
            SortText(lines, 0, lines.size() - 1);
        text.clear();
        for (const QString &l : lines)
            text += l + QStringLiteral("\r\n");
    }
    doc.WordSearchText = text;
    if (main_.items()->itemWindow() && main_.items()->itemWindow()->isVisible())
        main_.items()->itemWindow()->load();
    e.renumber(true);
    e.setDirty(true);
    e.recordChange(editText(EditText::WordSearch));
    main_.setStatusMessage(r.noCellLeft ? Msg(1082) + QStringLiteral(": 0")
                                   : QString::number(r.placed.size()) + QStringLiteral("  Item"));
    main_.refreshStatus();
    workArea_->viewport()->update();
    workArea_->focusGrid();
}

// ---------------------------------------------------------------------------
// The highlighter of the setter

void PlayController::cmdHighlightWords(bool ctrl)
{
    PuzzleEditor &e = *editor_;
    const PuzzleDocument &doc = e.doc();
    if (!traitsOf(doc.PuzzleType).wordSearch || doc.PlayMode)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    e.renumber(true); // earlier strokes go
    play_->resetColours();
    const int h = play_->letterHeight();
    play_->width = ctrl ? h : strokeWidth(h, e.appearance().wHighlighter);
    const HighlightReport report = HighlightWords(doc.CellGrid, doc.WordSearchText, play_->strokeColours());
    play_->strokes = report.strokes;
    workArea_->viewport()->update();
    QApplication::restoreOverrideCursor();
    if (report.hasReport()) {
        QString text = report.text();
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        while (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        QMessageBox::information(window(), report.title(), text);
    }
    if (ctrl) {
        const FreeLetters free = freeLetters(doc.CellGrid, play_->strokes);
        play_->circles = free.cells;
        workArea_->viewport()->update();
        QString letters = free.letters;
        letters.remove(FillerCell);
        if (!letters.isEmpty())
            QMessageBox::information(window(), QStringLiteral("Soluzione"), letters);
    }
}

void PlayController::highlightWord(const QString &word, bool redrawFirst)
{
    PuzzleEditor &e = *editor_;
    const PuzzleDocument &doc = e.doc();
    if (!traitsOf(doc.PuzzleType).wordSearch || word.trimmed().isEmpty())
        return;
    if (redrawFirst)
        e.renumber(true);
    play_->width = strokeWidth(play_->letterHeight(), e.appearance().wHighlighter);
    play_->strokes += FindWordInGrid(doc.CellGrid, highlighterWord(word), play_->strokeColours());
    workArea_->viewport()->update();
}

QVector<Stroke> PlayController::gridStrokes() const
{
    return play_ ? play_->strokes : QVector<Stroke>();
}

// ---------------------------------------------------------------------------
// Kakuro: one cell revealed

void PlayController::cmdSuggerisci()
{
    PuzzleEditor &e = *editor_;
    PuzzleDocument &doc = e.doc();
    if (doc.PuzzleType != Variant::Kakuro || !doc.PlayMode)
        return;
    QAction *button = action(Cmd::ToolFind);
    button->setEnabled(false);
    std::mt19937_64 random(clockSeed());
    const QPoint cell = Suggerisci(doc.CellGrid, random);
    if (cell.isNull()) {
        main_.onEmptyCells(CaselleVuote(doc.CellGrid));
        return;
    }
    e.MuoviPunto(cell.x() - 1, cell.y() - 1, kKeepDirection, 1);
    const int rows = doc.RowCount, cols = doc.ColCount;
    QPointer<PlayController> self(this);
    const QString value = doc.SolutionGrid.value(cell.y(), cell.x());
    for (int i = 0; i < 3; ++i) {
        doc.CellGrid.at(cell.y(), cell.x()) = EmptyCell;
        e.renumber(true);
        waitMs(200);
        if (!self || doc.RowCount != rows || doc.ColCount != cols || !doc.PlayMode)
            return;
        doc.CellGrid.at(cell.y(), cell.x()) = value;
        e.renumber(true);
        waitMs(200);
        if (!self || doc.RowCount != rows || doc.ColCount != cols || !doc.PlayMode)
            return;
    }
    e.setDirty(true);
    e.MuoviPunto(cell.x() - 1, cell.y() - 1, kKeepDirection, 1);
    e.recordChange(editText(EditText::Hint));
    main_.onEmptyCells(CaselleVuote(doc.CellGrid));
}

} // namespace tessaro
