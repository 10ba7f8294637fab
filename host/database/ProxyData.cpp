/*
 * Moves the kept content of a proxy to and from a filer. The binary form is a fixed sequence with
 * no tags, so dwgIn must read the members in the order dwgOut writes them.
 */
#include "host/database/ProxyData.h"

#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"
#include "host/filer/TypedValueFiling.h"

namespace cad {

Status ProxyData::dwgOut(DwgFiler* filer) const
{
    filer->writeString(className);
    filer->writeString(dxfName);
    filer->writeString(appName);
    filer->writeInt32(proxyFlags);
    writeTypedValues(filer, dxfGroups.items());
    writeFilerItems(filer, fields);
    filer->writeBytes(graphics);
    return filer->filerStatus();
}

Status ProxyData::dwgIn(DwgFiler* filer)
{
    std::int32_t flags = 0;
    filer->readString(&className);
    filer->readString(&dxfName);
    filer->readString(&appName);
    filer->readInt32(&flags);
    readTypedValues(filer, dxfGroups.items());
    readFilerItems(filer, fields);
    filer->readBytes(&graphics);
    proxyFlags = flags;
    return filer->filerStatus();
}

ResBuf ProxyData::readDxfGroups(DxfFiler* filer)
{
    ResBuf groups;
    TypedValue v;
    // Stops at the object's end or the first failed read, so groups read before a failure are
    // still returned.
    while (!filer->atEndOfObject() && filer->readItem(v) == Status::ok)
        groups.append(v);
    return groups;
}

} // namespace cad
