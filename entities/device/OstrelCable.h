#pragma once

#include "entities/OstrelWeakCurrentDBExport.h"
#include "entities/device/CCableMaterial.h"
#include "entities/device/CableCurve.h"

#include <cstdint>
#include <string>
#include <vector>

// A cable of the system drawings: an open polyline (vertices with bulges at
// an elevation, a constant width) carrying the cable types it stands for and
// the cable length the topology computed.
class OSTRELWEAKCURRENTDB_API OstrelCable : public CableCurve {
    CAD_RX_DECLARE_MEMBERS(OstrelCable)
public:
    static constexpr std::uint16_t kVersion = 1;

    OstrelCable();
    OstrelCable(const cad::Point3d& ptStart, const cad::Point3d& ptEnd);
    ~OstrelCable() override;

    static void rxInit();
    static void rxInit(cad::AppNameChangeFuncPtr appNameChange);

    std::vector<CCableMaterial> GetMaterials() const { return m_materials; }
    void SetMaterials(const std::vector<CCableMaterial>& materials);
    // Metres, as the creator computed it; only stored and shown.
    double GetCableLength() const { return m_dCableLength; }
    void SetCableLength(double dLength);

    // "2*A,B": each material with its count before it when above 1.
    std::wstring GetCableMaterialString() const;
    // The straight distance from the first to the second vertex (not along
    // the cable); 0 with fewer than two vertices.
    double GetLength() const;
    // The vertices, width and elevation on the cable's layer in its colour.
    cad::Polyline* GetPolyline() const override;

    cad::Status dwgOutFields(cad::DwgFiler* pFiler) const override;
    cad::Status dwgInFields(cad::DwgFiler* pFiler) override;
    // Only the common entity data, the marker and the version.
    cad::Status dxfOutFields(cad::DxfFiler* pFiler) const override;
    cad::Status dxfInFields(cad::DxfFiler* pFiler) override;

protected:
    void subList() const override;
    // The grips of the polyline; moving them takes its vertices and bulges
    // back.
    cad::Status subGetGripPoints(cad::Point3dArray& gripPoints, cad::IntArray& osnapModes,
                                 cad::IntArray& geomIds) const override;
    cad::Status subMoveGripPointsAt(const cad::IntArray& indices, const cad::Vector3d& offset) override;
    // The plane moves with the transform: the elevation follows it.
    cad::Status subTransformBy(const cad::Matrix3d& xform) override;

private:
    std::vector<CCableMaterial> m_materials;
    double m_dCableLength = 0.0;
};
