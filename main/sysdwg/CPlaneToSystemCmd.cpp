#include "main/sysdwg/CPlaneToSystemCmd.h"

#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/topology/CTopologyMap.h"
#include "main/topology/CTopologyMapUtil.h"

#include "appcommon/COptionUtil.h"
#include "appcommon/CPipeUtil.h"
#include "appcommon/projectdb/CDevice.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/drawing/CTextUtil.h"
#include "common/drawing/CXDataUtil.h"
#include "entities/device/OstrelCable.h"
#include "entities/device/OstrelRDDevice.h"

#include "host/database/Database.h"
#include "host/database/IdMapping.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Matrix3d.h"
#include "host/platform/Format.h"

#include <algorithm>

namespace {

const wchar_t* const kPlaneToSystemLayer = L"系统图";
const wchar_t* const kSystemParentDeviceApp = L"System_Parent_Device_App";
const wchar_t* const kPlaneRootCode = L"001";

cad::ObjectId PlanEntityOfHandle(const std::wstring& handle)
{
    return handle.empty() ? cad::ObjectId()
                          : CDwgDatabaseUtil::HandleToObjectId(cad::Handle(handle), cad::workingDatabase());
}

// Width and height of the entity's extents; zeros when it has none.
void PlanEntitySize(const cad::ObjectId& id, double& dWidth, double& dHeight)
{
    dWidth = dHeight = 0.0;
    cad::Extents3d extents;
    if (id.isNull() || !CExtentUtil::GetExtent(id, extents) || extents.isEmpty())
        return;
    dWidth = CExtentUtil::GetWidth(extents);
    dHeight = CExtentUtil::GetHeight(extents);
}

std::wstring PlaneChildCode(const std::wstring& code, int k)
{
    return code + cad::format(L"%03d", k);
}

} // namespace

CPlaneToSystemCmd::CPlaneToSystemCmd() = default;

CPlaneToSystemCmd::~CPlaneToSystemCmd() = default;

void CPlaneToSystemCmd::Execute()
{
    cad::Entity* pStart = nullptr;
    if (!CSelectUtil::PromptSelectEntity(L"\n选择起始设备:", pStart, OstrelRDDevice::desc(), false))
        return;
    const std::wstring startHandle = CEntityUtil::GetHandleString(pStart->objectId());
    pStart->close();

    // A graph of the command's own: the module's topology and its file stay
    // as they are.
    CTopologyMap topology;
    CTopologyMap::RelocationMap substitutes;
    cad::Database* pDb = cad::workingDatabase();
    if (!topology.BuildFromEntities(CDwgDatabaseUtil::GetAllEntityIds(nullptr, pDb), substitutes))
        CTopologyMapUtil::ShowUnusableExtents();
    TreeItems items;
    topology.NumberTargetsFromRoot(startHandle, items);
    // A start device outside the graph still draws, alone.
    items[kPlaneRootCode].m_handle = startHandle;

    const double step = 2.0 * GetMaxDeviceSize(items);
    bool firstLeaf = true;
    double y = 0.0;
    LayoutTree(items, kPlaneRootCode, step, firstLeaf, y);

    cad::Point3d basePoint;
    if (!CGetPointUtil::GetPoint(L"\n拾取系统图插入点:", basePoint))
        return;
    m_strLayer = kPlaneToSystemLayer;
    if (!CLayerUtil::Exist(m_strLayer, pDb))
        CLayerUtil::Add(m_strLayer, 7, pDb);
    std::wstring style = L"弱电文字";
    int colour = 256;
    COptionUtil::GetDimensionTextOption(true, style, m_dTextHeight, m_dWidthFactor, colour);
    m_textStyleId = COptionUtil::GetTextStyleId(style.c_str());
    if (!CDwgScaleUtil::GetCurDwgInfoScale(m_nInfoScale) || m_nInfoScale <= 0)
        m_nInfoScale = 1;
    DrawNode(basePoint, items, kPlaneRootCode, 1.5 * step, m_strLayer, std::wstring(), cad::ObjectId());
}

double CPlaneToSystemCmd::GetMaxDeviceSize(const TreeItems& items)
{
    double size = 0.0;
    for (const auto& [code, item] : items) {
        double width = 0.0, height = 0.0;
        PlanEntitySize(PlanEntityOfHandle(item.m_handle), width, height);
        size = std::max({size, width, height});
    }
    return size;
}

void CPlaneToSystemCmd::LayoutTree(TreeItems& items, const std::wstring& code, double dStep, bool& bFirstLeaf,
                                   double& dY)
{
    const auto it = items.find(code);
    if (it == items.end())
        return;
    const int children = GetChildCount(items, code);
    for (int k = 1; k <= children; ++k)
        LayoutTree(items, PlaneChildCode(code, k), dStep, bFirstLeaf, dY);
    if (children > 0) {
        it->second.m_layoutY = items.at(PlaneChildCode(code, 1)).m_layoutY;
        return;
    }
    if (bFirstLeaf) {
        dY = 0.0;
        bFirstLeaf = false;
    } else {
        dY -= dStep;
    }
    it->second.m_layoutY = dY;
}

int CPlaneToSystemCmd::GetChildCount(const TreeItems& items, const std::wstring& code)
{
    int count = 0;
    while (items.count(PlaneChildCode(code, count + 1)) != 0)
        ++count;
    return count;
}

void CPlaneToSystemCmd::DrawNode(const cad::Point3d& basePoint, const TreeItems& items, const std::wstring& code,
                                 double dColumnWidth, const std::wstring& strLayer,
                                 const std::wstring& strParentCopyHandle, const cad::ObjectId& incomingCableId)
{
    const auto it = items.find(code);
    if (it == items.end())
        return;
    const int level = static_cast<int>(code.size() / 3);
    const cad::Point3d node(basePoint.x + (level - 1) * dColumnWidth, basePoint.y + it->second.m_layoutY, 0.0);
    const cad::ObjectId copyId = CopyDevice(it->second.m_handle, node, strLayer, strParentCopyHandle);
    {
        cad::ObjectGuard<OstrelCable> incoming(incomingCableId, cad::OpenMode::forWrite);
        if (incoming)
            CPipeUtil::TrimCableEndToBlock(incoming.object(), false, copyId);
    }
    double copyWidth = 0.0, copyHeight = 0.0;
    PlanEntitySize(copyId, copyWidth, copyHeight);
    const std::wstring copyHandle = copyId.isNull() ? std::wstring() : CEntityUtil::GetHandleString(copyId);
    const int children = GetChildCount(items, code);
    for (int k = 1; k <= children; ++k) {
        const std::wstring childCode = PlaneChildCode(code, k);
        const CPlaneTreeItem& child = items.at(childCode);
        const cad::Point3d childPoint(basePoint.x + level * dColumnWidth, basePoint.y + child.m_layoutY, 0.0);
        double childWidth = 0.0, childHeight = 0.0;
        PlanEntitySize(PlanEntityOfHandle(child.m_handle), childWidth, childHeight);
        // The starts spread over the copy's width from a third right of its
        // centre (first child) to the left, so the runs do not overlap.
        const cad::Point3d start(node.x - copyWidth / 3 + (2 * copyWidth / 3 / children) * (children - k + 1), node.y,
                                 0.0);
        const cad::Point3d end(childPoint.x - childWidth / 3, childPoint.y, 0.0);
        const double drop = std::max(100.0 / m_nInfoScale, copyHeight / 2);
        const cad::ObjectId cableId = AddLinkCable(start, end, drop, strLayer);
        DrawChildCable(cableId, child, copyId);
        DrawNode(basePoint, items, childCode, dColumnWidth, strLayer, copyHandle, cableId);
    }
}

cad::ObjectId CPlaneToSystemCmd::CopyDevice(const std::wstring& strHandle, const cad::Point3d& at,
                                            const std::wstring& strLayer,
                                            const std::wstring& strParentCopyHandle) const
{
    const cad::ObjectId id = PlanEntityOfHandle(strHandle);
    if (id.isNull())
        return id;
    cad::ObjectId blockId;
    double scale = 1.0, rotation = 0.0;
    bool isHolder = false;
    CDevice first;
    {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        if (!entity)
            return cad::ObjectId();
        if (const auto* device = OstrelRDDevice::cast(entity.object())) {
            cad::Point3d position;
            device->Get(blockId, position, scale, rotation);
        }
        if (const auto* holder = OstrelDeviceCollection::cast(entity.object())) {
            isHolder = true;
            first = holder->GetFirstDevice();
        }
    }
    // A device entity is drawn by its block or a box of its first device,
    // never cloned: a clone would hold its device records a second time.
    cad::ObjectId copyId;
    if (!blockId.isNull()) {
        auto* ref = new cad::BlockReference(at, blockId);
        ref->setScaleFactors(cad::Scale3d(scale));
        ref->setRotation(rotation);
        copyId = CDwgDatabaseUtil::PostToModelSpace(ref, strLayer.c_str());
    } else if (isHolder) {
        copyId = AddNamedBox(first, at, strLayer);
    } else {
        copyId = CloneBlockReference(id, at, strLayer);
    }
    if (!copyId.isNull())
        CXDataUtil::SetString(copyId, kSystemParentDeviceApp, strParentCopyHandle.c_str());
    return copyId;
}

cad::ObjectId CPlaneToSystemCmd::CloneBlockReference(const cad::ObjectId& id, const cad::Point3d& at,
                                                     const std::wstring& strLayer) const
{
    cad::ObjectId ownerId;
    {
        cad::ObjectGuard<cad::BlockReference> ref(id, cad::OpenMode::forRead);
        if (!ref)
            return cad::ObjectId();
        ownerId = ref->ownerId();
    }
    cad::IdMapping mapping;
    if (cad::workingDatabase()->deepCloneObjects({id}, ownerId, mapping) != cad::Status::ok)
        return cad::ObjectId();
    cad::ObjectId copyId;
    for (const cad::IdPair& pair : mapping.pairs()) {
        cad::ObjectGuard<cad::BlockReference> clone(pair.value, cad::OpenMode::forWrite);
        if (!pair.isCloned || !clone)
            continue;
        // Moved whole, so that its attributes come along.
        clone->transformBy(cad::Matrix3d::translation(at - clone->position()));
        clone->setLayer(strLayer);
        copyId = pair.value;
    }
    return copyId;
}

cad::ObjectId CPlaneToSystemCmd::AddNamedBox(const CDevice& device, const cad::Point3d& at,
                                             const std::wstring& strLayer) const
{
    double width = m_dTextHeight, height = 0.0;
    if (!device.Name.empty())
        CTextUtil::GetTextHeightAndWidth(device.Name.c_str(), m_dTextHeight, m_dWidthFactor, m_textStyleId, width,
                                         height);
    return CSystemDrawingUtil::InsertSubstituteBlock(at, width, m_dTextHeight, device.Name, m_dTextHeight, true,
                                                     m_textStyleId, strLayer, 256);
}

void CPlaneToSystemCmd::DrawChildCable(const cad::ObjectId& cableId, const CPlaneTreeItem& child,
                                       const cad::ObjectId& parentCopyId) const
{
    cad::ObjectGuard<OstrelCable> cable(cableId, cad::OpenMode::forWrite);
    if (!cable)
        return;
    CPipeUtil::TrimCableEndToBlock(cable.object(), true, parentCopyId);
    // The graph measures in metres already (as the link routes the other
    // drawings label): scaling it again would shrink 22 m to 0.022 m.
    cable->SetCableLength(child.m_pathLength);
    CDevice device;
    std::vector<CCableMaterial> materials;
    if (OstrelDeviceCollection::GetFirstDevice(PlanEntityOfHandle(child.m_handle), device))
        GetCableMaterials(device, materials);
    if (!materials.empty())
        cable->SetMaterials(materials);
    AddCableTexts(cable.object());
}
