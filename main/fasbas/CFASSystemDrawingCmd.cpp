/*
 * Asks two questions, then has a CFasSystemLayout lay out the fire-alarm system drawing and draw
 * it into a pen, which Execute posts only when DrawSystem returns true. DrawSystem builds a fresh
 * catalogue, device model and layout; the later steps work on that layout and are skipped without
 * it. Loop items are built while the box widths are computed, so the widths come before the
 * capacity check, and the check before any drawing. The run's drawing steps also need m_pPen,
 * which is borrowed from the caller.
 */
#include "main/fasbas/CFASSystemDrawingCmd.h"

#include "main/fasbas/CFasSystemLayout.h"
#include "main/sysdwg/CGcslCatalogRun.h"
#include "main/topology/CStationModel.h"

#include "appcommon/CFasUtil.h"
#include "appcommon/RunCommand.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDatabasePen.h"
#include "common/drawing/CGetInputUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextStyleUtil.h"

#include "host/database/Database.h"
#include "host/platform/CommandLineOutput.h"

namespace {

void PrintFasReport(const std::vector<std::wstring>& report)
{
    for (const std::wstring& line : report)
        cad::printToCommandLine(line);
}

} // namespace

CFASSystemDrawingCmd::CFASSystemDrawingCmd() = default;

CFASSystemDrawingCmd::~CFASSystemDrawingCmd() = default;

void CFASSystemDrawingCmd::Execute()
{
    // Either question left unanswered ends the run before the text style, the layer or any entity
    // is added.
    if (!CGetInputUtil::GetYesNo(L"\n是否按编号合并报警回路中的设备", false, m_bMerge))
        return;
    CFasSystemLayout::Setting setting;
    setting.bMerge = m_bMerge;
    cad::Point3d ptInsert;
    if (!CGetPointUtil::GetPoint(L"\n指定系统图的插入点:", ptInsert))
        return;
    cad::Database* pDb = cad::workingDatabase();
    setting.textStyleId = CTextStyleUtil::Add(L"弱电文字", L"txt.shx", L"gbcbig.shx", 1.0, pDb);
    CLayerUtil::Add(CFasSystemLayout::kLayer, 7, pDb);
    CDatabasePen pen;
    if (DrawSystem(setting, ptInsert, pen))
        pen.Post();
    // The pen is a local of this function; clearing the pointer keeps a later call of a drawing
    // step from using it after it is gone.
    m_pPen = nullptr;
}

bool CFASSystemDrawingCmd::DrawSystem(const CFasSystemLayout::Setting& setting, const cad::Point3d& ptInsert,
                                      CDrawingPen& pen)
{
    // Keeps MergeDevicesByNumber in step with the setting when a caller comes here without
    // Execute.
    m_bMerge = setting.bMerge;
    // The old layout was built on the old model and catalogue, so it goes before they are
    // replaced.
    m_pLayout.reset();
    // Every device drawn asks the catalogue for its quantity item.
    m_pCatalog = std::make_unique<CGcslCatalogRun>();
    m_pModel = std::make_unique<CStationModel>(CStationModel::ReadWorkingDrawing());
    m_pLayout = std::make_unique<CFasSystemLayout>(*m_pModel, setting, *m_pCatalog);
    m_pPen = &pen;
    std::vector<double> facpWidths;
    // This pass also fills the loop items of every controller, which the capacity check below
    // depends on. The widths keep the order of Facps(), so entry k belongs to controller k.
    for (const CDevice& facp : m_pLayout->Facps())
        facpWidths.push_back(GetFacpBoxWidth(facp));
    if (!CheckFacpCapacity())
        return false;
    m_pLayout->DrawBoxes(ptInsert, facpWidths, pen);
    for (const CDevice& facp : m_pLayout->Facps())
        DrawFacpLoops(facp);
    DrawPowerFeeds(m_pLayout->Supply24V());
    for (const CDevice& box : m_pLayout->LinkagePowerBoxes())
        DrawPowerFeeds(box);
    // The probe stays in place while the telephone list and tree are made and is erased
    // afterwards; an early return added between the two calls would leave it behind.
    InsertPhoneModuleProbe();
    BuildPhoneList(m_pModel->GetDevices());
    DrawPhoneTree();
    ErasePhoneModuleProbe();
    DrawPowerSupplyLines();
    return true;
}

void CFASSystemDrawingCmd::BuildLoopItems(const std::vector<CDevice>& devices, const std::wstring& facpIdentityText,
                                          const std::wstring& loopName)
{
    std::vector<std::wstring> report;
    if (m_pLayout)
        m_pLayout->BuildLoopItems(devices, facpIdentityText, loopName, report);
    PrintFasReport(report);
}

// Rebuilds the items of each loop before asking the layout for the width, so this is not a plain
// query: it changes the layout and prints the loops' report lines.
double CFASSystemDrawingCmd::GetFacpBoxWidth(const CDevice& facp)
{
    if (!m_pLayout)
        return 0.0;
    for (const CDeviceLoop& loop : facp.subDevices)
        BuildLoopItems(m_pModel->GetDevices(), facp.identity.ToString(), loop.name);
    return m_pLayout->GetFacpBoxWidth(facp);
}

bool CFASSystemDrawingCmd::CheckFacpCapacity()
{
    std::vector<std::wstring> report;
    const bool bWithin = m_pLayout && m_pLayout->CheckFacpCapacity(report);
    PrintFasReport(report);
    return bWithin;
}

void CFASSystemDrawingCmd::DrawFacpLoops(const CDevice& facp)
{
    if (m_pLayout && m_pPen)
        m_pLayout->DrawFacpLoops(facp, *m_pPen);
}

void CFASSystemDrawingCmd::DrawPowerFeeds(const CDevice& device)
{
    std::vector<std::wstring> report;
    if (m_pLayout && m_pPen)
        m_pLayout->DrawPowerFeeds(device, *m_pPen, report);
    PrintFasReport(report);
}

void CFASSystemDrawingCmd::InsertPhoneModuleProbe()
{
    if (m_pLayout)
        m_pLayout->InsertPhoneModuleProbe();
}

bool CFASSystemDrawingCmd::BuildPhoneList(const std::vector<CDevice>& devices)
{
    std::vector<std::wstring> report;
    const bool bOneHost = !m_pLayout || m_pLayout->BuildPhoneList(devices, report);
    PrintFasReport(report);
    if (!bOneHost)
        CRefusalUtil::ShowBox(L"同一个项目中只能包含一个消防电话主机!",
                              L"no system drawing was made: the plan holds more than one fire telephone host");
    return bOneHost;
}

void CFASSystemDrawingCmd::DrawPhoneTree()
{
    if (m_pLayout && m_pPen)
        m_pLayout->DrawPhoneTree(*m_pPen);
}

void CFASSystemDrawingCmd::ErasePhoneModuleProbe()
{
    if (m_pLayout)
        m_pLayout->ErasePhoneModuleProbe();
}

void CFASSystemDrawingCmd::DrawPowerSupplyLines()
{
    if (m_pLayout && m_pPen)
        m_pLayout->DrawPowerSupplyLines(*m_pPen);
}

cad::ObjectId CFASSystemDrawingCmd::InsertItemBlock(const CFasSysDwgItem& item, const cad::Point3d& centre)
{
    if (!m_pLayout)
        return cad::ObjectId();
    CDatabasePen pen;
    const bool bReference = m_pLayout->InsertItemBlock(item, centre, pen) != nullptr;
    // The reference is the first entity drawn, before its label.
    const cad::ObjectIdArray ids = pen.Post();
    // The pen may hold entities even when no reference was made, so a non-empty id list alone does
    // not prove that the first id is the block's.
    return bReference && !ids.empty() ? ids.front() : cad::ObjectId();
}

cad::ObjectId CFASSystemDrawingCmd::InsertDeviceBlock(const CDevice& device, const cad::Point3d& centre)
{
    CFasSysDwgItem item;
    item.Label = device.GetNumber();
    item.Identity = device.identity;
    return InsertItemBlock(item, centre);
}

void CFASSystemDrawingCmd::MergeDevicesByNumber(const std::vector<CDevice>& devices,
                                                std::vector<CFasSysDwgItem>& items) const
{
    std::vector<std::wstring> report;
    CFasSystemLayout::MergeDevicesByNumber(devices, m_bMerge, items, report);
    PrintFasReport(report);
}

void RunFASSystemDrawing() { RunCommand<CFASSystemDrawingCmd>(); }

// Searches a list that is only appended to here, so an index stays valid, and a listed name keeps
// the extents first measured even if the drawing has changed since. Names are compared with case.
int CFASSystemDrawingCmd::FindBlockExtents(const std::wstring& blockName)
{
    for (std::size_t i = 0; i < m_blockExtents.size(); ++i)
        if (m_blockExtents[i].name == blockName)
            return static_cast<int>(i);
    BlockExtents entry;
    entry.name = blockName;
    cad::Database* database = cad::workingDatabase();
    cad::ObjectIdArray references;
    if (database != nullptr)
        CBlockUtil::GetBlkRefIdsInModelSpace(CBlockUtil::GetBlkDefId(blockName, database), references, database);
    // Several references would leave open whose extents to take, so only a single one is measured.
    // Otherwise the entry is still stored, with found false, and the next call does not search the
    // drawing again.
    if (references.size() == 1) {
        CBlockUtil::GetBlkRefExtent(references.front(), entry.extents);
        entry.found = true;
    }
    m_blockExtents.push_back(entry);
    return static_cast<int>(m_blockExtents.size()) - 1;
}

int CFASSystemDrawingCmd::CountLoopChildren(const std::vector<CDevice>& devices, const std::wstring& identityText,
                                            const std::wstring& loopName)
{
    std::vector<CDevice> children;
    CFasUtil::GetChildDevices(CDeviceIdentity(identityText), loopName, devices, children);
    return static_cast<int>(children.size());
}
