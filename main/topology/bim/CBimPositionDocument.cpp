/*
 * Both overloads end in one loop that joins the grid helper's text for each point, using the grid
 * ids fetched at construction.
 */
#include "main/topology/bim/CBimPositionDocument.h"

#include "appcommon/CRdAxisGridUtil.h"

CBimPositionDocument::CBimPositionDocument() : m_gridIds(CRdAxisGridUtil::GetAxisGridIds()) {}

CBimPositionDocument::~CBimPositionDocument() = default;

std::wstring CBimPositionDocument::Of(const cad::Point3dArray& points, double dRotation) const
{
    std::wstring strPoints;
    for (const cad::Point3d& point : points)
        strPoints += CRdAxisGridUtil::GetAxisPointXml(m_gridIds, point, dRotation);
    // Without any placed point the points element is still written, so callers must look for a
    // point inside it, not for empty text.
    return L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><points>" + strPoints + L"</points>";
}

std::wstring CBimPositionDocument::Of(const cad::Point3d& point, double dRotation) const
{
    return Of(cad::Point3dArray{point}, dRotation);
}
