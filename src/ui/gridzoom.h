#pragma once
// The zoom of the grid on the screen, as every editor has it: "Ingrandisci"
// (Ctrl++), "Riduci" (Ctrl+-), "Dimensione reale" (Ctrl+0) and "Adatta
// alla finestra" in the Mostra menu, and Ctrl+wheel over the grid. A view
// setting kept in the settings ([VIEW] GridZoom, GridFit); the stored cell
// size, the file and the print do not change.

#include <QObject>

class QAction;

namespace tessaro {

class WorkArea;
class WRini;

class GridZoomControl : public QObject
{
    Q_OBJECT
public:
    // in, out, actual size, fit to window (checkable): actions made by the window.
    GridZoomControl(WorkArea *area, QAction *in, QAction *out, QAction *actual, QAction *fit);

    void read(WRini &ini);
    void write(WRini &ini) const;

    void step(int direction);
    void actualSize();
    void setFit(bool on);

private:
    void refresh();
    WorkArea *area_;
    QAction *in_, *out_, *actual_, *fit_;
};

} // namespace tessaro
