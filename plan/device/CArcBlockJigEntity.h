#pragma once

#include "plan/device/CSeriesBlockJigEntity.h"

// The preview of InsertByArc: the devices spread along the circular arc
// from the start point through the drag point to the end point, measured
// in plan and counter-clockwise, each turned with the arc's tangent.
class CArcBlockJigEntity : public CSeriesBlockJigEntity {
public:
    CArcBlockJigEntity(const cad::Point3d& ptStart, const cad::Point3d& ptEnd, const cad::ObjectId& blockId,
                       int nCount, double dSpacing, double dRotation, double dMargin, bool bCountMode, double dScale,
                       bool bConnectWires, const std::wstring& strLayer);
    ~CArcBlockJigEntity() override;

    // The arc through the three points in plan, counter-clockwise from the
    // start angle over the sweep (radians, 0 to 2 pi); false when the
    // points lie on one line or two of them coincide.
    bool GetArc(cad::Point2d& centre, double& dRadius, double& dStartAngle, double& dSweep) const;
    // The positions (at Z = 0) and each one's angle from the centre; false
    // when there is no arc or the run would take too many devices.
    bool GetInsertPoints(cad::Point3dArray& points, std::vector<double>& angles);
    void CreateDevices(cad::GiWorldDraw* pWd) override;
    int GetCount() const { return m_nCount; }

private:
    void DrawGuides(cad::GiWorldDraw* pWd, const cad::Point2d& centre, double dRadius, double dStartAngle,
                    double dSweep) const;

    const cad::Point3d m_ptEnd;
    int m_nCount;
    const double m_dSpacing;
    const double m_dRotation;
    const double m_dMargin;
    const bool m_bCountMode;
    const bool m_bConnectWires;
};
