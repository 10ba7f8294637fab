#pragma once

#include "appcommon/CGcslItem.h"

#include "host/base/ObjectId.h"

#include <vector>

namespace cad {
class Entity;
}

// The engineering-quantity list of an entity, kept in its XData under
// "Gcsl_App": version 2 (1070), the line count (1071), then per line name,
// spec, unit, remark (1000), quantity (1040), sub-system name and material
// type (1000). Version 1 lacked the last two; it is read, never written.
// Writing replaces the whole list and leaves other applications' XData
// alone. Nothing is reported to the user.
class CGcslXDataUtil {
public:
    CGcslXDataUtil() = default;
    virtual ~CGcslXDataUtil();

    static const wchar_t* GetAppName() { return L"Gcsl_App"; }

    // The entity open for write.
    static void SetGcslItems(cad::Entity* pEnt, const std::vector<CGcslItem>& items);
    static void SetGcslItem(cad::Entity* pEnt, const CGcslItem& item);
    // Nothing when the entity does not open for write.
    static void SetGcslItems(cad::ObjectId entId, const std::vector<CGcslItem>& items);
    static void SetGcslItem(cad::ObjectId entId, const CGcslItem& item);

    // The list replaced by the entity's lines; false, with an empty list,
    // when the entity has no record. A record of an unknown version reads
    // as no lines. A damaged record gives its counted lines with the fields
    // it lacks left empty, but never more lines than its groups can hold.
    static bool GetGcslItems(const cad::Entity* pEnt, std::vector<CGcslItem>& items);
    // False, the list untouched, when the entity does not open.
    static bool GetGcslItems(cad::ObjectId entId, std::vector<CGcslItem>& items);
};
