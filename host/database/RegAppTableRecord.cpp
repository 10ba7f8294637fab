#include "host/database/RegAppTableRecord.h"

#include "host/database/RxClass.h"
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
    while (!filer->atEndOfObject() && filer->readItem(v) == Status::ok) {
        if (v.code() == 2)
            setNameFromFile(v.asText());
        else if (v.code() == 70)
            setFlags(static_cast<int>(v.asInt()));
    }
    return filer->filerStatus();
}

} // namespace cad
