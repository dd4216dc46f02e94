#pragma once
// The picture inside the grid: insert mode ("Inserisci/conferma immagine"
// and its tool-bar toggle), the picture's pop-up menu ("Aggiungi...",
// "Incolla", "Elimina", "Copia"), "Elimina immagine", and the messages of a
// picture that cannot be used.

#include "maincontroller.h"

#include <memory>

class QPoint;

namespace tessaro {

class GridPictureTool;
class PictureHost;

class PictureController : public MainController
{
    Q_OBJECT
public:
    explicit PictureController(FrmMain &main);
    ~PictureController() override;

    GridPictureTool *pictureTool() const { return pictureTool_; }
    // "Aggiungi...": an empty path asks in the file dialog; false when
    // nothing was loaded (the reason has been shown).
    bool cmdAddPicture(const QString &path = QString());
    bool cmdPastePicture();
    void cmdCopyPicture();
    void cmdErasePicture();

private:
    void refreshPictureCommands();
    void cmdInsertPicture(bool on);
    QString pictureProblemText(int problem, const QString &path) const;

    std::unique_ptr<PictureHost> pictureHost_;
    GridPictureTool *pictureTool_ = nullptr;
};

} // namespace tessaro
