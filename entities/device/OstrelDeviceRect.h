#pragma once

#include "entities/OstrelWeakCurrentDBExport.h"

#include "host/base/ObjectId.h"
#include "host/base/RxClass.h"
#include "host/database/Entity.h"
#include "host/geometry/Point3d.h"

#include <cstdint>
#include <memory>
#include <string>

namespace cad {
class Polyline;
}

// A named rectangle of the system drawings: axis-parallel about its base
// point, its name centred in it. Link lines attach to its left or right
// side; AddPoint stretches it vertically to meet them. Unlike the module's
// other entities it files its version as an unsigned 32-bit number.
class OSTRELWEAKCURRENTDB_API OstrelDeviceRect : public cad::Entity {
    CAD_RX_DECLARE_MEMBERS(OstrelDeviceRect)
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    OstrelDeviceRect();
    OstrelDeviceRect(const cad::Point3d& ptBase, double dWidth, double dHeight);
    ~OstrelDeviceRect() override;

    static void rxInit();
    static void rxInit(cad::AppNameChangeFuncPtr appNameChange);

    void SetName(const wchar_t* szName);
    std::wstring GetName() const;
    void SetBasePoint(const cad::Point3d& ptBase);
    cad::Point3d GetBasePoint() const;
    void SetWidth(double dWidth);
    double GetWidth() const;
    void SetHeight(double dHeight);
    double GetHeight() const;
    void SetTextHeight(double dTextHeight);
    double GetTextHeight() const;
    void SetWidthFactor(double dWidthFactor);
    double GetWidthFactor() const;
    // Null: the drawing's current text style.
    void SetTextStyleId(const cad::ObjectId& styleId);
    cad::ObjectId GetTextStyleId() const;

    // The side point where a line from pt attaches: on the side facing pt,
    // at pt's height, the rectangle first grown (its far side kept) when pt
    // lies beyond its top or bottom.
    void AddPoint(const cad::Point3d& pt, cad::Point3d& ptSide);

    cad::Status dwgOutFields(cad::DwgFiler* pFiler) const override;
    cad::Status dwgInFields(cad::DwgFiler* pFiler) override;

protected:
    bool subWorldDraw(cad::GiWorldDraw* pWd) override;
    // The base point follows the transform; the sizes scale and the sides
    // stay parallel to the axes.
    cad::Status subTransformBy(const cad::Matrix3d& xform) override;
    // The pieces keep the host's default properties.
    cad::Status subExplode(cad::EntityArray& entitySet) const override;
    // The corners at z 0.
    cad::Status subGetGeomExtents(cad::Extents3d& extents) const override;

private:
    std::unique_ptr<cad::Polyline> GetBoundaryPolyline() const;
    // Draws into the world draw, or appends new entities to the set.
    void DrawDeviceRect(cad::GiWorldDraw* pWd, cad::EntityArray* pEntitySet) const;

    std::wstring m_strName;
    cad::Point3d m_basePoint;
    double m_dWidth = 10.0;
    double m_dHeight = 10.0;
    double m_dTextHeight = 3.5;
    double m_dWidthFactor = 0.7;
    cad::ObjectId m_textStyleId;
};
