/*
 * Marks in amber over the grid the slots whose words the clue archive records as used within the
 * last N weeks, and opens the archive report window. Each change of the grid restarts a 300 ms
 * single-shot timer, so lookups run only once typing pauses. refreshMarksNow opens the database on
 * first need, asks only for words not yet cached in lastUse_, and turns the matching slots into
 * pairs of first and last cells for the overlay. archiveChanged drops the cache and the
 * connection, so the next refresh uses the current options. The warning flag and its week count
 * sit in one process-wide settings object shared by the options panel and the controller.
 */
#include "archivecontroller.h"
#include "fillui.h"
#include "frmarchive.h"
#include "frmmain.h"
#include "workarea.h"
#include "clues/cluearchive.h"
#include "clues/cluedatabase.h"
#include "clues/cluelists.h"
#include "clues/clueserver.h"
#include "clues/puzzleclues.h"
#include "core/puzzledocument.h"
#include "core/texttable.h"
#include "core/wrini.h"
#include "grid/editor.h"
#include "puzzles/numbering.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTimer>

namespace tessaro {

namespace {

// "Avvisa se una parola è stata usata nelle ultime N settimane": off at
// first; kept in the section ARCHIVE of the settings at each change.
struct ArchiveSettings
{
    bool warn = false;
    int weeks = 8;

    void read()
    {
        WRini &ini = WRini::instance();
        const QString S = QStringLiteral("ARCHIVE");
        warn = ini.readBool(S, QStringLiteral("WarnRecentUse"), false);
        // The week count is clamped to 1..520, the same range the options spin box allows.
        weeks = std::clamp(ini.readInt(S, QStringLiteral("RecentUseWeeks"), 8), 1, 520);
    }
    void write() const
    {
        WRini &ini = WRini::instance();
        const QString S = QStringLiteral("ARCHIVE");
        ini.beginBatch();
        ini.write(S, QStringLiteral("WarnRecentUse"), WRini::boolText(warn));
        ini.write(S, QStringLiteral("RecentUseWeeks"), QString::number(weeks));
        ini.endBatch();
    }
};

ArchiveSettings &archiveSettings()
{
    // One instance for the whole process: the constructor reads it and the options panel updates
    // it.
    static ArchiveSettings s;
    return s;
}

QString text(const char *key, const char *italian)
{
    return programText(QStringLiteral("FrmArchive"), QString::fromLatin1(key), italian);
}

} // namespace

ArchiveController::ArchiveController(FrmMain &main)
    : MainController(main)
{
    archiveSettings().read();
    // The overlay asks for the editor's geometry through a callback, so the marks are drawn
    // wherever the grid currently sits.
    overlay_ = new DeadEndOverlay(workArea_, [e = editor_] { return e->geometry(); });
    overlay_->setObjectName(QStringLiteral("RecentUseMarks"));
    // Amber, apart from the dead ends' red.
    overlay_->setColor(QColor(230, 140, 0));
    connect(editor_, &PuzzleEditor::pictureChanged, overlay_, qOverload<>(&QWidget::update));
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(300);
    connect(timer_, &QTimer::timeout, this, &ArchiveController::refreshMarksNow);
    // Picture changes and document resets only restart the timer; the lookup waits until 300 ms
    // pass without another change.
    connect(editor_, &PuzzleEditor::pictureChanged, this, &ArchiveController::refreshMarks);
    connect(editor_, &PuzzleEditor::documentReset, this, &ArchiveController::refreshMarks);
    connect(action(Cmd::ArchiveReport), &QAction::triggered, this, &ArchiveController::openReport);
}

ArchiveController::~ArchiveController() = default;

bool ArchiveController::openMarksDatabase()
{
    // An open connection is reused; after a failure the database is not tried again until
    // archiveChanged clears dbFailed_.
    if (db_ && db_->isOpen())
        return true;
    if (dbFailed_)
        return false;
    if (!ClueDatabaseAvailable())
        return false;
    db_ = std::make_unique<ClueDatabase>();
    // With what is known of the server (the session's or the keyring's
    // password): never a password dialog in the middle of typing.
    if (!db_->Database_Open(configuredClueLocation()) || !db_->hasArchive()) {
        db_.reset();
        dbFailed_ = true; // not asked again on every change of the grid
        return false;
    }
    return true;
}

void ArchiveController::openReport()
{
    if (!ClueDatabaseAvailable())
        return;
    if (!frmArchive_) {
        frmArchive_ = new FrmArchive(&main_);
        frmArchive_->setAttribute(Qt::WA_DeleteOnClose);
        // When the report window cannot open, closing it also deletes it because of
        // WA_DeleteOnClose.
        if (!frmArchive_->open()) {
            frmArchive_->close();
            return;
        }
    } else {
        // An existing report window is refreshed and brought forward instead of a second one being
        // opened.
        frmArchive_->refresh();
    }
    frmArchive_->show();
    frmArchive_->raise();
    frmArchive_->activateWindow();
}

void ArchiveController::archiveChanged()
{
    // Cached dates belong to the previous archive, so they are dropped along with the connection.
    lastUse_.clear();
    dbFailed_ = false;
    db_.reset(); // opened again where the options now say
    if (frmArchive_)
        frmArchive_->refresh();
    refreshMarksNow();
}

void ArchiveController::refreshMarks()
{
    // With the warning off, existing marks are cleared at once instead of waiting for the timer.
    if (!archiveSettings().warn) {
        if (!overlay_->markedSlots().isEmpty())
            overlay_->setSlots({});
        return;
    }
    timer_->start();
}

void ArchiveController::refreshMarksNow()
{
    timer_->stop();
    const PuzzleDocument &d = doc();
    // Play mode, a variant that admits no clue database or a database that cannot be opened all
    // leave the grid without marks.
    if (!archiveSettings().warn || d.PlayMode || !typeAdmitsClueDatabase(d.PuzzleType) || !openMarksDatabase()) {
        overlay_->setSlots({});
        return;
    }
    // For 8 weeks the limit is 56 days before today; a word last used on or after that day is
    // marked.
    const QDate since = QDate::currentDate().addDays(-7 * archiveSettings().weeks);
    const ArchivePuzzle self = archivePuzzleOf(d);
    const QVector<PuzzleEntry> entries = collectPuzzleEntries(d);
    // Only the words not looked up yet go to the database; the puzzle
    // itself, when it is archived, does not count.
    QVector<ArchiveEntry> ask;
    for (const PuzzleEntry &e : entries) {
        const QString k = ClueDatabase::foldKey(e.entry.word);
        if (!lastUse_.contains(k))
            ask << ArchiveEntry{e.entry.number, e.entry.direction, e.entry.word, QString()};
    }
    if (!ask.isEmpty()) {
        const ReuseReport r = ClueArchive(*db_).report(ask, self);
        if (!r.ok) {
            // A failed report drops the connection without setting dbFailed_, so the next refresh
            // tries to open the database again.
            db_.reset();
            overlay_->setSlots({});
            return;
        }
        for (const ReuseLine &l : r.lines)
            lastUse_.insert(ClueDatabase::foldKey(l.entry.word), l.wordLast);
    }
    QVector<QPair<QPoint, QPoint>> marks;
    for (const PuzzleEntry &e : entries) {
        const QDate last = lastUse_.value(ClueDatabase::foldKey(e.entry.word));
        // A word with no date in the cache, or one used before the limit, is not marked.
        if (!last.isValid() || last < since)
            continue;
        // The slot is traced in the editor's word source from the entry's first cell; the overlay
        // receives only its two ends.
        const QVector<QPoint> cells = slotCells(editor_->wordSource(), e.entry.direction, e.first.x(), e.first.y());
        if (!cells.isEmpty())
            marks << qMakePair(cells.front(), cells.back());
    }
    overlay_->setSlots(marks);
}

QVector<QPair<QPoint, QPoint>> ArchiveController::markedSlots() const
{
    return overlay_->markedSlots();
}

QWidget *ArchiveController::createOptions(QWidget *parent, const std::function<void()> &changed)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("FraArchive"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto *warn = new QCheckBox(text("ChkRecentUse", "Avvisa se una parola è stata usata nelle ultime"), box);
    warn->setObjectName(QStringLiteral("ChkRecentUse"));
    warn->setChecked(archiveSettings().warn);
    auto *weeks = new QSpinBox(box);
    weeks->setObjectName(QStringLiteral("TxtRecentWeeks"));
    weeks->setRange(1, 520);
    weeks->setValue(archiveSettings().weeks);
    // The week count can be edited only while the warning is on.
    weeks->setEnabled(archiveSettings().warn);
    auto *unit = new QLabel(text("LblWeeks", "settimane"), box);
    unit->setObjectName(QStringLiteral("LblWeeks"));
    // Each change is written to the settings at once, and then the changed callback, when one was
    // given, lets the caller react.
    QObject::connect(warn, &QCheckBox::toggled, box, [weeks, changed](bool on) {
        archiveSettings().warn = on;
        archiveSettings().write();
        weeks->setEnabled(on);
        if (changed)
            changed();
    });
    QObject::connect(weeks, &QSpinBox::valueChanged, box, [changed](int v) {
        archiveSettings().weeks = v;
        archiveSettings().write();
        if (changed)
            changed();
    });
    row->addWidget(warn);
    row->addWidget(weeks);
    row->addWidget(unit);
    row->addStretch(1);
    return box;
}

} // namespace tessaro
