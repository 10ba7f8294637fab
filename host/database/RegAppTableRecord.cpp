/*
 * Files a registered application in DXF as little more than its name and flags, after the base
 * record's part.
 */
#include "host/database/RegAppTableRecord.h"

#include "host/base/RxClass.h"
#include "host/filer/DxfFiler.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(RegAppTableRecord, SymbolTableRecord, L"APPID", [] { return new RegAppTableRecord(); })

} // namespace cad

namespace cad {

Status RegAppTableRecord::dxfOutFields(DxfFiler* filer) const
{
    SymbolTableRecord::dxfOutFields(filer);
    return dxfOutNameAndFlags(filer, L"AcDbRegAppTableRecord", 0);
}

Status RegAppTableRecord::dxfInFields(DxfFiler* filer)
{
    SymbolTableRecord::dxfInFields(filer);
    filer->atSubclassData(L"AcDbRegAppTableRecord");
    TypedValue v;
    // The base part and the subclass marker must be consumed first; the remaining groups are then
    // offered one by one.
    while (!filer->atEndOfObject() && filer->readItem(v) == Status::ok)
        dxfInNameOrFlags(v);
    return filer->filerStatus();
}

} // namespace cad
