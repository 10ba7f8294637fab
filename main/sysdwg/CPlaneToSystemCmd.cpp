/*
 * Turns the devices connected to a picked one into a tree drawing. Execute builds a topology from
 * the whole drawing, has it number the reachable devices by code, lets the layout give each a row,
 * and asks for the insertion point once that has worked. DrawNode then draws the tree through one
 * pen and posts it in a single step, after which the parent mark can be set. The remaining methods
 * pass single steps of the layout on to the working drawing, posting what they draw.
 */
#include "main/sysdwg/CPlaneToSystemCmd.h"

#include "main/sysdwg/CPlaneToSystemLayout.h"
#include "main/topology/CTopologyMap.h"
#include "main/topology/CTopologyMapUtil.h"

#include "appcommon/COptionUtil.h"

#include "common/drawing/CDatabasePen.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/PostDrawn.h"
#include "common/drawing/CSelectUtil.h"
#include "common/drawing/CXDataUtil.h"
#include "entities/device/OstrelCable.h"
#include "entities/device/OstrelRDDevice.h"

#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"

namespace {

using PlaneToSystemLayout = CPlaneToSystemLayout;

// The layer, made when missing, and the text settings of the cable texts.
void PlaneToSystemPrepare(cad::Database* pDb, PlaneToSystemLayout::Setting& setting)
{
    // The layer has to exist before the pen posts entities that name it.
    if (!CLayerUtil::Exist(setting.strLayer, pDb))
        CLayerUtil::Add(setting.strLayer, 7, pDb);
    std::wstring style = L"弱电文字";
    int colour = 256;
    COptionUtil::GetDimensionTextOption(true, style, setting.dTextHeight, setting.dWidthFactor, colour);
    setting.textStyleId = COptionUtil::GetTextStyleId(style.c_str());
    // The layout divides by this scale to get the least drop of a cable, so a failed read or a
    // value of zero or less becomes 1.
    if (!CDwgScaleUtil::GetCurDwgInfoScale(setting.nInfoScale) || setting.nInfoScale <= 0)
        setting.nInfoScale = 1;
}

} // namespace

CPlaneToSystemCmd::CPlaneToSystemCmd() = default;

CPlaneToSystemCmd::~CPlaneToSystemCmd() = default;

void CPlaneToSystemCmd::Execute()
{
    cad::Entity* pStart = nullptr;
    if (!CSelectUtil::PromptSelectEntity(L"\n选择起始设备:", pStart, OstrelRDDevice::desc(), false))
        return;
    // Only the handle is kept. The entity is closed before the topology goes through the drawing,
    // which includes this same entity.
    const std::wstring startHandle = CEntityUtil::GetHandleString(pStart->objectId());
    pStart->close();

    // A graph of the command's own: the module's topology and its file stay
    // as they are.
    CTopologyMap topology;
    CTopologyMap::RelocationMap substitutes;
    cad::Database* pDb = cad::workingDatabase();
    // A failed build shows its message and the command goes on with what the graph holds; Arrange
    // enters the picked device as the root in any case.
    if (!topology.BuildFromEntities(CDwgDatabaseUtil::GetAllEntityIds(nullptr, pDb), substitutes))
        CTopologyMapUtil::ShowUnusableExtents();
    PlaneToSystemLayout::TreeItems items;
    topology.NumberTargetsFromRoot(startHandle, items);
    const PlaneToSystemLayout layout(pDb);
    // The step is twice the largest device size, and the columns are 1.5 steps wide: a largest
    // device of 400 gives rows 800 apart and columns 1200 apart.
    const double step = layout.Arrange(items, startHandle);

    cad::Point3d ptBase;
    if (!CGetPointUtil::GetPoint(L"\n拾取系统图插入点:", ptBase))
        return;
    // The empty parent handle and the null cable mark this node as the root.
    DrawNode(ptBase, items, PlaneToSystemLayout::kRootCode, 1.5 * step, PlaneToSystemLayout::kLayer, L"",
             cad::ObjectId());
}

void CPlaneToSystemCmd::DrawNode(const cad::Point3d& ptBase, const TreeItems& items, const std::wstring& code,
                                 double dColumnWidth, const std::wstring& strLayer, const std::wstring& strParentHandle,
                                 const cad::ObjectId& incomingCableId)
{
    cad::Database* pDb = cad::workingDatabase();
    PlaneToSystemLayout::Setting setting;
    setting.ptBase = ptBase;
    setting.strLayer = strLayer;
    PlaneToSystemPrepare(pDb, setting);
    CDatabasePen pen(pDb);
    const cad::BlockReference* copy = nullptr;
    {
        // The guard holds the incoming cable open for writing while its end is cut back to the
        // copy, and the scope closes it before the pen posts.
        cad::ObjectGuard<OstrelCable> incoming(incomingCableId, cad::OpenMode::forWrite);
        // The parent is passed as null because only its handle is known here; its mark is set on
        // the posted copy below.
        copy = PlaneToSystemLayout(pDb).DrawNode(items, code, dColumnWidth, nullptr, incoming.object(), setting, pen);
    }
    const cad::ObjectIdArray posted = pen.Post();
    // The copy is drawn first; its parent is the drawing's, which the pen
    // cannot name.
    if (copy && !strParentHandle.empty() && !posted.empty())
        CXDataUtil::SetString(posted.front(), PlaneToSystemLayout::kParentApp, strParentHandle.c_str());
}

double CPlaneToSystemCmd::GetMaxDeviceSize(const TreeItems& items)
{
    return CPlaneToSystemLayout(cad::workingDatabase()).GetMaxDeviceSize(items);
}

cad::ObjectId CPlaneToSystemCmd::AddLinkCable(const cad::Point3d& start, const cad::Point3d& end, double dDrop,
                                              const std::wstring& strLayer)
{
    return PostDrawn(
        [&](CDrawingPen& pen) { return CPlaneToSystemLayout::AddLinkCable(pen, start, end, dDrop, strLayer); });
}

cad::ObjectId CPlaneToSystemCmd::AddStepCable(const cad::Point3d& start, const cad::Point3d& end, double dStep,
                                              const std::wstring& strLayer)
{
    return PostDrawn(
        [&](CDrawingPen& pen) { return CPlaneToSystemLayout::AddStepCable(pen, start, end, dStep, strLayer); });
}

void CPlaneToSystemCmd::AddCableTexts(const OstrelCable& cable, const CPlaneToSystemLayout::Setting& setting)
{
    CDatabasePen pen;
    CPlaneToSystemLayout::AddCableTexts(cable, setting, pen);
    pen.Post();
}
