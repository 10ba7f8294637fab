/*
 * Marks a point in the drawing with a circle and a cross, and files that point behind the fields
 * of a base class. Drawing works from the stored insert point and the drawing's information scale,
 * not from the dimension's own geometry. Writing and reading pick the base class by the filer's
 * type, and both must pick alike.
 */
#include "entities/device/OstrelBasePoint.h"

#include "entities/device/AnnotationSupport.h"
#include "entities/tray/EntityClassRecord.h"
#include "entities/tray/EntityFiling.h"

#include "common/drawing/CWorldDrawUtil.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/FilerType.h"
#include "host/gi/GiCommonDraw.h"
#include "host/gi/GiGeometry.h"

CAD_RX_DEFINE_MEMBERS(OstrelBasePoint)

namespace {

// The mark's size at information scale 1.
constexpr int kMarkSize = 200;

} // namespace

OstrelBasePoint::OstrelBasePoint() = default;

OstrelBasePoint::~OstrelBasePoint() = default;

void OstrelBasePoint::rxInit() { rxInit(nullptr); }

void OstrelBasePoint::rxInit(cad::AppNameChangeFuncPtr appNameChange)
{
    EntityClassRecord::Register<OstrelBasePoint>(L"OstrelBasePoint", L"TwoLineAngularDimension", L"OSTRELBASEPOINT",
                                                 L"OstrelWeakCurrentDB", appNameChange);
}

void OstrelBasePoint::SetInsertPoint(const cad::Point3d& pt) { m_ptInsert = pt; }

cad::Point3d OstrelBasePoint::GetInsertPoint() const { return m_ptInsert; }

// A drawing file's typed groups hold the host entity's part and the fields
// below; the dimension's data travel in its own groups there. Copies go
// through this filer alone, so they take the dimension's data along.
cad::Status OstrelBasePoint::dwgOutFields(cad::DwgFiler* pFiler) const
{
    assertReadEnabled();
    const cad::Status parentStatus = pFiler->filerType() == cad::FilerType::file
                                         ? cad::Entity::dwgOutFields(pFiler)
                                         : cad::TwoLineAngularDimension::dwgOutFields(pFiler);
    return EntityFiling::WriteVersioned(pFiler, parentStatus, kCurrentVersion,
                                        [&] { pFiler->writePoint3d(m_ptInsert); });
}

cad::Status OstrelBasePoint::dwgInFields(cad::DwgFiler* pFiler)
{
    assertWriteEnabled();
    // This choice must mirror dwgOutFields: after the other base's fields, the version and the
    // point would be read from the wrong place.
    const cad::Status parentStatus = pFiler->filerType() == cad::FilerType::file
                                         ? cad::Entity::dwgInFields(pFiler)
                                         : cad::TwoLineAngularDimension::dwgInFields(pFiler);
    return EntityFiling::ReadVersioned(pFiler, parentStatus, kCurrentVersion, [&](std::uint16_t version) {
        // A record of another version leaves the insert point as it was.
        if (version == 1)
            pFiler->readPoint3d(&m_ptInsert);
    });
}

bool OstrelBasePoint::subWorldDraw(cad::GiWorldDraw* pWd)
{
    assertReadEnabled();
    const int nScale = annotation_support::GetInfoScale(annotation_support::DrawingOf(this), 1);
    // d is both the circle's radius and the length of each arm of the cross. At scale 2 it is 200
    // / 2 = 100, so a mark at x 1000 spans 900 to 1100. The division is done in whole numbers
    // before the cast: scale 3 gives 66.
    const auto d = static_cast<double>(kMarkSize / nScale);
    const cad::Point3d& p = m_ptInsert;
    pWd->geometry().circle(p, d, cad::Vector3d::kZAxis);
    CWorldDrawUtil::Draw_Polyline(pWd, cad::Point3d(p.x - d, p.y, p.z), cad::Point3d(p.x + d, p.y, p.z));
    CWorldDrawUtil::Draw_Polyline(pWd, cad::Point3d(p.x, p.y - d, p.z), cad::Point3d(p.x, p.y + d, p.z));
    return true;
}
