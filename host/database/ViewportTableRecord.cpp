#include "host/database/ViewportTableRecord.h"

#include "host/database/RxClass.h"
#include "host/filer/DwgFiler.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(ViewportTableRecord, AbstractViewTableRecord, L"VPORT", [] { return new ViewportTableRecord(); })

Status ViewportTableRecord::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = AbstractViewTableRecord::dwgOutFields(filer); s != Status::ok)
        return s;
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
    std::int32_t sides = 0;
    filer->readPoint2d(&lowerLeft_);
    filer->readPoint2d(&upperRight_);
    filer->readBool(&grid_);
    filer->readBool(&snap_);
    filer->readInt32(&sides);
    circleSides_ = sides;
    return filer->filerStatus();
}

} // namespace cad
