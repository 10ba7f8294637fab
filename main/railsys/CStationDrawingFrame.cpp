/*
 * Wraps the common steps of several station drawings around a layout passed in as a callback.
 * DrawAtAskedPoint owns the model, the catalogue run, the pen and the report list for one run and
 * lends them to the callback by reference, so the callback must not keep them. The class has no
 * state of its own; layer, text style and fonts are looked up in the working database when asked
 * for.
 */
#include "main/railsys/CStationDrawingFrame.h"

#include "main/sysdwg/CGcslCatalogRun.h"
#include "main/sysdwg/CSysDwgLineLabel.h"
#include "main/topology/CStationModel.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CErrorDescUtil.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "common/drawing/CDatabasePen.h"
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

void CStationDrawingFrame::DrawAtAskedPoint(const DrawAt& draw)
{
    CCableDbUtil::RefreshCableCache();
    // Read before the point is asked, so the drawing shows the devices as they were at that
    // moment.
    const CStationModel model = CStationModel::ReadWorkingDrawing();
    std::vector<std::wstring> reportLines;
    cad::Point3d pt;
    if (AskInsertionPoint(pt)) {
        // Every device drawn asks the catalogue for its quantity item.
        CGcslCatalogRun catalog;
        CDatabasePen pen;
        draw(model, catalog, pt, pen, reportLines);
        pen.Post();
    }
    // Also reached when no point is given; the list is then still empty.
    SaveReport(reportLines);
}

std::wstring CStationDrawingFrame::TemplateFolder(const std::wstring& strSubFolder)
{
    // Plain joining without a separator, so one has to be part of either string.
    return CAppDirectoryUtility::GetBlockDirectory() + strSubFolder;
}
