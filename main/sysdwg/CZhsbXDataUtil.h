#pragma once

#include "host/base/ObjectId.h"

#include <string>

namespace cad {
class DbObject;
}

// The marker text of an entity of a background or template drawing, kept in
// its XData under "Zhsb_App": version 1 (1070), then the text (1000). The
// generators find connection points by these texts (compared ignoring case)
// and erase the markers once used, or drop them from the copies their pen
// holds. Writing replaces the entity's marker.
class CZhsbXDataUtil {
public:
    CZhsbXDataUtil() = default;
    virtual ~CZhsbXDataUtil();

    static const wchar_t* GetAppName() { return L"Zhsb_App"; }

    // False when the entity does not open or carries no marker.
    static bool GetValue(const cad::ObjectId& entityId, std::wstring& strValue);
    // False without the XData, with a version other than 1 or without the
    // text after it; the text is set only on success.
    static bool GetValueFromObject(const cad::DbObject* pObj, std::wstring& strValue);
    // False when the entity does not open for write.
    static bool SetValue(const cad::ObjectId& entityId, const std::wstring& strValue);
    // The object open for write; true when the host took the XData.
    static bool SetValueToObject(cad::DbObject* pObj, const std::wstring& strValue);
    // Erases the circles of the working drawing that carry a marker, whatever
    // its text; other marked entities stay.
    static void EraseMarkedCircles();
};
