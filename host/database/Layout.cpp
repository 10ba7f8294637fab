#include "host/database/Layout.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/RxClass.h"
#include "host/filer/DwgFiler.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(Layout, PlotSettings, L"LAYOUT", [] { return new Layout(); })

Status Layout::setLayoutName(const std::wstring& name)
{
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
    const RxClass* viewport = RxClass::find(L"Viewport");
    if (!block || !viewport)
        return out;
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
    filer->writeSoftPointerId(block_);
    filer->writePoint2d(limMin_);
    filer->writePoint2d(limMax_);
    return filer->filerStatus();
}

Status Layout::dwgInFields(DwgFiler* filer)
{
    if (const Status s = PlotSettings::dwgInFields(filer); s != Status::ok)
        return s;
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
