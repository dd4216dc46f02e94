/*
 * Connects the grid's picture tool to the main window. The constructor builds the tool over the
 * editor, gives it to the work area, and wires the picture pop-up menu, the insert toggle and the
 * editor's signals to it. Add, paste and erase do nothing in play mode. Otherwise they call the
 * tool and report any problem in a message box, whose text comes from hidden labels so that
 * translated captions win over the built-in Italian texts. refreshPictureCommands keeps the
 * toggle's tool tip and the delete command in step with the tool. It runs at construction, when
 * the schema menu opens, after a language change and on every change the tool signals.
 */
#include "picturecontroller.h"
#include "frmmain.h"
#include "filecontroller.h"
#include "statusbar.h"
#include "uihelpers.h"
#include "workarea.h"
#include "core/messages.h"
#include "grid/editor.h"
#include "grid/gridpicture.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>

namespace tessaro {

namespace {
// Texts of the picture's messages beyond the message table: captions of
// hidden labels, so that a language file translates them with the window.
const char *const kPictureTexts[] = {
    "Il file non contiene un'immagine leggibile.",
    "L'immagine è danneggiata o incompleta.",
    "L'immagine è troppo grande.",
    "Gli appunti non contengono un'immagine.",
};

// True only when there is mime data and it carries an image; a null mime data counts as no
// picture.
bool clipboardHasPicture()
{
    const QMimeData *m = QGuiApplication::clipboard()->mimeData();
    return m && m->hasImage();
}
} // namespace

PictureController::PictureController(FrmMain &main)
    : MainController(main)
{
    // The host is built first because the tool takes a reference to it; the unique_ptr keeps the
    // host alive as long as this controller.
    pictureHost_ = std::make_unique<EditorPictureHost>(*editor_);
    pictureTool_ = new GridPictureTool(*pictureHost_, &main_);
    pictureTool_->setObjectName(QStringLiteral("PictureTool"));
    workArea_->setPictureTool(pictureTool_);

    // The four labels are never shown. pictureProblemText and cmdPastePicture find them by the
    // names LblPicture(0) to LblPicture(3), so each index must stay matched to its entry in
    // kPictureTexts.
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(QString::fromUtf8(kPictureTexts[i]), &main_);
        label->setObjectName(QStringLiteral("LblPicture(%1)").arg(i));
        label->hide();
    }

    // The picture's pop-up menu.
    QMenu *m = menu(Cmd::MenuPicture);
    QAction *add = action(Cmd::PictureAdd);
    QAction *paste = action(Cmd::PicturePaste);
    QAction *erase = action(Cmd::PictureErase);
    QAction *copy = action(Cmd::PictureCopy);
    m->setDefaultAction(add);
    connect(add, &QAction::triggered, this, [this] { cmdAddPicture(); });
    connect(paste, &QAction::triggered, this, [this] { cmdPastePicture(); });
    connect(erase, &QAction::triggered, this, &PictureController::cmdErasePicture);
    connect(copy, &QAction::triggered, this, &PictureController::cmdCopyPicture);
    // Enabled states are worked out each time the menu opens, so they follow the clipboard and the
    // document without any other signal.
    connect(m, &QMenu::aboutToShow, this, [this, paste, erase, copy] {
        paste->setEnabled(clipboardHasPicture());
        erase->setEnabled(pictureTool_->canErase());
        copy->setEnabled(editor_->doc().hasPicture());
    });

    connect(action(Cmd::InsertPicture), &QAction::toggled, this, &PictureController::cmdInsertPicture);
    connect(action(Cmd::DeletePicture), &QAction::triggered, this, &PictureController::cmdErasePicture);
    connect(menu(Cmd::MenuSchema), &QMenu::aboutToShow, this, &PictureController::refreshPictureCommands);
    // The toggle's tool tip says what a press does now; a language change
    // brings the captions back, so it is set again afterwards.
    connect(menu(Cmd::MenuLanguage), &QMenu::triggered, this, &PictureController::refreshPictureCommands);

    connect(workArea_, &WorkArea::pictureMenuRequested, this, [this](const QPoint &at) { menu(Cmd::MenuPicture)->popup(at); });
    connect(workArea_, &WorkArea::pictureAddRequested, this, [this] { cmdAddPicture(); });
    // The tool can switch its own mode. The check is set only when it differs, and
    // cmdInsertPicture returns early when the mode already matches, so the resulting toggled
    // signal does not feed back into the tool.
    connect(pictureTool_, &GridPictureTool::insertModeChanged, this, [this](bool on) {
        QAction *a = action(Cmd::InsertPicture);
        if (a->isChecked() != on)
            a->setChecked(on);
        refreshPictureCommands();
    });
    connect(pictureTool_, &GridPictureTool::protectionChanged, this, [this](bool on) {
        QAction *a = action(Cmd::ProtectClues);
        if (a->isChecked() != on)
            a->setChecked(on);
    });
    connect(pictureTool_, &GridPictureTool::cellsChanged, this, [this] {
        // After the tool changes cells, the window's empty-cell handling is fed a fresh count of
        // the grid.
        main_.onEmptyCells(CaselleVuote(editor_->doc().CellGrid));
    });
    connect(pictureTool_, &GridPictureTool::changed, this, &PictureController::refreshPictureCommands);
    connect(editor_, &PuzzleEditor::documentReset, pictureTool_, &GridPictureTool::documentReset);
    connect(editor_, &PuzzleEditor::sizeChanged, pictureTool_, &GridPictureTool::gridResized);
    // Undo brings back the picture that went with the cells.
    connect(editor_, &PuzzleEditor::undoStateChanged, pictureTool_, &GridPictureTool::gridResized);
    refreshPictureCommands();
}

void PictureController::refreshPictureCommands()
{
    const bool on = pictureTool_->insertMode();
    // Message 1001 is used while insert mode is on and 1002 while it is off.
    action(Cmd::TogglePicture)->setToolTip(Msg(on ? 1001 : 1002));
    // Delete is enabled only in design mode and only when the tool reports something it can erase.
    action(Cmd::DeletePicture)->setEnabled(!editor_->doc().PlayMode && pictureTool_->canErase());
}

void PictureController::cmdInsertPicture(bool on)
{
    // This early return also stops the loop from the tool's insertModeChanged handler setting the
    // check back.
    if (pictureTool_->insertMode() == on)
        return;
    pictureTool_->setInsertMode(on);
    workArea_->focusGrid();
}

QString PictureController::pictureProblemText(int problem, const QString &path) const
{
    auto text = [this](int i) {
        // Looked up by name on each call so a translated caption is used; if the label is missing,
        // the built-in text with the same index is used instead.
        const auto *label = main_.findChild<QLabel *>(QStringLiteral("LblPicture(%1)").arg(i));
        return label ? label->text() : QString::fromUtf8(kPictureTexts[i]);
    };
    QString reason;
    // The int is turned back into the enum. None leaves reason empty, so the message is just
    // Msg(1021) followed by two blank lines.
    switch (PictureProblem(problem)) {
    case PictureProblem::NotAPicture:
        reason = text(0);
        break;
    case PictureProblem::Damaged:
        reason = text(1);
        break;
    case PictureProblem::TooLarge:
        reason = text(2);
        break;
    case PictureProblem::None:
        break;
    }
    // For example, TooLarge with the path C:/a/b.png gives Msg(1021), a blank line, label 2's
    // text, then the path with the platform's separators on its own line.
    QString message = Msg(1021) + QStringLiteral("\n\n") + reason;
    if (!path.isEmpty())
        message += QStringLiteral("\n") + QDir::toNativeSeparators(path);
    return message;
}

PictureController::~PictureController() = default;

bool PictureController::cmdAddPicture(const QString &givenPath)
{
    // Returns false without opening any dialog in play mode.
    if (editor_->doc().PlayMode)
        return false;
    QString path = givenPath;
    if (path.isEmpty()) {
        const OnTopPause pause(main_);
        // The dialog starts in the document's last picture path when there is one, otherwise in
        // the file controller's start folder.
        path = QFileDialog::getOpenFileName(window(), Msg(1032),
                                            editor_->doc().picturePath.isEmpty() ? main_.files()->startFolder()
                                                                                 : editor_->doc().picturePath,
                                            QStringLiteral("Immagini  (*.bmp *.gif *.jpeg *.jpg *.png *.ico *.svg "
                                                           "*.svgz);;* (*)"));
        // Cancelling the dialog returns false and shows no message.
        if (path.isEmpty())
            return false;
    }
    const PictureProblem problem = pictureTool_->addFromFile(path);
    if (problem != PictureProblem::None) {
        QMessageBox::warning(window(), programTitle(), pictureProblemText(int(problem), path));
        return false;
    }
    workArea_->focusGrid();
    return true;
}

bool PictureController::cmdPastePicture()
{
    if (editor_->doc().PlayMode)
        return false;
    // The clipboard image is fetched only when it reports one; otherwise a null image is used and
    // leads to the message below.
    const QImage image = clipboardHasPicture() ? QGuiApplication::clipboard()->image() : QImage();
    if (image.isNull()) {
        const auto *label = main_.findChild<QLabel *>(QStringLiteral("LblPicture(3)"));
        QMessageBox::information(window(), programTitle(), label ? label->text() : QString::fromUtf8(kPictureTexts[3]));
        return false;
    }
    const PictureProblem problem = pictureTool_->paste(image);
    if (problem != PictureProblem::None) {
        // A pasted image has no file, so the problem message carries no path line.
        QMessageBox::warning(window(), programTitle(), pictureProblemText(int(problem), QString()));
        return false;
    }
    workArea_->focusGrid();
    return true;
}

void PictureController::cmdCopyPicture()
{
    // A null frame image leaves the clipboard untouched.
    const QImage image = pictureTool_->frameImage();
    if (!image.isNull())
        QGuiApplication::clipboard()->setImage(image);
}

void PictureController::cmdErasePicture()
{
    // Returns silently rather than warning, because the command is reached from menus whose
    // enabled state may be out of date.
    if (editor_->doc().PlayMode || !pictureTool_->canErase())
        return;
    // Protection stays on unless the tool asks and the user answers No.
    bool protect = true;
    if (pictureTool_->eraseAsksProtection()) {
        QMessageBox box(QMessageBox::Critical, programTitle(), Msg(1023), QMessageBox::Yes | QMessageBox::No, window());
        protect = box.exec() == QMessageBox::Yes;
    }
    pictureTool_->EraseImage(false, protect);
    workArea_->focusGrid();
}

} // namespace tessaro
