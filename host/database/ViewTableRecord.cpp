/*
 * Saves and loads one named view, in the binary form through the dwg pair and as group-coded items
 * through the dxf pair. Each reader mirrors its writer, so a field added to one must be added to
 * the other. The dwg pair lets AbstractViewTableRecord handle the shared view fields and then adds
 * the paperspace flag, while the dxf pair files those shared fields itself. Filer errors are
 * collected in the filer and returned at the end.
 */
#include "host/database/ViewTableRecord.h"

#include "host/base/RxClass.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(ViewTableRecord, AbstractViewTableRecord, L"VIEW", [] { return new ViewTableRecord(); })

Status ViewTableRecord::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = AbstractViewTableRecord::dwgOutFields(filer); s != Status::ok)
        return s;
    // Carries no tag, so it must stay at the same place after the base fields as the read in
    // dwgInFields.
    filer->writeBool(paperspace_);
    return filer->filerStatus();
}

Status ViewTableRecord::dwgInFields(DwgFiler* filer)
{
    if (const Status s = AbstractViewTableRecord::dwgInFields(filer); s != Status::ok)
        return s;
    filer->readBool(&paperspace_);
    return filer->filerStatus();
}

} // namespace cad

namespace cad {

Status ViewTableRecord::dxfOutFields(DxfFiler* filer) const
{
    // Skips AbstractViewTableRecord because the group codes differ per record type: twist is 50
    // here but 51 in ViewportTableRecord.
    SymbolTableRecord::dxfOutFields(filer);
    dxfOutNameAndFlags(filer, L"AcDbViewTableRecord", paperspace_ ? 1 : 0);
    filer->writeDouble(40, height());
    filer->writePoint2d(10, centerPoint());
    filer->writeDouble(41, width());
    filer->writeVector3d(11, viewDirection());
    filer->writePoint3d(12, target());
    filer->writeDouble(42, lensLength());
    filer->writeDouble(43, frontClipDistance());
    filer->writeDouble(44, backClipDistance());
    filer->writeDouble(50, viewTwist());
    filer->writeInt16(71, static_cast<std::int16_t>(viewModeFlags()));
    filer->writeInt16(281, static_cast<std::int16_t>(renderMode()));
    if (!visualStyle().isNull())
        filer->writeObjectId(348, visualStyle());
    return filer->filerStatus();
}

Status ViewTableRecord::dxfInFields(DxfFiler* filer)
{
    SymbolTableRecord::dxfInFields(filer);
    filer->atSubclassData(L"AcDbViewTableRecord");
    TypedValue v;
    // The end test comes first, so that no item beyond this object is consumed.
    while (!filer->atEndOfObject() && filer->readItem(v) == Status::ok) {
        switch (v.code()) {
        case 2: setNameFromFile(v.asText()); break;
        case 70:
            paperspace_ = (v.asInt() & 1) != 0;
            // Bit 1 lives in paperspace_ and the rest in the flags: a value of 65 sets paperspace_
            // and stores 64.
            setFlags(static_cast<int>(v.asInt()) & ~1);
            break;
        case 40: setHeight(v.asReal()); break;
        case 10: setCenterPoint(v.asPoint().convert2d()); break;
        case 41: setWidth(v.asReal()); break;
        case 11: setViewDirection(v.asPoint().asVector()); break;
        case 12: setTarget(v.asPoint()); break;
        case 42: setLensLength(v.asReal()); break;
        case 43: setFrontClipDistance(v.asReal()); break;
        case 44: setBackClipDistance(v.asReal()); break;
        case 50: setViewTwist(v.asReal()); break;
        case 71: setViewModeFlags(static_cast<int>(v.asInt())); break;
        case 281: setRenderMode(static_cast<RenderMode>(v.asInt())); break;
        case 348: setVisualStyle(v.asId()); break;
        default: break;
        }
    }
    return filer->filerStatus();
}

} // namespace cad
