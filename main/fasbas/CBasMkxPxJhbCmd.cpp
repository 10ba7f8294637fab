#include "main/fasbas/CBasMkxPxJhbCmd.h"

#include "main/fasbas/CBasTableTextOption.h"
#include "main/fasbas/CFasCableLength.h"
#include "main/fasbas/CBasWiringPlanUtil.h"

#include "appcommon/CCommonUtil.h"
#include "appcommon/CHeldDeviceLinks.h"
#include "appcommon/CSelectRdDeviceEntItemDlg.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "common/drawing/CDatabasePen.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/table/OstrelDwgTable.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/Database.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"
#include "host/ui/MessageBox.h"
#include "host/ui/ResourceScope.h"
#include "main/topology/CTopologyMapUtil.h"
#include "main/topology/CPipeQuantity.h"
#include "main/topology/CTopologyMap.h"
#include "main/topology/CStationModel.h"

#include <algorithm>
#include <cstddef>

namespace {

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
    const auto part = [first, last](const std::vector<std::wstring>& lines) {
        return std::vector<std::wstring>(lines.begin() + static_cast<std::ptrdiff_t>(first),
                                         lines.begin() + static_cast<std::ptrdiff_t>(last));
    };
    table.SetCellText(nRow, 8, CBasWiringPlanUtil::JoinLines(part(entry.cableTypes)));
    table.SetCellText(nRow, 10, CBasWiringPlanUtil::JoinLines(part(lengths)));
    const size_t attribute = bLastPipe ? entry.cableAttributes.size() - 1 : 0;
    table.SetCellText(nRow, 9, attribute < entry.cableAttributes.size() ? entry.cableAttributes[attribute] : L"");
    const size_t pipe = bLastPipe ? entry.pipeTypes.size() - 1 : 0;
    const bool hasPipe = pipe < entry.pipeTypes.size();
    table.SetCellText(nRow, 11, hasPipe ? entry.pipeTypes[pipe] : L"");
    table.SetCellText(nRow, 12, hasPipe ? CBasWiringPlanUtil::FormatLength(entry.pipeLengths[pipe]) : L"");
}

// The device of the picked entity: the only one, or the one the user
// chooses among several; false when there is none or the choice is
// cancelled.
bool ChoosePxJhbDevice(cad::ObjectId id, CDevice& device)
{
    std::vector<CDevice> held;
    OstrelDeviceCollection::GetDevices(id, held);
    if (held.size() <= 1) {
        if (held.empty())
            return false;
        device = held.front();
        return true;
    }
    const cad::ResourceScope resources(cad::thisModuleResources());
    CSelectRdDeviceEntItemDlg dlg;
    dlg.SetDevices(held);
    if (dlg.doModal() != cad::Dialog::kOk)
        return false;
    const int index = dlg.GetSelectedIndex();
    if (index < 0 || index >= static_cast<int>(held.size()))
        return false;
    device = held[static_cast<size_t>(index)];
    return true;
}

} // namespace

CBasMkxPxJhbCmd::CBasMkxPxJhbCmd() = default;

CBasMkxPxJhbCmd::~CBasMkxPxJhbCmd() = default;

bool CBasMkxPxJhbCmd::BuildEntries(const CDevice& controller, const CStationModel& model,
                                   const CTopologyMap& topology, std::vector<CBasWiringPlanRow>& entries,
                                   CDevice& badDevice)
{
    entries.clear();
    const CHeldDeviceLinks& held = model.GetHeldLinks();
    for (const CPxjhbRow& row : CBasWiringPlanUtil::GetLinkRows(controller, model.GetDevices())) {
        CBasWiringPlanRow entry;
        entry.count = row.count;
        const CDevice child = model.GetDevice(row.childDeviceIdentity);
        entry.strDeviceName = child.Name;
        entry.strNumber = child.GetNumber();
        std::vector<int> values;
        if (!CBasDeviceUtil::GetInterfaceValues(child, values) || values.size() != entry.interfaces.size()) {
            badDevice = child;
            return false;
        }
        std::copy(values.begin(), values.end(), entry.interfaces.begin());
        const std::wstring key = row.GetKey();
        const double dRoute = topology.GetLinkCableLength(key);
        std::vector<CLinkCable> cables;
        CDeviceLink::ParseCables(row.cables, cables);
        for (const CLinkCable& cable : cables) {
            entry.cableTypes.push_back(cable.type + L"-" + cable.spec);
            entry.cableAttributes.emplace_back();
            entry.cableLengths.push_back(CFasCableLength::Of(cable, dRoute));
        }
        std::vector<CPipeQuantity> pipes;
        topology.GetLinkPipeQuantities(key, pipes);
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

int CBasMkxPxJhbCmd::RowsOf(const CBasWiringPlanRow& entry)
{
    return entry.strNumber.find(L',') == std::wstring::npos ? 1 : 2;
}

std::unique_ptr<OstrelDwgTable> CBasMkxPxJhbCmd::NewTable(const std::vector<CBasWiringPlanRow>& entries,
                                                          const std::wstring& configText,
                                                          const CBasTableTextOption& text)
{
    int tableRows = 0;
    for (const CBasWiringPlanRow& entry : entries)
        tableRows += RowsOf(entry);
    auto table = std::make_unique<OstrelDwgTable>();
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
        table->SetCellText(nRow, 0, std::to_wstring(i + 1));
        table->SetCellText(nRow, 1, entry.strDeviceName);
        table->SetCellText(nRow, 2, entry.strNumber);
        table->SetCellText(nRow, 13, entry.strConnectedTo);
        if (i >= groupEnd) {
            // The loop's devices share the cells of the run's first; the run
            // spans the table rows its entries take.
            groupEnd = std::min(entries.size(), i + static_cast<size_t>(std::max(entry.count, 1)));
            int spannedRows = 0;
            for (size_t j = i; j < groupEnd; ++j)
                spannedRows += RowsOf(entries[j]);
            for (size_t k = 0; k < entry.interfaces.size(); ++k) {
                table->SetCellText(nRow, 3 + static_cast<int>(k), std::to_wstring(entry.interfaces[k]));
                totals[k] += entry.interfaces[k];
            }
            CBasWiringPlanUtil::MergeInterfaceCells(*table, nRow, spannedRows);
        }
        const size_t cables = entry.cableTypes.size();
        if (RowsOf(entry) == 1) {
            WritePxJhbCables(*table, nRow, entry, 0, cables, false);
        } else {
            WritePxJhbCables(*table, nRow, entry, 0, cables == 0 ? 0 : cables - 1, false);
            WritePxJhbCables(*table, nRow + 1, entry, cables == 0 ? 0 : cables - 1, cables, true);
            for (int col : {0, 1, 2, 13})
                table->MergeCell(nRow, col, 2, 1);
        }
        nRow += RowsOf(entry);
    }
    CBasWiringPlanUtil::WriteTotalAndConfigRows(*table, totals, configText);
    table->AutoSize(true, true);
    return table;
}

void CBasMkxPxJhbCmd::Execute()
{
    int nInfoScale = 1, nLabelScale = 1;
    cad::ObjectId controllerId;
    if (!CBasDeviceUtil::PromptController(nInfoScale, nLabelScale, controllerId))
        return;
    CCableDbUtil::RefreshCableCache();
    CDevice controller;
    if (!ChoosePxJhbDevice(controllerId, controller))
        return;
    if (!CBasDeviceUtil::IsController(controller)) {
        cad::printToCommandLine(L"\n选择是的实体不是模块箱/PLC.");
        return;
    }
    const CStationModel model = CStationModel::ReadWorkingDrawing();
    if (CBasWiringPlanUtil::GetLinkRows(controller, model.GetDevices()).empty()) {
        cad::printToCommandLine(L"\n模块箱的连接关系不存在!");
        return;
    }
    if (!CTopologyMapUtil::LoadTopology()) {
        cad::printToCommandLine(L"\n加载拓扑关系失败, 必须首先在连接关系属性中计算所有线缆路径和长度.");
        return;
    }
    std::vector<CBasWiringPlanRow> entries;
    CDevice badDevice;
    if (!BuildEntries(controller, model, CTopologyMap::GetInstance(), entries, badDevice)) {
        cad::MessageBox::show(CBasDeviceUtil::InterfaceErrorText(badDevice));
        return;
    }
    std::vector<CBasModuleType> types;
    if (!CBasWiringPlanUtil::GetModuleNumbers(controllerId, types)) {
        cad::printToCommandLine(L"\n模块箱未配置模块信息!");
        return;
    }
    cad::Point3d ptInsert;
    if (!CCommonUtil::GetPoint(L"\n选择表格插入点:", ptInsert))
        return;
    CLayerUtil::CreateIfNotExist(CBasWiringPlanUtil::kLayer, 7, cad::workingDatabase());
    const double dHeight = 1.0 * nLabelScale;
    std::unique_ptr<OstrelDwgTable> table =
        NewTable(entries, CBasWiringPlanUtil::GetConfigText(types, true), CBasTableTextOption::Read(dHeight));
    table->SetInsertPoint(ptInsert);
    CDatabasePen pen;
    pen.Add(table.release(), CBasWiringPlanUtil::kLayer);
    CBasWiringPlanUtil::AddTitle(pen, ptInsert, controller, dHeight);
    pen.Post();
}
