#include "main/railsys/CStationDrawingFrame.h"

#include "main/sysdwg/CSysDwgLineLabel.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CErrorDescUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextStyleUtil.h"

#include "host/database/Database.h"

CSysDwgLineLabel CStationDrawingFrame::Style::Label(std::uint16_t nColor) const
{
    return CSysDwgLineLabel(dTextHeight, dWidthFactor, textStyleId, strLayer, nColor);
}

CStationDrawingFrame::Style CStationDrawingFrame::WorkingStyle(const std::wstring& strLayer, double dTextHeight)
{
    return {strLayer, dTextHeight, kWidthFactor, CTextStyleUtil::GetAt(kTextStyleName, cad::workingDatabase())};
}

void CStationDrawingFrame::CreateLayer(const std::wstring& strLayer)
{
    CLayerUtil::CreateIfNotExist(strLayer, kLayerColor, cad::workingDatabase());
}

bool CStationDrawingFrame::AskInsertionPoint(cad::Point3d& pt)
{
    return CGetPointUtil::GetPoint(kPointPrompt, pt);
}

void CStationDrawingFrame::SaveReport(const std::vector<std::wstring>& reportLines)
{
    CErrorDescUtil::SaveAndOpenReport(reportLines, kReportFileName);
}

std::wstring CStationDrawingFrame::TemplateFolder(const std::wstring& strSubFolder)
{
    return CAppDirectoryUtility::GetBlockDirectory() + strSubFolder;
}
