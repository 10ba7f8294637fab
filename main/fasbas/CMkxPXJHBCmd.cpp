#include "main/fasbas/CMkxPXJHBCmd.h"

#include "main/topology/CPipeQuantity.h"
#include "main/topology/CTopologyMapUtil.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CCalculateExpresstionUtil.h"
#include "appcommon/CDeviceUtil.h"
#include "appcommon/CFasMk.h"
#include "appcommon/CFasMkUtil.h"
#include "appcommon/CFasUtil.h"
#include "appcommon/CMkUtil.h"
#include "appcommon/RunCommand.h"
#include "appcommon/projectdb/CCable.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "appcommon/projectdb/CDeviceDbUtil.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CDocumentUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/geometry/CMathUtil.h"
#include "common/table/OstrelDwgRegionTable.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelRDDevice.h"

#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"
#include "host/platform/TextCase.h"

#include <memory>

namespace {

const wchar_t* const kPlanTableLayer = L"FAS模块箱配线计划表";
constexpr int kPlanTableColumns = 9;
constexpr int kPlanDiColumn = 7, kPlanDoColumn = 8;
constexpr double kPlanWidthFactor = 0.7;

std::wstring JoinPlanLines(const std::vector<std::wstring>& lines)
{
    std::wstring text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? L"\n" : L"") + lines[i];
    return text;
}

bool IsMkLoop(const CDeviceLink& link) { return cad::equalsNoCase(link.parentSubDeviceName, L"MK"); }

// Columns 3 to 6 of a link's row: the pipes along its route and its cables.
void FillRouteCells(OstrelDwgTable& table, int nRow, const CDeviceLink& link, const CTopologyMap& topology)
{
    const std::wstring key = link.GetKey();
    std::vector<CPipeQuantity> pipes;
    topology.GetLinkPipeQuantities(key, pipes);
    std::vector<std::wstring> types, lengths;
    for (const CPipeQuantity& pipe : pipes) {
        types.push_back(pipe.m_pipeType);
        lengths.push_back(std::to_wstring(CMathUtil::RoundUpToInteger(pipe.m_quantity, 1e-4)));
    }
    table.SetCellText(nRow, 3, JoinPlanLines(types));
    table.SetCellText(nRow, 4, JoinPlanLines(lengths));
    const double dRoute = topology.GetLinkCableLength(key);
    std::vector<CLinkCable> cables;
    CDeviceLink::ParseCables(link.cables, cables);
    std::vector<std::wstring> names, cableLengths;
    for (const CLinkCable& cable : cables) {
        names.push_back(cable.type + L"-" + cable.spec);
        cableLengths.push_back(std::to_wstring(CMkxPXJHBCmd::CableLength(cable, dRoute)));
    }
    table.SetCellText(nRow, 5, JoinPlanLines(names));
    table.SetCellText(nRow, 6, JoinPlanLines(cableLengths));
}

} // namespace

CMkxPXJHBCmd::CMkxPXJHBCmd() = default;

CMkxPXJHBCmd::~CMkxPXJHBCmd() = default;

std::vector<int> CMkxPXJHBCmd::RunCounts(const std::vector<CDeviceLink>& links)
{
    std::vector<int> counts(links.size(), 1);
    for (std::size_t i = links.size(); i-- > 1;) {
        const CDeviceLink& link = links[i - 1];
        if (!IsMkLoop(link) && cad::equalsNoCase(link.parentSubDeviceName, links[i].parentSubDeviceName))
            counts[i - 1] = counts[i] + 1;
    }
    return counts;
}

int CMkxPXJHBCmd::CableLength(const CLinkCable& cable, double dRouteLength)
{
    double dLength = cable.count * dRouteLength;
    CCable row;
    if (CCableDbUtil::FindCachedCable(cable.type, cable.spec, row) && !row.Formula.empty()) {
        std::wstring formula = CStringUtil::Replace(row.Formula, L"[数量]", cad::format(L"%.2f", dRouteLength));
        formula = CStringUtil::Replace(formula, L"[根数]", std::to_wstring(cable.count));
        dLength = CCalculateExpresstionUtil::Calculate(formula);
    }
    return CMathUtil::RoundUpToInteger(dLength, 1e-4);
}

std::wstring CMkxPXJHBCmd::EquipmentText(const std::vector<CMk>& modules)
{
    std::vector<std::wstring> parts;
    for (const CMk& module : modules) {
        std::wstring what = module.name;
        if (what.empty()) {
            const std::int32_t di = module.portCounts.size() > 0 ? module.portCounts[0] : 0;
            const std::int32_t dOut = module.portCounts.size() > 1 ? module.portCounts[1] : 0;
            what = CFasMkUtil::GetIoText(CFasMk(di, dOut), false) + L"模块";
        }
        parts.push_back(what + std::to_wstring(module.quantity) + L"个");
    }
    std::wstring text = L"模块箱配";
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i ? L"," : L"") + parts[i];
    return text;
}

void CMkxPXJHBCmd::Execute()
{
    cad::Database* pDb = cad::workingDatabase();
    int nInfoScale = 0, nLabelScale = 0;
    if (!CDwgScaleUtil::GetScale(nInfoScale, nLabelScale, pDb)) {
        cad::print(L"\n绘图比例未设置,请设置绘图比例后重试.");
        CDocumentUtil::SendCommandToCAD(L"SetDwgScale");
        return;
    }
    const double h = 1.0 * nLabelScale;
    cad::ObjectIdArray selected;
    if (!CSelectUtil::PromptSelectEnts(L"\n选择模块箱", selected, OstrelRDDevice::desc()))
        return;
    cad::ObjectIdArray boxes;
    bool bMixed = false;
    for (const cad::ObjectId& id : selected) {
        CDevice first;
        if (OstrelDeviceCollection::GetFirstDevice(id, first) && first.DeviceTypeID == CFasUtil::kFasModuleBoxType)
            boxes.push_back(id);
        else
            bMixed = true;
    }
    if (boxes.empty()) {
        cad::print(L"\n您选择的实体中没有FAS模块箱.");
        return;
    }
    if (bMixed)
        cad::print(L"\n您选择的实体存在非FAS模块箱.");
    if (!CTopologyMapUtil::LoadTopology()) {
        cad::print(L"\n加载拓扑关系失败, 必须首先在连接关系属性中计算所有线缆路径和长度.");
        return;
    }
    cad::Point3d at;
    if (!CGetPointUtil::GetPoint(L"\n请选择表格组插入点:", at))
        return;
    CCableDbUtil::RefreshCableCache();
    std::vector<CDevice> devices;
    CDeviceUtil::GetAllDevices(devices);
    for (const cad::ObjectId& box : boxes) {
        const double dHeight = DrawBoxTable(box, at, h, devices, CTopologyMap::GetInstance());
        if (dHeight > 0.0)
            at.y -= dHeight + 3 * h;
    }
}

double CMkxPXJHBCmd::DrawBoxTable(const cad::ObjectId& boxId, const cad::Point3d& point, double h,
                                  const std::vector<CDevice>& devices, const CTopologyMap& topology)
{
    CDevice box;
    OstrelDeviceCollection::GetFirstDevice(boxId, box);
    box.identity = CDeviceIdentity(boxId.handle().toString(), 1);
    std::vector<CMk> modules;
    if (!CMkUtil::GetModuleListById(boxId, modules) || modules.empty()) {
        cad::print(L"\n编号为%s的模块箱的统计信息不存在!", box.GetNumber().c_str());
        return 0.0;
    }
    std::vector<CDeviceLink> links;
    CFasUtil::GetAllChildLinks(box.identity, devices, links);
    if (links.empty()) {
        cad::print(L"\n编号为%s的模块箱不存在连接关系!", box.GetNumber().c_str());
        return 0.0;
    }
    cad::Database* pDb = cad::workingDatabase();
    CLayerUtil::Add(kPlanTableLayer, 7, pDb);
    auto* title = new cad::Text(cad::Point3d(point.x, point.y + 0.5 * h, 0.0),
                                cad::format(L"%s(%s)配线计划表", box.Name.c_str(), box.GetNumber().c_str()),
                                cad::ObjectId(), h);
    title->setWidthFactor(kPlanWidthFactor);
    CDwgDatabaseUtil::PostToModelSpace(title, kPlanTableLayer);

    auto table = std::make_unique<OstrelDwgRegionTable>();
    const int nRows = static_cast<int>(links.size()) + 2;
    table->SetRowColumnCount(nRows, kPlanTableColumns);
    const wchar_t* headers[] = {L"序号", L"被控设备", L"设备编号", L"防护类型", L"防护长度",
                                L"线缆类型", L"线缆长度", L"DI", L"DO"};
    for (int c = 0; c < kPlanTableColumns; ++c) {
        table->SetCellText(0, c, headers[c]);
        table->SetCellHorAlignment(0, c, CTableCell::kCenterAlignment);
    }
    table->SetConstantTextHeight(h);
    table->SetConstantHorAlignment(CTableCell::kLeftAlignment);
    table->SetConstantWidthFactor(kPlanWidthFactor);
    const std::vector<int> runs = RunCounts(links);
    long long nDi = 0, nDo = 0;
    for (std::size_t j = 0; j < links.size(); ++j) {
        const int nRow = static_cast<int>(j) + 1;
        CDevice device;
        OstrelDeviceCollection::GetDeviceByIdentity(links[j].childDeviceIdentity, device);
        table->SetCellText(nRow, 0, std::to_wstring(nRow));
        table->SetCellText(nRow, 1, device.Name);
        table->SetCellText(nRow, 2, device.GetNumber());
        FillRouteCells(*table, nRow, links[j], topology);
        // DI and DO once per run, in its first row.
        if (j > 0 && runs[j] < runs[j - 1])
            continue;
        CDevice catalogued;
        const CFasMk points = CDeviceDbUtil::GetDeviceByName(device.Name, catalogued)
                                  ? CFasMkUtil::GetDeviceFasMk(catalogued.DeviceID)
                                  : CFasMk();
        table->SetCellText(nRow, kPlanDiColumn, std::to_wstring(points.GetDiCount()));
        table->SetCellText(nRow, kPlanDoColumn, std::to_wstring(points.GetDoCount()));
        if (runs[j] >= 2) {
            table->MergeCell(nRow, kPlanDiColumn, runs[j], 1);
            table->MergeCell(nRow, kPlanDoColumn, runs[j], 1);
        }
        nDi += points.GetDiCount();
        nDo += points.GetDoCount();
    }
    const int nTotal = nRows - 1;
    table->SetCellText(nTotal, 0, L"合计");
    table->MergeCell(nTotal, 1, 1, 6);
    table->SetCellText(nTotal, 1, EquipmentText(modules));
    table->SetCellText(nTotal, kPlanDiColumn, std::to_wstring(nDi));
    table->SetCellText(nTotal, kPlanDoColumn, std::to_wstring(nDo));
    table->AutoSize(true, true);
    table->SetInsertPoint(point);
    table->InitDraw();
    const cad::ObjectId tableId = CDwgDatabaseUtil::PostToModelSpace(table.release(), kPlanTableLayer);
    const cad::ObjectGuard<cad::Entity> posted(tableId, cad::OpenMode::forRead);
    cad::Extents3d extents;
    if (!posted || posted->getGeomExtents(extents) != cad::Status::ok || extents.isEmpty())
        return 0.0;
    return extents.maxPoint().y - extents.minPoint().y;
}

void RunFasMkxPXJHB() { RunCommand<CMkxPXJHBCmd>(); }
