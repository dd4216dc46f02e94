/*
 * Lets the user pick a puzzle or model file of one variant and open it. The constructor builds a
 * variant list and a file list and restores the window's saved place. Choosing a variant calls
 * listVariant, which fills the file list from the folders found at start for the current
 * extension. Hovering or selecting a file shows its header and notes. A double click or Return
 * opens the file through the main window's file controller and then closes the window. Closing
 * only hides the window and clears the lists, so activate must be called to show it again.
 */
#include "frmloader.h"
#include "frmmain.h"
#include "filecontroller.h"
#include "language.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/paths.h"
#include "core/textutil.h"
#include "core/wrini.h"
#include "files/filebrowser.h"
#include "core/puzzledocument.h"
#include "puzzles/variants.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaro {

namespace {
// Item data roles: this role holds a file's full path. Qt::UserRole holds its notes and
// Qt::UserRole + 2 its header text; on variant items Qt::UserRole holds the variant code.
constexpr int kPathRole = Qt::UserRole + 1;
}

FrmLoader::FrmLoader(FrmMain *main)
    : QWidget(main, Qt::Window)
    , main_(main)
{
    setObjectName(QStringLiteral("FrmLoader"));
    setWindowTitle(QStringLiteral("Scegli schema"));
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    extToggle_ = new QToolButton(this);
    extToggle_->setObjectName(QStringLiteral("CmdExt"));
    extToggle_->setCheckable(true);
    extToggle_->setText(QStringLiteral("scm"));
    extToggle_->setToolTip(QStringLiteral("Schemi"));
    folderToggle_ = new QToolButton(this);
    folderToggle_->setObjectName(QStringLiteral("CmdFolders"));
    folderToggle_->setCheckable(true);
    folderToggle_->setText(QStringLiteral("\\"));
    folderToggle_->setToolTip(QStringLiteral("Cartelle"));
    bar->addWidget(extToggle_);
    bar->addWidget(folderToggle_);
    bar->addStretch(1);
    layout->addLayout(bar);
    header_ = new QLabel(this);
    header_->setObjectName(QStringLiteral("LblHeader"));
    header_->setMinimumHeight(header_->fontMetrics().height() * 2 + 6);
    header_->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(header_);
    splitter_ = new QSplitter(Qt::Horizontal, this);
    variants_ = new QListWidget(splitter_);
    variants_->setObjectName(QStringLiteral("LstType"));
    files_ = new QListWidget(splitter_);
    files_->setObjectName(QStringLiteral("LstFile"));
    files_->setMouseTracking(true);
    variants_->setMouseTracking(true);
    variants_->viewport()->installEventFilter(this);
    files_->viewport()->installEventFilter(this);
    files_->installEventFilter(this);
    splitter_->setChildrenCollapsible(false);
    variants_->setMinimumWidth(100);
    files_->setMinimumWidth(100);
    layout->addWidget(splitter_, 1);
    notes_ = new QLabel(this);
    notes_->setObjectName(QStringLiteral("LblNotes"));
    notes_->setWordWrap(true);
    notes_->setMinimumHeight(notes_->fontMetrics().height() * 3);
    notes_->setFrameShape(QFrame::StyledPanel);
    notes_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(notes_);

    // One row per variant, in variant order, so a row index is also a variant position. The texts
    // are filled in later by retranslate.
    for (int i = 0; i < kVariantCount; ++i) {
        auto *item = new QListWidgetItem(variants_);
        item->setData(Qt::UserRole, code(variantAt(i).variant));
    }
    connect(variants_, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 while the list is cleared or has no selection, and nothing is listed then.
        if (row >= 0)
            listVariant(row);
    });
    connect(files_, &QListWidget::currentRowChanged, this, &FrmLoader::pointAt);
    connect(files_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) { openRow(files_->row(item)); });
    connect(extToggle_, &QToolButton::toggled, this, [this](bool on) { setExtension(on ? QStringLiteral("tcm") : QStringLiteral("scm")); });
    connect(folderToggle_, &QToolButton::toggled, this, &FrmLoader::setShowFolders);

    // Runs before the geometry is read, so the caption and the tooltips exist from the start.
    retranslate();
    // Its place, or centred over the main window.
    const QStringList p = WRini::instance().read(QStringLiteral("POSITION"), QStringLiteral("Loader")).split(QLatin1Char('|'));
    // The saved value has five fields, "left|top|width|height|split", in twips.
    bool placed = false;
    if (p.size() >= 5) {
        // Turns twips into pixels, the inverse of savePlacement. With ScaleFactor() at 1, a stored
        // width of 9300 becomes 9300 / 15 = 620 px.
        const double k = ScaleFactor() / 15.0;
        const int l = int(p[0].toDouble() * k), t = int(p[1].toDouble() * k);
        const int w = int(p[2].toDouble() * k), h = int(p[3].toDouble() * k), s = int(p[4].toDouble() * k);
        // A size of 200×150 px or less counts as unusable, and the default place is used instead.
        if (w > 200 && h > 150) {
            setGeometry(l, t, w, h);
            // The file list keeps at least 100 px. For example, w = 620 and s = 170 give sizes
            // {170, 450}.
            splitter_->setSizes({s, std::max(100, w - s)});
            placed = true;
        }
    }
    if (!placed) {
        resize(620, 440);
        splitter_->setSizes({170, 450});
        // Centres the window on the main window by moving its centre onto the main window's
        // centre.
        move(main->geometry().center() - rect().center());
    }
    folders_ = browserFolders(appPaths().programFolder);
}

void FrmLoader::retranslate()
{
    ApplyLanguage(this, objectName());
    // The caption and the puzzle tooltip are read back just after the language is applied. This
    // has to happen before showExtensionTip replaces the tooltip with the one for the current
    // extension.
    baseCaption_ = windowTitle();
    tipPuzzles_ = extToggle_->toolTip();
    tipModels_ = languageValue(objectName(), QStringLiteral("CmdExtModels.Tip"), QStringLiteral("Modelli"));
    fillVariantNames();
    showExtensionTip();
    if (variants_->currentRow() >= 0)
        setWindowTitle(baseCaption_ + QStringLiteral(" -> ") + variants_->currentItem()->text());
}

void FrmLoader::fillVariantNames()
{
    // The captions of the variant menu, as the language in use gives them.
    for (int i = 0; i < variants_->count(); ++i) {
        QString name = QString::fromUtf8(variantAt(i).caption);
        // The main window's "convert to" action for the same position supplies the translated
        // name. The built-in caption is used only when that action is absent.
        if (QAction *a = main_->action(Cmd::ConvertTo, i))
            name = a->text();
        // Ampersands are menu mnemonic marks, and they would show up literally in a list.
        variants_->item(i)->setText(name.remove(QLatin1Char('&')));
    }
}

void FrmLoader::showExtensionTip()
{
    extToggle_->setToolTip(extension_ == QLatin1String("tcm") ? tipModels_ : tipPuzzles_);
}

void FrmLoader::activate()
{
    variants_->setFont(main_->font());
    files_->setFont(main_->font());
    show();
    raise();
    activateWindow();
    // Selects the open puzzle's variant. setCurrentRow emits only when the row actually changes,
    // so listVariant is also called directly to relist when the row was already selected.
    const int pos = variantPositionOfType(main_->document().PuzzleType);
    variants_->setCurrentRow(pos);
    listVariant(pos);
    const QString current = main_->document().CurrentFileName;
    // If the open puzzle's file exists, the first row whose display text contains its file name is
    // selected. The match is by substring, so a name that is part of a longer name can match
    // first.
    if (FileExists(current)) {
        const QString name = QFileInfo(current).fileName();
        for (int i = 0; i < files_->count(); ++i) {
            if (files_->item(i)->text().contains(name)) {
                files_->setCurrentRow(i);
                break;
            }
        }
    }
}

void FrmLoader::listVariant(int position)
{
    // Everything is cleared first, so an out-of-range position leaves all three panes empty.
    files_->clear();
    header_->clear();
    notes_->clear();
    if (position < 0 || position >= kVariantCount)
        return;
    const Variant type = variantAt(position).variant;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The folders come from the constructor. A change of extension or of the folder toggle only
    // reruns this listing.
    const QVector<BrowserEntry> entries = listPuzzles(folders_, extension_, type, showFolders_);
    for (const BrowserEntry &e : entries) {
        auto *item = new QListWidgetItem(e.displayName, files_);
        item->setData(kPathRole, e.path);
        item->setData(Qt::UserRole, e.header.info[2]);
        item->setData(Qt::UserRole + 2, browserHeaderText(e.header));
    }
    QApplication::restoreOverrideCursor();
    setWindowTitle(baseCaption_ + QStringLiteral(" -> ") + variants_->item(position)->text());
}

// Keeps the selected row number across a relist, not the file. The row is selected again only if
// the new list is long enough.
void FrmLoader::relist()
{
    const int row = files_->currentRow();
    listVariant(variants_->currentRow());
    if (row >= 0 && row < files_->count())
        files_->setCurrentRow(row);
}

void FrmLoader::setExtension(const QString &ext)
{
    extension_ = ext;
    extToggle_->setText(ext);
    showExtensionTip();
    // Brings the toggle in line when the call does not come from the button itself. When it does
    // come from the button, the state already matches and the button is left alone.
    if (extToggle_->isChecked() != (ext == QLatin1String("tcm")))
        extToggle_->setChecked(ext == QLatin1String("tcm"));
    relist();
}

void FrmLoader::setShowFolders(bool on)
{
    showFolders_ = on;
    // As in setExtension, only a direct call changes the button.
    if (folderToggle_->isChecked() != on)
        folderToggle_->setChecked(on);
    relist();
}

void FrmLoader::pointAt(int row)
{
    // The row is -1 when the list is emptied. In that case the header and notes are cleared
    // instead of showing stale text.
    if (row < 0 || row >= files_->count()) {
        header_->clear();
        notes_->clear();
        return;
    }
    header_->setText(files_->item(row)->data(Qt::UserRole + 2).toString());
    notes_->setText(files_->item(row)->data(Qt::UserRole).toString());
}

QString FrmLoader::headerText() const
{
    return header_->text();
}

QString FrmLoader::notesText() const
{
    return notes_->text();
}

void FrmLoader::openRow(int row)
{
    if (row < 0 || row >= files_->count())
        return;
    const QString path = files_->item(row)->data(kPathRole).toString();
    hide();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    main_->files()->Carica(path);
    QApplication::restoreOverrideCursor();
    close();
}

bool FrmLoader::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseMove) {
        auto *m = static_cast<QMouseEvent *>(e);
        // Hovering over a file previews its header and notes without changing the selection.
        if (o == files_->viewport()) {
            if (QListWidgetItem *item = files_->itemAt(m->position().toPoint()))
                pointAt(files_->row(item));
        } else if (o == variants_->viewport()) {
            // Over the variant list, the header shows the count of files listed for the selected
            // variant and its name.
            const int row = variants_->currentRow();
            if (row >= 0)
                header_->setText(QStringLiteral("n° ") + QString::number(files_->count()) + QStringLiteral("  ") +
                                 variants_->item(row)->text());
        }
    }
    if (o == files_ && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Return or Enter on the file list opens the current file. Returning true keeps the list
        // from also handling the key.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            openRow(files_->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void FrmLoader::closeEvent(QCloseEvent *e)
{
    // Only hidden: the folder list stays for the rest of the run.
    files_->clear();
    variants_->clearSelection();
    header_->clear();
    notes_->clear();
    hide();
    // Ignoring the event keeps the widget alive. The cleared lists are refilled by the next
    // activate.
    e->ignore();
}

void FrmLoader::savePlacement()
{
    const QRect g = geometry();
    const QRect screenRect = screen() ? screen()->geometry() : QRect();
    // The place is saved only when the window lies strictly inside its screen. Otherwise the
    // earlier saved place is kept.
    if (!(g.left() > screenRect.left() && g.top() > screenRect.top() && g.right() < screenRect.right() &&
          g.bottom() < screenRect.bottom()))
        return;
    // Pixels to twips. With ScaleFactor() at 1, a 620 px width is stored as 9300.
    const double k = 15.0 / ScaleFactor();
    const int split = splitter_->sizes().value(0);
    WRini::instance().write(QStringLiteral("POSITION"), QStringLiteral("Loader"),
                            QStringLiteral("%1|%2|%3|%4|%5")
                                .arg(int(g.left() * k))
                                .arg(int(g.top() * k))
                                .arg(int(g.width() * k))
                                .arg(int(g.height() * k))
                                .arg(int(split * k)));
}

} // namespace tessaro
