/*
 * Keeps small values on drawing objects as extended data under an application name, and builds and
 * reads lists of such values. Setters on an open object go through SetBlock, which registers the
 * name and replaces the whole block; getters fetch the block and accept an item only if its
 * position and type code match. The overloads by id open the object and call the ones for open
 * objects. The list functions append typed items and read them back through a cursor that advances
 * only on a match, so values must be read in the order they were written.
 */
#include "common/drawing/CXDataUtil.h"

#include "host/base/DxfCode.h"
#include "host/base/ResBufCursor.h"
#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/database/ObjectGuard.h"
#include "host/database/RegAppTable.h"
#include "host/database/RegAppTableRecord.h"
#include "host/platform/CommandLineOutput.h"

#include <algorithm>

namespace {

// Null and empty names are treated alike: nothing is written and nothing is found.
bool HasName(const wchar_t* appName)
{
    return appName && *appName;
}

// Registers the application where the object's data must be registered,
// then replaces the application's block by the items (none: removes it).
void SetBlock(cad::DbObject* object, const wchar_t* appName, std::initializer_list<cad::TypedValue> items)
{
    // The setters by id pass on their guard's object without testing it and rely on this null
    // check.
    if (!object || !HasName(appName))
        return;
    // An object that is not yet in a database has none to ask, so the name is registered in the
    // working database. This has to come before setXData.
    CXDataUtil::RegApp(object->database() ? object->database() : cad::workingDatabase(), appName);
    // The name always leads the block. Since the block is replaced as a whole, one name holds one
    // tag: SetInt after SetString under the same name drops the string.
    cad::ResBuf block{cad::TypedValue(cad::dxf::kRegAppName, appName)};
    for (const cad::TypedValue& item : items)
        block.append(item);
    object->setXData(block);
}

// The application's block (1001 name first); empty when there is none.
cad::ResBuf BlockOf(const cad::DbObject* object, const wchar_t* appName)
{
    // A null object or a missing name gives an empty list, so readers need no tests of their own.
    return object && HasName(appName) ? object->xData(appName) : cad::ResBuf();
}

// The n-th item after the application name when it has the code; null
// otherwise (also past the end of the block).
const cad::TypedValue* ItemOfCode(const cad::ResBuf& block, std::size_t n, int code)
{
    // The size is tested before the item is touched. Item 0 is the application name, so values
    // start at 1. The result points into the block, which the caller must keep in a local variable
    // while using it.
    return block.size() > n && block[n].code() == code ? &block[n] : nullptr;
}

// The handle of a handle tag; false unless both words are there.
bool ReadHandle(const cad::Entity* entity, const wchar_t* appName, cad::Handle& handle)
{
    const cad::ResBuf block = BlockOf(entity, appName);
    const cad::TypedValue* low = ItemOfCode(block, 1, cad::dxf::kXdInteger32);
    const cad::TypedValue* high = ItemOfCode(block, 2, cad::dxf::kXdInteger32);
    // On failure the caller's handle is left as it was.
    if (!low || !high)
        return false;
    // The order, low word first, must match SetEntityHandle. The casts undo the signed storage: a
    // word 0xFFFFFFFE is kept as -2 and comes back as 0xFFFFFFFE.
    handle = cad::Handle::fromParts(static_cast<std::uint32_t>(low->asInt32()),
                                    static_cast<std::uint32_t>(high->asInt32()));
    return true;
}

// Runs fn on the object of the id opened in the mode; the fallback when it
// does not open.
template <class T, class R, class Fn> R WithOpened(cad::ObjectId id, cad::OpenMode mode, R fallback, Fn&& fn)
{
    // The guard lives until fn has returned, so the object must not be used after that. The type
    // of the fallback sets the result type, as false does for the readers below.
    cad::ObjectGuard<T> object(id, mode);
    return object ? fn(object.object()) : fallback;
}

// Copies the value of the cursor's item when it has the code, and moves on.
template <class Value, class Read>
bool TakeItem(cad::ResBufCursor& item, int code, Value& value, Read&& read)
{
    const cad::TypedValue* current = item.item();
    // A wrong code or the end of the list leaves both the value and the cursor alone, so the
    // caller can try another type on the same item.
    if (!current || current->code() != code)
        return false;
    // The value is copied out before the cursor moves on.
    value = read(*current);
    item.next();
    return true;
}

// The text of a handle item, which lists may hold as text or as an id.
std::wstring HandleText(const cad::TypedValue& item)
{
    // The kind of the item is tested first, because an id has to be turned into its handle before
    // it can be shown as text.
    return item.isId() ? item.asId().handle().toString() : item.asText();
}

void PrintItem(const cad::TypedValue& item)
{
    // The code decides which accessor is used, so a case must read the value in the form its code
    // stands for.
    switch (item.code()) {
    case 0:
        cad::print(L"\n图元类型:%s", item.asText().c_str());
        break;
    case 102:
        cad::print(L"\n控制字符串:%s", item.asText().c_str());
        break;
    case cad::dxf::kXdAsciiString:
        cad::print(L"\nkDxfXdAsciiString:%s", item.asText().c_str());
        break;
    case cad::dxf::kRegAppName:
        cad::print(L"\nkDxfRegAppName:%s", item.asText().c_str());
        break;
    case cad::dxf::kXdLayerName:
        cad::print(L"\nkDxfXdLayerName:%s", item.asText().c_str());
        break;
    case cad::dxf::kXdHandle:
        cad::print(L"\nkDxfXdHandle:%s", HandleText(item).c_str());
        break;
    case cad::dxf::kXdXCoord: {
        const cad::Point3d p = item.asPoint();
        cad::print(L"\nkDxfXdXCoord:(%.4f, %.4f, %.4f)", p.x, p.y, p.z);
        break;
    }
    case cad::dxf::kXdReal:
        cad::print(L"\nkDxfXdReal:%.4f", item.asReal());
        break;
    case cad::dxf::kXdInteger32:
        cad::print(L"\nkDxfXdInteger32:%d", item.asInt32());
        break;
    default:
        // Any other code, 16-bit integers among them, is printed as a number with a note that it
        // was not interpreted.
        cad::print(L"\n%d:未解析", item.code());
    }
}

} // namespace

CXDataUtil::~CXDataUtil() = default;

bool CXDataUtil::RegApp(cad::Database* pDb, const wchar_t* szAppName)
{
    if (!pDb || !HasName(szAppName))
        return false;
    // The table is opened for writing at once, because a record may have to be added.
    cad::ObjectGuard<cad::RegAppTable> table(pDb->regAppTableId(), cad::OpenMode::forWrite);
    if (!table)
        return false;
    // A name that is already there counts as success, which lets SetBlock call this before each
    // write.
    if (table->has(szAppName))
        return true;
    auto* record = new cad::RegAppTableRecord();
    // If naming fails, adding is not tried. Until add succeeds the record belongs to this function
    // and must be deleted; afterwards it belongs to the table and is only closed.
    if (record->setName(szAppName) != cad::Status::ok || table->add(record) != cad::Status::ok) {
        delete record;
        return false;
    }
    record->close();
    return true;
}

// Tags on open objects --------------------------------------------------------

void CXDataUtil::SetString(cad::DbObject* pObj, const wchar_t* szAppName, const wchar_t* szValue)
{
    SetBlock(pObj, szAppName, {cad::TypedValue(cad::dxf::kXdAsciiString, szValue)});
}

void CXDataUtil::SetInt(cad::Entity* pEnt, const wchar_t* szAppName, int nValue)
{
    SetBlock(pEnt, szAppName, {cad::TypedValue(cad::dxf::kXdInteger32, nValue)});
}

// Stores the handle as two items, low word and then high word, the order in which ReadHandle
// expects them.
void CXDataUtil::SetEntityHandle(cad::Entity* pEnt, const wchar_t* szAppName, const cad::Handle& handle)
{
    // The words are stored as the signed 32-bit integers the group holds.
    SetBlock(pEnt, szAppName,
             {cad::TypedValue(cad::dxf::kXdInteger32, static_cast<std::int32_t>(handle.low())),
              cad::TypedValue(cad::dxf::kXdInteger32, static_cast<std::int32_t>(handle.high()))});
}

void CXDataUtil::Delete(cad::Entity* pEnt, const wchar_t* szAppName)
{
    // With no items the block consists of the name alone, which removes the application's data.
    SetBlock(pEnt, szAppName, {});
}

bool CXDataUtil::HasXData(const cad::Entity* pEnt, const wchar_t* szAppName)
{
    return !BlockOf(pEnt, szAppName).empty();
}

bool CXDataUtil::GetString(const cad::DbObject* pObj, const wchar_t* szAppName, std::wstring& strValue)
{
    const cad::ResBuf block = BlockOf(pObj, szAppName);
    // Only the first value is looked at, and it must be a string. Otherwise the result is false
    // and strValue keeps its old content.
    const cad::TypedValue* text = ItemOfCode(block, 1, cad::dxf::kXdAsciiString);
    if (!text)
        return false;
    strValue = text->asText();
    return true;
}

bool CXDataUtil::HasString(const cad::Entity* pEnt, const wchar_t* szAppName, const wchar_t* szValue)
{
    std::wstring stored;
    // A null szValue is compared as an empty string. An object without the tag still gives false,
    // since GetString has to succeed first.
    return GetString(pEnt, szAppName, stored) && stored == (szValue ? szValue : L"");
}

bool CXDataUtil::GetInt(const cad::Entity* pEnt, const wchar_t* szAppName, int& nValue)
{
    const cad::ResBuf block = BlockOf(pEnt, szAppName);
    const cad::TypedValue* number = ItemOfCode(block, 1, cad::dxf::kXdInteger32);
    if (!number)
        return false;
    nValue = number->asInt32();
    return true;
}

bool CXDataUtil::HasInt(const cad::Entity* pEnt, const wchar_t* szAppName, int nValue)
{
    int stored = 0;
    // The starting value 0 cannot pass for a stored 0, because the comparison is reached only when
    // a number was found.
    return GetInt(pEnt, szAppName, stored) && stored == nValue;
}

bool CXDataUtil::GetEntityHandle(const cad::Entity* pEnt, const wchar_t* szAppName, cad::Handle& handle)
{
    return ReadHandle(pEnt, szAppName, handle);
}

bool CXDataUtil::HasEntityHandle(const cad::Entity* pEnt, const wchar_t* szAppName, const cad::Handle& handle)
{
    cad::Handle stored;
    return ReadHandle(pEnt, szAppName, stored) && stored == handle;
}

bool CXDataUtil::HasEntityHandle(const cad::Entity* pEnt, const wchar_t* szAppName,
                                 const std::vector<cad::Handle>& handles)
{
    cad::Handle stored;
    // True when the stored handle equals one of those given; an empty list gives false.
    return ReadHandle(pEnt, szAppName, stored) && std::find(handles.begin(), handles.end(), stored) != handles.end();
}

// The same by id ------------------------------------------------------------

void CXDataUtil::SetString(cad::ObjectId id, const wchar_t* szAppName, const wchar_t* szValue)
{
    // Opened as a general object and not as an entity, unlike in SetInt, SetEntityHandle and
    // Delete below. The pointer type then selects the overload for open objects.
    cad::ObjectGuard<cad::DbObject> object(id, cad::OpenMode::forWrite);
    SetString(object.object(), szAppName, szValue);
}

bool CXDataUtil::GetString(cad::ObjectId id, const wchar_t* szAppName, std::wstring& strValue)
{
    // An object that does not open gives false and leaves strValue untouched.
    return WithOpened<cad::Entity>(id, cad::OpenMode::forRead, false,
                                   [&](cad::Entity* e) { return GetString(e, szAppName, strValue); });
}

bool CXDataUtil::HasString(cad::ObjectId id, const wchar_t* szAppName, const wchar_t* szValue)
{
    // False can mean that the object did not open, that it has no such string, or that the string
    // differs.
    return WithOpened<cad::Entity>(id, cad::OpenMode::forRead, false,
                                   [&](cad::Entity* e) { return HasString(e, szAppName, szValue); });
}

void CXDataUtil::SetInt(cad::ObjectId id, const wchar_t* szAppName, int nValue)
{
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
    SetInt(entity.object(), szAppName, nValue);
}

bool CXDataUtil::GetInt(cad::ObjectId id, const wchar_t* szAppName, int& nValue)
{
    return WithOpened<cad::Entity>(id, cad::OpenMode::forRead, false,
                                   [&](cad::Entity* e) { return GetInt(e, szAppName, nValue); });
}

bool CXDataUtil::HasInt(cad::ObjectId id, const wchar_t* szAppName, int nValue)
{
    return WithOpened<cad::Entity>(id, cad::OpenMode::forRead, false,
                                   [&](cad::Entity* e) { return HasInt(e, szAppName, nValue); });
}

void CXDataUtil::SetEntityHandle(cad::ObjectId id, const wchar_t* szAppName, const cad::Handle& handle)
{
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
    SetEntityHandle(entity.object(), szAppName, handle);
}

void CXDataUtil::Delete(cad::ObjectId id, const wchar_t* szAppName)
{
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
    Delete(entity.object(), szAppName);
}

// Value lists ---------------------------------------------------------------

void CXDataUtil::AppendRegAppNameToResbuf(cad::ResBuf& list, const wchar_t* szAppName)
{
    // This replaces the list and does not add to it, so it must be the first call when a block is
    // built; values appended earlier would be lost.
    list = cad::ResBuf{cad::TypedValue(cad::dxf::kRegAppName, szAppName)};
}

void CXDataUtil::AppendToResbuf(cad::ResBuf& list, const wchar_t* szValue)
{
    list.append(cad::TypedValue(cad::dxf::kXdAsciiString, szValue));
}

void CXDataUtil::AppendToResbuf(cad::ResBuf& list, double dValue)
{
    list.append(cad::TypedValue(cad::dxf::kXdReal, dValue));
}

void CXDataUtil::AppendToResbuf(cad::ResBuf& list, const cad::Point3d& ptValue)
{
    list.append(cad::TypedValue(cad::dxf::kXdXCoord, ptValue));
}

void CXDataUtil::AppendToResbuf(cad::ResBuf& list, std::int32_t nValue)
{
    list.append(cad::TypedValue(cad::dxf::kXdInteger32, nValue));
}

void CXDataUtil::AppendInteger32ToResbuf(cad::ResBuf& list, std::int32_t nValue)
{
    // The name fixes the width at the call, whatever overload the argument's type would have
    // chosen.
    AppendToResbuf(list, nValue);
}

void CXDataUtil::AppendInteger16ToResbuf(cad::ResBuf& list, std::int16_t nValue)
{
    // Passing a 16-bit value to AppendToResbuf would promote it and store a 32-bit item. The two
    // widths have different codes, so such a value must also be read back with the 16-bit getter.
    list.append(cad::TypedValue(cad::dxf::kXdInteger16, static_cast<int>(nValue)));
}

bool CXDataUtil::GetValueFromResbuf(cad::ResBufCursor& item, std::int32_t& nValue)
{
    return TakeItem(item, cad::dxf::kXdInteger32, nValue, [](const cad::TypedValue& v) { return v.asInt32(); });
}

bool CXDataUtil::GetInteger32FromResbuf(cad::ResBufCursor& item, std::int32_t& nValue)
{
    return GetValueFromResbuf(item, nValue);
}

bool CXDataUtil::GetValueFromResbuf(cad::ResBufCursor& item, std::int16_t& nValue)
{
    // The type of the caller's variable selects the code to look for: an int16_t variable does not
    // accept an item written as 32 bits, and the cursor then stays where it is.
    return TakeItem(item, cad::dxf::kXdInteger16, nValue, [](const cad::TypedValue& v) { return v.asInt16(); });
}

bool CXDataUtil::GetInteger16FromResbuf(cad::ResBufCursor& item, std::int16_t& nValue)
{
    return GetValueFromResbuf(item, nValue);
}

bool CXDataUtil::GetValueFromResbuf(cad::ResBufCursor& item, std::wstring& strValue)
{
    return TakeItem(item, cad::dxf::kXdAsciiString, strValue, [](const cad::TypedValue& v) { return v.asText(); });
}

bool CXDataUtil::GetValueFromResbuf(cad::ResBufCursor& item, double& dValue)
{
    // Only an item stored as a real is taken; an integer item is not converted.
    return TakeItem(item, cad::dxf::kXdReal, dValue, [](const cad::TypedValue& v) { return v.asReal(); });
}

bool CXDataUtil::GetValueFromResbuf(cad::ResBufCursor& item, cad::Point3d& ptValue)
{
    return TakeItem(item, cad::dxf::kXdXCoord, ptValue, [](const cad::TypedValue& v) { return v.asPoint(); });
}

void CXDataUtil::PrintResbuf(const cad::ResBuf& list)
{
    for (const cad::TypedValue& item : list)
        PrintItem(item);
}
