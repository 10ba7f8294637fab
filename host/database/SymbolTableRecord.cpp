/*
 * Checks and compares symbol names, and keeps and files the name and flags that derived records
 * share. A name given to setName must pass validation and a duplicate check in the owning table,
 * while names read from files skip both. Each of these paths, and erasing too, invalidates the
 * owning table's index. In DXF the base writes only its subclass marker, and derived records add
 * name and flags through dxfOutNameAndFlags.
 */
#include "host/database/SymbolTableRecord.h"

#include "host/base/RxClass.h"
#include "host/database/Database.h"
#include "host/database/SymbolTable.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"

#include <cwctype>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(SymbolTableRecord, DbObject, L"", nullptr)

Status validateSymbolName(const std::wstring& name, bool allowLeadingStar)
{
    // The empty test must come first, since front() and back() below need at least one character.
    if (name.empty() || name.size() > 255)
        return Status::invalidSymbolTableName;
    if (name.front() == L' ' || name.back() == L' ')
        return Status::invalidSymbolTableName;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const wchar_t c = name[i];
        if (c < 32)
            return Status::invalidSymbolTableName;
        // With allowLeadingStar "*U1" passes, but "A*1" is still refused by the set below.
        if (c == L'*' && i == 0 && allowLeadingStar)
            continue;
        if (std::wstring_view(L"<>/\\\":;?*|,=`").find(c) != std::wstring_view::npos)
            return Status::invalidSymbolTableName;
    }
    return Status::ok;
}

// Folds only a to z, whatever the locale: "Wall-é" gives "WALL-é", so names differing in the case
// of é stay distinct.
std::wstring symbolNameKey(const std::wstring& name)
{
    std::wstring key = name;
    for (wchar_t& c : key)
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
    return key;
}

bool symbolNamesEqual(const std::wstring& a, const std::wstring& b) { return symbolNameKey(a) == symbolNameKey(b); }

Status SymbolTableRecord::setName(const std::wstring& name)
{
    if (const Status s = validateSymbolName(name, true); s != Status::ok)
        return s;
    // A change of case only, "wall" to "Wall", skips the lookup, which could otherwise find this
    // very record.
    if (!ownerId().isNull() && !symbolNamesEqual(name, name_)) {
        if (auto* table = SymbolTable::cast(ownerId().object()); table && table->has(name))
            return Status::duplicateKey;
    }
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    name_ = name;
    invalidateOwnerIndex();
    return Status::ok;
}

void SymbolTableRecord::invalidateOwnerIndex() const
{
    if (auto* table = SymbolTable::cast(ownerId().object()))
        table->invalidateIndex();
}

Status SymbolTableRecord::subErase(bool erasing)
{
    invalidateOwnerIndex();
    return DbObject::subErase(erasing);
}

Status SymbolTableRecord::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = DbObject::dwgOutFields(filer); s != Status::ok)
        return s;
    // Name, then 16-bit flags: dwgInFields must read them in the same order.
    filer->writeString(name_);
    filer->writeInt16(static_cast<std::int16_t>(flags_));
    return filer->filerStatus();
}

Status SymbolTableRecord::dwgInFields(DwgFiler* filer)
{
    if (const Status s = DbObject::dwgInFields(filer); s != Status::ok)
        return s;
    std::int16_t flags = 0;
    filer->readString(&name_);
    filer->readInt16(&flags);
    flags_ = flags;
    invalidateOwnerIndex();
    return filer->filerStatus();
}

Status SymbolTableRecord::dxfOutFields(DxfFiler* filer) const
{
    filer->writeString(100, L"AcDbSymbolTableRecord");
    return filer->filerStatus();
}

Status SymbolTableRecord::dxfOutNameAndFlags(DxfFiler* filer, const wchar_t* subclass, int ownFlagBits) const
{
    filer->writeString(100, subclass);
    filer->writeString(2, name_);
    // Kept flags 64 with own bits 4 are written as 68.
    filer->writeInt16(70, static_cast<std::int16_t>(flags_ | ownFlagBits));
    return filer->filerStatus();
}

// True means the item was used, so the caller's loop can go on to the next one.
bool SymbolTableRecord::dxfInNameOrFlags(const TypedValue& item)
{
    if (item.code() == 2)
        setNameFromFile(item.asText());
    else if (item.code() == 70)
        setFlags(static_cast<int>(item.asInt()));
    else
        return false;
    return true;
}

void SymbolTableRecord::setNameFromFile(const std::wstring& name)
{
    assertWriteEnabled();
    name_ = name;
    invalidateOwnerIndex();
}

Status SymbolTableRecord::dxfInFields(DxfFiler* filer)
{
    filer->atSubclassData(L"AcDbSymbolTableRecord");
    return filer->filerStatus();
}

} // namespace cad
