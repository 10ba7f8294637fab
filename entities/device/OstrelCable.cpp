/*
 * Keeps a cable as the vertices, bulges and elevation it has from CableCurve, plus a material list
 * and a stored length of its own. The setters change those two members, and the drawing filers
 * carry them together with the curve's record. Grip work goes through a temporary polyline built
 * from the cable, whose vertices and bulges are then copied back. The stored length and the
 * measured GetLength are independent: moving a grip never updates the stored one.
 */
#include "entities/device/OstrelCable.h"

#include "entities/device/CountedItems.h"
#include "entities/device/DeviceEntitySupport.h"
#include "entities/tray/EntityClassRecord.h"
#include "entities/tray/EntityFiling.h"

#include "common/drawing/CDwgInUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/entities/Polyline.h"
#include "host/platform/CommandLineOutput.h"

#include <memory>

CAD_RX_DEFINE_MEMBERS(OstrelCable)

namespace {

const wchar_t* const kSubclassName = L"OstrelCable";

} // namespace

using DeviceEntitySupport::SetField;

OstrelCable::OstrelCable() = default;

OstrelCable::OstrelCable(const cad::Point3d& ptStart, const cad::Point3d& ptEnd) : CableCurve(ptStart, ptEnd) {}

OstrelCable::~OstrelCable() = default;

void OstrelCable::rxInit() { rxInit(nullptr); }

void OstrelCable::rxInit(cad::AppNameChangeFuncPtr appNameChange)
{
    EntityClassRecord::Register<OstrelCable>(L"OstrelCable", L"Curve", L"OSTRELCABLE", L"OstrelWeakCurrentDB", appNameChange);
}

void OstrelCable::SetMaterials(const std::vector<CCableMaterial>& materials)
{
    SetField(*this, m_materials, materials);
}

void OstrelCable::SetCableLength(double dLength) { SetField(*this, m_dCableLength, dLength); }

// Writes every item with a trailing comma and trims at the end: 2 of A and 1 of B build "2*A,B,"
// and return "2*A,B". A count of 1 or less is left out.
std::wstring OstrelCable::GetCableMaterialString() const
{
    std::wstring text;
    for (const CCableMaterial& material : m_materials) {
        if (material.Count > 1)
            text += std::to_wstring(material.Count) + L"*";
        text += material.Material + L",";
    }
    // A loop, not a single pop, because a last material with an empty name leaves two commas:
    // "A,," still ends as "A". An empty name in the middle keeps its doubled comma.
    while (!text.empty() && text.back() == L',')
        text.pop_back();
    return text;
}

double OstrelCable::GetLength() const { return m_verts.size() < 2 ? 0.0 : m_verts[0].distanceTo(m_verts[1]); }

cad::Polyline* OstrelCable::GetPolyline() const { return NewPolyline(); }

// Filing ------------------------------------------------------------------

cad::Status OstrelCable::dwgOutFields(cad::DwgFiler* pFiler) const
{
    // The fields carry no names in the stream, so dwgInFields must read them in this same order:
    // the materials, each as text then count, and then the length.
    return WriteCurveRecord(pFiler, kVersion, [&] {
        WriteCountedItems(pFiler, m_materials, [pFiler](const CCableMaterial& material) {
            pFiler->writeString(material.Material);
            pFiler->writeInt32(material.Count);
        });
        pFiler->writeDouble(m_dCableLength);
    });
}

cad::Status OstrelCable::dwgInFields(cad::DwgFiler* pFiler)
{
    return ReadCurveRecord(pFiler, kVersion, [&] {
        ReadCountedItems(pFiler, m_materials, [pFiler](CCableMaterial& material) {
            CDwgInUtil::ReadStringItem(pFiler, material.Material);
            pFiler->readInt32(&material.Count);
        });
        pFiler->readDouble(&m_dCableLength);
    });
}

cad::Status OstrelCable::dxfOutFields(cad::DxfFiler* pFiler) const
{
    return EntityFiling::DxfOutVersion(this, pFiler, kSubclassName, kVersion);
}

cad::Status OstrelCable::dxfInFields(cad::DxfFiler* pFiler)
{
    return EntityFiling::DxfInVersion(this, pFiler, kSubclassName, kVersion);
}

// Host overrides ----------------------------------------------------------

void OstrelCable::subList() const
{
    // This is the size of the list: 2 of A and 1 of B print 2, and each count follows on its own
    // row.
    cad::print(L"\n线缆条数:%d", static_cast<int>(m_materials.size()));
    for (std::size_t i = 0; i < m_materials.size(); ++i)
        cad::print(L"\n(%d)%s, %d", static_cast<int>(i + 1), m_materials[i].Material.c_str(), m_materials[i].Count);
    cad::print(L"\n线缆长度(m):%.2f", m_dCableLength);
    CableCurve::subList();
}

cad::Status OstrelCable::subGetGripPoints(cad::Point3dArray& gripPoints, cad::IntArray& osnapModes,
                                          cad::IntArray& geomIds) const
{
    // GetPolyline hands over a new object that this method owns, so it is held in a unique_ptr and
    // freed on return.
    const std::unique_ptr<cad::Polyline> polyline(GetPolyline());
    return polyline->getGripPoints(gripPoints, osnapModes, geomIds);
}

cad::Status OstrelCable::subMoveGripPointsAt(const cad::IntArray& indices, const cad::Vector3d& offset)
{
    if (const cad::Status s = assertWriteEnabled(); s != cad::Status::ok)
        return s;
    const std::unique_ptr<cad::Polyline> polyline(GetPolyline());
    polyline->moveGripPointsAt(indices, offset);
    // Only vertices and bulges come back from the temporary polyline, so the cable's elevation
    // stays even when the offset has a z.
    CPolylineUtil::GetVertsAndBulges(polyline.get(), m_verts, m_bulges);
    recordGraphicsModified();
    return cad::Status::ok;
}

cad::Status OstrelCable::subTransformBy(const cad::Matrix3d& xform)
{
    if (const cad::Status s = assertWriteEnabled(); s != cad::Status::ok)
        return s;
    // TransformVerts changes the vertices and returns the new elevation, which has to be stored
    // here or the cable would stay at its old height.
    m_dElevation = TransformVerts(xform);
    return cad::Status::ok;
}
