#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/base/Handle.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cad {
class Database;
class DbObject;
class Entity;
class ResBuf;
class ResBufCursor;
} // namespace cad

// Extended entity data kept under an application name: single-value tags
// and value lists built and read item by item. A tag is the application's
// block: 1001 application name, then a 1000 text, a 1071 integer, or a
// handle as two 1071 words (low word first). Setting a tag replaces that
// application's block and leaves the others alone.
//
// The setters register the application in the drawing the object belongs
// to (the working drawing for an object in none); failures are not
// reported. Readers answer false for a missing block, another layout or a
// null object.
class VRELCOMMONLIB_API CXDataUtil {
public:
    CXDataUtil() = default;
    virtual ~CXDataUtil();

    // Adds the name to the database's registered applications when missing.
    // False when the table does not open for write or the record cannot be
    // added.
    static bool RegApp(cad::Database* pDb, const wchar_t* szAppName);

    // Tags on an object the caller holds open (for write for the setters).
    static void SetString(cad::DbObject* pObj, const wchar_t* szAppName, const wchar_t* szValue);
    static void SetInt(cad::Entity* pEnt, const wchar_t* szAppName, int nValue);
    static void SetEntityHandle(cad::Entity* pEnt, const wchar_t* szAppName, const cad::Handle& handle);
    // Removes the application's block.
    static void Delete(cad::Entity* pEnt, const wchar_t* szAppName);
    static bool HasXData(const cad::Entity* pEnt, const wchar_t* szAppName);
    // The output is set only on success.
    static bool GetString(const cad::DbObject* pObj, const wchar_t* szAppName, std::wstring& strValue);
    // Case-sensitive.
    static bool HasString(const cad::Entity* pEnt, const wchar_t* szAppName, const wchar_t* szValue);
    static bool GetInt(const cad::Entity* pEnt, const wchar_t* szAppName, int& nValue);
    static bool HasInt(const cad::Entity* pEnt, const wchar_t* szAppName, int nValue);
    // False unless both words are there.
    static bool GetEntityHandle(const cad::Entity* pEnt, const wchar_t* szAppName, cad::Handle& handle);
    static bool HasEntityHandle(const cad::Entity* pEnt, const wchar_t* szAppName, const cad::Handle& handle);
    // Whether the stored handle is any of the handles.
    static bool HasEntityHandle(const cad::Entity* pEnt, const wchar_t* szAppName,
                                const std::vector<cad::Handle>& handles);

    // The same by id: setters open the object for write, readers for read
    // (so entities on locked layers are read); nothing happens, or false,
    // when it does not open.
    static void SetString(cad::ObjectId id, const wchar_t* szAppName, const wchar_t* szValue);
    static bool GetString(cad::ObjectId id, const wchar_t* szAppName, std::wstring& strValue);
    static bool HasString(cad::ObjectId id, const wchar_t* szAppName, const wchar_t* szValue);
    static void SetInt(cad::ObjectId id, const wchar_t* szAppName, int nValue);
    static bool GetInt(cad::ObjectId id, const wchar_t* szAppName, int& nValue);
    static bool HasInt(cad::ObjectId id, const wchar_t* szAppName, int nValue);
    static void SetEntityHandle(cad::ObjectId id, const wchar_t* szAppName, const cad::Handle& handle);
    static void Delete(cad::ObjectId id, const wchar_t* szAppName);

    // Building a value list: the first call makes the list hold the 1001
    // application name alone, whatever it held; each append adds one item.
    static void AppendRegAppNameToResbuf(cad::ResBuf& list, const wchar_t* szAppName);
    static void AppendToResbuf(cad::ResBuf& list, const wchar_t* szValue);          // 1000
    static void AppendToResbuf(cad::ResBuf& list, double dValue);                   // 1040
    static void AppendToResbuf(cad::ResBuf& list, const cad::Point3d& ptValue);     // 1010
    static void AppendToResbuf(cad::ResBuf& list, std::int32_t nValue);             // 1071
    static void AppendInteger32ToResbuf(cad::ResBuf& list, std::int32_t nValue);    // 1071
    static void AppendInteger16ToResbuf(cad::ResBuf& list, std::int16_t nValue);    // 1070

    // Reading a value list item by item: when the cursor stands on an item of
    // the expected code its value is copied and the cursor moves on (true);
    // otherwise neither changes (false).
    static bool GetValueFromResbuf(cad::ResBufCursor& item, std::int32_t& nValue);   // 1071
    static bool GetInteger32FromResbuf(cad::ResBufCursor& item, std::int32_t& nValue); // 1071
    static bool GetValueFromResbuf(cad::ResBufCursor& item, std::int16_t& nValue);   // 1070
    static bool GetInteger16FromResbuf(cad::ResBufCursor& item, std::int16_t& nValue); // 1070
    static bool GetValueFromResbuf(cad::ResBufCursor& item, std::wstring& strValue);  // 1000
    static bool GetValueFromResbuf(cad::ResBufCursor& item, double& dValue);         // 1040
    static bool GetValueFromResbuf(cad::ResBufCursor& item, cad::Point3d& ptValue);  // 1010

    // One command-line line per item, for any list (entity lists too).
    static void PrintResbuf(const cad::ResBuf& list);
};
