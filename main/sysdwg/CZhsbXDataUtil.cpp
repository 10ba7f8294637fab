/*
 * Keeps a marker text in an entity's XData as a version number followed by the text. The calls
 * taking an id open the entity and pass it to the calls taking an object, which do the reading and
 * writing. Both sides depend on the same order of items and the same version.
 */
#include "main/sysdwg/CZhsbXDataUtil.h"

#include "appcommon/CAppXDataUtil.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CXDataUtil.h"

#include "host/base/ResBufCursor.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Circle.h"

#include <cstdint>

namespace {

constexpr std::int16_t kZhsbVersion = 1;

} // namespace

CZhsbXDataUtil::~CZhsbXDataUtil() = default;

bool CZhsbXDataUtil::GetValue(const cad::ObjectId& entityId, std::wstring& strValue)
{
    cad::ObjectGuard<cad::DbObject> object(entityId, cad::OpenMode::forRead);
    return object && GetValueFromObject(object.object(), strValue);
}

bool CZhsbXDataUtil::GetValueFromObject(const cad::DbObject* pObj, std::wstring& strValue)
{
    cad::ResBuf block;
    cad::ResBufCursor item;
    std::int16_t version = 0;
    // On success the cursor stands on the item after the version, where the text is read next.
    if (!pObj || !CAppXDataUtil::ReadVersionedBlock(pObj, GetAppName(), block, item, version))
        return false;
    return version == kZhsbVersion && CXDataUtil::GetValueFromResbuf(item, strValue);
}

bool CZhsbXDataUtil::SetValue(const cad::ObjectId& entityId, const std::wstring& strValue)
{
    cad::ObjectGuard<cad::DbObject> object(entityId, cad::OpenMode::forWrite);
    return object && SetValueToObject(object.object(), strValue);
}

bool CZhsbXDataUtil::SetValueToObject(cad::DbObject* pObj, const std::wstring& strValue)
{
    cad::ResBuf block;
    // The order is the stored format: application name, version, text. GetValueFromObject reads it
    // back in this order.
    CXDataUtil::AppendRegAppNameToResbuf(block, GetAppName());
    CXDataUtil::AppendInteger16ToResbuf(block, kZhsbVersion);
    // Passed as a C string, so a text with an embedded null character ends there.
    CXDataUtil::AppendToResbuf(block, strValue.c_str());
    return pObj && CAppXDataUtil::ReplaceBlock(pObj, block);
}

void CZhsbXDataUtil::EraseMarkedCircles()
{
    std::wstring text;
    // GetValue opens and leaves each circle before Erase is called on it. A circle whose marker
    // has another version fails GetValue and stays.
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, cad::workingDatabase()))
        if (CEntityUtil::IsKindOf(id, cad::Circle::desc()) && GetValue(id, text))
            CEntityUtil::Erase(id);
}
