// A test module that draws, through the shared library, a chart, a table
// title and a table entity into the current drawing, so that cadhost can render them to
// pictures for a person to look at.

#include "common/drawing/CCoordinateAxis.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CDwgTableUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "common/table/OstrelDwgTable.h"

#include "CommandModuleEntry.h"

#include "host/database/Database.h"
#include "host/platform/CommandLineOutput.h"

#include <cmath>

namespace {

const wchar_t* const kGroup = L"DRAWINGPICTURESPROBE";

// A day's load of a substation on a weekday and at a weekend, with a label
// at the peak.
void drawChart()
{
    CLayerUtil::Add(L"图表", 7, cad::workingDatabase());
    CCoordinateAxis chart;
    chart.Set(2, 0.1, 0, L"时间(h)", 0, 20, 0.5, L"负荷(kW)", 0, 6, 0.7, cad::ObjectId());
    CCoordinateCurve weekday, weekend;
    weekday.m_strCurveName = L"工作日";
    weekend.m_strCurveName = L"休息日";
    for (int hour = 0; hour <= 24; ++hour) {
        weekday.m_points.emplace_back(hour, 60 + 50 * std::sin((hour - 6) * 3.14159 / 12));
        weekend.m_points.emplace_back(hour, 40 + 20 * std::sin((hour - 9) * 3.14159 / 12));
    }
    chart.AddCurve(weekday);
    chart.AddCurve(weekend);
    chart.AddXAxisLabelVert(L"高峰", cad::Point2d(12, 110));
    chart.SetDrawingName(L"配电室日负荷曲线");
    chart.Draw(cad::Point3d(0, 0, 0), L"图表");
    cad::print(L"\n[pictures] chart drawn\n");
}

// A three-row table, 60 wide and 30 high, with its title above it.
void drawTitle()
{
    cad::Database* db = cad::workingDatabase();
    const cad::ObjectId style = CTextStyleUtil::Add(L"表格文字", L"txt.shx", L"gbcbig.shx", 0.7, db);
    CPolylineUtil::AddRectangle(cad::Point2d(0, 0), cad::Point2d(60, 30), 0.0);
    for (double y : {10.0, 20.0})
        CPolylineUtil::Add(cad::Point3d(0, y, 0), cad::Point3d(60, y, 0), 0.0);
    CDwgTableUtil::DrawTitle(cad::Point3d(0, 30, 0), 60, L"监控设备分配表", 3.5, 0.7, style, false, 0.6, nullptr);
    cad::print(L"\n[pictures] title drawn\n");
}

// A table entity whose header row has texts turned either way and written
// vertically, over a row added and a column inserted after it was shaped.
void drawTable()
{
    auto* table = new OstrelDwgTable();
    table->SetRowColumnCount(2, 4);
    const wchar_t* const heads[] = {L"序号", L"逆时针", L"顺时针", L"竖排文字"};
    const int orientations[] = {0, 1, -1, 2};
    for (int column = 0; column < 4; ++column) {
        CTableCell cell = table->GetCellInfo(0, column);
        cell.SetTextString(heads[column]);
        cell.SetOrientation(orientations[column]);
        table->SetCellInfo(0, column, cell);
        table->SetCellText(1, column, std::to_wstring(column + 1));
    }
    table->SetConstantTextHeight(3.5);
    table->SetConstantWidthFactor(0.7);
    table->SetRowHeight(0, 30.0);
    table->AppendRow();
    table->SetCellText(2, 0, L"合计");
    table->InsertColumnAt(3);
    table->SetCellText(0, 3, L"插入列");
    table->SetInsertPoint(cad::Point3d(0, 40, 0));
    CDwgDatabaseUtil::PostToModelSpace(table);
    cad::print(L"\n[pictures] table drawn\n");
}

} // namespace

CAD_MODULE_EXPORT int acrxEntryPoint(cad::AppMsg message, void* appId)
{
    return testmodule::handleMessage(message, appId, kGroup,
                                     {{L"CHARTPICTURE", drawChart}, {L"TITLEPICTURE", drawTitle}, {L"TABLEPICTURE", drawTable}});
}

CAD_DEFINE_API_VERSION()
