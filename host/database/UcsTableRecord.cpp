/*
 * Files a UCS record, its origin and two axes, after the name and flags of the base class. The DWG
 * side depends on equal field order in both directions, the DXF side on group codes; a DXF group
 * that is absent leaves its member unchanged.
 */
#include "host/database/UcsTableRecord.h"

#include "host/base/RxClass.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"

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

Status UcsTableRecord::dxfOutFields(DxfFiler* filer) const
{
    SymbolTableRecord::dxfOutFields(filer);
    // The class has no flag bits of its own, so group 70 carries just the kept flags.
    dxfOutNameAndFlags(filer, L"AcDbUCSTableRecord", 0);
    filer->writePoint3d(10, origin_);
    filer->writeVector3d(11, xAxis_);
    filer->writeVector3d(12, yAxis_);
    // Groups 79 and 146 are written as constants, and the reader passes over them.
    filer->writeInt16(79, 0);
    filer->writeDouble(146, 0.0);
    return filer->filerStatus();
}

Status UcsTableRecord::dxfInFields(DxfFiler* filer)
{
    SymbolTableRecord::dxfInFields(filer);
    filer->atSubclassData(L"AcDbUCSTableRecord");
    TypedValue v;
    while (!filer->atEndOfObject() && filer->readItem(v) == Status::ok) {
        // Takes groups 2 and 70 first, so the switch needs only the geometry.
        if (dxfInNameOrFlags(v))
            continue;
        switch (v.code()) {
        case 10: origin_ = v.asPoint(); break;
        case 11: xAxis_ = v.asPoint().asVector(); break;
        case 12: yAxis_ = v.asPoint().asVector(); break;
        default: break;
        }
    }
    assertWriteEnabled();
    return filer->filerStatus();
}

} // namespace cad
