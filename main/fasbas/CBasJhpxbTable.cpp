/*
 * Builds the wiring plan table of one controller and hands it to the pen. The link rows come from
 * the station model, the cable lengths and pipes from the topology, and both meet in one table row
 * through the link's key. The whole table is filled before anything is added to the drawing, so a
 * device with unusable interface settings leaves the drawing as it was. While the rows are written
 * the interface numbers are summed, and the sums close the table together with the configuration
 * text.
 */
#include "main/fasbas/CBasJhpxbTable.h"

#include "main/fasbas/CBasDeviceUtil.h"
#include "main/fasbas/CBasWiringPlanUtil.h"
#include "main/topology/CPipeQuantity.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CHeldDeviceLinks.h"
#include "common/base/CConvertUtil.h"
#include "common/drawing/CDrawingPen.h"
#include "common/table/OstrelDwgRegionTable.h"

#include <vector>

namespace {

// An entry's position is its column number, and the code below writes to those numbers directly: 3
// to 7 are the interface kinds, 13 the device connected to. Moving a header means moving the
// matching writes.
const std::vector<std::wstring> kJhpxbHeaders{L"序号",   L"设备名称", L"设备编号",     L"通信接口",     L"DI",
                                              L"DO",     L"AI",       L"AO",           L"线缆类型",     L"线缆属性",
                                              L"线缆长度", L"钢管防护型号", L"钢管防护长度", L"接至设备编号"};

// The route's cables and pipes into columns 8 to 12.
void WriteJhpxbRoute(OstrelDwgTable& table, int nRow, const CPxjhbRow& row, const CTopologyMap& topology)
{
    const std::wstring key = row.GetKey();
    const double dLength = topology.GetLinkCableLength(key);
    std::vector<CPipeQuantity> pipes;
    topology.GetLinkPipeQuantities(key, pipes);
    std::vector<CLinkCable> cables;
    CDeviceLink::ParseCables(row.cables, cables);
    std::vector<std::wstring> types, lengths, pipeTypes, pipeLengths;
    // Type and length are added in pairs, so the lines of the two cells match up. The length
    // counts parallel cables: 2 cables on a 35 m link give 70 m. Pipe quantities below are taken
    // as the topology states them, with no such factor.
    for (const CLinkCable& cable : cables) {
        types.push_back(cable.type + L"-" + cable.spec);
        lengths.push_back(CBasWiringPlanUtil::FormatLength(cable.count * dLength));
    }
    for (const CPipeQuantity& pipe : pipes) {
        pipeTypes.push_back(pipe.m_pipeType);
        pipeLengths.push_back(CBasWiringPlanUtil::FormatLength(pipe.m_quantity));
    }
    table.SetCellText(nRow, 8, CBasWiringPlanUtil::JoinLines(types));
    table.SetCellText(nRow, 10, CBasWiringPlanUtil::JoinLines(lengths));
    table.SetCellText(nRow, 11, CBasWiringPlanUtil::JoinLines(pipeTypes));
    table.SetCellText(nRow, 12, CBasWiringPlanUtil::JoinLines(pipeLengths));
}

} // namespace

CBasJhpxbTable::CBasJhpxbTable(const CStationModel& model, const CTopologyMap& topology)
    : m_model(model), m_topology(topology)
{
}

bool CBasJhpxbTable::Draw(const CDevice& controller, const std::wstring& configText, double dHeight,
                          const cad::Point3d& ptInsert, CDrawingPen& pen, CDevice& badDevice) const
{
    std::unique_ptr<OstrelDwgRegionTable> table = NewTable(controller, configText, dHeight, badDevice);
    if (!table)
        return false;
    table->SetInsertPoint(ptInsert);
    // Releasing the pointer hands the finished table over to the pen; this method must not use it
    // afterwards. The title follows, so it is never drawn without its table.
    pen.Add(table.release(), CBasWiringPlanUtil::kLayer);
    CBasWiringPlanUtil::AddTitle(pen, ptInsert, controller, dHeight);
    return true;
}

// Returns null as soon as a group's first device has no five interface pieces; the half-filled
// table is then freed by its pointer and badDevice names the device.
std::unique_ptr<OstrelDwgRegionTable> CBasJhpxbTable::NewTable(const CDevice& controller,
                                                               const std::wstring& configText, double dHeight,
                                                               CDevice& badDevice) const
{
    const std::vector<CPxjhbRow> rows = CBasWiringPlanUtil::GetLinkRows(controller, m_model.GetDevices());
    const CHeldDeviceLinks& held = m_model.GetHeldLinks();
    auto table = std::make_unique<OstrelDwgRegionTable>();
    // The three extra rows are the header at row 0, the totals and the configuration text. The
    // links take rows 1 to n.
    table->SetRowColumnCount(static_cast<int>(rows.size()) + 3, CBasWiringPlanUtil::kColumns);
    table->SetConstantTextHeight(dHeight);
    table->SetConstantHorAlignment(CTableCell::kLeftAlignment);
    table->SetConstantWidthFactor(0.7);
    CBasWiringPlanUtil::WriteHeaders(*table, kJhpxbHeaders);
    std::vector<int> totals(CBasDeviceUtil::kInterfaceKinds, 0);
    // Last table row of the current group. A group of three starting at row 1 sets it to 3, so
    // rows 2 and 3 skip the interface cells and row 4 opens the next group.
    int groupEnd = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int nRow = static_cast<int>(i) + 1;
        const CDevice child = m_model.GetDevice(rows[i].childDeviceIdentity);
        table->SetCellText(nRow, 0, std::to_wstring(nRow));
        table->SetCellText(nRow, 1, child.Name);
        table->SetCellText(nRow, 2, child.GetNumber());
        if (nRow > groupEnd) {
            std::vector<std::wstring> pieces;
            // The test is for exactly five pieces, so a trailing comma, which adds an empty sixth,
            // is refused as well. More than five would write past the interface columns and past
            // the totals.
            if (!CBasDeviceUtil::GetInterfacePieces(child, pieces) || pieces.size() != totals.size()) {
                badDevice = child;
                return nullptr;
            }
            for (size_t k = 0; k < pieces.size(); ++k) {
                // The cell shows the text as the device states it, while the total takes its
                // number. Merged devices are not added, as their group is counted once through its
                // first.
                table->SetCellText(nRow, 3 + static_cast<int>(k), pieces[k]);
                totals[k] += CConvertUtil::ToLong(pieces[k]);
            }
            CBasWiringPlanUtil::MergeInterfaceCells(*table, nRow, rows[i].count);
            groupEnd = nRow + rows[i].count - 1;
        }
        WriteJhpxbRoute(*table, nRow, rows[i], m_topology);
        table->SetCellText(nRow, 13, CBasWiringPlanUtil::GetConnectedToNumber(rows[i], controller, held));
    }
    CBasWiringPlanUtil::WriteTotalAndConfigRows(*table, totals, configText);
    // Sizing comes last because it depends on the text of all cells, the totals and configuration
    // rows included.
    table->AutoSize(true, true);
    return table;
}
