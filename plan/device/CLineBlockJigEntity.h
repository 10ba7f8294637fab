#pragma once

#include "plan/device/CSeriesBlockJigEntity.h"

// The preview of InsertByLine: the devices spread along the segment from
// the start point to the drag point, each turned with the segment.
class CLineBlockJigEntity : public CSeriesBlockJigEntity {
public:
    CLineBlockJigEntity(const cad::Point3d& ptStart, const cad::ObjectId& blockId, int nCount, double dSpacing,
                        double dRotation, double dMargin, bool bCountMode, double dScale, bool bConnectWires,
                        const std::wstring& strLayer);
    ~CLineBlockJigEntity() override;

    // The positions for the present drag point; false when the run would
    // take more devices than a layout may hold (no positions then).
    bool GetInsertPoints(cad::Point3dArray& points);
    void CreateDevices(cad::GiWorldDraw* pWd) override;
    int GetCount() const { return m_nCount; }
    double GetDirection() const { return m_dDirection; }

private:
    int m_nCount;
    const double m_dSpacing;
    const double m_dRotation;
    const double m_dMargin;
    const bool m_bCountMode;
    const bool m_bConnectWires;
    double m_dDirection = 0.0;
};
