/*
 * Supplies the steps a station drawing command strings together, most of them one call into a
 * drawing, device or topology utility. What ties them together is the state set at construction:
 * the drawing name serves as layer for the labels too, and text height and style reach them
 * through LabelSettings. The steps do not call one another, so their order is left to the deriving
 * command.
 */
#include "main/railsys/CStationSystemDrawingCmd.h"

#include "main/sysdwg/CSysDwgLineLabel.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CDeviceUtil.h"
#include "appcommon/CErrorDescUtil.h"
#include "appcommon/CMorvekUtil.h"
#include "appcommon/projectdb/CDevice.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextStyleUtil.h"

#include "host/database/Database.h"

CStationSystemDrawingCmd::CStationSystemDrawingCmd(const std::wstring& strDrawingName, double dTextHeight,
                                                   const std::wstring& strTemplateSubFolder)
    : m_strDrawingName(strDrawingName), m_dTextHeight(dTextHeight),
      m_textStyleId(CTextStyleUtil::GetAt(kTextStyleName, cad::workingDatabase()))
{
    // Without a sub-folder the template folder stays empty, and InsertTemplateFile then passes on
    // the bare file name. Neither place adds a separator: block directory, sub-folder and file
    // name are joined as they are, so the sub-folder has to bring its own trailing one.
    if (!strTemplateSubFolder.empty())
        m_strTemplateFolder = CAppDirectoryUtility::GetBlockDirectory() + strTemplateSubFolder;
}

CStationSystemDrawingCmd::~CStationSystemDrawingCmd() = default;

void CStationSystemDrawingCmd::CreateDrawingLayer() const
{
    CLayerUtil::CreateIfNotExist(m_strDrawingName, kLayerColor, cad::workingDatabase());
}

const CTopologyMap& CStationSystemDrawingCmd::Topology()
{
    return CTopologyMap::GetInstance();
}

std::vector<CDevice> CStationSystemDrawingCmd::GetAllDevices()
{
    std::vector<CDevice> devices;
    CDeviceUtil::GetAllDevices(devices);
    return devices;
}

std::vector<CDevice> CStationSystemDrawingCmd::GetHeadDevices(const std::vector<CDevice>& devices, int nHeadType)
{
    return CSystemDrawingUtil::FilterDevicesOfType(devices, nHeadType, true);
}

bool CStationSystemDrawingCmd::AskInsertionPoint(cad::Point3d& pt)
{
    return CGetPointUtil::GetPoint(kPointPrompt, pt);
}

void CStationSystemDrawingCmd::SaveReport(const std::vector<std::wstring>& reportLines)
{
    CErrorDescUtil::SaveAndOpenReport(reportLines, kReportFileName);
}

// The width factor is read from the member at each call, so a derived command that changes it
// affects only labels made afterwards.
CSysDwgLineLabel CStationSystemDrawingCmd::LabelSettings(std::uint16_t nColor) const
{
    return CSysDwgLineLabel(m_dTextHeight, m_dWidthFactor, m_textStyleId, m_strDrawingName, nColor);
}

bool CStationSystemDrawingCmd::InsertTemplateFile(const std::wstring& strFileName, const cad::Point3d& pt,
                                                  cad::ObjectIdArray& ids) const
{
    return CMorvekUtil::InsertDwgFile(m_strTemplateFolder + strFileName, pt, 1.0, ids);
}
