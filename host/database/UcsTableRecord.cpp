#include "host/database/UcsTableRecord.h"

#include "host/database/RxClass.h"
#include "host/filer/DwgFiler.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(UcsTableRecord, SymbolTableRecord, L"UCS", [] { return new UcsTableRecord(); })

Status UcsTableRecord::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = SymbolTableRecord::dwgOutFields(filer); s != Status::ok)
        return s;
    filer->writePoint3d(origin_);
    filer->writeVector3d(xAxis_);
    filer->writeVector3d(yAxis_);
    return filer->filerStatus();
}

Status UcsTableRecord::dwgInFields(DwgFiler* filer)
{
    if (const Status s = SymbolTableRecord::dwgInFields(filer); s != Status::ok)
        return s;
    filer->readPoint3d(&origin_);
    filer->readVector3d(&xAxis_);
    filer->readVector3d(&yAxis_);
    return filer->filerStatus();
}

} // namespace cad
