/*
 * Runs a railway system drawing from start to end and leaves the shape of each tree to the derived
 * class's DrawRootTree. Execute goes through its stages in a fixed order, and a missing scale, an
 * empty root list, a failed topology load or a cancelled preparation ends it before anything is
 * drawn by DrawRootTree. DrawAxisRangeText is a helper that derived drawings may call while their
 * trees are drawn.
 */
#include "main/railsys/CRailwaySystemDrawingCmd.h"

#include "main/sysdwg/CSystemDrawingPreamble.h"

#include "appcommon/CDeviceUtil.h"
#include "appcommon/CRdAxisGridUtil.h"

#include "common/drawing/CTextUtil.h"

#include "host/database/Database.h"
#include "host/database/entities/Text.h"
#include "host/platform/CommandLineOutput.h"

CRailwaySystemDrawingCmd::CRailwaySystemDrawingCmd(const Settings& settings)
    : CSwitchTreeSystemDrawingCmd(false, settings.labelForm), m_settings(settings)
{
}

CRailwaySystemDrawingCmd::~CRailwaySystemDrawingCmd() = default;

void CRailwaySystemDrawingCmd::Execute()
{
    if (!CSystemDrawingPreamble::ReadDrawingScale(m_nDrawingScale, m_settings.noScaleMessage))
        return;
    std::vector<CDevice> devices;
    CollectDevicesOfTypeRange(m_settings.nLowestType, m_settings.nHighestType, devices);
    const std::vector<CDevice> roots = GetRootDevicesOfType(devices, m_settings.nRootType);
    if (roots.empty()) {
        cad::printToCommandLine(m_settings.noRootMessage);
        return;
    }
    if (!LoadTopology() || !PrepareDrawing(m_settings.title, m_settings.nSubSystemCode))
        return;
    // The index must be filled before the first tree, since children are found through it. The
    // roots come from the full list, so narrowing the candidates does not remove a root.
    IndexDevices(ChildCandidates(devices));
    cad::Point3d pt = m_ptInsert;
    for (const CDevice& root : roots)
        pt.y -= DrawRootTree(root, pt, Topology()) + 2000.0;
}

std::vector<CDevice> CRailwaySystemDrawingCmd::ChildCandidates(const std::vector<CDevice>& devices) const
{
    return devices;
}

void CRailwaySystemDrawingCmd::DrawAxisRangeText(const cad::Point3d& pt, const CDevice& device)
{
    // A drawing without grids still counts as read, because the optional then holds an empty list.
    if (!m_axisGridIds)
        m_axisGridIds = CRdAxisGridUtil::GetAxisGridIds();
    cad::Point3d position;
    std::wstring range;
    if (!CDeviceUtil::GetDevicePositionById(device.identity.GetObjectId(), position) ||
        !CRdAxisGridUtil::FindAxisRangeText(*m_axisGridIds, position, range))
        return;
    const cad::ObjectId textId = CTextUtil::Add(pt, range.c_str(), m_dTextHeight, m_dWidthFactor, m_textStyleId, 0.0,
                                                m_strDrawingName.c_str(), cad::workingDatabase());
    CTextUtil::SetAlignment(textId, cad::TextHorzMode::center, cad::TextVertMode::base);
}
