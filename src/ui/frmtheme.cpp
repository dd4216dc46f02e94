/*
 * Builds the dictionaries dialog: two stacked pages, picked by radio buttons, one for the
 * dictionary in use and one for the theme files. Picking a list row sets chosen_, shows that
 * file's text and watches it for changes. The statistics text and letter chart follow the check
 * box: the dictionary when it is checked, otherwise the chosen theme. They are rebuilt whenever
 * the window is activated. OK writes the choice into the shared DictionaryState and loads the
 * theme through LoadTheme or DiscardTheme, while closing the window puts back ThemePath and
 * OnlyTheme as they were when it opened. ThemeDialogHooks hand progress, help and change notices
 * to the caller.
 */
#include "frmtheme.h"
#include "helptopics.h"
#include "language.h"
#include "letterchart.h"
#include "core/appearance.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/paths.h"
#include "core/textutil.h"
#include "words/dictionary.h"
#include "words/themes.h"
#include "words/wordfile.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace tessaro {

// A path shortened with an ellipsis to the label's width; a click runs
// onClick (when the label is enabled).
class ElidedLabel : public QLabel
{
public:
    using QLabel::QLabel;
    // Keeps the whole text in full_ for fullText(), which the click handlers use, and shows only
    // the elided form.
    void setFullText(const QString &text)
    {
        full_ = text;
        setToolTip(toolTip());
        elide();
    }
    QString fullText() const { return full_; }
    std::function<void()> onClick;

protected:
    // Elides again on every resize, so the visible text always follows the current width.
    void resizeEvent(QResizeEvent *e) override
    {
        QLabel::resizeEvent(e);
        elide();
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        // Only a left click on an enabled label runs onClick, so a disabled label does nothing.
        if (e->button() == Qt::LeftButton && isEnabled() && onClick)
            onClick();
        QLabel::mousePressEvent(e);
    }
    // A minimum width of 40 lets layouts shrink the label below the text's width, and elision
    // makes up the difference.
    QSize minimumSizeHint() const override { return QSize(40, QLabel::minimumSizeHint().height()); }

private:
    // The middle of the path gives way first, so the drive and the file name stay readable; the
    // width never goes under 20 pixels, and 4 pixels are kept spare.
    void elide() { setText(fontMetrics().elidedText(full_, Qt::ElideMiddle, std::max(20, width() - 4))); }
    QString full_;
};

namespace {

// Handles pending events for at most 20 ms, so a repaint or a hide shows on screen before a long
// blocking call starts.
void pumpEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The chart button's picture: three bars, or a pie with a slice out.
QIcon chartIcon(bool pie, const QPalette &pal)
{
    // Draws on a 20x20 transparent pixmap; Qt pie angles are in sixteenths of a degree, so 90*16
    // starts at the top.
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(pal.color(QPalette::WindowText), 1));
    if (pie) {
        p.setBrush(LetterChart::letterColour(0));
        p.drawPie(QRectF(2, 2, 16, 16), 90 * 16, 270 * 16);
        // The last quarter is drawn one pixel right and up from the rest, which makes it look
        // pulled out.
        p.setBrush(LetterChart::letterColour(5));
        p.drawPie(QRectF(3, 1, 16, 16), 0, 90 * 16);
    } else {
        // Bars 5 wide at x = 2, 8 and 14 stand on y = 18; heights 8, 15 and 11 give tops at 10, 3
        // and 7.
        const int heights[3] = {8, 15, 11};
        for (int i = 0; i < 3; ++i) {
            p.setBrush(LetterChart::letterColour(i * 7));
            p.drawRect(QRectF(2 + i * 6, 18 - heights[i], 5, heights[i]));
        }
    }
    return QIcon(pm);
}

// Row 0 of the theme list; choosing it clears the theme and sets noTheme_.
QString noThemeEntry()
{
    return QStringLiteral("<<< ") + Msg(1038) + QStringLiteral(" >>>");
}

void openFolder(const QString &folder)
{
    if (!folder.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

} // namespace

// Builds both pages and wires the controls, then fills the labels and the list from
// DictionaryState and appPaths().
FrmTheme::FrmTheme(const ThemeDialogHooks &hooks, QWidget *parent)
    : QDialog(parent)
    , hooks_(hooks)
{
    setObjectName(QStringLiteral("FrmTheme"));
    setWindowTitle(QStringLiteral("Dizionari"));
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);

    // The two option buttons that choose the page.
    auto *options = new QHBoxLayout;
    pageOption_[0] = new QRadioButton(QStringLiteral("Dizionario"), this);
    pageOption_[0]->setObjectName(QStringLiteral("OptPage(0)"));
    pageOption_[1] = new QRadioButton(QStringLiteral("Temi"), this);
    pageOption_[1]->setObjectName(QStringLiteral("OptPage(1)"));
    options->addWidget(pageOption_[0]);
    options->addWidget(pageOption_[1]);
    options->addStretch(1);
    layout->addLayout(options);
    pages_ = new QStackedWidget(this);
    layout->addWidget(pages_, 1);

    // ---- page 0: the dictionary ----
    auto *dictPage = new QWidget(pages_);
    auto *dl = new QVBoxLayout(dictPage);
    dl->setContentsMargins(0, 0, 0, 0);
    auto *inUse = new QLabel(QStringLiteral("Dizionario in uso"), dictPage);
    inUse->setObjectName(QStringLiteral("LblInUse"));
    dl->addWidget(inUse);
    auto *pathStack = new QStackedWidget(dictPage);
    dictPath_ = new ElidedLabel(pathStack);
    dictPath_->setObjectName(QStringLiteral("LblDictPath"));
    dictPath_->setToolTip(QStringLiteral("Clic per aprire cartella"));
    dictPath_->setCursor(Qt::PointingHandCursor);
    dictPath_->setFrameShape(QFrame::StyledPanel);
    // Opens the folder that holds the dictionary file, not the file itself.
    dictPath_->onClick = [this] { openFolder(QFileInfo(dictPath_->fullText()).absolutePath()); };
    notice_ = new QLabel(pathStack);
    notice_->setObjectName(QStringLiteral("LblNotice"));
    QFont bold = notice_->font();
    bold.setBold(true);
    notice_->setFont(bold);
    // Each % in the message becomes a line break, so the notice spans several lines.
    notice_->setText(ReplaceText(Msg(1078), QStringLiteral("%"), QStringLiteral("\n")));
    pathStack->addWidget(dictPath_);
    pathStack->addWidget(notice_);
    // Sized to the taller of path and notice, so swapping between them during a load does not move
    // the rest of the page.
    pathStack->setFixedHeight(std::max(dictPath_->sizeHint().height(), notice_->sizeHint().height()));
    dl->addWidget(pathStack);
    auto *row = new QHBoxLayout;
    newDict_ = new QPushButton(QStringLiteral("Cerca nuovo  dizionario..."), dictPage);
    newDict_->setObjectName(QStringLiteral("CmdNewDict"));
    newDict_->setAutoDefault(false);
    chartButton_ = new QToolButton(dictPage);
    chartButton_->setObjectName(QStringLiteral("CmdChart"));
    chartButton_->setCheckable(true);
    chartButton_->setEnabled(false);
    chartButton_->setToolTip(QStringLiteral("Grafico frequenze lettere"));
    dictCheck_ = new QCheckBox(QStringLiteral("Dizionario"), dictPage);
    dictCheck_->setObjectName(QStringLiteral("ChkDict"));
    dictCheck_->setChecked(true);
    row->addWidget(newDict_);
    row->addStretch(1);
    row->addWidget(dictCheck_);
    row->addWidget(chartButton_);
    dl->addLayout(row);
    statsStack_ = new QStackedWidget(dictPage);
    stats_ = new QPlainTextEdit(statsStack_);
    stats_->setObjectName(QStringLiteral("TxtStats"));
    stats_->setReadOnly(true);
    stats_->setLineWrapMode(QPlainTextEdit::NoWrap);
    stats_->setFont(FontSetting{QStringLiteral("Courier New"), 9, false, false, 0}.font());
    chart_ = new LetterChart(statsStack_);
    statsStack_->addWidget(stats_);
    statsStack_->addWidget(chart_);
    dl->addWidget(statsStack_, 1);
    pages_->addWidget(dictPage);

    // ---- page 1: the themes ----
    auto *themePage = new QWidget(pages_);
    auto *tl = new QVBoxLayout(themePage);
    tl->setContentsMargins(0, 0, 0, 0);
    folder_ = new ElidedLabel(themePage);
    folder_->setObjectName(QStringLiteral("LblFolder"));
    folder_->setToolTip(QStringLiteral("Clic per aprire cartella"));
    folder_->setCursor(Qt::PointingHandCursor);
    folder_->setFrameShape(QFrame::StyledPanel);
    folder_->onClick = [this] { openFolder(folder_->fullText()); };
    tl->addWidget(folder_);
    auto *split = new QSplitter(Qt::Horizontal, themePage);
    list_ = new QListWidget(split);
    list_->setObjectName(QStringLiteral("LstThemes"));
    themeText_ = new QPlainTextEdit(split);
    themeText_->setObjectName(QStringLiteral("TxtTheme"));
    themeText_->setReadOnly(true);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    tl->addWidget(split, 1);
    auto *row1 = new QHBoxLayout;
    count_ = new QLabel(themePage);
    count_->setObjectName(QStringLiteral("LblCountValue"));
    edit_ = new QPushButton(QStringLiteral("Apri e modifica..."), themePage);
    edit_->setObjectName(QStringLiteral("CmdEdit"));
    edit_->setAutoDefault(false);
    edit_->setEnabled(false);
    row1->addWidget(count_, 1);
    row1->addWidget(edit_);
    tl->addLayout(row1);
    openError_ = new QLabel(QStringLiteral("Nessun programma associato ai file di testo."), themePage);
    openError_->setObjectName(QStringLiteral("LblOpenError"));
    openError_->hide();
    pages_->addWidget(themePage);

    // ---- OK and help ----
    auto *buttons = new QHBoxLayout;
    auto *help = new QPushButton(QStringLiteral("Aiuto"), this);
    help->setObjectName(QStringLiteral("CmdHelp"));
    help->setAutoDefault(false);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("CmdOk"));
    ok->setDefault(true);
    buttons->addWidget(help);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    resize(620, 480);

    watcher_ = new QFileSystemWatcher(this);
    // Only changes to the chosen file count; showTheme adds the path back if the watcher has
    // dropped it.
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this](const QString &path) {
        if (path == chosen_)
            showTheme();
    });
    connect(pageOption_[0], &QRadioButton::clicked, this, [this] { showPage(0); });
    connect(pageOption_[1], &QRadioButton::clicked, this, [this] { showPage(1); });
    connect(newDict_, &QPushButton::clicked, this, &FrmTheme::replaceDictionary);
    // Page 1 of the stack is the chart and page 0 the text.
    connect(chartButton_, &QToolButton::toggled, this, [this](bool on) { statsStack_->setCurrentIndex(on ? 1 : 0); });
    connect(dictCheck_, &QCheckBox::toggled, this, [this](bool on) {
        // Checked, the box takes the first option's text and the statistics are the dictionary's;
        // cleared, it takes the second option's text and the chosen theme is counted. Holding Ctrl
        // draws a pie.
        dictCheck_->setText(on ? pageOption_[0]->text() : pageOption_[1]->text());
        refreshStatistics(QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier);
    });
    connect(list_, &QListWidget::currentRowChanged, this, [this](int r) {
        // guard_ stops selections made by buildThemeList or chooseRow from coming back here as if
        // the user had made them.
        if (!guard_)
            chooseRow(r);
    });
    connect(edit_, &QPushButton::clicked, this, &FrmTheme::openForEditing);
    connect(help, &QPushButton::clicked, this, [this] {
        if (hooks_.showHelp)
            hooks_.showHelp(page() == 0 ? HelpTopic::Dictionary : HelpTopic::Themes);
    });
    connect(ok, &QPushButton::clicked, this, &FrmTheme::accept);

    // Opening.
    ApplyLanguage(this, objectName());
    // Set again after ApplyLanguage, with % turned into line breaks as before.
    notice_->setText(ReplaceText(Msg(1078), QStringLiteral("%"), QStringLiteral("\n")));
    const DictionaryState &st = dictionaryState();
    // reloaded_ begins as NewLoadDict and becomes true once replaceDictionary loads a file.
    reloaded_ = st.NewLoadDict;
    // The display name is shown when that file exists; otherwise the stored path is.
    dictPath_->setFullText(FileExists(st.displayName) ? st.displayName : st.path);
    const QString folder = appPaths().ThemesFolder;
    folder_->setFullText(QDir::toNativeSeparators(folder));
    // A missing themes folder disables the label, so a click does nothing, and showPage(1) then
    // warns once.
    folder_->setEnabled(QFileInfo(folder).isDir());
    // Saved so reject can put them back; chosen_ starts as the theme in use, so buildThemeList
    // selects its row.
    atOpening_ = st.ThemePath;
    onlyThemeAtOpening_ = st.OnlyTheme;
    chosen_ = st.ThemePath;
    dictCheck_->setText(pageOption_[0]->text());
    buildThemeList();
    updateDictionaryCheck();
}

FrmTheme::~FrmTheme() = default;

QLabel *FrmTheme::countLabel() const
{
    return count_;
}

int FrmTheme::page() const
{
    return pages_->currentIndex();
}

void FrmTheme::showPage(int page)
{
    // Any value other than 1 means page 0.
    page = page == 1 ? 1 : 0;
    pages_->setCurrentIndex(page);
    pageOption_[page]->setChecked(true);
    setWhatsThis(QString::number(page == 0 ? 2500 : 2000));
    // folderMessageShown_ limits the warning to once per dialog. The zero-delay timer waits for
    // the event loop, so the box appears over the dialog once the dialog is on screen.
    if (page == 1 && !folder_->isEnabled() && !folderMessageShown_) {
        folderMessageShown_ = true;
        // Over the dialog once it shows.
        QTimer::singleShot(0, this, [this] { QMessageBox::critical(this, windowTitle(), Msg(1062)); });
    }
}

// Row 0 is the no-theme entry and row 1 an empty separator; theme rows start at 2, and row r
// matches paths_[r-2]. If chosen_ is the fourth path, paths_[3], the row is 5. An empty or
// unlisted chosen_ leaves row 0 selected.
void FrmTheme::buildThemeList()
{
    // With guard_ set, setCurrentRow does not run chooseRow, so the chosen theme is shown by
    // calling showTheme directly.
    guard_ = true;
    list_->clear();
    paths_.clear();
    list_->addItem(noThemeEntry());
    list_->addItem(QString());
    const QString folder = appPaths().ThemesFolder;
    if (QFileInfo(folder).isDir()) {
        for (const ThemeFile &t : listThemeFiles(folder, options().SubDir)) {
            list_->addItem(t.name);
            paths_.append(t.path);
        }
    }
    int row = 0;
    if (!chosen_.isEmpty()) {
        const qsizetype at = paths_.indexOf(chosen_);
        if (at >= 0)
            row = int(at) + 2;
    }
    list_->setCurrentRow(row);
    if (row >= 2)
        showTheme();
    else
        edit_->setEnabled(false);
    guard_ = false;
}

void FrmTheme::chooseRow(int row)
{
    // The empty separator in row 1 cannot be chosen, and neither can a row outside the list.
    if (row < 0 || row >= list_->count() || list_->item(row)->text().isEmpty())
        return;
    edit_->setEnabled(false);
    // Stops watching the previous file before the choice changes.
    if (!chosen_.isEmpty())
        watcher_->removePath(chosen_);
    if (row == 0) {
        chosen_.clear();
        // Once set, noTheme_ stays set even if a theme is picked later, so accept turns OnlyTheme
        // off.
        noTheme_ = true;
        clearTheme();
    } else {
        const QString path = paths_.value(row - 2);
        if (FileExists(path) && QFileInfo(path).isFile()) {
            chosen_ = path;
            QApplication::setOverrideCursor(Qt::WaitCursor);
            showTheme();
            QApplication::restoreOverrideCursor();
            edit_->setEnabled(true);
        } else {
            // The file has gone meanwhile.
            guard_ = true;
            // Takes the row and its path out together so the r-2 mapping still holds. If row 4 is
            // gone, paths_[2] is removed and every later row moves up by one.
            delete list_->takeItem(row);
            paths_.removeAt(row - 2);
            list_->setCurrentRow(-1);
            guard_ = false;
            chosen_.clear();
            clearTheme();
        }
    }
    updateDictionaryCheck();
}

void FrmTheme::showTheme()
{
    const ThemeText t = readThemeText(chosen_);
    themeText_->setPlainText(t.text);
    QString count;
    // When only part of the file is shown, the count becomes "shown/total": 200 shown of 1500
    // lines gives "200/1500".
    if (t.shownLines < t.lines)
        count = QString::number(t.shownLines) + QLatin1Char('/');
    count_->setText(count + QString::number(t.lines) + QLatin1Char(' ') + Msg(1037));
    const QFileInfo info(chosen_);
    // Saved so event() can tell whether the file changed while the window was inactive.
    shownStamp_ = info.lastModified();
    shownSize_ = info.size();
    if (!watcher_->files().contains(chosen_))
        watcher_->addPath(chosen_);
    // When the theme's own statistics are on show, they are recounted with the chart in its
    // current form.
    if (!dictCheck_->isChecked())
        refreshStatistics(chart_->isPie());
}

void FrmTheme::clearTheme()
{
    themeText_->clear();
    count_->clear();
    // -1 means no theme text is shown, so event() skips the change check.
    shownSize_ = -1;
}

void FrmTheme::updateDictionaryCheck()
{
    const bool theme = !chosen_.isEmpty();
    dictCheck_->setVisible(theme);
    // With no theme chosen the box is hidden. Checking it again runs its toggled handler, which
    // recounts the dictionary.
    if (!theme && !dictCheck_->isChecked())
        dictCheck_->setChecked(true); // back to the dictionary's statistics
}

void FrmTheme::openForEditing()
{
    if (chosen_.isEmpty())
        return;
    // Opens the file in the application the system associates with it; if none opens, the hidden
    // label's text is shown in a message box.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(chosen_))) {
        QMessageBox::information(this, windowTitle(), openError_->text());
        return;
    }
    // The theme is shown again when the editor saves it (the watcher) or
    // when the dialog comes back to the front.
}

void FrmTheme::refreshStatistics(bool pie)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    WordStatistics s;
    // The dictionary is counted when the box is checked or no theme is chosen; otherwise the theme
    // file is read into a WordStore of its own.
    if (dictCheck_->isChecked() || chosen_.isEmpty()) {
        s = ShowWordStatistics(dictionaryStore(), dictionaryState().path);
    } else {
        // The theme chosen here, read as "OK" would read it.
        WordStore theme;
        // If the read fails, s keeps its default-constructed value.
        if (readWordFiles(theme, {chosen_}, true, true).ok)
            s = ShowWordStatistics(theme, chosen_);
    }
    stats_->setPlainText(s.ok ? s.text : QString());
    chart_->setCounts(s.letters, pie);
    chartButton_->setIcon(chartIcon(pie, palette()));
    // The chart button works only once statistics were produced.
    chartButton_->setEnabled(s.ok);
    QApplication::restoreOverrideCursor();
}

bool FrmTheme::event(QEvent *e)
{
    // The base handler runs first, and its result is returned unchanged.
    const bool r = QDialog::event(e);
    // This runs on every activation, and on a Show while the statistics text is still empty, as on
    // the first showing.
    if (e->type() == QEvent::WindowActivate || (e->type() == QEvent::Show && stats_->document()->isEmpty())) {
        // Back from the editor or from another window: the theme as it is
        // now, and the statistics (a pie when Ctrl is held).
        if (!chosen_.isEmpty() && shownSize_ >= 0) {
            const QFileInfo info(chosen_);
            // A different modification time or size means the file was saved elsewhere, so it is
            // read again.
            if (info.lastModified() != shownStamp_ || info.size() != shownSize_)
                showTheme();
        }
        // The chart form is set again on each activation: a pie only if Ctrl is held.
        refreshStatistics(QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier);
    }
    return r;
}

void FrmTheme::replaceDictionary()
{
    QString file;
    // chooseDictionaryFile, when set, stands in for the file dialog; an empty name means cancel.
    if (chooseDictionaryFile)
        file = chooseDictionaryFile();
    else
        file = QFileDialog::getOpenFileName(this, Msg(1033), QFileInfo(dictionaryState().path).absolutePath(),
                                            QStringLiteral("Dizionari *.txt, *.dic (*.txt *.dic);;Tutti i file *.* (*)"));
    if (file.isEmpty())
        return;
    if (hooks_.askSaveDictionary)
        hooks_.askSaveDictionary();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Shows the notice instead of the path and disables the button while the dictionary loads.
    notice_->setText(ReplaceText(Msg(1078), QStringLiteral("%"), QStringLiteral("\n")));
    qobject_cast<QStackedWidget *>(notice_->parentWidget())->setCurrentWidget(notice_);
    newDict_->setEnabled(false);
    const QString before = dictPath_->fullText();
    // The path label shows the new file straight away; before is kept so a failed load can put it
    // back.
    dictPath_->setFullText(file);
    if (hooks_.dictionaryLoading)
        hooks_.dictionaryLoading(true);
    // Lets the notice paint before ReplaceDictionary blocks.
    pumpEvents();
    const ReplaceResult r = ReplaceDictionary(file, hooks_.workHooks ? hooks_.workHooks() : WorkHooks{});
    if (hooks_.dictionaryLoading)
        hooks_.dictionaryLoading(false);
    qobject_cast<QStackedWidget *>(notice_->parentWidget())->setCurrentWidget(dictPath_);
    newDict_->setEnabled(true);
    // reloaded_ is set only when the load succeeds; dictionaryChanged is called either way.
    if (r.loaded)
        reloaded_ = true;
    if (hooks_.dictionaryChanged)
        hooks_.dictionaryChanged();
    QApplication::restoreOverrideCursor();
    // A failed load brings the previous path back. A file that loads but does not save gives a
    // separate error.
    if (!r.loaded) {
        dictPath_->setFullText(before);
        QMessageBox::warning(this, windowTitle(), QDir::toNativeSeparators(file) + QStringLiteral("\r\n") + r.report.error);
    } else if (!r.saved.ok) {
        QMessageBox::critical(this, QStringLiteral("Save"), r.saved.error);
    }
    pumpEvents();
    refreshStatistics(chart_->isPie());
}

void FrmTheme::accept()
{
    DictionaryState &st = dictionaryState();
    // NewLoadDict is forced true when a theme is chosen; otherwise it takes reloaded_.
    st.NewLoadDict = chosen_.isEmpty() ? reloaded_ : true;
    if (!chosen_.isEmpty()) {
        // The dialog is hidden and events are pumped so it leaves the screen before LoadTheme
        // blocks.
        hide();
        pumpEvents();
        if (hooks_.dictionaryLoading)
            hooks_.dictionaryLoading(true);
        LoadTheme(chosen_, hooks_.workHooks ? hooks_.workHooks() : WorkHooks{});
        if (hooks_.dictionaryLoading)
            hooks_.dictionaryLoading(false);
        if (noTheme_)
            st.OnlyTheme = false; // "Nessun tema" was chosen on the way
    } else {
        DiscardTheme(); // no theme words, "Usa solo tema" off
    }
    if (hooks_.dictionaryChanged)
        hooks_.dictionaryChanged();
    QDialog::accept();
}

// Puts back only ThemePath and OnlyTheme; a dictionary replaced while the dialog was open stays.
void FrmTheme::reject()
{
    // Closed without "OK": the theme in use, and whether only it is
    // searched, stay as they were.
    DictionaryState &st = dictionaryState();
    st.ThemePath = atOpening_;
    st.OnlyTheme = onlyThemeAtOpening_;
    QDialog::reject();
}

} // namespace tessaro
