/*
 * Moves plot settings between objects, DWG and DXF, and sets the grouped values such as window and
 * margins. The DWG pair depends on order alone, so both methods must list the fields alike; the
 * DXF pair matches by group code, and packs six switches into the bits of group 70. A new field
 * needs a place in copyFrom and in both pairs, or it is lost on that path. DXF reading begins at
 * the AcDbPlotSettings marker and stops at the next marker, so that a derived class such as Layout
 * can read on from there.
 */
#include "host/database/PlotSettings.h"

#include "host/base/RxClass.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"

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
    // Index order is left, bottom, right, top; the DXF codes 40 to 43 follow it.
    left = margins_[0];
    bottom = margins_[1];
    right = margins_[2];
    top = margins_[3];
}

// Keeps both numbers as given, so 2 and 4 stay 2 and 4 rather than becoming 1 and 2. The
// standard-scale switch and type are separate and don't change.
void PlotSettings::setCustomPrintScale(double numerator, double denominator)
{
    assertWriteEnabled();
    scaleNumerator_ = numerator;
    scaleDenominator_ = denominator;
}

// Corners are stored as passed, without sorting them, so the caller gives the minimum first.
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

// Takes just the plot fields; base-class data such as the owner isn't touched. Both checks come
// before the first assignment, so a failed call leaves this object as it was.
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
    // Enums travel as 16-bit numbers, so their values in the header are part of the file format.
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
    // The window goes out as two points although it is held in arrays; dwgInFields takes them
    // apart again.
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
    // The filer reads 16-bit integers and points here, while the members are enums, an int and
    // double arrays, so these are filled first and converted after the last read.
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

namespace cad {

namespace {

// Bits of DXF group 70, shared by the writer and reader below. Centered, standard scale and
// printed lineweights together give 4 + 16 + 128 = 148; a default-constructed object gives 128.
constexpr int kViewportBordersBit = 1;
constexpr int kCenteredBit = 4;
constexpr int kStandardScaleBit = 16;
constexpr int kScaleLineweightsBit = 64;
constexpr int kPrintLineweightsBit = 128;
constexpr int kModelTypeBit = 1024;

} // namespace

Status PlotSettings::dxfOutFields(DxfFiler* filer) const
{
    // dxfInFields looks for this marker, so it goes ahead of the fields.
    filer->writeString(100, L"AcDbPlotSettings");
    filer->writeString(1, name_);
    filer->writeString(2, device_);
    filer->writeString(4, media_);
    filer->writeString(6, viewName_);
    const int marginCodes[4] = {40, 41, 42, 43};
    for (int i = 0; i < 4; ++i)
        filer->writeDouble(marginCodes[i], margins_[i]);
    filer->writeDouble(44, paperWidth_);
    filer->writeDouble(45, paperHeight_);
    filer->writeDouble(46, origin_.x);
    filer->writeDouble(47, origin_.y);
    filer->writeDouble(48, windowMin_[0]);
    filer->writeDouble(49, windowMin_[1]);
    filer->writeDouble(140, windowMax_[0]);
    filer->writeDouble(141, windowMax_[1]);
    filer->writeDouble(142, scaleNumerator_);
    filer->writeDouble(143, scaleDenominator_);
    // With all six switches on the sum is 1237, which fits the 16-bit group.
    const int flags = (viewportBorders_ ? kViewportBordersBit : 0) | (centered_ ? kCenteredBit : 0) |
                      (useStandardScale_ ? kStandardScaleBit : 0) | (scaleLineweights_ ? kScaleLineweightsBit : 0) |
                      (printLineweights_ ? kPrintLineweightsBit : 0) | (modelType_ ? kModelTypeBit : 0);
    filer->writeInt16(70, static_cast<std::int16_t>(flags));
    filer->writeInt16(72, static_cast<std::int16_t>(units_));
    filer->writeInt16(73, static_cast<std::int16_t>(rotation_));
    filer->writeInt16(74, static_cast<std::int16_t>(plotType_));
    filer->writeString(7, styleSheet_);
    filer->writeInt16(75, static_cast<std::int16_t>(stdScaleType_));
    // From here to code 149 the values are constants, not members; dxfInFields passes over these
    // codes.
    filer->writeInt16(76, 0);
    filer->writeInt16(77, 2);
    filer->writeInt16(78, 300);
    filer->writeDouble(147, 1.0);
    filer->writeDouble(148, 0.0);
    filer->writeDouble(149, 0.0);
    return filer->filerStatus();
}

Status PlotSettings::dxfInFields(DxfFiler* filer)
{
    // Without the marker no setting changes and the filer's own status is returned.
    if (!filer->atSubclassData(L"AcDbPlotSettings"))
        return filer->filerStatus();
    assertWriteEnabled();
    TypedValue v;
    // Groups may come in any order, and a code that is absent leaves its member as it was.
    while (!filer->atEndOfObject() && filer->readItem(v) == Status::ok) {
        const double r = v.asReal();
        switch (v.code()) {
        case 1: name_ = v.asText(); break;
        case 2: device_ = v.asText(); break;
        case 4: media_ = v.asText(); break;
        case 6: viewName_ = v.asText(); break;
        case 7: styleSheet_ = v.asText(); break;
        // Code 42 gives index 2, the right margin.
        case 40: case 41: case 42: case 43: margins_[v.code() - 40] = r; break;
        case 44: paperWidth_ = r; break;
        case 45: paperHeight_ = r; break;
        case 46: origin_.x = r; break;
        case 47: origin_.y = r; break;
        case 48: windowMin_[0] = r; break;
        case 49: windowMin_[1] = r; break;
        case 140: windowMax_[0] = r; break;
        case 141: windowMax_[1] = r; break;
        case 142: scaleNumerator_ = r; break;
        case 143: scaleDenominator_ = r; break;
        case 70: {
            // One group sets all six switches, so a clear bit turns its switch off: 148 sets
            // centered, standard scale and printed lineweights and clears the other three.
            const auto flags = v.asInt();
            viewportBorders_ = flags & kViewportBordersBit;
            centered_ = flags & kCenteredBit;
            useStandardScale_ = flags & kStandardScaleBit;
            scaleLineweights_ = flags & kScaleLineweightsBit;
            printLineweights_ = flags & kPrintLineweightsBit;
            modelType_ = flags & kModelTypeBit;
            break;
        }
        case 72: units_ = static_cast<PlotPaperUnits>(v.asInt()); break;
        case 73: rotation_ = static_cast<PlotRotation>(v.asInt()); break;
        case 74: plotType_ = static_cast<PlotType>(v.asInt()); break;
        case 75: stdScaleType_ = static_cast<int>(v.asInt()); break;
        // The next subclass marker belongs to another class's data. It is pushed back so that a
        // derived reader can still find it.
        case 100: filer->pushBackItem(); return filer->filerStatus();
        default: break;
        }
    }
    return filer->filerStatus();
}

} // namespace cad
