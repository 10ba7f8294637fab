/*
 * Draws the wiring plan table of one module box into a pen: a title, a header row, one row for
 * each link below the box and a row of totals. Draw reads the box and its modules by id, finds the
 * links among the devices given to the constructor and takes the routes from the topology.
 * RunCounts decides which rows share one pair of DI and DO cells, and EquipmentText words the
 * module list of the last row. A box without modules or links adds nothing to the pen and gives a
 * message instead.
 */
#include "main/fasbas/CFasBoxPlanTable.h"

#include "main/fasbas/CFasCableLength.h"
#include "main/topology/CPipeQuantity.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CFasMk.h"
#include "appcommon/CFasMkUtil.h"
#include "appcommon/CFasUtil.h"
#include "appcommon/CMkUtil.h"
#include "appcommon/projectdb/CDeviceDbUtil.h"
#include "common/drawing/CDrawingPen.h"
#include "common/geometry/CMathUtil.h"
#include "common/table/OstrelDwgRegionTable.h"
#include "entities/device/OstrelDeviceCollection.h"

#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/Format.h"
#include "host/platform/TextCase.h"

#include <memory>

namespace {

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
    // Types and lengths are pushed in pairs, so line k of column 3 belongs to line k of column 4;
    // skipping an entry in just one list would shift the rest.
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
        cableLengths.push_back(std::to_wstring(CFasCableLength::Of(cable, dRoute)));
    }
    table.SetCellText(nRow, 5, JoinPlanLines(names));
    table.SetCellText(nRow, 6, JoinPlanLines(cableLengths));
}

} // namespace

CFasBoxPlanTable::CFasBoxPlanTable(const std::vector<CDevice>& devices, const CTopologyMap& topology)
    : m_devices(devices), m_topology(topology)
{
}

// Walks from the end, so each entry holds the number of links from itself to the end of its run of
// equal loop names: names A, A, A, B give 3, 2, 1, 1. Only neighbours are compared, and MK links
// stay at 1, each with its own points.
std::vector<int> CFasBoxPlanTable::RunCounts(const std::vector<CDeviceLink>& links)
{
    std::vector<int> counts(links.size(), 1);
    for (std::size_t i = links.size(); i-- > 1;) {
        const CDeviceLink& link = links[i - 1];
        if (!IsMkLoop(link) && cad::equalsNoCase(link.parentSubDeviceName, links[i].parentSubDeviceName))
            counts[i - 1] = counts[i] + 1;
    }
    return counts;
}

std::wstring CFasBoxPlanTable::EquipmentText(const std::vector<CMk>& modules)
{
    std::vector<std::wstring> parts;
    for (const CMk& module : modules) {
        std::wstring what = module.name;
        // A module without a name is described by its port counts, entry 0 as DI and entry 1 as
        // DO, a missing entry counting as 0.
        if (what.empty()) {
            const std::int32_t di = module.portCounts.size() > 0 ? module.portCounts[0] : 0;
            const std::int32_t dOut = module.portCounts.size() > 1 ? module.portCounts[1] : 0;
            what = CFasMkUtil::GetIoText(CFasMk(di, dOut), false) + L"模块";
        }
        parts.push_back(what + std::to_wstring(module.quantity) + L"个");
    }
    // Module A with quantity 2 and module B with quantity 1 give 模块箱配A2个,B1个.
    std::wstring text = L"模块箱配";
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i ? L"," : L"") + parts[i];
    return text;
}

// Returns the table's height with an empty message, or 0 with a message when nothing was drawn. A
// height of 0 without a message means the table was drawn but could not be measured, so test the
// message for success, not the height.
CFasBoxPlanTable::Result CFasBoxPlanTable::Draw(CDrawingPen& pen, const cad::ObjectId& boxId,
                                                 const cad::Point3d& point, double h) const
{
    CDevice box;
    OstrelDeviceCollection::GetFirstDevice(boxId, box);
    // The links are searched by this identity, so it is set from the box's own handle whatever the
    // device read above carries.
    box.identity = CDeviceIdentity(boxId.handle().toString(), 1);
    std::vector<CMk> modules;
    if (!CMkUtil::GetModuleListById(boxId, modules) || modules.empty())
        return {0.0, cad::format(L"\n编号为%s的模块箱的统计信息不存在!", box.GetNumber().c_str())};
    std::vector<CDeviceLink> links;
    CFasUtil::GetAllChildLinks(box.identity, m_devices, links);
    if (links.empty())
        return {0.0, cad::format(L"\n编号为%s的模块箱不存在连接关系!", box.GetNumber().c_str())};
    auto* title = new cad::Text(cad::Point3d(point.x, point.y + 0.5 * h, 0.0),
                                cad::format(L"%s(%s)配线计划表", box.Name.c_str(), box.GetNumber().c_str()),
                                cad::ObjectId(), h);
    title->setWidthFactor(kPlanWidthFactor);
    pen.Add(title, kLayer);

    auto table = std::make_unique<OstrelDwgRegionTable>();
    // Two extra rows for header and total: three links give five rows, the links in rows 1 to 3
    // and the total in row 4.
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
        FillRouteCells(*table, nRow, links[j], m_topology);
        // DI and DO once per run, in its first row.
        if (j > 0 && runs[j] < runs[j - 1])
            continue;
        // Reached only in the first row of a run: inside a run the count falls by one from row to
        // row, while a new run follows a count of 1 and cannot be smaller. The later rows lie
        // under the merged DI and DO cells, and their points must not be added to the totals
        // again.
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
    cad::Extents3d extents;
    // Measured before release() below, which leaves the pointer null.
    const bool bMeasured = table->getGeomExtents(extents) == cad::Status::ok && !extents.isEmpty();
    pen.Add(table.release(), kLayer);
    return {bMeasured ? extents.maxPoint().y - extents.minPoint().y : 0.0, L""};
}
