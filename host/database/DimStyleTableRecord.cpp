/*
 * Stores the dimension variables set on a style in a map by group code and falls back to
 * defaultDimVar() for the rest. Only set variables are filed, so an unset one stays unset through
 * a save and load and goes on reading as its default. Both readers collect the values first and
 * then replace the whole map.
 */
#include "host/database/DimStyleTableRecord.h"

#include "host/base/RxClass.h"
#include "host/filer/DxfFiler.h"
#include "host/filer/TypedValueFiling.h"

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(DimStyleTableRecord, SymbolTableRecord, L"DIMSTYLE", [] { return new DimStyleTableRecord(); })

TypedValue DimStyleTableRecord::defaultDimVar(int code)
{
    switch (code) {
    case 40: case 144: case 146: return {code, 1.0};
    case 41: case 140: return {code, 2.5};
    case 42: case 147: return {code, 0.625};
    case 43: return {code, 3.75};
    case 44: return {code, 1.25};
    case 141: return {code, 2.5};
    case 143: return {code, 0.03937007874016};
    case 77: return {code, 1};
    case 78: return {code, 8};
    case 172: return {code, 1};
    case 271: return {code, 2};
    case 272: return {code, 2};
    case 277: return {code, 2};
    // The separator is held as the integer code of its character, 46 for a point.
    case 278: return {code, static_cast<int>(L'.')};
    case 289: return {code, 3};
    case 371: case 372: return {code, -2};
    }
    // Codes not listed above get the empty value of their type: empty text, 0.0, a null id, or
    // integer 0 for the remainder.
    switch (dxfValueType(code)) {
    case DxfValueType::text: return {code, L""};
    case DxfValueType::real: return {code, 0.0};
    case DxfValueType::objectId: return {code, ObjectId()};
    default: return {code, 0};
    }
}

TypedValue DimStyleTableRecord::dimVar(int code) const
{
    // Looks up without inserting, so reading a variable does not make it count as set.
    auto it = vars_.find(code);
    return it == vars_.end() ? defaultDimVar(code) : it->second;
}

Status DimStyleTableRecord::setDimVar(const TypedValue& value)
{
    // Checked before assertWriteEnabled(), so a refused code does not mark the record as modified.
    if (dxfValueType(value.code()) == DxfValueType::invalid)
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    vars_[value.code()] = value;
    return Status::ok;
}

Status DimStyleTableRecord::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = SymbolTableRecord::dwgOutFields(filer); s != Status::ok)
        return s;
    ResBuf::Items items;
    for (const auto& [code, v] : vars_)
        items.push_back(v);
    return writeTypedValues(filer, items);
}

Status DimStyleTableRecord::dwgInFields(DwgFiler* filer)
{
    if (const Status s = SymbolTableRecord::dwgInFields(filer); s != Status::ok)
        return s;
    ResBuf::Items items;
    if (const Status s = readTypedValues(filer, items); s != Status::ok)
        return s;
    // Cleared only after the list was read in full; a failed read returns earlier and keeps the
    // old variables.
    vars_.clear();
    for (TypedValue& v : items)
        vars_[v.code()] = std::move(v);
    return Status::ok;
}

} // namespace cad

namespace cad {

Status DimStyleTableRecord::dxfOutFields(DxfFiler* filer) const
{
    SymbolTableRecord::dxfOutFields(filer);
    dxfOutNameAndFlags(filer, L"AcDbDimStyleTableRecord", 0);
    for (const auto& [code, value] : vars_)
        filer->writeItem(value);
    return filer->filerStatus();
}

Status DimStyleTableRecord::dxfInFields(DxfFiler* filer)
{
    SymbolTableRecord::dxfInFields(filer);
    filer->atSubclassData(L"AcDbDimStyleTableRecord");
    std::map<int, TypedValue> vars;
    TypedValue v;
    // The name, flags and subclass markers share the stream with the variables and are kept out of
    // the map. If a code occurs twice, the last value wins.
    while (!filer->atEndOfObject() && filer->readItem(v) == Status::ok)
        if (!dxfInNameOrFlags(v) && v.code() != 100 && dxfValueType(v.code()) != DxfValueType::invalid)
            vars[v.code()] = v;
    assertWriteEnabled();
    vars_ = std::move(vars);
    return filer->filerStatus();
}

} // namespace cad
