/*
 * Reads one entry per link below a controller and lays the entries out as a table. ReadEntries
 * gathers each device's interfaces, cables, lengths and pipes, and Draw passes them through
 * NewTable to the pen. An entry takes one or two table rows as RowsOf decides, and entries of one
 * loop share merged interface cells. Entry index and table row therefore run apart, and NewTable
 * tracks them separately.
 */
#include "main/fasbas/CBasPxJhbTable.h"

#include "main/fasbas/CBasTableTextOption.h"
#include "main/fasbas/CBasWiringPlanUtil.h"
#include "main/fasbas/CFasCableLength.h"
#include "main/topology/CPipeQuantity.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CHeldDeviceLinks.h"
#include "common/drawing/CDrawingPen.h"
#include "common/table/OstrelDwgTable.h"

#include <algorithm>
#include <cstddef>

namespace {

// The order fixes the column numbers used as literals below: interfaces in 3 to 7, cables and
// pipes in 8 to 12, the connected device in 13. Moving a header means changing those numbers too.
const std::vector<std::wstring> kPxJhbHeaders{L"序号",       L"设备名称",        L"设备编号", L"通信接口", L"DI",
                                              L"DO",         L"AI",              L"AO",       L"线缆类型", L"线缆属性",
                                              L"线缆长度(m)", L"钢管防护型号", L"钢管防护长度(m)", L"接至设备编号"};

// Columns 8 to 12 of one table row: the cables in [first, last) and the
// first (or, on the second row, the last) attribute and pipe.
void WritePxJhbCables(OstrelDwgTable& table, int nRow, const CBasWiringPlanRow& entry, size_t first, size_t last,
                      bool bLastPipe)
{
    std::vector<std::wstring> lengths;
    for (double dLength : entry.cableLengths)
        lengths.push_back(CBasWiringPlanUtil::FormatLength(dLength));
    // Cuts the same range out of the types and the lengths, so each length stays beside its cable.
    // It needs first <= last and last no greater than the size of either list.
    const auto part = [first, last](const std::vector<std::wstring>& lines) {
        return std::vector<std::wstring>(lines.begin() + static_cast<std::ptrdiff_t>(first),
                                         lines.begin() + static_cast<std::ptrdiff_t>(last));
    };
    table.SetCellText(nRow, 8, CBasWiringPlanUtil::JoinLines(part(entry.cableTypes)));
    table.SetCellText(nRow, 10, CBasWiringPlanUtil::JoinLines(part(lengths)));
    // On an empty list size() - 1 wraps round to the largest size_t; the comparison in the next
    // statement then fails and the cell stays blank. The pipe index below works the same way.
    const size_t attribute = bLastPipe ? entry.cableAttributes.size() - 1 : 0;
    table.SetCellText(nRow, 9, attribute < entry.cableAttributes.size() ? entry.cableAttributes[attribute] : L"");
    const size_t pipe = bLastPipe ? entry.pipeTypes.size() - 1 : 0;
    const bool hasPipe = pipe < entry.pipeTypes.size();
    // Type and length use one index, so they belong to the same pipe: pipes A and B give A with
    // its length on the first row and B with its length on the second.
    table.SetCellText(nRow, 11, hasPipe ? entry.pipeTypes[pipe] : L"");
    table.SetCellText(nRow, 12, hasPipe ? CBasWiringPlanUtil::FormatLength(entry.pipeLengths[pipe]) : L"");
}

} // namespace

CBasPxJhbTable::CBasPxJhbTable(const CStationModel& model, const CTopologyMap& topology)
    : m_model(model), m_topology(topology)
{
}

bool CBasPxJhbTable::ReadEntries(const CDevice& controller, std::vector<CBasWiringPlanRow>& entries,
                                 CDevice& badDevice) const
{
    entries.clear();
    const CHeldDeviceLinks& held = m_model.GetHeldLinks();
    for (const CPxjhbRow& row : CBasWiringPlanUtil::GetLinkRows(controller, m_model.GetDevices())) {
        CBasWiringPlanRow entry;
        // The number of entries that share one set of interface cells; NewTable uses it to find
        // the end of a run.
        entry.count = row.count;
        const CDevice child = m_model.GetDevice(row.childDeviceIdentity);
        entry.strDeviceName = child.Name;
        entry.strNumber = child.GetNumber();
        std::vector<int> values;
        // The size test makes the copy below fit the fixed array. The first device that fails is
        // handed back and reading stops, with the earlier entries still in the list.
        if (!CBasDeviceUtil::GetInterfaceValues(child, values) || values.size() != entry.interfaces.size()) {
            badDevice = child;
            return false;
        }
        std::copy(values.begin(), values.end(), entry.interfaces.begin());
        const std::wstring key = row.GetKey();
        // One route length serves all cables of the link; CFasCableLength::Of derives each cable's
        // own length from it.
        const double dRoute = m_topology.GetLinkCableLength(key);
        std::vector<CLinkCable> cables;
        CDeviceLink::ParseCables(row.cables, cables);
        for (const CLinkCable& cable : cables) {
            entry.cableTypes.push_back(cable.type + L"-" + cable.spec);
            // An empty attribute per cable keeps this list as long as the list of types.
            entry.cableAttributes.emplace_back();
            entry.cableLengths.push_back(CFasCableLength::Of(cable, dRoute));
        }
        std::vector<CPipeQuantity> pipes;
        m_topology.GetLinkPipeQuantities(key, pipes);
        // A link without pipes gets one entry with no type and length 0, so its pipe lists aren't
        // empty.
        if (pipes.empty())
            pipes.emplace_back(L"", 0.0);
        for (const CPipeQuantity& pipe : pipes) {
            entry.pipeTypes.push_back(pipe.m_pipeType);
            entry.pipeLengths.push_back(pipe.m_quantity);
        }
        entry.strConnectedTo = CBasWiringPlanUtil::GetConnectedToNumber(row, controller, held);
        entries.push_back(entry);
    }
    return true;
}

void CBasPxJhbTable::Draw(const std::vector<CBasWiringPlanRow>& entries, const CDevice& controller,
                          const std::wstring& configText, const CBasTableTextOption& text, double dTitleHeight,
                          const cad::Point3d& ptInsert, CDrawingPen& pen)
{
    std::unique_ptr<OstrelDwgTable> table = NewTable(entries, configText, text);
    table->SetInsertPoint(ptInsert);
    // release() gives the table away, so it must not be used through this pointer afterwards.
    pen.Add(table.release(), CBasWiringPlanUtil::kLayer);
    CBasWiringPlanUtil::AddTitle(pen, ptInsert, controller, dTitleHeight);
}

// Any number of commas gives two rows: "101" takes 1, "101,102" and "101,102,103" take 2. The
// table size, the merged spans and the row counter all rely on this answer, so they have to keep
// asking here.
int CBasPxJhbTable::RowsOf(const CBasWiringPlanRow& entry)
{
    return entry.strNumber.find(L',') == std::wstring::npos ? 1 : 2;
}

std::unique_ptr<OstrelDwgTable> CBasPxJhbTable::NewTable(const std::vector<CBasWiringPlanRow>& entries,
                                                         const std::wstring& configText,
                                                         const CBasTableTextOption& text)
{
    int tableRows = 0;
    for (const CBasWiringPlanRow& entry : entries)
        tableRows += RowsOf(entry);
    auto table = std::make_unique<OstrelDwgTable>();
    // Entries taking 1, 2 and 1 rows make 4, plus 3 gives 7: row 0 for the headers and two rows
    // after the entries for the total and the configuration text.
    table->SetRowColumnCount(tableRows + 3, CBasWiringPlanUtil::kColumns);
    table->SetConstantTextHeight(text.dContentHeight);
    table->SetConstantHorAlignment(CTableCell::kLeftAlignment);
    table->SetConstantWidthFactor(0.7);
    table->SetConstantTextStyleId(text.styleId);
    CBasWiringPlanUtil::WriteHeaders(*table, kPxJhbHeaders);
    std::vector<int> totals(CBasDeviceUtil::kInterfaceKinds, 0);
    size_t groupEnd = 0;
    int nRow = 1;
    for (size_t i = 0; i < entries.size(); ++i) {
        const CBasWiringPlanRow& entry = entries[i];
        // Numbers the entries, not the table rows: an entry after a two-row one still gets the
        // next number.
        table->SetCellText(nRow, 0, std::to_wstring(i + 1));
        table->SetCellText(nRow, 1, entry.strDeviceName);
        table->SetCellText(nRow, 2, entry.strNumber);
        table->SetCellText(nRow, 13, entry.strConnectedTo);
        // True for the first entry of a run. With a count of 3 at i = 0, groupEnd becomes 3 and
        // entries 1 and 2 skip this block; if they take 1, 2 and 1 rows, the merged cells span 4.
        // A count of 0 is treated as 1, and a run can't reach past the last entry.
        if (i >= groupEnd) {
            // The loop's devices share the cells of the run's first; the run
            // spans the table rows its entries take.
            groupEnd = std::min(entries.size(), i + static_cast<size_t>(std::max(entry.count, 1)));
            int spannedRows = 0;
            for (size_t j = i; j < groupEnd; ++j)
                spannedRows += RowsOf(entries[j]);
            for (size_t k = 0; k < entry.interfaces.size(); ++k) {
                table->SetCellText(nRow, 3 + static_cast<int>(k), std::to_wstring(entry.interfaces[k]));
                // Added once per run, from its first entry, so a loop of three devices doesn't
                // count its interfaces three times.
                totals[k] += entry.interfaces[k];
            }
            CBasWiringPlanUtil::MergeInterfaceCells(*table, nRow, spannedRows);
        }
        const size_t cables = entry.cableTypes.size();
        if (RowsOf(entry) == 1) {
            WritePxJhbCables(*table, nRow, entry, 0, cables, false);
        } else {
            // The last cable goes to the second row: 3 cables split into [0, 2) and [2, 3), and a
            // single cable leaves the first row's cable cells empty. The test for 0 keeps cables -
            // 1 from wrapping round.
            WritePxJhbCables(*table, nRow, entry, 0, cables == 0 ? 0 : cables - 1, false);
            WritePxJhbCables(*table, nRow + 1, entry, cables == 0 ? 0 : cables - 1, cables, true);
            // Number, name, device number and connected device span both rows. The interface
            // columns are left out because the run's merge has covered them already.
            for (int col : {0, 1, 2, 13})
                table->MergeCell(nRow, col, 2, 1);
        }
        // Moves on by the rows this entry took, so the next one starts below its second row if
        // there is one.
        nRow += RowsOf(entry);
    }
    // Comes after the loop because the totals are complete only then, and before AutoSize so that
    // these rows count towards the sizes.
    CBasWiringPlanUtil::WriteTotalAndConfigRows(*table, totals, configText);
    table->AutoSize(true, true);
    return table;
}
