/*
 * Gathers what a BAS controller's wiring plan tables are built from and writes the cells and title
 * they have in common. The functions are static and share no state, so the rows, module types and
 * texts pass through arguments and results. GetLinkRows supplies the link rows, from which
 * GetConnectedToNumber finds each row's upstream number. The module types filled by
 * GetModuleNumbers go to GetConfigText, whose text fits the last row written by
 * WriteTotalAndConfigRows. The table must have its final row count before that, since the last two
 * rows are found from the count.
 */
#include "main/fasbas/CBasWiringPlanUtil.h"

#include "main/fasbas/CBasDeviceUtil.h"
#include "main/topology/CStationModel.h"

#include "appcommon/CBasMkUtil.h"
#include "appcommon/CCommonUtil.h"
#include "appcommon/CFasUtil.h"
#include "appcommon/CHeldDeviceLinks.h"
#include "appcommon/CMkxConfigUtil.h"
#include "appcommon/projectdb/CDevice.h"
#include "common/base/CConvertUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CDrawingPen.h"
#include "common/drawing/CLayerUtil.h"
#include "common/table/OstrelDwgTable.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Text.h"
#include "host/platform/Format.h"

#include <cmath>

CBasWiringPlanUtil::~CBasWiringPlanUtil() = default;

std::vector<CPxjhbRow> CBasWiringPlanUtil::GetLinkRows(const CDevice& controller, const std::vector<CDevice>& devices)
{
    std::vector<CDeviceLink> links;
    CFasUtil::GetAllChildLinks(controller.identity, devices, links);
    // Each row stands at the index of its link, so the order GetAllChildLinks gives is kept. The
    // counting below depends on links of one loop being neighbours in it.
    std::vector<CPxjhbRow> rows(links.size());
    int counter = 0;
    std::wstring previousLoop;
    // Walking backwards lets the first link of a run end up with the run's length without a second
    // pass. For the loops "", A, A, A, B the counts are set from the end as 1, 1, 2, 3, 1, which
    // reads 1, 3, 2, 1, 1 from the top.
    for (size_t i = links.size(); i-- > 0;) {
        // Only the link part of the row is assigned; the count follows below.
        static_cast<CDeviceLink&>(rows[i]) = links[i];
        const std::wstring& loop = links[i].parentSubDeviceName;
        // An empty loop name restarts the count even after another empty one, so neighbouring
        // direct links never form a run.
        if (loop.empty() || CStringUtil::CompareNoCase(loop, previousLoop) != 0)
            counter = 1;
        else
            ++counter;
        rows[i].count = counter;
        previousLoop = loop;
    }
    return rows;
}

std::wstring CBasWiringPlanUtil::GetConnectedToNumber(const CPxjhbRow& row, const CDevice& controller,
                                                     const CHeldDeviceLinks& held)
{
    if (row.parentSubDeviceName.empty())
        return controller.GetNumber();
    CDeviceIdentity previous;
    CFasUtil::GetPreviousDevice(row, held, previous);
    // The first device on a loop has the controller itself before it, and its number is then taken
    // from the object passed in instead of being looked up through the identity.
    return previous == controller.identity ? controller.GetNumber() : previous.GetDevice().GetNumber();
}

bool CBasWiringPlanUtil::GetModuleNumbers(cad::ObjectId controllerId, std::vector<CBasModuleType>& types)
{
    std::map<std::wstring, int> config;
    CMkxConfigUtil::GetModuleConfigById(controllerId, config);
    // The types have to be loaded before the next statement, because back() needs at least one
    // element.
    CBasMkUtil::GetModuleTypes(types);
    // The communication module is the last type; an unnamed one is the
    // built-in module the configuration dialog offers.
    types.back().name = CBasDeviceUtil::GetCommModuleName();
    // The configuration is keyed by module name, so the communication type must have its final
    // name before this loop. A type without an entry keeps the number it was loaded with.
    for (CBasModuleType& type : types) {
        const auto it = config.find(type.name);
        if (it != config.end())
            type.moduleCount = it->second;
    }
    // The result tells only whether a configuration is stored, not whether a name matched; the
    // types are filled in either case.
    return !config.empty();
}

bool CBasWiringPlanUtil::CheckHasLinks(const CDevice& controller, const CStationModel& model)
{
    // The rows are built only to see whether there are any, so this check uses the same links as
    // the table rows.
    if (!GetLinkRows(controller, model.GetDevices()).empty())
        return true;
    CRefusalUtil::Print(L"\n模块箱的连接关系不存在!", L"no table was drawn: nothing is linked to the module box");
    return false;
}

bool CBasWiringPlanUtil::ReadModuleTypes(cad::ObjectId controllerId, std::vector<CBasModuleType>& types)
{
    if (GetModuleNumbers(controllerId, types))
        return true;
    CRefusalUtil::Print(L"\n模块箱未配置模块信息!", L"no table was drawn: the module box has no modules configured");
    return false;
}

bool CBasWiringPlanUtil::PickTablePoint(cad::Point3d& ptInsert)
{
    if (!CCommonUtil::GetPoint(L"\n选择表格插入点:", ptInsert))
        return false;
    // The layer is made after the point is given, so a cancelled prompt does not add it to the
    // drawing.
    CLayerUtil::CreateIfNotExist(kLayer, 7, cad::workingDatabase());
    return true;
}

std::wstring CBasWiringPlanUtil::GetConfigText(const std::vector<CBasModuleType>& types, bool bModules)
{
    // The list must hold the four input and output types first, in the order DI, DO, AI, AO that
    // the formats expect, and the communication type last.
    const CBasModuleType& comm = types.back();
    const auto value = [&types, bModules](size_t i) {
        // Two modules of 16 channels give 2 with bModules and 32 without. The communication entry
        // shows its module number in both forms.
        return bModules ? types[i].moduleCount : types[i].moduleCount * types[i].channelCount;
    };
    const wchar_t* format = bModules ? L"通信接口(%s):%d; DI16:%d; DO16:%d; AI8:%d; AO4:%d"
                                     : L"通信接口(%s):%d; DI:%d; DO:%d; AI:%d; AO:%d";
    return cad::format(format, comm.name.c_str(), comm.moduleCount, value(0), value(1), value(2), value(3));
}

std::wstring CBasWiringPlanUtil::JoinLines(const std::vector<std::wstring>& lines)
{
    std::wstring text;
    // The break goes before each line but the first, so there is none at the end. An empty line
    // keeps its break, and an empty list gives an empty text.
    for (size_t i = 0; i < lines.size(); ++i)
        text += (i == 0 ? L"" : L"\n") + lines[i];
    return text;
}

std::wstring CBasWiringPlanUtil::FormatLength(double dValue)
{
    const std::wstring text = CConvertUtil::ToString(dValue, 2, true);
    // A tiny negative value such as -0.001 can round to "-0", which would look odd in a cell.
    return text == L"-0" ? L"0" : text;
}

void CBasWiringPlanUtil::WriteHeaders(OstrelDwgTable& table, const std::vector<std::wstring>& headers)
{
    for (int col = 0; col < static_cast<int>(headers.size()); ++col) {
        table.SetCellText(0, col, headers[static_cast<size_t>(col)]);
        table.SetCellHorAlignment(0, col, CTableCell::kCenterAlignment);
    }
}

void CBasWiringPlanUtil::WriteTotalAndConfigRows(OstrelDwgTable& table, const std::vector<int>& totals,
                                                 const std::wstring& configText)
{
    const int configRow = table.GetRowCount() - 1;
    const int totalRow = configRow - 1;
    table.SetCellText(totalRow, 0, L"合计");
    // Five totals fill columns 3 to 7, the same columns that MergeInterfaceCells merges.
    for (size_t k = 0; k < totals.size(); ++k)
        table.SetCellText(totalRow, 3 + static_cast<int>(k), std::to_wstring(totals[k]));
    table.SetCellText(configRow, 0, L"模块配置");
    // The span starts at column 1 and is 13 columns wide, which leaves column 0 for the label.
    table.MergeCell(configRow, 1, 1, kColumns - 1);
    table.SetCellText(configRow, 1, configText);
}

void CBasWiringPlanUtil::MergeInterfaceCells(OstrelDwgTable& table, int nRow, int nRows)
{
    // A group of one row has nothing to merge.
    if (nRows < 2)
        return;
    for (int col = 3; col <= 7; ++col)
        table.MergeCell(nRow, col, nRows, 1);
}

cad::Text* CBasWiringPlanUtil::NewTitleText(const cad::Point3d& ptPosition, const std::wstring& strText, double dHeight)
{
    // The text is allocated here and returned as a plain pointer, so the caller has to pass it on,
    // as AddTitle does to the pen.
    auto* text = new cad::Text(ptPosition, strText, cad::ObjectId(), dHeight, 0.0);
    text->setHorizontalMode(cad::TextHorzMode::left);
    text->setVerticalMode(cad::TextVertMode::base);
    text->setAlignmentPoint(ptPosition);
    return text;
}

void CBasWiringPlanUtil::AddTitle(CDrawingPen& pen, const cad::Point3d& ptInsert, const CDevice& controller,
                                  double dHeight)
{
    // The base line lies half a text height above the insertion point: at y 100 with height 5 the
    // title stands at 102.5, clear of the table's top edge.
    cad::Text* text = NewTitleText(cad::Point3d(ptInsert.x, ptInsert.y + 0.5 * dHeight, ptInsert.z),
                                   cad::format(L"%s(%s)配线计划表", controller.Name.c_str(),
                                               controller.GetNumber().c_str()),
                                   dHeight);
    text->setWidthFactor(0.7);
    pen.Add(text, kLayer);
}
