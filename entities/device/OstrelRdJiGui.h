#pragma once

#include "entities/device/OstrelOutlineCollection.h"

#include "host/geometry/Point3d.h"

#include <cstdint>
#include <memory>
#include <string>

namespace cad {
class Polyline;
}

// An equipment cabinet on the plan: a rectangle of its length (along its
// own x direction, turned by its rotation) and width about its centre,
// labelled horizontally with its sequence number, else its name, else
// "机柜". It holds the devices mounted in it; its texts and sizes feed the
// quantity lists. Centre and rotation change only through transforms.
class OSTRELWEAKCURRENTDB_API OstrelRdJiGui : public OstrelOutlineCollection {
    CAD_RX_DECLARE_MEMBERS(OstrelRdJiGui)
public:
    static constexpr std::uint16_t kCurrentVersion = 2;

    OstrelRdJiGui();
    OstrelRdJiGui(const cad::Point3d& ptCenter, double dLength, double dWidth, double dHeight, const wchar_t* szName,
                  const cad::ObjectId& textStyleId, double dTextHeight, double dWidthFactor);
    ~OstrelRdJiGui() override;

    static void rxInit();
    static void rxInit(cad::AppNameChangeFuncPtr appNameChange);

    void SetName(const wchar_t* szName);
    std::wstring GetName() const;
    void SetSequenceNumber(const wchar_t* szSequenceNumber);
    std::wstring GetSequenceNumber() const;
    void SetSpec(const wchar_t* szSpec);
    std::wstring GetSpec() const;
    void SetUnit(const wchar_t* szUnit);
    std::wstring GetUnit() const;
    void SetRemark(const wchar_t* szRemark);
    std::wstring GetRemark() const;
    void SetLength(double dLength);
    double GetLength() const;
    void SetWidth(double dWidth);
    double GetWidth() const;
    // Not drawn; for the quantity lists.
    void SetHeight(double dHeight);
    double GetHeight() const;
    // The outline's corners at z 0, the first repeated at the end.
    cad::Point3dArray GetBoundaryVerts3d() const;

    cad::Status dwgOutFields(cad::DwgFiler* pFiler) const override;
    cad::Status dwgInFields(cad::DwgFiler* pFiler) override;

protected:
    bool subWorldDraw(cad::GiWorldDraw* pWd) override;
    void subList() const override;
    // Sizes scale; centre and direction follow the transform in plan.
    cad::Status subTransformBy(const cad::Matrix3d& xform) override;
    cad::Status subExplode(cad::EntityArray& entitySet) const override;
    // The cabinet's outline.
    void subGetSymbolExtents(std::vector<cad::Extents3d>& boxes) const override;

private:
    friend class EntityFiling;
    // Every filed field, once, in file order, with the version that added it.
    template <class Cabinet, class Visit> static void ForEachFiledField(Cabinet& cabinet, const Visit& visit);

    cad::Point2dArray GetBoundaryVerts2d() const;
    std::unique_ptr<cad::Polyline> GetBoundaryPolyline() const override;
    // The middle of the outline's extents.
    cad::Point3d GetMiddlePoint() const;
    std::wstring GetLabel() const;

    std::wstring m_strName;
    std::wstring m_strSequenceNumber;
    std::wstring m_strSpec;
    std::wstring m_strUnit;
    std::wstring m_strRemark;
    double m_dLength = 0.0;
    double m_dWidth = 0.0;
    double m_dHeight = 0.0;
    cad::Point3d m_center;
    double m_dRotation = 0.0;
};
