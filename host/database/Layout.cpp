/*
 * Adds a name, a tab order, a block and limits to the plot settings it derives from, and files
 * them after the base class's own data. The layout does not hold its viewports: it finds them on
 * request among the entities of its block. DXF output also carries groups with fixed values that
 * have no member behind them, and the reader passes over these.
 */
#include "host/database/Layout.h"

#include "host/base/RxClass.h"
#include "host/database/BlockTableRecord.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(Layout, PlotSettings, L"LAYOUT", [] { return new Layout(); })

Status Layout::setLayoutName(const std::wstring& name)
{
    // 255 characters are accepted, 256 are not; a refused name leaves the old one in place.
    if (name.empty() || name.size() > 255)
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    layoutName_ = name;
    return Status::ok;
}

Status Layout::setBlockTableRecordId(ObjectId id)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    block_ = id;
    return Status::ok;
}

void Layout::setLimits(const Point2d& mn, const Point2d& mx)
{
    assertWriteEnabled();
    limMin_ = mn;
    limMax_ = mx;
}

ObjectIdArray Layout::getViewportArray() const
{
    ObjectIdArray out;
    auto* block = BlockTableRecord::cast(block_.object());
    // The viewport class is looked up by name at run time, so this code needs no header for it.
    // While no such class is registered, the result is empty.
    const RxClass* viewport = RxClass::find(L"Viewport");
    if (!block || !viewport)
        return out;
    // The result follows the order of the block's entities, and classes derived from the viewport
    // class count too.
    for (const ObjectId& id : block->entityIds())
        if (id.objectClass() && id.objectClass()->isDerivedFrom(viewport))
            out.push_back(id);
    return out;
}

Status Layout::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = PlotSettings::dwgOutFields(filer); s != Status::ok)
        return s;
    filer->writeString(layoutName_);
    filer->writeInt32(tabOrder_);
    // A soft pointer: the layout refers to its block without owning it.
    filer->writeSoftPointerId(block_);
    filer->writePoint2d(limMin_);
    filer->writePoint2d(limMax_);
    return filer->filerStatus();
}

Status Layout::dwgInFields(DwgFiler* filer)
{
    if (const Status s = PlotSettings::dwgInFields(filer); s != Status::ok)
        return s;
    // The filer fills a 32-bit integer, which is copied to the member after the read.
    std::int32_t order = 0;
    filer->readString(&layoutName_);
    filer->readInt32(&order);
    filer->readSoftPointerId(&block_);
    filer->readPoint2d(&limMin_);
    filer->readPoint2d(&limMax_);
    tabOrder_ = order;
    return filer->filerStatus();
}

} // namespace cad

namespace cad {

Status Layout::dxfOutFields(DxfFiler* filer) const
{
    PlotSettings::dxfOutFields(filer);
    filer->writeString(100, L"AcDbLayout");
    filer->writeString(1, layoutName_);
    filer->writeInt16(70, 1);
    filer->writeInt16(71, static_cast<std::int16_t>(tabOrder_));
    filer->writePoint2d(10, limMin_);
    filer->writePoint2d(11, limMax_);
    // From here to group 76 the values are constants, not state of the layout.
    filer->writePoint3d(12, Point3d());
    // The minimum lies above the maximum, the usual way to write extents that hold nothing yet.
    filer->writePoint3d(14, Point3d(1e20, 1e20, 1e20));
    filer->writePoint3d(15, Point3d(-1e20, -1e20, -1e20));
    filer->writeDouble(146, 0.0);
    filer->writePoint3d(13, Point3d());
    // Unit x and y axes with the zero origin before them give a coordinate system equal to the
    // world's.
    filer->writeVector3d(16, Vector3d(1, 0, 0));
    filer->writeVector3d(17, Vector3d(0, 1, 0));
    filer->writeInt16(76, 1);
    filer->writeObjectId(330, block_);
    return filer->filerStatus();
}

Status Layout::dxfInFields(DxfFiler* filer)
{
    PlotSettings::dxfInFields(filer);
    // Group codes have meaning only within their subclass section, so without this marker nothing
    // is read and the members keep their values.
    if (!filer->atSubclassData(L"AcDbLayout"))
        return filer->filerStatus();
    assertWriteEnabled();
    TypedValue v;
    while (!filer->atEndOfObject() && filer->readItem(v) == Status::ok) {
        switch (v.code()) {
        case 1: layoutName_ = v.asText(); break;
        case 71: tabOrder_ = static_cast<int>(v.asInt()); break;
        // DXF points arrive with three coordinates; the limits keep x and y.
        case 10: limMin_ = v.asPoint().convert2d(); break;
        case 11: limMax_ = v.asPoint().convert2d(); break;
        case 330: block_ = v.asId(); break;
        default: break;
        }
    }
    return filer->filerStatus();
}

} // namespace cad
