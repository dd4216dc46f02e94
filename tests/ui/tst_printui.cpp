// Printing from the real main window: the page set-up dialog, printing to a
// PDF file without a printer, the preview and the clipboard exports.
#include "testmain.h"
#include "uitest.h"
#include "../print/printfixtures.h"
#include "files/puzzlefiles.h"
#include "ui/frmpreview.h"
#include "ui/frmprint.h"
#include "ui/printcontroller.h"

#include "core/textutil.h"
#include "print/printtexts.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

using namespace tessaro;

namespace {

// Runs f on the first visible top-level T once it shows (a modal dialog
// runs its own event loop).
template <typename T>
void whenShown(std::function<void(T *)> f, int tries = 250)
{
    QTimer::singleShot(20, [f, tries] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *d = qobject_cast<T *>(w); d && d->isVisible()) {
                f(d);
                return;
            }
        }
        if (tries > 0)
            whenShown<T>(f, tries - 1);
    });
}

QString savedPuzzle(const test::ProgramFolder &folder)
{
    auto e = test::makePuzzle(test::classico());
    test::writeClues(*e);
    const QString path = folder.file(QStringLiteral("classico.scm"));
    savePuzzleDocument(e->doc(), e->appearance(), path, [](int, const QString &) { return true; });
    return path;
}

} // namespace

class TestPrintUi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pageSetupDialog();
    void printerProblemIsSaid();
    void printToPdfWithoutPrinter();
    void previewZoomRulersAndPrint();
    void copyCommands();
    void printCollection();
    void previewSaysAnImpossiblePage();
};

void TestPrintUi::pageSetupDialog()
{
    test::ProgramFolder folder;
    std::unique_ptr<FrmMain> w(test::startMain(savedPuzzle(folder)));
    PrintController *pc = w->print();
    QVERIFY(pc);
    bool ran = false;
    whenShown<FrmPrint>([&](FrmPrint *d) {
        ran = true;
        QCOMPARE(d->windowTitle(), QStringLiteral("Stampa"));
        // A PDF file is always offered; without printers it is the choice.
        QComboBox *printers = d->printers();
        QVERIFY(printers->count() >= 1);
        QVERIFY(printers->itemData(printers->count() - 1).toString().isEmpty());
        if (PrintController::installedPrinters().isEmpty()) {
            QCOMPARE(printers->currentIndex(), printers->count() - 1);
            QVERIFY(d->findChild<QLabel *>(QStringLiteral("LblNoPrinter"))->isVisibleTo(d));
        }
        QVERIFY(d->papers()->count() > 0);
        QCOMPARE(d->papers()->currentText(), QPageSize::name(QPageSize::A4));
        // A new set-up lays the page out by itself; placing by hand starts
        // by turning that off.
        auto *automatic = d->findChild<QCheckBox *>(QStringLiteral("ChkAutoLayout"));
        QVERIFY(automatic && automatic->isChecked());
        QVERIFY(!d->sheet()->isEnabled());
        QVERIFY(!d->box(0)->isEnabled());
        automatic->setChecked(false);
        QVERIFY(d->sheet()->isEnabled());
        QVERIFY(d->box(0)->isEnabled());
        // The grid's place: 5 mm from the corner of the printable area.
        QCOMPARE(d->box(0)->text(), QStringLiteral("5,0"));
        QCOMPARE(d->box(1)->text(), QStringLiteral("5,0"));
        const QString width = d->box(2)->text();
        // Typing 0 in "Width" shows 1 and the grid becomes 1 mm wide.
        d->box(2)->selectAll();
        QTest::keyClick(d->box(2), Qt::Key_0);
        QCOMPARE(d->box(2)->text(), QStringLiteral("1"));
        QCOMPARE(d->sheet()->gridRect().width(), 1.0);
        QVERIFY(d->undoButton()->isEnabled());
        QTest::mouseClick(d->undoButton(), Qt::LeftButton);
        QCOMPARE(d->box(2)->text(), width);
        QVERIFY(!d->undoButton()->isEnabled());
        // Dragging the grid moves it; the boxes follow.
        SheetView *sheet = d->sheet();
        const QPoint from = sheet->gridOnScreen().center().toPoint();
        QTest::mousePress(sheet, Qt::LeftButton, {}, from);
        QTest::mouseMove(sheet, from + QPoint(20, 10));
        QTest::mouseRelease(sheet, Qt::LeftButton, {}, from + QPoint(20, 10));
        const double left = parseLocaleNumber(d->box(0)->text());
        QVERIFY2(std::abs(left - (5 + 20 * sheet->scale())) < 0.2, qPrintable(d->box(0)->text()));
        QVERIFY(d->undoButton()->isEnabled());
        // The solution with the clues, two columns, then OK.
        QVERIFY(d->option(1)->isEnabled());
        d->option(1)->click();
        d->findChild<QCheckBox *>(QStringLiteral("ChkTwoColumns"))->click();
        d->findChild<QPushButton *>(QStringLiteral("CmdOk"))->click();
    });
    w->action(Cmd::PageSetup)->trigger();
    QVERIFY(ran);
    const PrintSetup &s = pc->setup();
    QVERIFY(s.PrintSolved && s.PrintGrid && s.PrintClues);
    QCOMPARE(s.TwoColumns, 1);
    QVERIFY(s.GridLeft > 5.5f);
    QCOMPARE(s.GridWidth, 0.f); // the size stays the screen's
    QVERIFY(!w->editor()->dirty());

    // Converting sets the variant's print selection, even to the same type:
    // a Segreto prints no grid and offers no grid without solution.
    w->action(Cmd::ConvertTo, 0)->trigger();
    QVERIFY(!pc->setup().PrintSolved);
    w->action(Cmd::ConvertTo, 2)->trigger();
    QVERIFY(!pc->setup().PrintGrid);
    whenShown<FrmPrint>([](FrmPrint *d) {
        QVERIFY(!d->option(0)->isEnabled());
        QVERIFY(d->option(3)->isChecked());
        d->reject();
    });
    w->action(Cmd::PageSetup)->trigger();
    w->editor()->setDirty(false); // converting changed the puzzle
    QVERIFY(w->close());
}

// A printer that went away while the set-up was open: message 1045 with
// what failed, and the other values are applied all the same.
void TestPrintUi::printerProblemIsSaid()
{
    test::ProgramFolder folder;
    std::unique_ptr<FrmMain> w(test::startMain(savedPuzzle(folder)));
    QString text;
    whenShown<FrmPrint>([&](FrmPrint *d) {
        w->print()->setPrinterName(QStringLiteral("Sparita"));
        d->findChild<QCheckBox *>(QStringLiteral("ChkTwoColumns"))->setChecked(true);
        test::answerNextMessageBox(QMessageBox::Ok, &text);
        d->findChild<QPushButton *>(QStringLiteral("CmdOk"))->click();
    });
    w->action(Cmd::PageSetup)->trigger();
    QCOMPARE(text, Msg(1045) + QStringLiteral("\n\n") + textPrinterGone(QStringLiteral("Sparita")));
    QCOMPARE(w->print()->setup().TwoColumns, 1);
    w->print()->setPrinterName(QString());
    w->editor()->setDirty(false);
    QVERIFY(w->close());
}

void TestPrintUi::printToPdfWithoutPrinter()
{
    test::ProgramFolder folder;
    std::unique_ptr<FrmMain> w(test::startMain(savedPuzzle(folder)));
    PrintController *pc = w->print();
    pc->setPrinterName(QString()); // a PDF file, as without a printer
    const QString pdf = folder.file(QStringLiteral("out.pdf"));
    test::ScriptedDialogs *dialogs = test::scriptDialogs(w.get());
    dialogs->savePath = pdf;
    w->action(Cmd::Print)->trigger();
    QVERIFY(dialogs->suggestedNames.value(0).endsWith(QLatin1String("classico.pdf")));
    QVERIFY(QFile::exists(pdf));
    const QString text = test::pdfText(pdf).simplified();
    QVERIFY(text.contains(QLatin1String("Cruciverba n. 1")));
    QVERIFY(text.contains(QLatin1String("Definizione vert1")));
    QVERIFY(!w->editor()->dirty());
    // With the places set by hand, a margin error is shown and nothing is written.
    pc->setup().AutoLayout = false;
    pc->setup().GridLeft = 190;
    QFile::remove(pdf);
    QString message;
    test::answerNextMessageBox(QMessageBox::Ok, &message);
    w->action(Cmd::Print)->trigger();
    QCOMPARE(message, Msg(1095));
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(w->close());
}

void TestPrintUi::previewZoomRulersAndPrint()
{
    test::ProgramFolder folder;
    std::unique_ptr<FrmMain> w(test::startMain(savedPuzzle(folder)));
    PrintController *pc = w->print();
    pc->setPrinterName(QString());
    const QString pdf = folder.file(QStringLiteral("preview.pdf"));
    test::scriptDialogs(w.get())->savePath = pdf;
    bool ran = false;
    whenShown<FrmPreview>([&](FrmPreview *d) {
        ran = true;
        QCOMPARE(d->windowTitle(), Msg(1052) + QStringLiteral(":     classico.scm"));
        QCOMPARE(d->zoomList()->currentIndex(), 2); // 100%
        PreviewArea *a = d->area();
        QCOMPARE(a->zoom(), 1.0);
        // 200%: both bars; at the far right the sheet ends 5 mm before the
        // area's edge (less the bar).
        d->zoomList()->setCurrentIndex(0);
        QCOMPARE(a->zoom(), 2.0);
        QVERIFY(a->horizontalBar()->isVisible() && a->verticalBar()->isVisible());
        a->horizontalBar()->setValue(a->horizontalBar()->maximum());
        const double right = a->pageOrigin(0).x() + a->displayedPageSize().width();
        const double expected = a->width() - a->verticalBar()->width() - 5 * a->pixelsPerMm();
        QVERIFY2(std::abs(right - expected) < 1.5, qPrintable(QStringLiteral("%1 %2").arg(right).arg(expected)));
        // The whole page fits the area.
        d->zoomList()->setCurrentIndex(6);
        QVERIFY(a->displayedPageSize().width() <= a->width() && a->displayedPageSize().height() <= a->height());
        QVERIFY(!a->verticalBar()->isVisible());
        d->rulersButton()->click();
        QVERIFY(a->rulers());
        QVERIFY(!a->grab().isNull());
        d->findChild<QPushButton *>(QStringLiteral("CmdPrint"))->click();
        QVERIFY(QFile::exists(pdf));
        QVERIFY(d->isVisible()); // printing leaves the preview open
        d->findChild<QPushButton *>(QStringLiteral("CmdClose"))->click();
    });
    w->action(Cmd::Preview)->trigger();
    QVERIFY(ran);
    QVERIFY(folder.readIni().contains("Zoom=6"));
    QVERIFY(folder.readIni().contains("Ruler=1"));
    // Reopened: the last zoom and rulers.
    ran = false;
    whenShown<FrmPreview>([&](FrmPreview *d) {
        ran = true;
        QCOMPARE(d->zoomList()->currentIndex(), 6);
        QVERIFY(d->rulersButton()->isChecked());
        d->reject();
    });
    w->action(Cmd::Preview)->trigger();
    QVERIFY(ran);
    QVERIFY(w->close());
}

void TestPrintUi::copyCommands()
{
    test::ProgramFolder folder;
    std::unique_ptr<FrmMain> w(test::startMain(savedPuzzle(folder)));
    QClipboard *clip = QGuiApplication::clipboard();
    w->action(Cmd::CopyClues)->trigger();
    const QMimeData *m = clip->mimeData();
    QVERIFY(m->text().startsWith(QLatin1String("ORIZZONTALI\r\n1. Definizione orizz1 - ")));
    const QByteArray rtf = m->data(QStringLiteral("text/rtf"));
    QVERIFY(rtf.startsWith("{\\rtf1"));
    QVERIFY(rtf.contains("\\b 1. \\b0 Definizione orizz1 - "));
    w->action(Cmd::CopyGrid)->trigger();
    const QImage grid = qvariant_cast<QImage>(clip->mimeData()->imageData());
    QVERIFY(!grid.isNull());
    QCOMPARE(qRound(grid.dotsPerMeterX() * 0.0254), 300);
    w->action(Cmd::CopyWordList)->trigger();
    QVERIFY(clip->text().contains(QLatin1String("CASA")));
    // Opening the File menu: no clues to copy in a Cifrato, no picture here.
    w->editor()->applyVariant(Variant::Cifrato);
    Q_EMIT w->menu(Cmd::MenuFile)->aboutToShow();
    QVERIFY(!w->action(Cmd::CopyClues)->isEnabled());
    QVERIFY(w->action(Cmd::CopySolved)->isEnabled());
    QVERIFY(!w->action(Cmd::CopyImage)->isEnabled());
    w->editor()->setDirty(false);
    QVERIFY(w->close());
}

void TestPrintUi::printCollection()
{
    test::ProgramFolder folder;
    const QString first = savedPuzzle(folder);
    test::PuzzleRecipe second = test::classico();
    second.title = QStringLiteral("Cruciverba n. 2");
    auto e = test::makePuzzle(second);
    const QString secondPath = folder.file(QStringLiteral("secondo.scm"));
    QVERIFY(savePuzzleDocument(e->doc(), e->appearance(), secondPath, [](int, const QString &) { return true; }).ok);
    std::unique_ptr<FrmMain> w(test::startMain());
    test::ScriptedDialogs *dialogs = test::scriptDialogs(w.get());
    const QString pdf = folder.file(QStringLiteral("raccolta.pdf"));
    dialogs->savePath = pdf;
    // Cancelled in the open dialog: nothing.
    w->action(Cmd::PrintCollection)->trigger();
    QVERIFY(!QFile::exists(pdf));
    dialogs->openPaths = {first, secondPath};
    w->action(Cmd::PrintCollection)->trigger();
    QVERIFY(QFile::exists(pdf));
    QCOMPARE(test::pdfPages(pdf), 3);
    const QString text = test::pdfText(pdf).simplified();
    QVERIFY(text.indexOf("Cruciverba n. 1") < text.indexOf("Cruciverba n. 2"));
    QVERIFY(text.contains("Soluzioni"));
    QVERIFY(!w->editor()->dirty()); // the open puzzle is not touched
    QVERIFY(w->close());
}

void TestPrintUi::previewSaysAnImpossiblePage()
{
    test::ProgramFolder folder;
    std::unique_ptr<FrmMain> w(test::startMain(savedPuzzle(folder)));
    PrintController *pc = w->print();
    pc->setPrinterName(QString());
    // The automatic layout keeps everything on the page: nothing to say.
    QString said = QStringLiteral("-");
    auto look = [&] {
        whenShown<FrmPreview>([&](FrmPreview *d) {
            said = d->findChild<QLabel *>(QStringLiteral("LblNotices"))->text();
            d->reject();
        });
        w->action(Cmd::Preview)->trigger();
    };
    look();
    QVERIFY(!said.contains(Msg(1095)));
    // Placed by hand beyond the right edge: the preview says so.
    pc->setup().AutoLayout = false;
    pc->setup().GridLeft = 190;
    look();
    QVERIFY2(said.contains(Msg(1095)), qPrintable(said));
    QVERIFY(w->close());
}

TESSARO_TEST_MAIN(TestPrintUi)
#include "tst_printui.moc"
