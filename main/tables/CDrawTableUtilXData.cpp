/*
 * Keeps small records on a table entity as XData, each under its own application name: string
 * lists for title handles and sub-table handles, and one integer for the sort mode. Both lists
 * share one layout, written by SetStringListXData and read back by GetStringListXData. The pointer
 * forms do the work; the id forms open the object for write and forward to them. EraseTitle
 * follows the stored title handles to their entities, while GetEntitiesByXDataHandle scans the
 * drawing for entities that carry a handle.
 */
#include "main/tables/CDrawTableUtil.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CXDataUtil.h"
#include "host/base/DxfCode.h"
#include "host/base/ResBuf.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/database/ObjectGuard.h"

namespace {

// The id forms of the string-list operations open for write, readers
// included, as the table's editing commands hold it.
template <class Fn> void WithTableForWrite(const cad::ObjectId& id, Fn&& fn)
{
    // An id that does not open leaves the guard empty and fn is not called, so a setter then does
    // nothing.
    cad::ObjectGuard<cad::DbObject> object(id, cad::OpenMode::forWrite);
    if (object)
        fn(object.object());
}

template <class Fn> bool ReadWithTableForWrite(const cad::ObjectId& id, Fn&& fn)
{
    // Stays false when the object does not open; callers can't tell that from an absent record.
    bool bRead = false;
    WithTableForWrite(id, [&](cad::DbObject* pObj) { bRead = fn(pObj); });
    return bRead;
}

} // namespace

void CDrawTableUtil::SetStringListXData(cad::DbObject* pObj, const wchar_t* szAppName,
                                        const std::vector<std::wstring>& strings)
{
    if (!pObj)
        return;
    // The name has to be registered in the object's database before XData can be stored under it.
    // An object that has no database yet falls back to the working one.
    CXDataUtil::RegApp(pObj->database() ? pObj->database() : cad::workingDatabase(), szAppName);
    // Two items precede the strings, so string i sits at index i + 2: for "A1" and "B2" the record
    // reads name, 2, A1, B2.
    cad::ResBuf record{cad::TypedValue(cad::dxf::kRegAppName, szAppName),
                       cad::TypedValue(cad::dxf::kXdInteger32, static_cast<int>(strings.size()))};
    for (const std::wstring& text : strings)
        record.append(cad::TypedValue(cad::dxf::kXdAsciiString, text));
    pObj->setXData(record);
}

bool CDrawTableUtil::GetStringListXData(const cad::DbObject* pObj, const wchar_t* szAppName,
                                        std::vector<std::wstring>& strings)
{
    if (!pObj)
        return false;
    const cad::ResBuf record = pObj->xData(szAppName);
    if (record.empty())
        return false;
    // A record without an integer in second place counts as zero strings, and the call still
    // returns true.
    const int nCount = record.size() > 1 && record[1].code() == cad::dxf::kXdInteger32 ? record[1].asInt32() : 0;
    bool bStringsLeft = true;
    for (int i = 0; i < nCount; ++i) {
        const std::size_t n = static_cast<std::size_t>(i) + 2;
        // Once an item is missing or not text the flag stays false, and the rest read empty even
        // if text follows: a count of 3 with one string stored yields that string and two empty
        // ones.
        bStringsLeft = bStringsLeft && n < record.size() && record[n].code() == cad::dxf::kXdAsciiString;
        strings.push_back(bStringsLeft ? record[n].asText() : std::wstring());
    }
    return true;
}

void CDrawTableUtil::SetTitleHandles(cad::DbObject* pObj, const std::vector<std::wstring>& handles)
{
    SetStringListXData(pObj, kTitleHandlesApp, handles);
}

void CDrawTableUtil::SetTitleHandles(const cad::ObjectId& id, const std::vector<std::wstring>& handles)
{
    WithTableForWrite(id, [&](cad::DbObject* pObj) { SetTitleHandles(pObj, handles); });
}

bool CDrawTableUtil::GetTitleHandles(const cad::DbObject* pObj, std::vector<std::wstring>& handles)
{
    return GetStringListXData(pObj, kTitleHandlesApp, handles);
}

bool CDrawTableUtil::GetTitleHandles(const cad::ObjectId& id, std::vector<std::wstring>& handles)
{
    return ReadWithTableForWrite(id, [&](cad::DbObject* pObj) { return GetTitleHandles(pObj, handles); });
}

void CDrawTableUtil::SetSubTableHandles(cad::DbObject* pObj, const std::vector<std::wstring>& handles)
{
    SetStringListXData(pObj, kSubTableHandlesApp, handles);
}

void CDrawTableUtil::SetSubTableHandles(const cad::ObjectId& id, const std::vector<std::wstring>& handles)
{
    WithTableForWrite(id, [&](cad::DbObject* pObj) { SetSubTableHandles(pObj, handles); });
}

bool CDrawTableUtil::GetSubTableHandles(const cad::DbObject* pObj, std::vector<std::wstring>& handles)
{
    return GetStringListXData(pObj, kSubTableHandlesApp, handles);
}

bool CDrawTableUtil::GetSubTableHandles(const cad::ObjectId& id, std::vector<std::wstring>& handles)
{
    return ReadWithTableForWrite(id, [&](cad::DbObject* pObj) { return GetSubTableHandles(pObj, handles); });
}

void CDrawTableUtil::EraseTitle(const cad::DbObject* pTable)
{
    std::vector<std::wstring> handles;
    if (!GetTitleHandles(pTable, handles))
        return;
    // The handles are resolved in the working database, so the table has to belong to it for its
    // titles to be found.
    cad::Database* pDb = cad::workingDatabase();
    for (const std::wstring& text : handles) {
        const cad::ObjectId id = CDwgDatabaseUtil::HandleToObjectId(cad::Handle(text), pDb);
        // The record can outlive the entities it names, for instance when a title was deleted by
        // hand.
        if (id.isValid() && !id.isErased())
            CEntityUtil::Erase(id);
    }
}

void CDrawTableUtil::EraseTitle(const cad::ObjectId& tableId)
{
    WithTableForWrite(tableId, [](cad::DbObject* pObj) { EraseTitle(pObj); });
}

void CDrawTableUtil::SetMergeTableSortMode(cad::Entity* pEnt, ItemSortMode mode)
{
    CXDataUtil::SetInt(pEnt, kMergeSortModeApp, static_cast<int>(mode));
}

void CDrawTableUtil::SetMergeTableSortMode(const cad::ObjectId& id, ItemSortMode mode)
{
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
    if (entity)
        SetMergeTableSortMode(entity.object(), mode);
}

bool CDrawTableUtil::GetMergeTableSortMode(const cad::Entity* pEnt, ItemSortMode& mode)
{
    int nStored = 0;
    if (!CXDataUtil::GetInt(pEnt, kMergeSortModeApp, nStored))
        return false;
    // Assigned only after a successful read, so on false the caller's value is unchanged.
    mode = static_cast<ItemSortMode>(nStored);
    return true;
}

bool CDrawTableUtil::GetMergeTableSortMode(const cad::ObjectId& id, ItemSortMode& mode)
{
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
    return entity && GetMergeTableSortMode(entity.object(), mode);
}

void CDrawTableUtil::GetEntitiesByXDataHandle(const wchar_t* szAppName,
                                              std::map<cad::Handle, cad::ObjectIdArray>& entities)
{
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, cad::workingDatabase())) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        cad::Handle handle;
        // Several entities may carry the same handle, hence an array per handle; entries already
        // in the map are added to, not replaced.
        if (entity && CXDataUtil::GetEntityHandle(entity.object(), szAppName, handle))
            entities[handle].push_back(id);
    }
}
