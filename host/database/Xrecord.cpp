/*
 * Holds a list of typed values and files it after the object's own data. Lists set by callers are
 * checked against the group codes that would upset the DXF structure, while both readers take the
 * values as they come from the filer.
 */
#include "host/database/Xrecord.h"

#include "host/base/RxClass.h"
#include "host/filer/DxfFiler.h"
#include "host/filer/TypedValueFiling.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(Xrecord, DbObject, L"XRECORD", [] { return new Xrecord(); })

Status Xrecord::rbChain(ResBuf& out) const
{
    out = data_;
    return Status::ok;
}

Status Xrecord::setFromRbChain(const ResBuf& data)
{
    // The whole list is checked before anything is stored, so one bad item leaves the old data in
    // place. Code 0, for example, would start a new object in a DXF file.
    for (const TypedValue& v : data)
        if (v.code() == 0 || v.code() == 5 || v.code() == 100 || v.code() == 105 || v.code() >= 1000 ||
            dxfValueType(v.code()) == DxfValueType::invalid)
            return Status::invalidResBuf;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    data_ = data;
    return Status::ok;
}

Status Xrecord::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = DbObject::dwgOutFields(filer); s != Status::ok)
        return s;
    return writeTypedValues(filer, data_.items());
}

Status Xrecord::dwgInFields(DwgFiler* filer)
{
    if (const Status s = DbObject::dwgInFields(filer); s != Status::ok)
        return s;
    return readTypedValues(filer, data_.items());
}

} // namespace cad

namespace cad {

Status Xrecord::dxfOutFields(DxfFiler* filer) const
{
    filer->writeString(100, L"AcDbXrecord");
    // Written even for an empty list: the reader drops one leading 280, so a data item with code
    // 280 survives only behind this one.
    filer->writeInt16(280, 1);
    for (const TypedValue& v : data_)
        filer->writeItem(v);
    return filer->filerStatus();
}

Status Xrecord::dxfInFields(DxfFiler* filer)
{
    filer->atSubclassData(L"AcDbXrecord");
    ResBuf data;
    TypedValue v;
    // The cloning flag (280) comes first; every later group is data.
    if (!filer->atEndOfObject() && filer->readItem(v) == Status::ok && v.code() != 280)
        filer->pushBackItem();
    while (!filer->atEndOfObject() && filer->readItem(v) == Status::ok)
        data.append(v);
    assertWriteEnabled();
    data_ = std::move(data);
    return filer->filerStatus();
}

} // namespace cad
