/*
 * Builds one table per controller in three steps: Rows collects what hangs below it, NewTable lays
 * the rows out and sums them, and Draw places the sized tables next to each other and gives them
 * to the pen. A row's five interface counts keep the order communication, DI, DO, AI, AO from Rows
 * through to the columns and totals. The sums are taken from the rows, so anything Rows leaves out
 * is missing from the totals too.
 */
#include "main/fasbas/CBasMkxConfigTables.h"

#include "main/fasbas/CBasTableTextOption.h"
#include "main/fasbas/CBasWiringPlanUtil.h"
#include "main/topology/CStationModel.h"

#include "appcommon/CHeldDeviceLinks.h"
#include "common/drawing/CDrawingPen.h"
#include "common/table/OstrelDwgTable.h"
#include "host/database/entities/Text.h"

namespace {

constexpr int kBasConfigTableColumns = 10;

// Leaves the remark empty, so the last column of these rows is a blank cell.
CBasMkxConfigRow BasConfigTableRow(const std::wstring& number, const std::wstring& name,
                                   const CBasDeviceUtil::InterfaceCounts& interfaces, const CDevice& controller)
{
    CBasMkxConfigRow row;
    row.strNumber = number;
    row.strName = name;
    row.interfaces = interfaces;
    row.strControllerNumber = controller.GetNumber();
    return row;
}

} // namespace

CBasMkxConfigTables::CBasMkxConfigTables(const CStationModel& model) : m_model(model) {}

std::vector<CBasMkxConfigRow> CBasMkxConfigTables::Rows(const CDevice& controller) const
{
    const CHeldDeviceLinks& held = m_model.GetHeldLinks();
    std::vector<CBasMkxConfigRow> rows;
    for (const CDeviceLoop& loop : controller.subDevices) {
        std::wstring numbers;
        std::wstring lastName;
        for (const CDeviceLink& link : held.ChildLinks(controller.identity, loop.name)) {
            const CDevice child = m_model.GetDevice(link.childDeviceIdentity);
            numbers += (numbers.empty() ? L"" : L",") + child.GetNumber();
            lastName = child.Name;
        }
        // A loop takes one communication interface however many devices it has: devices 101 and
        // 102 give one row "101,102" with the name of 102. A loop without links still gets its
        // row, with empty number and name.
        rows.push_back(BasConfigTableRow(numbers, lastName, {1, 0, 0, 0, 0}, controller));
    }
    for (const CDeviceLink& link : held.ChildLinks(controller.identity, L"")) {
        const CDevice* pChild = m_model.FindDevice(link.childDeviceIdentity);
        std::vector<int> values;
        if (!pChild || !CBasDeviceUtil::GetInterfaceValues(*pChild, values))
            continue;
        // The value is tested, not copied: {3,2,0,0,0} still gives {1,0,0,0,0}, one communication
        // interface and no I/O.
        if (!values.empty() && values[0] > 0)
            rows.push_back(BasConfigTableRow(pChild->GetNumber(), pChild->Name, {1, 0, 0, 0, 0}, controller));
        else if (values.size() == CBasDeviceUtil::kInterfaceKinds)
            rows.push_back(BasConfigTableRow(pChild->GetNumber(), pChild->Name,
                                             {0, values[1], values[2], values[3], values[4]}, controller));
    }
    return rows;
}

std::unique_ptr<OstrelDwgTable> CBasMkxConfigTables::NewTable(const std::vector<CBasMkxConfigRow>& rows,
                                                              const CBasTableTextOption& text)
{
    auto table = std::make_unique<OstrelDwgTable>();
    const int dataRows = static_cast<int>(rows.size());
    // The three extra rows are the header, the spare row and the total row: 4 data rows make 7
    // table rows.
    table->SetRowColumnCount(dataRows + 3, kBasConfigTableColumns);
    table->SetFontHeight(text.dContentHeight);
    table->SetConstantTextHeight(text.dContentHeight);
    table->SetConstantWidthFactor(text.dWidthFactor);
    table->SetTextColorIndex(text.nColorIndex);
    table->SetLineColorIndex(text.nColorIndex);
    table->SetTextStyleId(text.styleId);
    const wchar_t* headers[kBasConfigTableColumns] = {L"序号", L"设备编号", L"设备名称", L"通信接口", L"DI",
                                                      L"DO",   L"AI",       L"AO",       L"模块箱",   L"备注"};
    for (int col = 0; col < kBasConfigTableColumns; ++col)
        table->SetCellText(0, col, headers[col]);
    CBasDeviceUtil::InterfaceCounts totals{};
    for (int i = 0; i < dataRows; ++i) {
        const CBasMkxConfigRow& row = rows[static_cast<size_t>(i)];
        table->SetCellText(i + 1, 0, std::to_wstring(i + 1));
        table->SetCellText(i + 1, 1, row.strNumber);
        table->SetCellText(i + 1, 2, row.strName);
        for (int k = 0; k < CBasDeviceUtil::kInterfaceKinds; ++k) {
            // The five kinds fill columns 3 to 7, between the device name and the controller
            // number in column 8. Changing the number of kinds shifts that layout, so headers,
            // column count and the fixed columns 8 and 9 must change with it.
            table->SetCellText(i + 1, 3 + k, std::to_wstring(row.interfaces[static_cast<size_t>(k)]));
            totals[static_cast<size_t>(k)] += row.interfaces[static_cast<size_t>(k)];
        }
        table->SetCellText(i + 1, 8, row.strControllerNumber);
        table->SetCellText(i + 1, 9, row.strRemark);
    }
    // The numbering runs on past the data: with 4 data rows the spare row is row 5 and shows "5",
    // the total row is row 6 and shows "6".
    const int spareRow = dataRows + 1;
    const int totalRow = dataRows + 2;
    table->SetCellText(spareRow, 0, std::to_wstring(spareRow));
    table->SetCellText(totalRow, 0, std::to_wstring(totalRow));
    table->SetCellText(totalRow, 1, L"合计");
    for (int k = 0; k < CBasDeviceUtil::kInterfaceKinds; ++k)
        table->SetCellText(totalRow, 3 + k, std::to_wstring(totals[static_cast<size_t>(k)]));
    // Sized after the last text is set, since Draw spaces the tables by the resulting width.
    table->AutoSize(true, true);
    return table;
}

void CBasMkxConfigTables::Draw(const std::vector<CDevice>& controllers, const CBasTableTextOption& text,
                               double dTitleHeight, const cad::Point3d& ptInsert, CDrawingPen& pen) const
{
    double dOffset = 0.0;
    for (const CDevice& controller : controllers) {
        std::unique_ptr<OstrelDwgTable> table = NewTable(Rows(controller), text);
        const cad::Point3d ptTable(ptInsert.x + dOffset, ptInsert.y, ptInsert.z);
        table->SetInsertPoint(ptTable);
        const double dWidth = table->GetTableSumWidth();
        // The width is read before this line because release() empties the pointer; from here on
        // the table belongs to the pen's side.
        pen.Add(table.release(), kLayer);
        pen.Add(CBasWiringPlanUtil::NewTitleText(cad::Point3d(ptTable.x, ptTable.y + 0.5 * dTitleHeight, ptTable.z),
                                                 controller.GetNumber(), dTitleHeight),
                kLayer);
        // The step depends on this table's own width: widths 100 and 80 put three tables at
        // offsets 0, 150 and 270, which leaves a gap of half the width of the table on the left.
        dOffset += 1.5 * dWidth;
    }
}
