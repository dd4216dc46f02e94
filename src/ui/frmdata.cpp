/*
 * The clue database editor dialog. It builds a tool-button menu of database commands, a table view
 * over a ClueTableModel bound to the dialog's own ClueDatabase, and hidden labels whose texts are
 * used as report words. openDatabase opens the configured database and calls reloadRecords, which
 * reloads the model and begins a transaction if none is running. The menu commands that change the
 * database (open, create, compact, repair, import) first call settle, which commits or rolls back
 * the pending transaction, and they all end in reloadRecords so a fresh transaction begins. The
 * close box also goes through settle, while Escape and the destructor call release, which closes
 * the database without committing.
 */
#include "frmdata.h"
#include "helptopics.h"
#include "cluedbopen.h"
#include "frmdatafind.h"
#include "frmmain.h"
#include "icons.h"
#include "language.h"
#include "clues/cluedatabase.h"
#include "clues/cluetablemodel.h"
#include "clues/cluetextfile.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/paths.h"
#include "core/textutil.h"
#include "core/wrini.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaro {

namespace {

// The boxes of the table: a word at most 50 characters, in capitals as it
// is typed; a clue at most 150. Enter stores the row and says so.
class ClueDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Each cell's editor is a frameless line edit in tooltip colours, limited to kWordSize
    // characters in column 0 and kClueSize elsewhere. Row and column are kept as properties so
    // eventFilter can still report them after the model has changed under the editor.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        auto *e = new QLineEdit(parent);
        e->setFrame(false);
        e->setMaxLength(index.column() == 0 ? ClueDatabase::kWordSize : ClueDatabase::kClueSize);
        e->setProperty("row", index.row());
        e->setProperty("column", index.column());
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
        pal.setColor(QPalette::Text, pal.color(QPalette::ToolTipText));
        e->setPalette(pal);
        e->setAutoFillBackground(true);
        if (index.column() == 0) {
            // textEdited fires only for typing, not for setText, so the upper-casing does not
            // re-trigger itself. The cursor is put back because setText moves it to the end.
            // setModified(true) is needed because setText clears the flag that setModelData
            // checks.
            connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
                const QString upper = t.toUpper();
                if (upper != t) {
                    const int c = e->cursorPosition();
                    e->setText(upper);
                    e->setCursorPosition(c);
                    e->setModified(true);
                }
            });
        }
        return e;
    }

    // Only a box that was typed into is stored (a refused pair is not
    // offered again until it is changed).
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // After a store the flag is cleared, so a later commit from the same box writes nothing
        // unless it is typed into again.
        auto *e = qobject_cast<QLineEdit *>(editor);
        if (e && !e->isModified())
            return;
        QStyledItemDelegate::setModelData(editor, model, index);
        if (e)
            e->setModified(false);
    }

Q_SIGNALS:
    void enterPressed(int row, int column, const QString &text);

protected:
    // The row, column and trimmed text are read before commitData, because storing can delete the
    // record and its editor. Returning true keeps the view from acting on the same Enter.
    // enterPressed is connected queued, so afterEnter runs only after this handler has finished.
    bool eventFilter(QObject *o, QEvent *ev) override
    {
        auto *e = qobject_cast<QLineEdit *>(o);
        if (e && ev->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(ev);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                const int row = e->property("row").toInt();
                const int column = e->property("column").toInt();
                const QString text = e->text().trimmed();
                // commitData makes the view call setModelData, which stores the typed text through
                // the model.
                Q_EMIT commitData(e);
                // A deleted record has taken its box away already.
                if (e->isVisible())
                    Q_EMIT closeEditor(e, QAbstractItemDelegate::NoHint);
                Q_EMIT enterPressed(row, column, text);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(o, ev);
    }
};

// Bytes to kilobytes with two decimals in the current locale, e.g. 1536 bytes gives "1.50" in an
// English locale.
QString kilobytes(qint64 bytes)
{
    return QLocale().toString(double(bytes) / 1024.0, 'f', 2);
}

// "###,000.00": at least three digits before the decimal sign.
QString kilobytesPadded(qint64 bytes)
{
    // The padding is applied to the absolute value so that the zeros sit between the sign and the
    // digits. For example, -512 bytes gives -0.5 kb, then "0.50" with one digit before the point,
    // then "000.50", and finally "-000.50". When no decimal sign is found, the whole string counts
    // as digits.
    const double kb = double(bytes) / 1024.0;
    QString s = QLocale().toString(std::abs(kb), 'f', 2);
    const QChar point = QLocale().decimalPoint().at(0);
    qsizetype digits = s.indexOf(point);
    if (digits < 0)
        digits = s.size();
    if (digits < 3)
        s = QString(3 - digits, QLatin1Char('0')) + s;
    return kb < 0 ? QLatin1Char('-') + s : s;
}

} // namespace

FrmData::FrmData(FrmMain *main)
    : QDialog(main)
    , main_(main)
    , db_(std::make_unique<ClueDatabase>())
{
    setObjectName(QStringLiteral("frmData"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    cmdMenu_ = new QToolButton(this);
    cmdMenu_->setObjectName(QStringLiteral("CmdMenu"));
    cmdMenu_->setIcon(toolIcon(QStringLiteral("database")));
    cmdMenu_->setPopupMode(QToolButton::InstantPopup);
    menu_ = new QMenu(cmdMenu_);
    menu_->setObjectName(QStringLiteral("mnDb"));
    // Each entry pairs an action's objectName with its text and the member it triggers.
    // openDatabase, askFile and FrmDataFind look actions up by these objectNames.
    struct Item
    {
        const char *name, *text;
        void (FrmData::*command)();
    };
    const Item items[] = {
        {"mn_db(0)", "Apri database...", &FrmData::cmdOpen},
        {"mn_db(1)", "Crea nuovo database...", &FrmData::cmdCreate},
        {"mn_db(2)", "Compatta database corrente", &FrmData::cmdCompact},
        {"mn_db(3)", "Ripara database corrente", &FrmData::cmdRepair},
        {"mn_db(4)", "Importa testo...", &FrmData::cmdImport},
        {"mn_db(5)", "Salva come testo...", &FrmData::cmdExport},
        {"mn_db(6)", "Cerca...", &FrmData::cmdFind},
    };
    for (const Item &i : items) {
        QAction *a = menu_->addAction(QString::fromUtf8(i.text));
        a->setObjectName(QString::fromLatin1(i.name));
        connect(a, &QAction::triggered, this, i.command);
        // The separators follow the repair and export items, so maintenance, text transfer and
        // search form three groups. The open and create actions therefore stay at indices 0 and 1
        // of menu_->actions().
        if (QLatin1String(i.name) == QLatin1String("mn_db(3)") || QLatin1String(i.name) == QLatin1String("mn_db(5)"))
            menu_->addSeparator();
    }
    cmdMenu_->setMenu(menu_);
    auto *help = new QToolButton(this);
    help->setObjectName(QStringLiteral("CmdHelp"));
    help->setText(QStringLiteral("?"));
    connect(help, &QToolButton::clicked, this, [this] { main_->showHelp(HelpTopic::DatabaseEditor); });
    top->addWidget(cmdMenu_);
    top->addStretch(1);
    top->addWidget(help);
    layout->addLayout(top);

    model_ = new ClueTableModel(db_.get(), this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("GrdData"));
    table_->setModel(model_);
    auto *delegate = new ClueDelegate(table_);
    table_->setItemDelegate(delegate);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing any key on a cell starts editing it, as do a double click, the platform edit key, or
    // a click on the already selected cell.
    table_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                            QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    table_->setWordWrap(false);
    // Rows have a fixed height of one text line plus 6 pixels. The first column is about 14 'W'
    // widths wide, and the clue column takes the remaining width.
    table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionsClickable(true);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table_->setColumnWidth(0, fontMetrics().horizontalAdvance(QLatin1Char('W')) * 14);
    // The filter lets eventFilter catch Ctrl+Delete before the view sees it.
    table_->installEventFilter(this);
    layout->addWidget(table_, 1);
    connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this, &FrmData::sortBy);
    // The connection is queued, so the next cell's editor opens only after the delegate has
    // finished with the current one.
    connect(delegate, &ClueDelegate::enterPressed, this, &FrmData::afterEnter, Qt::QueuedConnection);
    connect(model_, &ClueTableModel::countChanged, this, [this] { updateCaption(); });
    connect(model_, &ClueTableModel::duplicateTyped, this, [this](const QString &w, const QString &c) {
        QMessageBox::warning(this, windowTitle(), Msg(1106) + QStringLiteral("\n\n") + w + QStringLiteral("  -  ") + c);
    });
    connect(model_, &ClueTableModel::databaseError, this, [this](const QString &text) {
        QMessageBox::critical(this, windowTitle(), text);
    });

    // Report words a language file can replace.
    for (const auto &[name, text] : {std::pair{"LblSkipped", "righe scartate"}, std::pair{"LblRecovered", "record recuperati"},
                                     std::pair{"LblLost", "record non leggibili"}, std::pair{"LblCopy", "Copia del file danneggiato"},
                                     std::pair{"LblFixed", "record corretti"}, std::pair{"LblIndexes", "indici ricostruiti"},
                                     std::pair{"LblServerMenu", "Il server si sceglie nelle Opzioni"}}) {
        // Each label stays hidden; caption() reads its text, as left after ApplyLanguage, when
        // composing the report messages.
        auto *l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(QString::fromLatin1(name));
        l->hide();
    }
    // The base size of 640×420 is scaled by ScaleFactor.
    resize(int(640 * ScaleFactor()), int(420 * ScaleFactor()));
    ApplyLanguage(this, objectName());
    // updateHeaders writes both header texts with the mark of the current sort order.
    updateHeaders();
}

FrmData::~FrmData()
{
    release();
}

// An empty string is returned when no label with that objectName exists.
QString FrmData::caption(const char *name) const
{
    auto *l = findChild<QLabel *>(QString::fromLatin1(name));
    return l ? l->text() : QString();
}

void FrmData::release()
{
    if (db_)
        db_->CloseDB(); // an open transaction ends without commit
}

bool FrmData::openDatabase()
{
    // On failure an error box appears only if the database recorded an error; otherwise false is
    // returned silently.
    if (!openConfiguredClueDatabase(main_, *db_)) {
        if (db_->lastError().isSet())
            QMessageBox::critical(main_, QStringLiteral("DB Editor"), db_->lastError().text());
        return false;
    }
    // Files are opened and made from the menu; a server is chosen in the options.
    for (const char *name : {"mn_db(0)", "mn_db(1)"}) {
        if (QAction *a = menu_->findChild<QAction *>(QString::fromLatin1(name))) {
            // For a server database, opening and creating files makes no sense, so both actions
            // are disabled. Their tooltip, made visible below, says where the server is chosen.
            a->setEnabled(!db_->isServer());
            a->setToolTip(db_->isServer() ? caption("LblServerMenu") : QString());
        }
    }
    menu_->setToolTipsVisible(true);
    reloadRecords();
    return true;
}

// Opens the same database again after a failed maintenance command.
void FrmData::reopen(const QString &path)
{
    // Nothing is done if the database is still open. A server is opened again from the
    // configuration and a file from its path. The result is not checked, because the caller's
    // reloadRecords shows whatever state follows.
    if (db_->isOpen())
        return;
    if (db_->isServer())
        openConfiguredClueDatabase(this, *db_);
    else
        db_->Database_Open(path);
}

// This starts the transaction that holds every edit until settle or release. Both changed flags
// are cleared because nothing is pending yet, and the cursor goes back to the first cell.
void FrmData::reloadRecords()
{
    model_->reload();
    if (db_->isOpen() && !db_->inTransaction())
        db_->BeginTrans();
    changed_ = false;
    model_->clearDatabaseChanged();
    updateHeaders();
    updateCaption();
    table_->scrollToTop();
    table_->setCurrentIndex(model_->index(0, 0));
}

void FrmData::updateCaption()
{
    // The title shows the record count and the database name, but only the file name part for a
    // file database.
    setWindowTitle(QStringLiteral("DB Editor        ") + QString::number(model_->recordCount()) +
                   QStringLiteral(" item in database - ") +
                   (db_->isServer() ? db_->Database_Name() : QFileInfo(db_->Database_Name()).fileName()));
}

void FrmData::updateHeaders()
{
    // The sort mark is placed on the header of the sorted column, where order.first is 0 for words
    // and 1 for clues. ▼ means descending and ▲ ascending, so sorting clues descending gives "
    // Word" and "  Clue ▼" in proper case.
    const ClueOrder o = model_->order();
    const QString mark = o.descending ? QString::fromUtf8(" ▼") : QString::fromUtf8(" ▲");
    const QString words = QStringLiteral("  ") + properCase(Msg(1037));
    const QString clues = QStringLiteral("  ") + properCase(Msg(1091));
    model_->setHeaderTexts(words + (o.first == 0 ? mark : QString()), clues + (o.first == 1 ? mark : QString()));
}

void FrmData::sortBy(int column)
{
    // nextDescending_ starts true and flips on every click, whichever column was clicked. Clicking
    // the clue header and then the word header therefore sorts clues descending, then words
    // ascending. Any column other than 1 sorts by word.
    const bool descending = nextDescending_;
    nextDescending_ = !nextDescending_;
    model_->setOrder(ClueOrder{column == 1 ? 1 : 0, descending});
    updateHeaders();
    table_->scrollToTop();
    table_->setCurrentIndex(model_->index(0, 0));
}

void FrmData::afterEnter(int row, int column, const QString &text)
{
    // After a word, its clue; after a clue, the word of the next row.
    if (text.isEmpty())
        return;
    // On the last row, std::min keeps the cursor on that row, so Enter after its clue goes back to
    // its word.
    const QModelIndex next =
        column == 0 ? model_->index(row, 1) : model_->index(std::min(row + 1, model_->rowCount() - 1), 0);
    table_->setCurrentIndex(next);
    table_->edit(next);
}

bool FrmData::eventFilter(QObject *o, QEvent *e)
{
    if (o == table_ && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Ctrl+Delete deletes only the current record. Rows at or beyond recordCount are not
        // records and are left alone. The keystroke is consumed in every case so the view never
        // acts on it.
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
            const QModelIndex i = table_->currentIndex();
            if (i.isValid() && i.row() < model_->recordCount())
                model_->deleteRow(i.row());
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// If the database is closed, the result is true and nothing happens. The question is asked only
// when something changed. Yes commits, and a failed commit shows the error and returns false, so
// the caller stops. No rolls back. When nothing changed, the transaction is rolled back silently.
// Afterwards no transaction is running, so the caller must call reloadRecords to start a new one.
bool FrmData::settle()
{
    if (!db_->isOpen())
        return true;
    if (changed_ || model_->databaseChanged()) {
        QMessageBox box(QMessageBox::Warning, windowTitle(), Msg(1110) + QLatin1Char('?'),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
        const int answer = box.exec();
        if (answer == QMessageBox::Cancel)
            return false;
        if (answer == QMessageBox::Yes) {
            if (db_->inTransaction() && !db_->CommitTrans()) {
                QMessageBox::critical(this, windowTitle(), db_->lastError().text());
                return false;
            }
        } else if (db_->inTransaction()) {
            db_->Rollback();
        }
    } else if (db_->inTransaction()) {
        db_->Rollback();
    }
    changed_ = false;
    model_->clearDatabaseChanged();
    return true;
}

void FrmData::closeEvent(QCloseEvent *e)
{
    // Cancel or a failed commit keeps the dialog open.
    if (!settle()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void FrmData::reject()
{
    // Escape: the changes made since the editor opened are not committed.
    release();
    QDialog::reject();
}

QString FrmData::askFile(int which)
{
    // When fileDialogHook is set, it replaces every dialog. The file dialogs start in the current
    // database's folder, except create, which starts in the dictionary folder with Msg(1116) as
    // the proposed name and .db as the default suffix.
    if (fileDialogHook)
        return fileDialogHook(which);
    const QString folder = QFileInfo(db_->Database_Name()).absolutePath();
    switch (which) {
    case 0:
        return QFileDialog::getOpenFileName(this, menu_->actions().value(0)->text(), folder,
                                            QStringLiteral("Database (*.db)"));
    case 1: {
        QFileDialog d(this, menu_->actions().value(1)->text(), appPaths().DictionaryFolder,
                      QStringLiteral("Database (*.db)"));
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setDefaultSuffix(QStringLiteral("db"));
        d.selectFile(Msg(1116));
        return d.exec() == QDialog::Accepted ? d.selectedFiles().value(0) : QString();
    }
    case 2:
        return QFileDialog::getOpenFileName(this, Msg(1107), folder, QStringLiteral("Text (*.txt *.csv)"));
    default: {
        // Export saves as .txt unless the user types another suffix or picks the csv filter.
        QFileDialog d(this, menu_->findChild<QAction *>(QStringLiteral("mn_db(5)"))->text(), folder,
                      QStringLiteral("Text file (*.txt);;Text file (*.csv)"));
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setDefaultSuffix(QStringLiteral("txt"));
        return d.exec() == QDialog::Accepted ? d.selectedFiles().value(0) : QString();
    }
    }
}

void FrmData::cmdOpen()
{
    if (!settle())
        return;
    const QString chosen = askFile(0);
    // Even on cancel, records are reloaded, because settle has already ended the transaction and
    // reloadRecords begins a new one.
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile()) {
        reloadRecords();
        return;
    }
    const QString previous = db_->Database_Name();
    db_->CloseDB();
    // A file is accepted only if it opens and passes Database_Check. It is then stored in the
    // options and under OPTION/Database in the ini file. On failure the previous database is
    // reopened if its file still exists.
    if (db_->Database_Open(chosen) && db_->Database_Check()) {
        options().Database = chosen;
        WRini::instance().write(QStringLiteral("OPTION"), QStringLiteral("Database"), chosen);
    } else {
        QMessageBox::critical(this, windowTitle(), db_->lastError().text());
        db_->CloseDB();
        if (QFileInfo::exists(previous))
            db_->Database_Open(previous);
    }
    reloadRecords();
}

void FrmData::cmdCreate()
{
    if (!settle())
        return;
    const QString chosen = askFile(1);
    if (chosen.isEmpty()) {
        reloadRecords();
        return;
    }
    const QString previous = db_->Database_Name();
    db_->CloseDB();
    // An existing file with the chosen name is deleted first, so Database_Open makes a new, empty
    // database there. If that fails, the previous database is reopened if its file still exists.
    if (QFileInfo::exists(chosen))
        QFile::remove(chosen);
    if (db_->Database_Open(chosen)) {
        options().Database = chosen;
        WRini::instance().write(QStringLiteral("OPTION"), QStringLiteral("Database"), chosen);
    } else {
        QMessageBox::critical(this, windowTitle(), db_->lastError().text());
        if (QFileInfo::exists(previous))
            db_->Database_Open(previous);
    }
    reloadRecords();
}

void FrmData::cmdCompact()
{
    if (!settle())
        return;
    const QString path = db_->Database_Name();
    const qint64 before = db_->storageSize();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A negative duplicate count is reported as 0. For example, with 2048 bytes before and 1024
    // after, the report shows "2.00 kb", "1.00 kb" and a difference of "001.00 kb".
    const qint64 removed = std::max<qint64>(0, db_->removeDuplicates());
    const bool ok = db_->Database_Compact();
    QApplication::restoreOverrideCursor();
    if (ok) {
        const qint64 after = db_->storageSize();
        QMessageBox::information(this, QStringLiteral("Report"),
                                 Msg(1109) + QStringLiteral("\n\n") + Msg(1108) + QStringLiteral(" = ") +
                                     QString::number(removed) + QStringLiteral("\n1° = ") + kilobytes(before) +
                                     QStringLiteral(" kb\n2° = ") + kilobytes(after) + QStringLiteral(" kb\n1° - 2° = ") +
                                     kilobytesPadded(before - after) + QStringLiteral(" kb"));
    } else {
        QMessageBox::critical(this, windowTitle(), Msg(1113) + QStringLiteral("\n\n") + db_->lastError().description);
        // If compaction failed, the same database is opened again in case the command left it
        // closed.
        reopen(path);
    }
    reloadRecords();
}

void FrmData::cmdRepair()
{
    if (!settle())
        return;
    const QString path = db_->Database_Name();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const RepairReport r = db_->Database_Repair();
    QApplication::restoreOverrideCursor();
    if (r.ok) {
        QString text = Msg(1115);
        // A rebuilt database reports the records recovered, the records lost when fewer came back
        // than expected, and where the copy of the damaged file is. For example, 120 expected and
        // 117 recovered gives "[ 3 ]" lost. A server reports records, fixes and rebuilt indexes. A
        // file that was not rebuilt gets only the success message.
        if (r.rebuilt) {
            text += QStringLiteral("\n\n[ ") + QString::number(r.recovered) + QStringLiteral(" ] ") + caption("LblRecovered");
            if (r.expected > r.recovered)
                text += QStringLiteral("\n[ ") + QString::number(r.expected - r.recovered) + QStringLiteral(" ] ") +
                        caption("LblLost");
            text += QStringLiteral("\n\n") + caption("LblCopy") + QStringLiteral(":\n") + r.damagedCopy;
        } else if (db_->isServer()) {
            text += QStringLiteral("\n\n[ ") + QString::number(r.recovered) + QStringLiteral(" ] ") + Msg(1112) +
                    QStringLiteral("\n[ ") + QString::number(r.fixed) + QStringLiteral(" ] ") + caption("LblFixed") +
                    QStringLiteral("\n[ ") + QString::number(r.indexesMade) + QStringLiteral(" ] ") + caption("LblIndexes");
        }
        QMessageBox::information(this, windowTitle(), text);
    } else {
        QMessageBox::critical(this, windowTitle(), Msg(1114) + QStringLiteral("\n\n") + db_->lastError().description);
        reopen(path);
    }
    reloadRecords();
}

void FrmData::cmdImport()
{
    if (!settle())
        return;
    const QString file = askFile(2);
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        reloadRecords();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    WorkHooks hooks;
    // yield lets the window repaint during a long import while keys and clicks stay queued.
    hooks.yield = [] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    const ClueImportResult r = importClueText(*db_, file, hooks);
    QApplication::restoreOverrideCursor();
    // If the file cannot be read, the import's own error is shown. If it was read but not
    // recognised, Msg(1105) with "!" is shown. Any other error comes next. Otherwise the report
    // gives the added and total counts, plus the skipped lines when there are any.
    if (!r.readable || !r.format) {
        QMessageBox::critical(this, windowTitle(),
                              r.readable ? Msg(1105) + QLatin1Char('!') : r.error);
    } else if (!r.error.isEmpty()) {
        QMessageBox::critical(this, windowTitle(), r.error);
    } else {
        QString text = QStringLiteral("[ ") + QString::number(r.added) + QStringLiteral(" ] ") + Msg(1111) +
                       QStringLiteral("\n\n[ ") + QString::number(r.total) + QStringLiteral(" ] ") + Msg(1112);
        if (r.skipped > 0)
            text += QStringLiteral("\n\n[ ") + QString::number(r.skipped) + QStringLiteral(" ] ") + caption("LblSkipped");
        QMessageBox::information(this, windowTitle(), text);
    }
    reloadRecords();
}

void FrmData::cmdExport()
{
    // With no records there is nothing to write, and no file dialog appears. Export needs no
    // settle, because it only reads.
    if (model_->recordCount() == 0) {
        QMessageBox::warning(this, windowTitle(), Msg(1104));
        return;
    }
    const QString file = askFile(3);
    if (file.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // exportClueText receives a walker that runs its callback on each record forEachShown yields.
    const ClueExportResult r = exportClueText(
        [this](const std::function<bool(const ClueRecord &)> &fn) { return model_->forEachShown(fn); }, file);
    QApplication::restoreOverrideCursor();
    if (!r.ok)
        QMessageBox::critical(this, windowTitle(), r.error);
}

void FrmData::cmdFind()
{
    // The search dialog is a child of this editor and runs modally until it is closed.
    FrmDataFind find(main_, this);
    find.exec();
}

} // namespace tessaro

#include "frmdata.moc"
