/*
 * Edits the word list held in the document's WordSearchText. load() tidies the stored list and
 * shows it; pressOk() tidies the typed text, stores it and shows any report from tidyWordList();
 * pressTest() asks the play controller to highlight the words. The document keeps CRLF line ends
 * while the box works with LF, so each transfer converts them. Clicking a line, or moving with Up
 * and Down, strikes that line's word through. The geometry is saved in twips under POSITION/Item
 * on close.
 */
#include "frmitem.h"
#include "frmmain.h"
#include "playcontroller.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/wrini.h"
#include "grid/editor.h"
#include "words/itemlist.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace tessaro {

FrmItem::FrmItem(FrmMain *main)
    : QWidget(main, Qt::Tool)
    , main_(main)
{
    setObjectName(QStringLiteral("frmItem"));
    auto *layout = new QVBoxLayout(this);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("TxtItem"));
    layout->addWidget(text_, 1);
    auto *buttons = new QHBoxLayout;
    ok_ = new QPushButton(QStringLiteral("Ok"), this);
    ok_->setObjectName(QStringLiteral("CmdOk"));
    test_ = new QPushButton(QStringLiteral("Test"), this);
    test_->setObjectName(QStringLiteral("CmdTest"));
    buttons->addWidget(ok_);
    buttons->addWidget(test_);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &FrmItem::pressOk);
    connect(test_, &QPushButton::clicked, this, &FrmItem::pressTest);
    // The viewport receives the mouse events and the editor itself the key events, so both are
    // filtered.
    text_->viewport()->installEventFilter(this);
    text_->installEventFilter(this);
    connect(text_, &QPlainTextEdit::textChanged, this, [this] {
        updateCaption();
        // Any edit re-enables OK unless the document's clues are protected.
        ok_->setEnabled(!main_->editor()->doc().ClueProtection);
    });
    const QStringList p = WRini::instance().read(QStringLiteral("POSITION"), QStringLiteral("Item")).split(QLatin1Char('|'));
    const double k = ScaleFactor() / 15.0;
    // A stored size of 100 pixels or less in either direction is ignored and 240 by 360 is used
    // instead; at factor 1, 1500 twips is exactly 100 pixels and is rejected.
    if (p.size() >= 4 && p[2].toDouble() * k > 100 && p[3].toDouble() * k > 100)
        setGeometry(int(p[0].toDouble() * k), int(p[1].toDouble() * k), int(p[2].toDouble() * k),
                    int(p[3].toDouble() * k));
    else
        resize(240, 360);
}

void FrmItem::updateCaption()
{
    QString t = text_->toPlainText();
    // A final line break adds no item: "a\nb\n" counts 2 lines and an empty box counts 0.
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    const int lines = t.isEmpty() ? 0 : int(t.split(QLatin1Char('\n')).size());
    setWindowTitle(QStringLiteral("   Item  ") + QString::number(lines));
}

void FrmItem::load()
{
    PuzzleDocument &doc = main_->editor()->doc();
    // The document's copy is tidied on load too, so the box starts from the stored form.
    doc.WordSearchText = tidyWordList(doc.WordSearchText);
    QString shown = doc.WordSearchText;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text_->setPlainText(shown);
    ok_->setEnabled(!doc.ClueProtection);
    updateCaption();
}

void FrmItem::pressOk()
{
    PuzzleDocument &doc = main_->editor()->doc();
    QString text = text_->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QString report;
    doc.WordSearchText = tidyWordList(text, &report);
    // A non-empty report from tidyWordList() is shown in an information box.
    if (!report.isEmpty())
        QMessageBox::information(this, Msg(1084), report);
    QString shown = doc.WordSearchText;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text_->setPlainText(shown);
    text_->moveCursor(QTextCursor::End);
    main_->editor()->setDirty(true);
    // Disabled after setPlainText(), whose textChanged handler has just enabled it again.
    ok_->setEnabled(false);
}

void FrmItem::pressTest()
{
    // Nothing is highlighted while no list is stored.
    if (main_->editor()->doc().WordSearchText.isEmpty())
        return;
    main_->play()->cmdHighlightWords(QGuiApplication::keyboardModifiers() & Qt::ControlModifier);
}

void FrmItem::strikeLineAtCaret()
{
    // The whole line under the caret is selected and its word struck
    // through, after a redraw that removes earlier strokes unless Ctrl is held.
    QTextCursor c = text_->textCursor();
    c.movePosition(QTextCursor::StartOfBlock);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    const QString line = c.selectedText().trimmed();
    text_->setTextCursor(c);
    // The line stays selected even when it is blank; only a non-blank line is struck.
    if (line.isEmpty())
        return;
    const bool ctrl = QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
    main_->play()->highlightWord(line, !ctrl);
}

bool FrmItem::eventFilter(QObject *o, QEvent *e)
{
    // Acts on release rather than press, so the caret has already moved to the clicked line.
    if (o == text_->viewport() && e->type() == QEvent::MouseButtonRelease)
        strikeLineAtCaret();
    else if (o == text_ && e->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        // Only vertical moves change the line, so other keys leave the strokes alone.
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            strikeLineAtCaret();
    }
    // Events are never consumed; the box still handles them normally.
    return QWidget::eventFilter(o, e);
}

void FrmItem::closeEvent(QCloseEvent *e)
{
    const QRect g = geometry();
    const QRect s = screen() ? screen()->geometry() : QRect();
    // Saved only when all four edges lie strictly inside the screen; a window touching an edge
    // keeps the earlier values, and a null screen's empty rect fails the test.
    if (g.left() > s.left() && g.top() > s.top() && g.right() < s.right() && g.bottom() < s.bottom()) {
        // The inverse of the constructor's factor, with int() truncating: at factor 1, 200 pixels
        // is stored as 3000 twips.
        const double k = 15.0 / ScaleFactor();
        WRini::instance().write(QStringLiteral("POSITION"), QStringLiteral("Item"),
                                QStringLiteral("%1|%2|%3|%4")
                                    .arg(int(g.left() * k))
                                    .arg(int(g.top() * k))
                                    .arg(int(g.width() * k))
                                    .arg(int(g.height() * k)));
    }
    Q_EMIT closed();
    e->accept();
}

} // namespace tessaro
