/*
 * Keeps the zoom actions and the WorkArea zoom in step. The four actions and the area's zoom-step
 * signal drive step, actualSize and setFit. Each of these changes the area and then calls refresh,
 * which enables zoom in or out by the limits and sets the fit check. read and write store the zoom
 * as a whole percent plus the fit flag.
 */
#include "gridzoom.h"
#include "workarea.h"
#include "core/wrini.h"

#include <QAction>
#include <cmath>

namespace tessaro {

GridZoomControl::GridZoomControl(WorkArea *area, QAction *in, QAction *out, QAction *actual, QAction *fit)
    : QObject(area)
    , area_(area)
    , in_(in)
    , out_(out)
    , actual_(actual)
    , fit_(fit)
{
    connect(in_, &QAction::triggered, this, [this] { step(1); });
    connect(out_, &QAction::triggered, this, [this] { step(-1); });
    connect(actual_, &QAction::triggered, this, &GridZoomControl::actualSize);
    connect(fit_, &QAction::triggered, this, &GridZoomControl::setFit);
    connect(area_, &WorkArea::zoomStepRequested, this, &GridZoomControl::step);
    connect(area_, &WorkArea::zoomChanged, this, &GridZoomControl::refresh);
    refresh();
}

void GridZoomControl::read(WRini &ini)
{
    // Stored as an integer percent with a default of 100: 150 gives a zoom of 1.5.
    const int percent = ini.readInt(QStringLiteral("VIEW"), QStringLiteral("GridZoom"), 100);
    area_->setZoom(percent / 100.0);
    setFit(ini.readBool(QStringLiteral("VIEW"), QStringLiteral("GridFit"), false));
}

void GridZoomControl::write(WRini &ini) const
{
    ini.write(QStringLiteral("VIEW"), QStringLiteral("GridZoom"),
              QString::number(int(std::lround(area_->zoom() * 100))));
    ini.write(QStringLiteral("VIEW"), QStringLiteral("GridFit"), WRini::boolText(area_->fitToWindow()));
}

void GridZoomControl::step(int direction)
{
    // An explicit step or actual-size command always leaves fit-to-window mode.
    area_->setFitToWindow(false);
    area_->setZoom(WorkArea::zoomStep(area_->zoom(), direction));
    refresh();
}

void GridZoomControl::actualSize()
{
    area_->setFitToWindow(false);
    area_->setZoom(1.0);
    refresh();
}

void GridZoomControl::setFit(bool on)
{
    area_->setFitToWindow(on);
    refresh();
}

void GridZoomControl::refresh()
{
    const qreal z = area_->zoom();
    // The 0.001 margin disables a button when a zoom reached by floating-point steps sits just
    // short of the limit.
    in_->setEnabled(z < WorkArea::kMaxZoom - 0.001);
    out_->setEnabled(z > WorkArea::kMinZoom + 0.001);
    fit_->setChecked(area_->fitToWindow());
}

} // namespace tessaro
