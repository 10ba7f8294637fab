#include "main/railsys/CScreenModule.h"

#include "main/sysdwg/CSystemDrawingUtil.h"

#include "common/drawing/CDrawingCopy.h"
#include "common/drawing/CExtentUtil.h"

#include <array>

namespace {

// The marker of each role (rows in the order of CScreenModule::Role) in
// the kinds 1 to 4; 0 where the kind has no such point.
constexpr std::array<std::array<int, 4>, 9> kScreenRoleMarkers{{
    {1, 9, 11, 7},  // port 1: chain 1, the uplink of a row's first module
    {3, 6, 8, 5},   // port 2 in: chain 2 from the previous module, the player's bus
    {4, 7, 9, 0},   // port 2 out
    {8, 1, 1, 1},   // port 3 in: chain 3 from the previous module, the player's bus
    {9, 2, 2, 0},   // port 3 out
    {2, 8, 10, 6},  // label of cable 2
    {5, 5, 6, 3},   // label of cable 5
    {7, 4, 5, 4},   // label of cable 6
    {0, 0, 7, 0},   // label of cable 6 of a pair's second screen
}};

} // namespace

CScreenModule::CScreenModule(int kind, const CDrawingCopy* pCopy) : m_kind(kind), m_pCopy(pCopy) {}

const std::vector<cad::Entity*>& CScreenModule::GetEntities() const
{
    static const std::vector<cad::Entity*> none;
    return m_pCopy ? m_pCopy->Entities() : none;
}

int CScreenModule::GetRoleMarker(int kind, Role role)
{
    if (kind < kSingle || kind > kMergedRowLast)
        return 0;
    return kScreenRoleMarkers[static_cast<std::size_t>(role)][static_cast<std::size_t>(kind - 1)];
}

cad::Point3d CScreenModule::GetRolePoint(Role role) const
{
    const int marker = GetRoleMarker(m_kind, role);
    return marker == 0 ? cad::Point3d() : CSystemDrawingUtil::GetMarkedEntityPosition(GetEntities(), marker);
}

double CScreenModule::GetWidth() const
{
    return CExtentUtil::GetWidth(m_pCopy ? m_pCopy->Extents() : cad::Extents3d());
}
