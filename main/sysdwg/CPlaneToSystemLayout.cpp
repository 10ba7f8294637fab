/*
 * Lays out and draws a tree of plan devices whose shape lies in the item codes: a child's code is
 * its parent's plus three digits. Arrange has to run first, as it enters the root and gives each
 * item its height; DrawNode then goes down the tree, copying a device, cutting the incoming cable
 * back to it and starting a cable to each child. Sizes come from the entities in the plan drawing,
 * found by handle, while everything new goes to the pen the caller supplies. The methods keep
 * nothing between calls but the plan and a drafts database for device boxes.
 */
#include "main/sysdwg/CPlaneToSystemLayout.h"

#include "main/sysdwg/CSystemDrawingUtil.h"

#include "appcommon/CPipeUtil.h"
#include "appcommon/projectdb/CDevice.h"

#include "common/drawing/CDrawingPen.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/drawing/CTextUtil.h"
#include "entities/device/CCableMaterial.h"
#include "entities/device/OstrelCable.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelRDDevice.h"

#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/Format.h"

#include <algorithm>
#include <memory>

namespace {

// Width and height of the entity's extents; zeros when it has none.
void PlaneEntitySize(const cad::Entity* pEntity, double& dWidth, double& dHeight)
{
    // Set first, so that an entity that is null, cannot be measured or has empty extents counts as
    // having no size.
    dWidth = dHeight = 0.0;
    cad::Extents3d extents;
    if (!pEntity || pEntity->getGeomExtents(extents) != cad::Status::ok || extents.isEmpty())
        return;
    dWidth = CExtentUtil::GetWidth(extents);
    dHeight = CExtentUtil::GetHeight(extents);
}

void PlaneEntitySize(const cad::ObjectId& id, double& dWidth, double& dHeight)
{
    const cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
    PlaneEntitySize(entity ? entity.object() : nullptr, dWidth, dHeight);
}

std::wstring PlaneChildCode(const std::wstring& code, int k)
{
    // Children are numbered from 1: the second child of "001" is "001002". The level is read off
    // the code's length, so a parent can have at most 999 children.
    return code + cad::format(L"%03d", k);
}

} // namespace

CPlaneToSystemLayout::CPlaneToSystemLayout(cad::Database* pPlan) : m_pPlan(pPlan) {}

double CPlaneToSystemLayout::Arrange(TreeItems& items, const std::wstring& strStartHandle) const
{
    // Set before measuring, so that the root's size counts as well; the item is made here if the
    // numbering left none.
    items[kRootCode].m_handle = strStartHandle;
    const double step = 2.0 * GetMaxDeviceSize(items);
    bool firstLeaf = true;
    double y = 0.0;
    LayoutTree(items, kRootCode, step, firstLeaf, y);
    return step;
}

double CPlaneToSystemLayout::GetMaxDeviceSize(const TreeItems& items) const
{
    double size = 0.0;
    for (const auto& [code, item] : items) {
        double width = 0.0, height = 0.0;
        PlaneEntitySize(PlanEntityOf(item.m_handle), width, height);
        // A handle that leads to no entity adds zero and does not affect the result.
        size = std::max({size, width, height});
    }
    return size;
}

void CPlaneToSystemLayout::LayoutTree(TreeItems& items, const std::wstring& code, double dStep, bool& bFirstLeaf,
                                      double& dY)
{
    const auto it = items.find(code);
    if (it == items.end())
        return;
    const int children = GetChildCount(items, code);
    // Children go first because a parent takes the height of its first child. With a step of 800,
    // a root whose first child has two leaves and whose second is a leaf gives leaves at 0, -800
    // and -1600, and both the first child and the root at 0.
    for (int k = 1; k <= children; ++k)
        LayoutTree(items, PlaneChildCode(code, k), dStep, bFirstLeaf, dY);
    if (children > 0) {
        it->second.m_layoutY = items.at(PlaneChildCode(code, 1)).m_layoutY;
        return;
    }
    // bFirstLeaf and dY run through the whole recursion, so leaves in different branches never
    // share a row. The caller starts with bFirstLeaf true.
    if (bFirstLeaf) {
        dY = 0.0;
        bFirstLeaf = false;
    } else {
        dY -= dStep;
    }
    it->second.m_layoutY = dY;
}

int CPlaneToSystemLayout::GetChildCount(const TreeItems& items, const std::wstring& code)
{
    int count = 0;
    // Stops at the first gap: with children 001, 002 and 004 the count is 2. This is what lets the
    // callers use at() for each child up to the count.
    while (items.count(PlaneChildCode(code, count + 1)) != 0)
        ++count;
    return count;
}

const cad::BlockReference* CPlaneToSystemLayout::DrawNode(const TreeItems& items, const std::wstring& code,
                                                          double dColumnWidth, const cad::BlockReference* pParentCopy,
                                                          OstrelCable* pIncoming, const Setting& setting,
                                                          CDrawingPen& pen) const
{
    const auto it = items.find(code);
    if (it == items.end())
        return nullptr;
    const cad::Point3d& base = setting.ptBase;
    const int level = static_cast<int>(code.size() / 3);
    // With columns of 1200, a code of six characters is level 2 and stands 1200 right of the base
    // point, its children 2400.
    const cad::Point3d node(base.x + (level - 1) * dColumnWidth, base.y + it->second.m_layoutY, 0.0);
    // The copy goes to the pen before the cables and children, which the posting caller relies on.
    // A handle that leads nowhere gives null; the children are still drawn, without a parent to be
    // cut to.
    const cad::BlockReference* copy = CopyDevice(it->second.m_handle, node, setting, pen);
    if (copy)
        pen.SetXDataHandleOf(copy, kParentApp, pParentCopy);
    // The parent drew this cable before the copy existed, so its far end can be cut back only now.
    if (pIncoming)
        CPipeUtil::TrimCableEndToReference(pIncoming, false, copy);
    double copyWidth = 0.0, copyHeight = 0.0;
    PlaneEntitySize(copy, copyWidth, copyHeight);
    const int children = GetChildCount(items, code);
    // For a copy 90 wide with three children, the starts lie 30 and 10 right of the centre and 10
    // left of it.
    for (int k = 1; k <= children; ++k) {
        const std::wstring childCode = PlaneChildCode(code, k);
        const CPlaneTreeItem& child = items.at(childCode);
        const cad::Point3d childPoint(base.x + level * dColumnWidth, base.y + child.m_layoutY, 0.0);
        double childWidth = 0.0, childHeight = 0.0;
        // The child has no copy yet, so its width is taken from the plan.
        PlaneEntitySize(PlanEntityOf(child.m_handle), childWidth, childHeight);
        // The starts spread over the copy's width from a third right of its
        // centre (first child) to the left, so the runs do not overlap.
        const cad::Point3d start(node.x - copyWidth / 3 + (2 * copyWidth / 3 / children) * (children - k + 1), node.y,
                                 0.0);
        const cad::Point3d end(childPoint.x - childWidth / 3, childPoint.y, 0.0);
        // Half the copy's height takes the run clear of the device; the scaled minimum serves flat
        // devices and a node without a copy.
        const double drop = std::max(100.0 / setting.nInfoScale, copyHeight / 2);
        OstrelCable* cable = AddLinkCable(pen, start, end, drop, setting.strLayer);
        FinishChildCable(*cable, child, copy, setting, pen);
        // The child's own call cuts the end of the cable, the start having been cut above.
        DrawNode(items, childCode, dColumnWidth, copy, cable, setting, pen);
    }
    return copy;
}

cad::BlockReference* CPlaneToSystemLayout::CopyDevice(const std::wstring& strHandle, const cad::Point3d& at,
                                                      const Setting& setting, CDrawingPen& pen) const
{
    const cad::ObjectId id = PlanEntityOf(strHandle);
    if (id.isNull())
        return nullptr;
    // Filled while the entity is open and used after it is closed, so that the drawing below does
    // not hold the plan entity.
    cad::ObjectId blockId;
    double scale = 1.0, rotation = 0.0;
    bool isHolder = false;
    CDevice first;
    {
        const cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        if (!entity)
            return nullptr;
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
    // never copied: a copy would hold its device records a second time.
    if (!blockId.isNull()) {
        // A block reported by the device wins over the box, even where the entity is a device
        // holder too.
        cad::BlockReference* reference = pen.Block(blockId, at, scale, setting.strLayer);
        reference->setRotation(rotation);
        return reference;
    }
    if (isHolder)
        return DrawNamedBox(first, at, setting, pen);
    return pen.CopyReference(id, at, setting.strLayer);
}

void CPlaneToSystemLayout::FinishChildCable(OstrelCable& cable, const CPlaneTreeItem& child,
                                            const cad::BlockReference* pParentCopy, const Setting& setting,
                                            CDrawingPen& pen) const
{
    // The flag names the end to cut: true for the start at the parent, false for the far end in
    // DrawNode.
    CPipeUtil::TrimCableEndToReference(&cable, true, pParentCopy);
    // The graph measures in metres already (as the link routes the other
    // drawings label): scaling it again would shrink 22 m to 0.022 m.
    cable.SetCableLength(child.m_pathLength);
    CDevice device;
    std::vector<CCableMaterial> materials;
    if (OstrelDeviceCollection::GetFirstDevice(PlanEntityOf(child.m_handle), device))
        GetCableMaterials(device, materials);
    // A child without a device or without listed materials leaves the cable's materials as they
    // were made.
    if (!materials.empty())
        cable.SetMaterials(materials);
    // Comes last, as the texts are made from the finished cable.
    AddCableTexts(cable, setting, pen);
}

cad::BlockReference* CPlaneToSystemLayout::DrawNamedBox(const CDevice& device, const cad::Point3d& at,
                                                        const Setting& setting, CDrawingPen& pen) const
{
    // A device without a name gets a square box of one text height. Otherwise the box is as wide
    // as the name and still one text height high.
    double width = setting.dTextHeight, height = 0.0;
    if (!device.Name.empty())
        CTextUtil::GetTextHeightAndWidth(device.Name.c_str(), setting.dTextHeight, setting.dWidthFactor,
                                         setting.textStyleId, width, height);
    // The layout measures a box whose definition is made in a drawing of its
    // own; the pen posts the box with its definition made right before it,
    // so the copies after it keep their handles (which their marks name).
    if (!m_pBoxDrafts)
        m_pBoxDrafts = std::make_shared<cad::Database>(true, true);
    cad::BlockReference* box =
        CSystemDrawingUtil::DrawSubstituteBlock(pen, at, width, setting.dTextHeight, device.Name, setting.dTextHeight,
                                                true, setting.textStyleId, setting.strLayer, 256, m_pBoxDrafts.get());
    // Has to follow the drawing of the box directly, as it concerns the pen's last entity. The
    // function runs at posting, after this call has returned, so it holds its values as copies;
    // they are those the measured box was drawn with, which keeps the posted one the same size.
    if (box)
        pen.PostLastLater([drafts = m_pBoxDrafts, at, width, name = device.Name, setting] {
            // The drafts stay as long as the box drawn from them.
            static_cast<void>(drafts);
            return CSystemDrawingUtil::InsertSubstituteBlock(at, width, setting.dTextHeight, name, setting.dTextHeight,
                                                             true, setting.textStyleId, setting.strLayer, 256);
        });
    return box;
}

cad::ObjectId CPlaneToSystemLayout::PlanEntityOf(const std::wstring& strHandle) const
{
    // An empty handle gives a null id without a lookup, and callers treat that as a device of no
    // size and no copy.
    return strHandle.empty() ? cad::ObjectId() : CDwgDatabaseUtil::HandleToObjectId(cad::Handle(strHandle), m_pPlan);
}
