// The clue archive's history in the real main window, as a setter meets
// it: three puzzles that share words go to the archive with "Aggiungi
// definizioni a database", a fourth is opened, "Parole già usate..." lists
// the shared entries with the puzzles and the date, a double click puts the
// cursor on the slot; the definitions editor shows each stored clue's uses;
// the option of the recent uses marks the slots in the grid.

#include "testmain.h"
#include "uitest.h"
#include "clues/cluelists.h"
#include "ui/archivecontroller.h"
#include "ui/frmarchive.h"
#include "ui/frmdefin.h"
#include "ui/frmmain.h"
#include "ui/frmoption.h"
#include "ui/cluecontroller.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

using namespace tessaro;

class TestArchiveUi : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::ProgramFolder> folder_;
    std::unique_ptr<FrmMain> w_;
    PuzzleEditor *e_ = nullptr;

    // A 5 x 5 Classico: across 1 CASA, 4 RE ..., down 1 CORTE ...
    void puzzle(const char *title, const QStringList &across, const QStringList &down)
    {
        e_->newDefaultPuzzle(5, 5);
        PuzzleDocument &doc = e_->doc();
        doc.CellGrid = test::gridFrom({"CASA#", "O#RE#", "RE#TE", "TESTA", "E#ARE"});
        e_->renumber(false);
        doc.PuzzleInfo[1] = QString::fromUtf8(title);
        doc.AcrossClues = across;
        doc.DownClues = down;
        mergeClueTexts(doc);
        e_->PosizionaCursore();
    }
    QString addToArchive()
    {
        QString report;
        test::answerNextMessageBox(QMessageBox::Ok, &report);
        w_->action(Cmd::AddCluesToDatabase)->trigger();
        return report;
    }
    static int rowOf(QTableWidget *t, const QString &word)
    {
        for (int r = 0; r < t->rowCount(); ++r)
            if (t->item(r, FrmArchive::ColWord)->text() == word)
                return r;
        return -1;
    }

private Q_SLOTS:
    void init()
    {
        folder_ = std::make_unique<test::ProgramFolder>();
        w_.reset(test::startMain());
        e_ = w_->editor();
        QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    }
    void cleanup()
    {
        if (w_->clues()->definitionsEditor())
            w_->clues()->definitionsEditor()->close();
        if (w_->archive()->reportWindow())
            w_->archive()->reportWindow()->close();
        e_->setDirty(false);
        w_->close();
        w_.reset();
        folder_.reset();
    }

    void reportListsSharedEntries()
    {
        puzzle("Settimana 1", {"Abitazione", "Sovrano"}, {"Cortile"});
        QVERIFY(addToArchive().contains(QString::fromUtf8("[ 3 ] voci di \"Settimana 1\" nello storico")));
        puzzle("Settimana 2", {"Dimora", "Sovrano"}, {});
        addToArchive();
        puzzle("Settimana 3", {"Abitazione"}, {});
        addToArchive();
        puzzle("Settimana 4", {"Abitazione"}, {});

        w_->action(Cmd::ArchiveReport)->trigger();
        FrmArchive *f = w_->archive()->reportWindow();
        QVERIFY(f);
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QTableWidget *t = f->reportTable();
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        const int casa = rowOf(t, "CASA");
        QVERIFY(casa >= 0);
        QCOMPARE(t->item(casa, FrmArchive::ColUses)->data(Qt::DisplayRole).toInt(), 3);
        QCOMPARE(t->item(casa, FrmArchive::ColLast)->text(), today);
        QCOMPARE(t->item(casa, FrmArchive::ColPuzzles)->text(), QString("Settimana 3; Settimana 2; Settimana 1"));
        QCOMPARE(t->item(casa, FrmArchive::ColClueUses)->data(Qt::DisplayRole).toInt(), 2);
        QCOMPARE(t->item(casa, FrmArchive::ColClueWords)->text(), QString("CASA"));
        const int corte = rowOf(t, "CORTE");
        QCOMPARE(t->item(corte, FrmArchive::ColUses)->data(Qt::DisplayRole).toInt(), 1);
        QCOMPARE(t->item(corte, FrmArchive::ColPuzzles)->text(), QString("Settimana 1"));
        // Sorted by the number of uses, most first; a click on a header sorts by it.
        QCOMPARE(t->item(0, FrmArchive::ColWord)->text(), QString("CASA"));
        QHeaderView *header = t->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(FrmArchive::ColWord) + 5, header->height() / 2));
        QCOMPARE(header->sortIndicatorSection(), int(FrmArchive::ColWord));
        QVERIFY(t->item(0, FrmArchive::ColWord)->text() <= t->item(1, FrmArchive::ColWord)->text());

        // A double click on CORTE: the cursor on its slot, down.
        const int row = rowOf(t, "CORTE");
        const QRect cell = t->visualItemRect(t->item(row, FrmArchive::ColWord));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QCOMPARE(e_->cursor.x, 0);
        QCOMPARE(e_->cursor.y, 0);
        QCOMPARE(e_->cursor.dir, Direction::Down);
        QCOMPARE(e_->currentWord(), QString("CORTE"));

        // Only the uses from tomorrow on: none.
        f->sinceDate()->setDate(QDate::currentDate().addDays(1));
        f->sinceBox()->click();
        QCOMPARE(t->item(rowOf(t, "CASA"), FrmArchive::ColUses)->data(Qt::DisplayRole).toInt(), 0);
        QVERIFY2(f->summaryLabel()->text().startsWith("12 voci: 0 parole e 0 definizioni"),
                 qPrintable(f->summaryLabel()->text()));
        f->sinceBox()->click();
        QCOMPARE(t->item(rowOf(t, "CASA"), FrmArchive::ColUses)->data(Qt::DisplayRole).toInt(), 3);

        // The figures and the export of the uses.
        QVERIFY2(f->statsLabel()->text().contains("Schemi: 3") && f->statsLabel()->text().contains("Usi: 6"),
                 qPrintable(f->statsLabel()->text()));
        QCOMPARE(f->topTable()->item(0, 0)->text(), QString("CASA"));
        const QString csv = folder_->path() + QStringLiteral("/usi.csv");
        auto *dialogs = new test::ScriptedDialogs;
        dialogs->savePath = csv;
        w_->setDialogs(std::unique_ptr<WindowDialogs>(dialogs));
        f->findChild<QPushButton *>("CmdExportCsv")->click();
        QCOMPARE(dialogs->reports, QStringList{"[ 6 ] usi scritti in usi.csv"});
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().count("\r\n"), 7);
    }

    void definitionsEditorShowsUses()
    {
        puzzle("Settimana 1", {"Abitazione"}, {});
        addToArchive();
        puzzle("Settimana 2", {"Abitazione"}, {});
        addToArchive();
        puzzle("Settimana 3", {"Dimora"}, {});
        addToArchive();
        puzzle("Settimana 4", {}, {});
        w_->clues()->clueList(Direction::Across)->setCurrentRow(0);
        w_->action(Cmd::ClueEditor)->trigger();
        FrmDefin *d = w_->clues()->definitionsEditor();
        QVERIFY(d);
        QCOMPARE(d->word(), QString("CASA"));
        const QString day = QDate::currentDate().toString("dd/MM/yyyy");
        const QList<QAction *> clues = d->databaseMenu()->actions();
        QCOMPARE(clues.size(), 2);
        // The same last date: the one used less goes first.
        QCOMPARE(clues[0]->text(), QString::fromUtf8("Dimora\t1×, ultima ") + day);
        QCOMPARE(clues[1]->text(), QString::fromUtf8("Abitazione\t2×, ultima ") + day);
        test::triggerNextPopup(QStringLiteral("mnDbClue(1)"));
        QTest::keyClick(d->clueBox(), Qt::Key_F2);
        QTRY_COMPARE(d->clueBox()->text(), QString("Abitazione"));
    }

    void recentUseMarksTheGrid()
    {
        puzzle("Settimana 1", {"Abitazione", "Sovrano"}, {"Cortile"});
        addToArchive();
        puzzle("Settimana 2", {}, {});
        QVERIFY(w_->archive()->markedSlots().isEmpty()); // off at first
        // Ticked in the options dialog: the marks come at once.
        FrmOption options(w_.get());
        auto *warn = options.findChild<QCheckBox *>("ChkRecentUse");
        QVERIFY(warn && !warn->isChecked());
        QVERIFY(!options.findChild<QSpinBox *>("TxtRecentWeeks")->isEnabled());
        warn->click();
        QVERIFY(options.findChild<QSpinBox *>("TxtRecentWeeks")->isEnabled());
        const auto marks = w_->archive()->markedSlots();
        QVERIFY2(marks.contains(qMakePair(QPoint(1, 1), QPoint(4, 1))), "CASA across");
        QVERIFY2(marks.contains(qMakePair(QPoint(1, 1), QPoint(1, 5))), "CORTE down");
        QCOMPARE(marks.size(), 4); // and RE, in both of its slots
        QVERIFY(folder_->readIni().contains("WarnRecentUse=1") || folder_->readIni().contains("WarnRecentUse=True"));
        // A week back from a puzzle added today still marks; off, none.
        options.findChild<QSpinBox *>("TxtRecentWeeks")->setValue(1);
        QCOMPARE(w_->archive()->markedSlots().size(), 4);
        QVERIFY(folder_->readIni().contains("RecentUseWeeks=1"));
        warn->click();
        QVERIFY(w_->archive()->markedSlots().isEmpty());
    }
};

TESSARO_TEST_MAIN(TestArchiveUi)
#include "tst_archiveui.moc"
