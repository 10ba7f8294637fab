#include "host/database/ProxyObject.h"

#include "host/database/RxClass.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(ProxyObject, DbObject, L"ACAD_PROXY_OBJECT", [] { return new ProxyObject(); })

Status ProxyObject::subErase(bool erasing)
{
    return (data_.proxyFlags & ProxyData::kEraseAllowed) ? DbObject::subErase(erasing) : Status::notApplicable;
}

Status ProxyObject::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = DbObject::dwgOutFields(filer); s != Status::ok)
        return s;
    return data_.dwgOut(filer);
}

Status ProxyObject::dwgInFields(DwgFiler* filer)
{
    if (const Status s = DbObject::dwgInFields(filer); s != Status::ok)
        return s;
    return data_.dwgIn(filer);
}

} // namespace cad
