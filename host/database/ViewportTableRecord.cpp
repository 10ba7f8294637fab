/*
 * Saves and loads a tiled viewport, adding its corners, grid, snap and circle sides to the
 * inherited view settings. The dwg pair files the fields untagged in a fixed order after the base
 * class data. The dxf pair uses group codes and stores the width as a ratio to the height, so the
 * reader can set the width only after it has seen the whole record. A width that the ratio cannot
 * reproduce travels in a DxfHostData entry.
 */
#include "host/database/ViewportTableRecord.h"

#include "host/base/RxClass.h"
#include "host/database/DxfHostData.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(ViewportTableRecord, AbstractViewTableRecord, L"VPORT", [] { return new ViewportTableRecord(); })

Status ViewportTableRecord::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = AbstractViewTableRecord::dwgOutFields(filer); s != Status::ok)
        return s;
    // This order is the format: dwgInFields must read the same types in the same sequence.
    filer->writePoint2d(lowerLeft_);
    filer->writePoint2d(upperRight_);
    filer->writeBool(grid_);
    filer->writeBool(snap_);
    filer->writeInt32(circleSides_);
    return filer->filerStatus();
}

Status ViewportTableRecord::dwgInFields(DwgFiler* filer)
{
    if (const Status s = AbstractViewTableRecord::dwgInFields(filer); s != Status::ok)
        return s;
    // The filer fills a 32-bit integer, so the value passes through a local of that exact type
    // before it goes into the int field.
    std::int32_t sides = 0;
    filer->readPoint2d(&lowerLeft_);
    filer->readPoint2d(&upperRight_);
    filer->readBool(&grid_);
    filer->readBool(&snap_);
    filer->readInt32(&sides);
    circleSides_ = sides;
    return filer->filerStatus();
}

Status ViewportTableRecord::dxfOutFields(DxfFiler* filer) const
{
    SymbolTableRecord::dxfOutFields(filer);
    dxfOutNameAndFlags(filer, L"AcDbViewportTableRecord", 0);
    filer->writePoint2d(10, lowerLeft_);
    filer->writePoint2d(11, upperRight_);
    filer->writePoint2d(12, centerPoint());
    // These three points are constants with no field behind them, as are groups 50, 73, 74, 77 and
    // 78 below; dxfInFields has no case for them.
    filer->writePoint2d(13, Point2d(0, 0));
    filer->writePoint2d(14, Point2d(10, 10));
    filer->writePoint2d(15, Point2d(10, 10));
    filer->writeVector3d(16, viewDirection());
    filer->writePoint3d(17, target());
    filer->writeDouble(40, height());
    // A zero height would divide by zero, so the ratio falls back to 1.
    const double aspect = height() != 0.0 ? width() / height() : 1.0;
    filer->writeDouble(41, aspect);
    filer->writeDouble(42, lensLength());
    filer->writeDouble(43, frontClipDistance());
    filer->writeDouble(44, backClipDistance());
    filer->writeDouble(50, 0.0);
    filer->writeDouble(51, viewTwist());
    filer->writeInt16(71, static_cast<std::int16_t>(viewModeFlags()));
    filer->writeInt16(72, static_cast<std::int16_t>(circleSides_));
    filer->writeInt16(73, 1);
    filer->writeInt16(74, 3);
    filer->writeInt16(75, snap_ ? 1 : 0);
    filer->writeInt16(76, grid_ ? 1 : 0);
    filer->writeInt16(77, 0);
    filer->writeInt16(78, 0);
    filer->writeInt16(281, static_cast<std::int16_t>(renderMode()));
    if (!visualStyle().isNull())
        filer->writeObjectId(348, visualStyle());
    // The file keeps the aspect ratio; the exact width travels along when
    // height times ratio does not give it back.
    DxfHostData extras;
    // The comparison is exact on purpose. Height 4 and width 6 give ratio 1.5 and 4 * 1.5 is 6, so
    // nothing is added; height 0 and width 5 give 0 * 1, which is not 5, so the width is added.
    if (height() * aspect != width())
        extras.add(L"width", TypedValue(1040, width()));
    return extras.writeTo(filer);
}

Status ViewportTableRecord::dxfInFields(DxfFiler* filer)
{
    SymbolTableRecord::dxfInFields(filer);
    filer->atSubclassData(L"AcDbViewportTableRecord");
    DxfHostData extras;
    // Stays 1 when the file has no group 41, which makes the width equal to the height.
    double aspect = 1.0;
    TypedValue v;
    while (!filer->atEndOfObject() && filer->readItem(v) == Status::ok) {
        if (dxfInNameOrFlags(v))
            continue;
        switch (v.code()) {
        case 10: lowerLeft_ = v.asPoint().convert2d(); break;
        case 11: upperRight_ = v.asPoint().convert2d(); break;
        case 12: setCenterPoint(v.asPoint().convert2d()); break;
        case 16: setViewDirection(v.asPoint().asVector()); break;
        case 17: setTarget(v.asPoint()); break;
        case 40: setHeight(v.asReal()); break;
        case 41: aspect = v.asReal(); break;
        case 42: setLensLength(v.asReal()); break;
        case 43: setFrontClipDistance(v.asReal()); break;
        case 44: setBackClipDistance(v.asReal()); break;
        case 51: setViewTwist(v.asReal()); break;
        case 71: setViewModeFlags(static_cast<int>(v.asInt())); break;
        case 72: circleSides_ = static_cast<int>(v.asInt()); break;
        case 75: snap_ = v.asInt() != 0; break;
        case 76: grid_ = v.asInt() != 0; break;
        case 281: setRenderMode(static_cast<RenderMode>(v.asInt())); break;
        case 348: setVisualStyle(v.asId()); break;
        // Items without a case are offered to the extras, which is how the exact width is picked
        // up.
        default: extras.readFrom(filer, v); break;
        }
    }
    const TypedValue* width = extras.find(L"width");
    // Must follow the loop, because the height, the ratio and the exact width can arrive in any
    // order. The exact width wins over the product.
    setWidth(width ? width->asReal() : height() * aspect);
    return filer->filerStatus();
}

} // namespace cad
