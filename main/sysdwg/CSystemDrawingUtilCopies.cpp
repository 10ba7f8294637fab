/*
 * Finds entities by the text mark attached to them and reads their centres or drops them from a
 * drawing copy. The lookups on a plain entity list take the first match and change nothing, while
 * the one on a copy takes the last match still present and drops it. Marks are compared without
 * regard to case, and position queries without a match yield the origin.
 */
#include "main/sysdwg/CSystemDrawingUtil.h"

#include "main/sysdwg/CZhsbXDataUtil.h"

#include "common/base/CStringUtil.h"
#include "common/drawing/CDrawingCopy.h"
#include "common/drawing/CEntityUtil.h"

#include "host/database/entities/Circle.h"

cad::Entity* CSystemDrawingUtil::FindMarkedEntity(const std::vector<cad::Entity*>& entities, int nMark)
{
    const std::wstring mark = std::to_wstring(nMark);
    std::wstring text;
    for (cad::Entity* entity : entities)
        if (CZhsbXDataUtil::GetValueFromObject(entity, text) && CStringUtil::CompareNoCase(text, mark) == 0)
            return entity;
    return nullptr;
}

bool CSystemDrawingUtil::GetMarkedEntityCenter(const std::vector<cad::Entity*>& entities, int nMark, cad::Point3d& pt)
{
    const cad::Entity* marked = FindMarkedEntity(entities, nMark);
    if (!marked)
        return false;
    pt = CEntityUtil::GetCenterPoint(marked);
    return true;
}

cad::Point3d CSystemDrawingUtil::GetMarkedEntityPosition(const std::vector<cad::Entity*>& entities, int nMark)
{
    cad::Point3d pt = cad::Point3d::kOrigin;
    // The result can be ignored because pt is left untouched without a match and so stays at the
    // origin.
    GetMarkedEntityCenter(entities, nMark, pt);
    return pt;
}

void CSystemDrawingUtil::DropMarkedCircles(CDrawingCopy& copy)
{
    std::wstring text;
    // Any readable mark is enough, whatever its text; circles without one stay. Drop is called
    // while the list is being walked, so it must not change that list.
    for (const cad::Entity* entity : copy.Entities())
        if (cad::Circle::cast(entity) && CZhsbXDataUtil::GetValueFromObject(entity, text))
            copy.Drop(entity);
}

cad::Point3d CSystemDrawingUtil::TakeMarkedEntityCenter(const std::wstring& strMark, CDrawingCopy& copy)
{
    std::wstring text;
    const std::vector<cad::Entity*>& entities = copy.Entities();
    // Skipping dropped entities makes repeated calls with one mark return its matches one after
    // another, from the back of the list.
    for (auto it = entities.rbegin(); it != entities.rend(); ++it) {
        if (copy.IsDropped(*it) || !CZhsbXDataUtil::GetValueFromObject(*it, text) ||
            CStringUtil::CompareNoCase(text, strMark) != 0)
            continue;
        copy.Drop(*it);
        // The entity is still read after being dropped, so Drop must not destroy it.
        return CEntityUtil::GetCenterPoint(*it);
    }
    return cad::Point3d::kOrigin;
}
