#include "host/database/ViewTableRecord.h"

#include "host/database/RxClass.h"
#include "host/filer/DwgFiler.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(ViewTableRecord, AbstractViewTableRecord, L"VIEW", [] { return new ViewTableRecord(); })

Status ViewTableRecord::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = AbstractViewTableRecord::dwgOutFields(filer); s != Status::ok)
        return s;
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
