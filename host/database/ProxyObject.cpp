/*
 * Files a non-graphical proxy. In binary form the common object part comes first and the kept data
 * follows, in the same order both ways; in DXF the kept groups alone stand for the object.
 */
#include "host/database/ProxyObject.h"

#include "host/base/RxClass.h"
#include "host/filer/DxfFiler.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(ProxyObject, DbObject, L"ACAD_PROXY_OBJECT", [] { return new ProxyObject(); })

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

Status ProxyObject::dxfOutFields(DxfFiler* filer) const
{
    for (const TypedValue& g : data_.dxfGroups)
        filer->writeItem(g);
    return filer->filerStatus();
}

Status ProxyObject::dxfInFields(DxfFiler* filer)
{
    // Takes everything from the filer's position to the object's end, replacing groups held
    // before.
    ResBuf groups = ProxyData::readDxfGroups(filer);
    data_.dxfGroups = std::move(groups);
    return filer->filerStatus();
}

} // namespace cad
