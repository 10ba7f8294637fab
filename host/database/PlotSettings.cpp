#include "host/database/PlotSettings.h"

#include "host/database/RxClass.h"
#include "host/filer/DwgFiler.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(PlotSettings, DbObject, L"PLOTSETTINGS", [] { return new PlotSettings(); })

void PlotSettings::getPlotWindowArea(double& xmin, double& ymin, double& xmax, double& ymax) const
{
    xmin = windowMin_[0];
    ymin = windowMin_[1];
    xmax = windowMax_[0];
    ymax = windowMax_[1];
}

void PlotSettings::getPlotPaperMargins(double& left, double& bottom, double& right, double& top) const
{
    left = margins_[0];
    bottom = margins_[1];
    right = margins_[2];
    top = margins_[3];
}

void PlotSettings::setCustomPrintScale(double numerator, double denominator)
{
    assertWriteEnabled();
    scaleNumerator_ = numerator;
    scaleDenominator_ = denominator;
}

void PlotSettings::setPlotWindowArea(double xmin, double ymin, double xmax, double ymax)
{
    assertWriteEnabled();
    windowMin_[0] = xmin;
    windowMin_[1] = ymin;
    windowMax_[0] = xmax;
    windowMax_[1] = ymax;
}

void PlotSettings::setPlotPaperSize(double width, double height)
{
    assertWriteEnabled();
    paperWidth_ = width;
    paperHeight_ = height;
}

void PlotSettings::setPlotPaperMargins(double left, double bottom, double right, double top)
{
    assertWriteEnabled();
    margins_[0] = left;
    margins_[1] = bottom;
    margins_[2] = right;
    margins_[3] = top;
}

Status PlotSettings::copyFrom(const PlotSettings* o)
{
    if (!o)
        return Status::nullObjectPointer;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    name_ = o->name_;
    device_ = o->device_;
    media_ = o->media_;
    styleSheet_ = o->styleSheet_;
    viewName_ = o->viewName_;
    plotType_ = o->plotType_;
    rotation_ = o->rotation_;
    units_ = o->units_;
    centered_ = o->centered_;
    useStandardScale_ = o->useStandardScale_;
    modelType_ = o->modelType_;
    scaleLineweights_ = o->scaleLineweights_;
    printLineweights_ = o->printLineweights_;
    viewportBorders_ = o->viewportBorders_;
    stdScaleType_ = o->stdScaleType_;
    scaleNumerator_ = o->scaleNumerator_;
    scaleDenominator_ = o->scaleDenominator_;
    windowMin_[0] = o->windowMin_[0];
    windowMin_[1] = o->windowMin_[1];
    windowMax_[0] = o->windowMax_[0];
    windowMax_[1] = o->windowMax_[1];
    origin_ = o->origin_;
    paperWidth_ = o->paperWidth_;
    paperHeight_ = o->paperHeight_;
    for (int i = 0; i < 4; ++i)
        margins_[i] = o->margins_[i];
    return Status::ok;
}

Status PlotSettings::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = DbObject::dwgOutFields(filer); s != Status::ok)
        return s;
    filer->writeString(name_);
    filer->writeString(device_);
    filer->writeString(media_);
    filer->writeString(styleSheet_);
    filer->writeString(viewName_);
    filer->writeInt16(static_cast<std::int16_t>(plotType_));
    filer->writeInt16(static_cast<std::int16_t>(rotation_));
    filer->writeInt16(static_cast<std::int16_t>(units_));
    filer->writeBool(centered_);
    filer->writeBool(useStandardScale_);
    filer->writeBool(modelType_);
    filer->writeBool(scaleLineweights_);
    filer->writeBool(printLineweights_);
    filer->writeBool(viewportBorders_);
    filer->writeInt16(static_cast<std::int16_t>(stdScaleType_));
    filer->writeDouble(scaleNumerator_);
    filer->writeDouble(scaleDenominator_);
    filer->writePoint2d(Point2d(windowMin_[0], windowMin_[1]));
    filer->writePoint2d(Point2d(windowMax_[0], windowMax_[1]));
    filer->writePoint2d(origin_);
    filer->writeDouble(paperWidth_);
    filer->writeDouble(paperHeight_);
    for (double m : margins_)
        filer->writeDouble(m);
    return filer->filerStatus();
}

Status PlotSettings::dwgInFields(DwgFiler* filer)
{
    if (const Status s = DbObject::dwgInFields(filer); s != Status::ok)
        return s;
    std::int16_t type = 0, rotation = 0, units = 0, stdScale = 0;
    Point2d wmin, wmax;
    filer->readString(&name_);
    filer->readString(&device_);
    filer->readString(&media_);
    filer->readString(&styleSheet_);
    filer->readString(&viewName_);
    filer->readInt16(&type);
    filer->readInt16(&rotation);
    filer->readInt16(&units);
    filer->readBool(&centered_);
    filer->readBool(&useStandardScale_);
    filer->readBool(&modelType_);
    filer->readBool(&scaleLineweights_);
    filer->readBool(&printLineweights_);
    filer->readBool(&viewportBorders_);
    filer->readInt16(&stdScale);
    filer->readDouble(&scaleNumerator_);
    filer->readDouble(&scaleDenominator_);
    filer->readPoint2d(&wmin);
    filer->readPoint2d(&wmax);
    filer->readPoint2d(&origin_);
    filer->readDouble(&paperWidth_);
    filer->readDouble(&paperHeight_);
    for (double& m : margins_)
        filer->readDouble(&m);
    plotType_ = static_cast<PlotType>(type);
    rotation_ = static_cast<PlotRotation>(rotation);
    units_ = static_cast<PlotPaperUnits>(units);
    stdScaleType_ = stdScale;
    windowMin_[0] = wmin.x;
    windowMin_[1] = wmin.y;
    windowMax_[0] = wmax.x;
    windowMax_[1] = wmax.y;
    return filer->filerStatus();
}

} // namespace cad
