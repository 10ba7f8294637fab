/*
 * Lines up selected devices and block references with a reference entity along one axis. The
 * dialog gives the mode, direction and offset; the user then selects the entities to move and the
 * reference, whose point plus offset becomes the common coordinate. Each entity is opened, moved
 * by its position and, in centre mode, moved again so that its centre lands on the target.
 */
#include "plan/device/CAlignDeviceCmd.h"

#include "common/drawing/CSelectUtil.h"
#include "common/geometry/CGePointUtil.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/Database.h"
#include "host/database/entities/BlockReference.h"
#include "host/geometry/Extents3d.h"
#include "host/ui/ResourceScope.h"
#include "plan/device/CAlignDeviceDlg.h"

namespace {

// Used for both prompts. These are the two types that GetPosition and SetPosition handle.
const std::vector<cad::RxClass*>& AlignedClasses()
{
    static const std::vector<cad::RxClass*> classes{OstrelRDDevice::desc(), cad::BlockReference::desc()};
    return classes;
}

// The entity's point with the reference's coordinate in the direction.
cad::Point3d AlignedPoint(cad::Point3d pt, const cad::Point3d& reference, int nDirection)
{
    (nDirection == 0 ? pt.x : pt.y) = nDirection == 0 ? reference.x : reference.y;
    // pt is a copy, so nothing in the drawing has moved yet. For a point (5, 7) and reference (20,
    // 30), direction 0 gives (20, 7) and any other gives (5, 30).
    return pt;
}

void AlignEntity(const cad::ObjectId& id, const cad::Point3d& reference, int nDirection, bool bUseInsertPoint)
{
    cad::Entity* pEnt = nullptr;
    // An entity that cannot be opened for writing stays where it is, and the rest go on.
    if (cad::openObject(pEnt, id, cad::OpenMode::forWrite) != cad::Status::ok)
        return;
    const cad::Point3d target = AlignedPoint(CAlignDeviceCmd::GetPosition(pEnt), reference, nDirection);
    CAlignDeviceCmd::SetPosition(pEnt, target);
    if (!bUseInsertPoint) {
        // The centre lands on the target: the entity moves on by what its
        // centre lies off its position.
        const cad::Point3d centre = CAlignDeviceCmd::GetCenter(pEnt);
        // This is target minus (centre - target). With target (100, 50) and a centre at (110, 55)
        // after the first move, the position becomes (90, 45), which brings the centre to (100,
        // 50).
        CAlignDeviceCmd::SetPosition(pEnt, cad::Point3d(2.0 * target.x - centre.x, 2.0 * target.y - centre.y,
                                                        target.z));
    }
    pEnt->close();
}

} // namespace

CAlignDeviceCmd::CAlignDeviceCmd() = default;

CAlignDeviceCmd::~CAlignDeviceCmd() = default;

cad::Point3d CAlignDeviceCmd::GetPosition(const cad::Entity* pEnt)
{
    if (const auto* pDevice = OstrelRDDevice::cast(pEnt))
        return pDevice->GetPosition();
    if (const auto* pBlkRef = cad::BlockReference::cast(pEnt))
        return pBlkRef->position();
    // Other entity types have no position here and answer the origin; SetPosition leaves them
    // unmoved.
    return cad::Point3d::kOrigin;
}

void CAlignDeviceCmd::SetPosition(cad::Entity* pEnt, const cad::Point3d& pt)
{
    if (auto* pDevice = OstrelRDDevice::cast(pEnt))
        pDevice->SetPosition(pt);
    else if (auto* pBlkRef = cad::BlockReference::cast(pEnt))
        pBlkRef->setPosition(pt);
}

cad::Point3d CAlignDeviceCmd::GetCenter(const cad::Entity* pEnt)
{
    cad::Extents3d extents;
    // Without extents the position stands in for the centre. In AlignEntity the centre then equals
    // the target, and the second move changes nothing.
    if (pEnt->getGeomExtents(extents) != cad::Status::ok)
        return GetPosition(pEnt);
    return CGePointUtil::GetMiddlePoint(extents.minPoint(), extents.maxPoint());
}

void CAlignDeviceCmd::Execute()
{
    CAlignDeviceParams params;
    {
        const cad::ResourceScope resources(cad::thisModuleResources());
        CAlignDeviceDlg dlg;
        if (dlg.doModal() != cad::Dialog::kOk)
            return;
        params = dlg.GetParams();
    }
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"\n选择要调整插入点的设备/图块:", ids, AlignedClasses()))
        return;
    cad::Entity* pReference = nullptr;
    if (!CSelectUtil::PromptSelectEntity(L"\n选择作为对齐点的设备/图块:", pReference, AlignedClasses()))
        return;
    // Computed once before any entity moves, so all share one target: a reference x of 100 with
    // offset 25 lines them up at x = 125.
    cad::Point3d reference = params.UseInsertPoint ? GetPosition(pReference) : GetCenter(pReference);
    (params.Direction == 0 ? reference.x : reference.y) += params.Offset;
    for (const cad::ObjectId& id : ids)
        AlignEntity(id, reference, params.Direction, params.UseInsertPoint);
    pReference->close();
}
