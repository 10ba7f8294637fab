#pragma once

#include "plan/device/CSeriesBlockJigEntity.h"

// The preview of InsertByRect: rows of devices filling the rectangle from
// the first corner to the drag point, the rows running at the row angle
// and every device turned by it. No wires.
class CRectBlockJigEntity : public CSeriesBlockJigEntity {
public:
    CRectBlockJigEntity(const cad::Point3d& ptFirst, const cad::ObjectId& blockId, int nRows, int nColumns,
                        double dRowSpacing, double dColumnSpacing, double dRowAngle, double dRotation,
                        double dMargin, bool bCountFlag, bool bSpacingFlag, double dScale,
                        const std::wstring& strLayer);
    ~CRectBlockJigEntity() override;

    // Row by row, each from its first column; false when a derived number
    // of rows or columns is above the limit (no positions then).
    bool GetInsertPoints(cad::Point3dArray& points);
    void CreateDevices(cad::GiWorldDraw* pWd) override;
    int GetRows() const { return m_nRows; }
    int GetColumns() const { return m_nColumns; }
    // The outline's corners: first corner, F, the drag point, G.
    cad::Point3dArray GetOutline() const;

private:
    int m_nRows;
    int m_nColumns;
    const double m_dRowSpacing;
    const double m_dColumnSpacing;
    const double m_dRowAngle;
    const double m_dRotation;
    const double m_dMargin;
    const bool m_bCountFlag;
    const bool m_bSpacingFlag;
};
