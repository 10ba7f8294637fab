#pragma once

#include "entities/OstrelWeakCurrentDBExport.h"
#include "entities/device/CableCurve.h"

#include <cstdint>
#include <string>

class CPipe;

// A protection conduit or wire run on the floor plan: an open polyline
// (vertices with bulges at an elevation, a constant width) with the catalog
// data of its conduit type, the number of parallel conduits, a length
// surplus and two substitute end points that the topology fills in.
class OSTRELWEAKCURRENTDB_API OstrelCablePath : public CableCurve {
    CAD_RX_DECLARE_MEMBERS(OstrelCablePath)
public:
    static constexpr std::uint16_t kVersion = 1;

    // Two vertices at the origin, one conduit, both substitute points unset.
    OstrelCablePath();
    // Two straight vertices at the x and y of the points, at start's z.
    OstrelCablePath(const cad::Point3d& ptStart, const cad::Point3d& ptEnd);
    ~OstrelCablePath() override;

    static void rxInit();
    static void rxInit(cad::AppNameChangeFuncPtr appNameChange);

    // A substitute point counts only once its x is above -1e45; until then
    // the end point stands for it.
    cad::Point3d GetStartVicariousPoint() const;
    cad::Point3d GetEndVicariousPoint() const;
    void SetStartVicariousPoint(cad::Point3d pt);
    void SetEndVicariousPoint(cad::Point3d pt);
    void ResetVicariousPoint(bool bStart, bool bEnd);

    std::wstring GetPipeType() const { return m_strPipeType; }
    void SetPipeType(const wchar_t* pszPipeType);
    std::wstring GetMaterialName() const { return m_strMaterialName; }
    void SetMaterialName(const wchar_t* pszMaterialName);
    std::wstring GetSpec() const { return m_strSpec; }
    void SetSpec(const wchar_t* pszSpec);
    std::wstring GetUnit() const { return m_strUnit; }
    void SetUnit(const wchar_t* pszUnit);
    std::wstring GetFormula() const { return m_strFormula; }
    void SetFormula(const wchar_t* pszFormula);
    std::wstring GetRemark() const { return m_strRemark; }
    void SetRemark(const wchar_t* pszRemark);
    std::int32_t GetPipeCount() const { return m_nPipeCount; }
    void SetPipeCount(std::int32_t nCount);
    double GetLengthSurplus() const { return m_dLengthSurplus; }
    void SetLengthSurplus(double dSurplus);

    // Along the whole path, arcs included, in drawing units; 0 with fewer
    // than two vertices.
    double GetLength() const;
    // The vertices, width, elevation, and the path's layer, colour,
    // linetype and linetype scale.
    cad::Polyline* GetPolyline() const override;
    // Takes a catalog conduit type: its texts, its layer "防护导线-" + name
    // (made in its colour when missing), width, linetype, colour and
    // elevation (metres) in drawing units; the surplus as given. False when
    // the type's layer cannot be had (a name no layer can carry): the path
    // then lies on layer 0, and the caller says so.
    bool SetFromPipeData(const CPipe& pipe, double dLengthSurplus);

    cad::Status dwgOutFields(cad::DwgFiler* pFiler) const override;
    cad::Status dwgInFields(cad::DwgFiler* pFiler) override;

protected:
    void subList() const override;
    // Grips: vertex 0, the middle of the chord to vertex 1, vertex 1, ...
    // the last vertex (2n - 1 points at z 0). A chord's middle drags its
    // segment parallel.
    cad::Status subGetGripPoints(cad::Point3dArray& gripPoints, cad::IntArray& osnapModes,
                                 cad::IntArray& geomIds) const override;
    cad::Status subMoveGripPointsAt(const cad::IntArray& indices, const cad::Vector3d& offset) override;
    // The vertices move in plan; the elevation stays.
    cad::Status subTransformBy(const cad::Matrix3d& xform) override;

private:
    // Unset: x at or below -1e45.
    static constexpr double kUnsetX = -1e50;
    cad::Point3d m_startVicariousPoint{kUnsetX, 0.0, 0.0};
    cad::Point3d m_endVicariousPoint{kUnsetX, 0.0, 0.0};
    std::wstring m_strPipeType;
    std::wstring m_strMaterialName;
    std::wstring m_strSpec;
    std::wstring m_strUnit;
    std::wstring m_strFormula;
    std::wstring m_strRemark;
    std::int32_t m_nPipeCount = 1;
    double m_dLengthSurplus = 0.0;
};
