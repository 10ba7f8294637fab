#include "main/fasbas/CBasMkxJhpxbCmd.h"

#include "main/fasbas/CBasDeviceUtil.h"
#include "main/fasbas/CBasWiringPlanUtil.h"

#include "appcommon/CCommonUtil.h"
#include "appcommon/CHeldDeviceLinks.h"
#include "common/base/CConvertUtil.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CDatabasePen.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/table/OstrelDwgRegionTable.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/Database.h"
#include "host/platform/CommandLineOutput.h"
#include "host/ui/MessageBox.h"
#include "main/topology/CTopologyMapUtil.h"
#include "main/topology/CPipeQuantity.h"
#include "main/topology/CTopologyMap.h"
#include "main/topology/CStationModel.h"

#include <vector>

namespace {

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

CBasMkxJhpxbCmd::CBasMkxJhpxbCmd() = default;

CBasMkxJhpxbCmd::~CBasMkxJhpxbCmd() = default;

std::unique_ptr<OstrelDwgRegionTable> CBasMkxJhpxbCmd::NewTable(const CDevice& controller,
                                                                const CStationModel& model,
                                                                const CTopologyMap& topology,
                                                                const std::wstring& configText, double dHeight,
                                                                CDevice& badDevice)
{
    const std::vector<CPxjhbRow> rows = CBasWiringPlanUtil::GetLinkRows(controller, model.GetDevices());
    const CHeldDeviceLinks& held = model.GetHeldLinks();
    auto table = std::make_unique<OstrelDwgRegionTable>();
    table->SetRowColumnCount(static_cast<int>(rows.size()) + 3, CBasWiringPlanUtil::kColumns);
    table->SetConstantTextHeight(dHeight);
    table->SetConstantHorAlignment(CTableCell::kLeftAlignment);
    table->SetConstantWidthFactor(0.7);
    CBasWiringPlanUtil::WriteHeaders(*table, kJhpxbHeaders);
    std::vector<int> totals(CBasDeviceUtil::kInterfaceKinds, 0);
    int groupEnd = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int nRow = static_cast<int>(i) + 1;
        const CDevice child = model.GetDevice(rows[i].childDeviceIdentity);
        table->SetCellText(nRow, 0, std::to_wstring(nRow));
        table->SetCellText(nRow, 1, child.Name);
        table->SetCellText(nRow, 2, child.GetNumber());
        if (nRow > groupEnd) {
            std::vector<std::wstring> pieces;
            if (!CBasDeviceUtil::GetInterfacePieces(child, pieces) || pieces.size() != totals.size()) {
                badDevice = child;
                return nullptr;
            }
            for (size_t k = 0; k < pieces.size(); ++k) {
                table->SetCellText(nRow, 3 + static_cast<int>(k), pieces[k]);
                totals[k] += CConvertUtil::ToLong(pieces[k]);
            }
            CBasWiringPlanUtil::MergeInterfaceCells(*table, nRow, rows[i].count);
            groupEnd = nRow + rows[i].count - 1;
        }
        WriteJhpxbRoute(*table, nRow, rows[i], topology);
        table->SetCellText(nRow, 13, CBasWiringPlanUtil::GetConnectedToNumber(rows[i], controller, held));
    }
    CBasWiringPlanUtil::WriteTotalAndConfigRows(*table, totals, configText);
    table->AutoSize(true, true);
    return table;
}

void CBasMkxJhpxbCmd::Execute()
{
    int nInfoScale = 1, nLabelScale = 1;
    cad::ObjectId controllerId;
    if (!CBasDeviceUtil::PromptController(nInfoScale, nLabelScale, controllerId))
        return;
    CDevice controller;
    OstrelDeviceCollection::GetFirstDevice(controllerId, controller);
    if (!CBasDeviceUtil::IsController(controller)) {
        cad::printToCommandLine(L"\n选择的实体不是模块箱/PLC.");
        return;
    }
    const CStationModel model = CStationModel::ReadWorkingDrawing();
    if (CBasWiringPlanUtil::GetLinkRows(controller, model.GetDevices()).empty()) {
        cad::printToCommandLine(L"\n模块箱的连接关系不存在!");
        return;
    }
    std::vector<CBasModuleType> types;
    if (!CBasWiringPlanUtil::GetModuleNumbers(controllerId, types)) {
        cad::printToCommandLine(L"\n模块箱未配置模块信息!");
        return;
    }
    if (!CTopologyMapUtil::LoadTopology()) {
        cad::printToCommandLine(L"\n加载拓扑关系失败, 必须首先在连接关系属性中计算所有线缆路径和长度.");
        return;
    }
    cad::Point3d ptInsert;
    if (!CCommonUtil::GetPoint(L"\n选择表格插入点:", ptInsert))
        return;
    CLayerUtil::CreateIfNotExist(CBasWiringPlanUtil::kLayer, 7, cad::workingDatabase());
    const double dHeight = 1.0 * nLabelScale;
    CDevice badDevice;
    std::unique_ptr<OstrelDwgRegionTable> table =
        NewTable(controller, model, CTopologyMap::GetInstance(), CBasWiringPlanUtil::GetConfigText(types, false),
                 dHeight, badDevice);
    if (!table) {
        cad::MessageBox::show(CBasDeviceUtil::InterfaceErrorText(badDevice));
        return;
    }
    table->SetInsertPoint(ptInsert);
    CDatabasePen pen;
    pen.Add(table.release(), CBasWiringPlanUtil::kLayer);
    CBasWiringPlanUtil::AddTitle(pen, ptInsert, controller, dHeight);
    pen.Post();
}
