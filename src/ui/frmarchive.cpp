/*
 * A tool window that lists, for the open puzzle, which words and clues were already used in
 * archived puzzles, and gives counts over the whole archive with a CSV export. open must succeed
 * before anything is shown: it opens the configured clue database and checks it has an archive;
 * without a database the fill functions only empty their tables and exportCsv does nothing.
 * fillReport and fillStats each turn sorting off while they add rows and back on after. A double
 * click on a report row moves the editor's cursor to that slot.
 */
#include "frmarchive.h"
#include "cluedbopen.h"
#include "frmmain.h"
#include "windowdialogs.h"
#include "clues/cluearchive.h"
#include "clues/cluedatabase.h"
#include "clues/puzzleclues.h"
#include "core/puzzledocument.h"
#include "core/texttable.h"
#include "grid/editor.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tessaro {

namespace {

// Looks the text up under the FrmArchive section, with the Italian text as fallback.
QString text(const char *key, const char *italian)
{
    return programText(QStringLiteral("FrmArchive"), QString::fromLatin1(key), italian);
}

// Last-use dates are written in ISO form so that sorting them as text orders them in time.
const QString kIso = QStringLiteral("yyyy-MM-dd");

// An int in the display role makes the column sort by number, so 10 comes after 9.
QTableWidgetItem *numberItem(int n)
{
    auto *item = new QTableWidgetItem;
    item->setData(Qt::DisplayRole, n);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QTableWidgetItem *textItem(const QString &t)
{
    return new QTableWidgetItem(t);
}

QTableWidget *makeTable(QWidget *parent, const char *name, const QStringList &headers)
{
    auto *t = new QTableWidget(0, int(headers.size()), parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setHorizontalHeaderLabels(headers);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->setVisible(false);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

} // namespace

FrmArchive::FrmArchive(FrmMain *main)
    : QWidget(main, Qt::Tool)
    , main_(main)
    , editor_(main->editor())
{
    setObjectName(QStringLiteral("FrmArchive"));
    setWindowTitle(text("Title", "Parole già usate"));
    auto *v = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    sinceOn_ = new QCheckBox(text("ChkSince", "Solo usi dal"), this);
    sinceOn_->setObjectName(QStringLiteral("ChkSince"));
    // Starts one year back and stays disabled until the check box is on.
    since_ = new QDateEdit(QDate::currentDate().addYears(-1), this);
    since_->setObjectName(QStringLiteral("DateSince"));
    since_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    since_->setCalendarPopup(true);
    since_->setEnabled(false);
    connect(sinceOn_, &QCheckBox::toggled, this, [this](bool on) {
        since_->setEnabled(on);
        fillReport();
    });
    // A new date refreshes the report only while the filter is on.
    connect(since_, &QDateEdit::dateChanged, this, [this] {
        if (sinceOn_->isChecked())
            fillReport();
    });
    auto *refreshButton = new QPushButton(text("CmdRefresh", "Aggiorna"), this);
    refreshButton->setObjectName(QStringLiteral("CmdRefresh"));
    connect(refreshButton, &QPushButton::clicked, this, &FrmArchive::refresh);
    top->addWidget(sinceOn_);
    top->addWidget(since_);
    top->addStretch(1);
    top->addWidget(refreshButton);
    v->addLayout(top);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("TabArchive"));
    auto *page = new QWidget(tabs_);
    auto *pv = new QVBoxLayout(page);
    summary_ = new QLabel(page);
    summary_->setObjectName(QStringLiteral("LblSummary"));
    pv->addWidget(summary_);
    report_ = makeTable(page, "TblReuse",
                        {text("ColNumber", "N."), text("ColDirection", "Direzione"), text("ColWord", "Parola"),
                         text("ColUses", "Usi"), text("ColLast", "Ultimo uso"), text("ColPuzzles", "Schemi"),
                         text("ColClue", "Definizione"), text("ColClueUses", "Usi def."),
                         text("ColClueLast", "Ultimo uso def."), text("ColClueWords", "Def. usata per")});
    // Only the row is passed; goToRow reads the slot from the row's item, so it stays right after
    // the user sorts.
    connect(report_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { goToRow(row); });
    pv->addWidget(report_);
    tabs_->addTab(page, text("TabPuzzle", "Schema aperto"));

    auto *statsPage = new QWidget(tabs_);
    auto *sv = new QVBoxLayout(statsPage);
    stats_ = new QLabel(statsPage);
    stats_->setObjectName(QStringLiteral("LblStats"));
    stats_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    sv->addWidget(stats_);
    auto *lists = new QHBoxLayout;
    top_ = makeTable(statsPage, "TblTop", {text("ColWord", "Parola"), text("ColUses", "Usi")});
    months_ = makeTable(statsPage, "TblMonths", {text("ColMonth", "Mese"), text("ColPuzzleCount", "Schemi")});
    lists->addWidget(top_);
    lists->addWidget(months_);
    sv->addLayout(lists);
    export_ = new QPushButton(text("CmdExport", "Esporta usi in CSV..."), statsPage);
    export_->setObjectName(QStringLiteral("CmdExportCsv"));
    connect(export_, &QPushButton::clicked, this, &FrmArchive::exportCsv);
    auto *exportRow = new QHBoxLayout;
    exportRow->addStretch(1);
    exportRow->addWidget(export_);
    sv->addLayout(exportRow);
    tabs_->addTab(statsPage, text("TabArchive", "Archivio"));
    v->addWidget(tabs_);
    resize(900, 480);
}

FrmArchive::~FrmArchive() = default;

void FrmArchive::showError(const QString &t)
{
    QMessageBox::critical(this, windowTitle(), t);
}

bool FrmArchive::open()
{
    // An open database is reused; otherwise a new one is opened, and a failure with no error set
    // returns without a message.
    if (!db_ || !db_->isOpen()) {
        db_ = std::make_unique<ClueDatabase>();
        if (!openConfiguredClueDatabase(this, *db_)) {
            if (db_->lastError().isSet())
                showError(db_->lastError().text());
            db_.reset();
            return false;
        }
    }
    // A database without an archive is dropped too, so the next open starts again from scratch.
    if (!db_->hasArchive()) {
        showError(db_->lastError().description);
        db_.reset();
        return false;
    }
    refresh();
    return true;
}

void FrmArchive::refresh()
{
    fillReport();
    fillStats();
}

void FrmArchive::fillReport()
{
    // Sorting is off while rows are filled; with it on, rows would move as items are set and later
    // items would land in the wrong rows.
    report_->setSortingEnabled(false);
    report_->setRowCount(0);
    if (!db_)
        return;
    const PuzzleDocument &doc = editor_->doc();
    // entries[i] is used with r.lines[i] below, so the report must keep the lines in the order of
    // entries.
    const QVector<PuzzleEntry> entries = collectPuzzleEntries(doc);
    const ReuseReport r = ClueArchive(*db_).report(archiveEntries(entries), archivePuzzleOf(doc),
                                                   sinceOn_->isChecked() ? since_->date() : QDate());
    if (!r.ok) {
        summary_->setText(r.error);
        return;
    }
    int words = 0, clues = 0;
    report_->setRowCount(int(r.lines.size()));
    for (int i = 0; i < r.lines.size(); ++i) {
        const ReuseLine &l = r.lines[i];
        // The bools count 1 per line with any word use or clue use.
        words += l.wordUses > 0;
        clues += l.clueUses > 0;
        auto *number = numberItem(l.entry.number);
        // The slot's first cell and direction, for the double click.
        number->setData(Qt::UserRole, entries[i].first);
        // The direction is stored as its int code so the item can hold it; goToRow turns it back.
        number->setData(Qt::UserRole + 1, code(l.entry.direction));
        report_->setItem(i, ColNumber, number);
        report_->setItem(i, ColDirection, textItem(ClueArchive::directionName(l.entry.direction)));
        report_->setItem(i, ColWord, textItem(l.entry.word));
        report_->setItem(i, ColUses, numberItem(l.wordUses));
        report_->setItem(i, ColLast, textItem(l.wordLast.toString(kIso)));
        report_->setItem(i, ColPuzzles, textItem(l.wordPuzzles.join(QStringLiteral("; "))));
        report_->setItem(i, ColClue, textItem(l.entry.clue));
        report_->setItem(i, ColClueUses, numberItem(l.clueUses));
        report_->setItem(i, ColClueLast, textItem(l.clueLast.toString(kIso)));
        QString usedFor = l.clueWords.join(QStringLiteral(", "));
        report_->setItem(i, ColClueWords, textItem(usedFor));
        // Rows where used() holds are shaded: warm when the word itself has uses, blue otherwise.
        if (l.used()) {
            const QColor shade = l.wordUses > 0 ? QColor(255, 236, 200) : QColor(225, 235, 255);
            for (int c = 0; c < ColumnCount; ++c)
                report_->item(i, c)->setBackground(shade);
        }
    }
    // Most used first; rows of as many uses keep the puzzle's order (the sort is stable).
    if (!report_->horizontalHeader()->isSortIndicatorShown())
        report_->horizontalHeader()->setSortIndicator(ColUses, Qt::DescendingOrder);
    report_->setSortingEnabled(true);
    report_->resizeColumnsToContents();
    // The placeholders are filled in order: lines, words, clues.
    summary_->setText(fillPlaceholders(text("Summary", "% voci: % parole e % definizioni già usate in schemi archiviati"),
                                       {QString::number(r.lines.size()), QString::number(words),
                                        QString::number(clues)}));
}

void FrmArchive::fillStats()
{
    top_->setSortingEnabled(false);
    months_->setSortingEnabled(false);
    top_->setRowCount(0);
    months_->setRowCount(0);
    if (!db_)
        return;
    ArchiveStats s;
    // On failure the database's error replaces the counts and both tables stay empty.
    if (!ClueArchive(*db_).stats(s)) {
        stats_->setText(db_->lastError().text());
        return;
    }
    QString t = fillPlaceholders(text("Stats", "Coppie: %   Parole: %   Schemi: %   Usi: %"),
                                 {QString::number(s.pairs), QString::number(s.words), QString::number(s.puzzles),
                                  QString::number(s.uses)});
    // The date span line appears only when the archive holds at least one puzzle.
    if (s.puzzles > 0)
        t += QLatin1Char('\n') + fillPlaceholders(text("StatsDates", "Schemi aggiunti dal % al %"),
                                                  {s.first.toString(QStringLiteral("dd/MM/yyyy")),
                                                   s.last.toString(QStringLiteral("dd/MM/yyyy"))});
    stats_->setText(t);
    top_->setRowCount(int(s.topEntries.size()));
    for (int i = 0; i < s.topEntries.size(); ++i) {
        top_->setItem(i, 0, textItem(s.topEntries[i].first));
        top_->setItem(i, 1, numberItem(int(s.topEntries[i].second)));
    }
    months_->setRowCount(int(s.puzzlesByMonth.size()));
    for (int i = 0; i < s.puzzlesByMonth.size(); ++i) {
        months_->setItem(i, 0, textItem(s.puzzlesByMonth[i].first));
        months_->setItem(i, 1, numberItem(int(s.puzzlesByMonth[i].second)));
    }
    // The entries come most used first, then by word; the months newest first.
    top_->horizontalHeader()->setSortIndicator(1, Qt::DescendingOrder);
    months_->horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder);
    top_->setSortingEnabled(true);
    months_->setSortingEnabled(true);
    // Export is offered only when there is at least one use to write.
    export_->setEnabled(s.uses > 0);
}

void FrmArchive::exportCsv()
{
    if (!db_)
        return;
    const QString path = main_->dialogs().saveFileName(this, text("CmdExport", "Esporta usi in CSV..."),
                                                       QStringLiteral("usi.csv"),
                                                       QStringLiteral("CSV (*.csv);;Tutti i file (*)"));
    if (path.isEmpty())
        return;
    QFile f(path);
    // Truncate empties an existing file before the export writes to it.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        showError(path + QLatin1Char('\n') + f.errorString());
        return;
    }
    QString why;
    const qint64 n = ClueArchive(*db_).exportCsv(f, &why);
    // A negative count or a failed flush removes the partial file; the export's own reason is
    // shown before the file's error.
    if (n < 0 || !f.flush()) {
        f.close();
        f.remove();
        showError(why.isEmpty() ? f.errorString() : why);
        return;
    }
    f.close();
    main_->dialogs().report(this, windowTitle(),
                            fillPlaceholders(text("Exported", "[ % ] usi scritti in %"),
                                             {QString::number(n), QFileInfo(path).fileName()}),
                            true);
}

void FrmArchive::goToRow(int row)
{
    const QTableWidgetItem *item = report_->item(row, ColNumber);
    if (!item)
        return;
    const QPoint first = item->data(Qt::UserRole).toPoint();
    const Direction dir = directionOfCode(item->data(Qt::UserRole + 1).toInt());
    // Cells count from 1; an item with no stored point reads as (0,0) and is ignored.
    if (first.x() <= 0 || first.y() <= 0)
        return;
    // MuoviPunto takes column and row from 0, hence the minus one.
    editor_->MuoviPunto(first.x() - 1, first.y() - 1, dir, 0);
    main_->activateWindow();
}

} // namespace tessaro
