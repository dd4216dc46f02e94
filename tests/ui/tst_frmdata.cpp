// The clue database editor opened from the real main window (F7) on a real
// SQLite file: typing, adding, changing and deleting records, the
// transaction settled on leaving, sorting, the search window, the menu's
// import, export, open, compact and repair.

#include "testmain.h"
#include "uitest.h"
#include "clues/cluedatabase.h"
#include "clues/cluetablemodel.h"
#include "ui/frmdata.h"
#include "ui/frmdatafind.h"
#include "ui/frmdefin.h"
#include "ui/frmmain.h"

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

using namespace tessaro;

namespace {

// Returns the SHA-256 of the whole file, or an empty array when it cannot be opened, so two
// unreadable paths compare equal; escapeLeavesTheFileAsItWas compares these to prove not one byte
// changed.
QByteArray digest(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// Writes the pairs into the file at path in one transaction, the way the editor's own data would
// look. A failing check here ends only this helper, and the calling test goes on.
void fill(const QString &path, const QList<QPair<QString, QString>> &records)
{
    ClueDatabase db;
    QVERIFY(db.Database_Open(path));
    QVERIFY(db.BeginTrans());
    for (const auto &r : records)
        QVERIFY(db.addRecord(r.first, r.second) > 0);
    QVERIFY(db.CommitTrans());
}

// The open box of a row and column, if any.
QLineEdit *editorAt(QTableView *t, int row, int column)
{
    // Editors closed by the view are deleted later, so flushing deferred deletes first keeps a
    // closed box with the same row and column from being found. The lookup needs each box to carry
    // "row" and "column" properties.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QLineEdit *e : t->viewport()->findChildren<QLineEdit *>())
        if (e->property("row").toInt() == row && e->property("column").toInt() == column)
            return e;
    return nullptr;
}

// Types into the box of a row and column and presses Enter.
void typeRow(QTableView *t, int row, int column, const QString &text)
{
    const QModelIndex i = t->model()->index(row, column);
    t->setCurrentIndex(i);
    // Enter on the cell before may already have opened this box; a second edit() is only asked for
    // when none is open.
    if (!editorAt(t, row, column))
        t->edit(i);
    QLineEdit *e = editorAt(t, row, column);
    QVERIFY(e);
    // Selecting all makes the typed text replace the old value; with empty text, Delete clears the
    // box, which for a clue deletes the record.
    e->selectAll();
    if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Delete);
    else
        QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
    // Lets the commit and the move to the next cell take effect before the caller checks the
    // model.
    QApplication::processEvents();
}

// Lists records as WORD=clue using recordCount, not rowCount, so the empty row kept for a new
// record is left out: with no records rowCount is 1 and this list is empty.
QStringList rows(ClueTableModel *m)
{
    QStringList out;
    for (int r = 0; r < m->recordCount(); ++r)
        out << m->recordAt(r).word + '=' + m->recordAt(r).clue;
    return out;
}

} // namespace

class TestFrmData : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::ProgramFolder> folder_;
    std::unique_ptr<FrmMain> w_;

    QString dbPath() const { return options().Database; }
    // Opens the editor with F7 and runs body on it while it is shown.
    void withEditor(const std::function<void(FrmData &)> &body)
    {
        // The scripted answer runs when F7 opens the editor: it shows the dialog, runs body, and
        // closes it with reject if body left it open. QVERIFY sits in its own lambda because it
        // expands to a bare return, which a callback returning bool cannot hold.
        bool ran = false;
        test::scriptDialogs(w_.get())->answer<FrmData>([&](FrmData &d) {
            d.show();
            [&] { QVERIFY(QTest::qWaitForWindowExposed(&d)); }();
            body(d);
            ran = true;
            if (d.isVisible())
                d.reject();
            return false;
        });
        w_->action(Cmd::DatabaseEditor)->trigger(); // F7
        // Detaches the scripted answers once the editor has closed.
        w_->setDialogs(nullptr);
        // Proves F7 really opened the editor, since the checks in body would otherwise never have
        // run.
        QVERIFY(ran);
    }

private Q_SLOTS:
    void init();
    void cleanup();
    void typingAddsChangesAndDeletes();
    void escapeLeavesTheFileAsItWas();
    void closingAsks_data();
    void closingAsks();
    void sortingByHeaders();
    void searchWindow();
    void importAndExport();
    void otherDatabases();
    void compactAndRepair();
};

// A new folder and main window for each test, so the default database starts empty (the title
// shows 0 items).
void TestFrmData::init()
{
    folder_ = std::make_unique<test::ProgramFolder>();
    w_.reset(test::startMain());
    QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
}

void TestFrmData::cleanup()
{
    // The window is closed and released before the folder, so the folder outlives the window that
    // uses its files.
    w_->close();
    w_.reset();
    folder_.reset();
}

void TestFrmData::typingAddsChangesAndDeletes()
{
    withEditor([&](FrmData &d) {
        QTableView *t = d.table();
        ClueTableModel *m = d.model();
        QCOMPARE(m->rowCount(), 1); // the empty row for a new record
        QCOMPARE(d.windowTitle(), QString("DB Editor        0 item in database - Clues.db"));
        // A word typed in lower case shows in capitals; Enter goes to its clue.
        t->setCurrentIndex(m->index(0, 0));
        t->edit(m->index(0, 0));
        QTest::keyClicks(editorAt(t, 0, 0), "casa");
        QCOMPARE(editorAt(t, 0, 0)->text(), QString("CASA"));
        QTest::keyClick(editorAt(t, 0, 0), Qt::Key_Return);
        QApplication::processEvents();
        // Enter on the word moves to its clue and opens a box there, ready for typing.
        QCOMPARE(t->currentIndex(), m->index(0, 1));
        QVERIFY(editorAt(t, 0, 1));
        QTest::keyClicks(editorAt(t, 0, 1), "abitazione (4).");
        QTest::keyClick(editorAt(t, 0, 1), Qt::Key_Return);
        QApplication::processEvents();
        // The clue is stored with a capital first letter and without its closing full stop:
        // "abitazione (4)." becomes "Abitazione (4)".
        QCOMPARE(rows(m), QStringList{"CASA=Abitazione (4)"});
        // Saving a record adds a fresh empty row, and the cursor goes to its word.
        QCOMPARE(m->rowCount(), 2);
        QCOMPARE(t->currentIndex(), m->index(1, 0));
        QVERIFY(editorAt(t, 1, 0));
        QVERIFY(d.windowTitle().contains("  1 item in database"));
        // The same pair again is refused.
        typeRow(t, 1, 0, "CASA");
        QString warning;
        // The answer must be set before the typing that raises the warning; QTRY_VERIFY waits
        // because the box may come through the event loop.
        test::answerNextMessageBox(QMessageBox::Ok, &warning);
        typeRow(t, 1, 1, "Abitazione (4)");
        QTRY_VERIFY(warning.startsWith(Msg(1106)));
        QCOMPARE(m->recordCount(), 1);
        // Editing the last record changes it.
        typeRow(t, 0, 1, "dimora");
        QCOMPARE(rows(m), QStringList{"CASA=Dimora"});
        // A word pasted with a line break is stored joined.
        t->setCurrentIndex(m->index(0, 0));
        // setData is called directly, with no box, to pass a line break the keyboard could not
        // type: "te\ntto" is stored as TETTO.
        QVERIFY(m->setData(m->index(1, 0), "te\ntto"));
        QVERIFY(m->setData(m->index(1, 1), "copertura"));
        QCOMPARE(rows(m), QStringList({"CASA=Dimora", "TETTO=Copertura"}));
        // Emptying a clue deletes its record.
        typeRow(t, 0, 1, "");
        QCOMPARE(rows(m), QStringList{"TETTO=Copertura"});
        // Ctrl+Delete deletes the record of the current row.
        t->setCurrentIndex(m->index(0, 0));
        // Flushes boxes already closed, so the key goes to the table itself and Ctrl+Delete acts
        // on the record.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        t->setFocus();
        QTest::keyClick(t, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(m->recordCount(), 0);
        QVERIFY(m->setData(m->index(0, 0), "mare"));
        QVERIFY(m->setData(m->index(0, 1), "acqua salata"));
        // MARE is left uncommitted; answering Yes to the close question commits it, and reopening
        // the file below shows it is the only record.
        test::answerNextMessageBox(QMessageBox::Yes);
        d.close();
    });
    ClueDatabase db;
    QVERIFY(db.Database_Open(dbPath()));
    QStringList clues;
    QVERIFY(db.Collette_Clue("MARE", clues));
    QCOMPARE(clues, QStringList{"Acqua salata"});
    QCOMPARE(db.RecordCount(), 1);
}

void TestFrmData::escapeLeavesTheFileAsItWas()
{
    QList<QPair<QString, QString>> records;
    for (int i = 0; i < 500; ++i)
        records << qMakePair(QStringLiteral("PAROLA%1").arg(i), QStringLiteral("Definizione %1").arg(i));
    fill(dbPath(), records);
    const QByteArray before = digest(dbPath());
    withEditor([&](FrmData &d) {
        ClueTableModel *m = d.model();
        QCOMPARE(m->recordCount(), 500);
        // A change, a delete and an addition: the count stays 500 because one went and one came.
        QVERIFY(m->saveRow(0, "NUOVA", "Cambiata"));
        QVERIFY(m->deleteRow(10));
        QVERIFY(m->setData(m->index(m->rowCount() - 1, 0), "AGGIUNTA"));
        QVERIFY(m->setData(m->index(m->rowCount() - 1, 1), "Nuovo record"));
        QCOMPARE(m->recordCount(), 500);
        QTest::keyClick(d.table(), Qt::Key_Escape);
        QVERIFY(!d.isVisible());
    });
    // Escape rolls everything back: the file is byte for byte as before and no SQLite journal is
    // left beside it.
    QCOMPARE(digest(dbPath()), before);
    QVERIFY(!QFileInfo::exists(dbPath() + "-journal"));
}

void TestFrmData::closingAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("records");
    // Yes keeps the added TETTO (2 records), No drops it (1). With Cancel the editor stays open;
    // withEditor then rejects it, and the file still has 1 record.
    QTest::newRow("yes commits") << int(QMessageBox::Yes) << 2;
    QTest::newRow("no rolls back") << int(QMessageBox::No) << 1;
    QTest::newRow("cancel stays open") << int(QMessageBox::Cancel) << 1;
}

void TestFrmData::closingAsks()
{
    QFETCH(int, answer);
    QFETCH(int, records);
    fill(dbPath(), {{"CASA", "Abitazione"}});
    withEditor([&](FrmData &d) {
        QVERIFY(d.model()->setData(d.model()->index(1, 0), "TETTO"));
        QVERIFY(d.model()->setData(d.model()->index(1, 1), "Copertura"));
        QString question;
        test::answerNextMessageBox(QMessageBox::StandardButton(answer), &question);
        d.close();
        // The question is message 1110 with a question mark added.
        QCOMPARE(question, Msg(1110) + "?");
        QCOMPARE(d.isVisible(), answer == QMessageBox::Cancel);
    });
    ClueDatabase db;
    QVERIFY(db.Database_Open(dbPath()));
    QCOMPARE(db.RecordCount(), records);
}

void TestFrmData::sortingByHeaders()
{
    fill(dbPath(), {{"BETA", "Zeta"}, {"ALFA", "Gamma"}, {"GAMMA", "Alfa"}});
    withEditor([&](FrmData &d) {
        ClueTableModel *m = d.model();
        // Records open sorted up by word, with an up arrow on the word header.
        QCOMPARE(rows(m), QStringList({"ALFA=Gamma", "BETA=Zeta", "GAMMA=Alfa"}));
        QVERIFY(m->headerData(0, Qt::Horizontal).toString().endsWith(QString::fromUtf8("▲")));
        QHeaderView *h = d.table()->horizontalHeader();
        auto clickHeader = [&](int section) {
            // Clicks 10 pixels inside the section, halfway down the header.
            const QPoint p(h->sectionViewportPosition(section) + 10, h->height() / 2);
            QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        };
        // The first click on the header already sorted up turns it down.
        clickHeader(0); // the first click sorts down
        QCOMPARE(rows(m), QStringList({"GAMMA=Alfa", "BETA=Zeta", "ALFA=Gamma"}));
        QVERIFY(m->headerData(0, Qt::Horizontal).toString().endsWith(QString::fromUtf8("▼")));
        // Then the clue header sorts up by clue: Alfa, Gamma, Zeta.
        clickHeader(1); // then up, whichever header
        QCOMPARE(rows(m), QStringList({"GAMMA=Alfa", "ALFA=Gamma", "BETA=Zeta"}));
        QVERIFY(m->headerData(1, Qt::Horizontal).toString().endsWith(QString::fromUtf8("▲")));
    });
}

void TestFrmData::searchWindow()
{
    QList<QPair<QString, QString>> records;
    // Words P000 to P299, with P250's clue "Abete", plus P100X whose clue is "Abaco".
    for (int i = 0; i < 300; ++i)
        records << qMakePair(QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')),
                             i == 250 ? QStringLiteral("Abete") : QStringLiteral("Clue %1").arg(i));
    records << qMakePair(QStringLiteral("P100X"), QStringLiteral("Abaco"));
    fill(dbPath(), records);
    withEditor([&](FrmData &d) {
        FrmDataFind find(w_.get(), &d);
        find.show();
        find.fieldButton(1)->setChecked(true);
        QTest::keyClicks(find.textBox(), " a");
        // The leading space is dropped and the letter capitalised, so " a" becomes "A".
        QCOMPARE(find.textBox()->text(), QString("A"));
        QTest::keyClicks(find.textBox(), "b");
        // The first clue beginning with "AB" in the order shown (by word).
        QVERIFY(find.found());
        // Both P100X and P250 have clues starting with AB; P100X comes first in word order, so
        // Abaco is found.
        QCOMPARE(d.model()->recordAt(d.table()->currentIndex().row()).clue, QString("Abaco"));
        // The row under y = 1 is the current one: the found record was scrolled to the top.
        QCOMPARE(d.table()->rowAt(1), d.table()->currentIndex().row()); // scrolled to the top
        QTest::keyClicks(find.textBox(), "z");
        // "ABZ" matches nothing and turns the text red; a shorter text makes it black without
        // searching again.
        QVERIFY(!find.found());
        QCOMPARE(find.textBox()->palette().color(QPalette::Text), QColor(Qt::red));
        QTest::keyClick(find.textBox(), Qt::Key_Backspace); // shorter: black, no search
        QCOMPARE(find.textBox()->palette().color(QPalette::Text), QColor(Qt::black));
        find.fieldButton(0)->setChecked(true);
        find.textBox()->clear();
        QTest::keyClicks(find.textBox(), "p2");
        // Searching words, "P2" finds P200, the first word in order that begins with it.
        QCOMPARE(d.model()->recordAt(d.table()->currentIndex().row()).word, QString("P200"));
        find.accept();
    });
    // Accepting the window saves its settings under Find= in the ini file.
    QVERIFY(folder_->readIni().contains("Find="));
}

void TestFrmData::importAndExport()
{
    const QString text = folder_->file("pairs.txt");
    QByteArray lines;
    for (int i = 0; i < 1000; ++i)
        lines += QStringLiteral("parola%1,\"Definizione, numero %1\"\r\n").arg(i).toUtf8();
    // Three more lines: "CA SA" is kept as CASA, while the one-letter word and the unclosed quote
    // are two lines thrown away, leaving 1000 + 1 = 1001 records.
    lines += "CA SA,Con lo spazio\r\nA,Una lettera\r\nROTTA,\"mai chiusa\r\n";
    folder_->writeFile("pairs.txt", lines);
    folder_->writeFile("junk.txt", "just some words\r\nand more\r\n");
    const QString out = folder_->file("out.txt");
    withEditor([&](FrmData &d) {
        QString report;
        d.fileDialogHook = [&](int) { return folder_->file("junk.txt"); };
        test::answerNextMessageBox(QMessageBox::Ok, &report);
        d.cmdImport();
        // A file with no word and clue pairs is refused with message 1105 and adds nothing.
        QCOMPARE(report, Msg(1105) + "!");
        QCOMPARE(d.model()->recordCount(), 0);

        // The import asks with 2 and gets pairs.txt; any other request, the export's, gets
        // out.txt.
        d.fileDialogHook = [&](int which) { return which == 2 ? text : out; };
        test::answerNextMessageBox(QMessageBox::Ok, &report);
        d.cmdImport();
        QVERIFY(report.startsWith("[ 1001 ] " + Msg(1111) + "\n\n[ 1001 ] " + Msg(1112)));
        QVERIFY(report.endsWith("[ 2 ] righe scartate"));
        QCOMPARE(d.model()->recordCount(), 1001);
        // In word order CASA comes before every PAROLA word.
        QCOMPARE(d.model()->recordAt(0).word, QString("CASA"));
        d.cmdExport();
        // The import was committed at once: leaving with Escape keeps it.
        QTest::keyClick(d.table(), Qt::Key_Escape);
    });
    QFile f(out);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray written = f.readAll();
    QVERIFY(written.startsWith("CASA,Con lo spazio\r\n"));
    QVERIFY(written.contains("PAROLA999,\"Definizione, numero 999\"\r\n"));
    // One line break for each of the 1001 records exported, with words in capitals.
    QCOMPARE(written.count('\n'), 1001);
    ClueDatabase db;
    QVERIFY(db.Database_Open(dbPath()));
    QCOMPARE(db.RecordCount(), 1001);
}

void TestFrmData::otherDatabases()
{
    fill(dbPath(), {{"CASA", "Abitazione"}});
    folder_->writeFile("notadb.db", "this is not a database at all, just text that is long enough for a header......");
    const QString other = folder_->file("Altro.db");
    fill(other, {{"UNO", "Primo"}, {"DUE", "Secondo"}});
    const QString created = folder_->file("Nuovo.db");
    withEditor([&](FrmData &d) {
        QString error;
        d.fileDialogHook = [&](int) { return folder_->file("notadb.db"); };
        test::answerNextMessageBox(QMessageBox::Ok, &error);
        d.cmdOpen();
        // A file that is not a database gives an error report, and the editor goes back to the
        // database it had open, leaving the options unchanged.
        QVERIFY(error.startsWith(QString::fromUtf8("Error nr° 26")));
        QCOMPARE(d.model()->recordCount(), 1); // the previous database again
        QCOMPARE(options().Database, dbPath());

        d.fileDialogHook = [&](int) { return other; };
        d.cmdOpen();
        QCOMPARE(d.model()->recordCount(), 2);
        // Opening another database changes the options' path and the title's file name.
        QCOMPARE(options().Database, other);
        QVERIFY(d.windowTitle().endsWith("- Altro.db"));

        d.fileDialogHook = [&](int) { return created; };
        // Creating makes a new empty file and switches to it; the ini then remembers its path.
        d.cmdCreate();
        QCOMPARE(d.model()->recordCount(), 0);
        QVERIFY(QFileInfo::exists(created));
        QCOMPARE(options().Database, created);
    });
    QVERIFY(folder_->readIni().contains("Nuovo.db"));
}

void TestFrmData::compactAndRepair()
{
    // A pair is stored once (case ignored), so compaction finds no duplicate left.
    fill(dbPath(), {{"CASA", "Abitazione"}, {"TETTO", "Copertura"}});
    withEditor([&](FrmData &d) {
        QString report;
        test::answerNextMessageBox(QMessageBox::Ok, &report);
        d.cmdCompact();
        // The report starts with messages 1109 and 1108, the latter with a count of 0, and
        // compaction leaves both records.
        QVERIFY(report.startsWith(Msg(1109) + "\n\n" + Msg(1108) + " = 0\n1° = "));
        QCOMPARE(d.model()->recordCount(), 2);
        test::answerNextMessageBox(QMessageBox::Ok, &report);
        d.cmdRepair();
        // Repair reports message 1115 and changes no record.
        QCOMPARE(report, Msg(1115));
        QCOMPARE(d.model()->recordCount(), 2);
    });
}

TESSARO_TEST_MAIN(TestFrmData)
#include "tst_frmdata.moc"
