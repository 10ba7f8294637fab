/*
 * Declares the drag whose layout arrives complete through DoIt and goes on to the preview entity,
 * so the jig adds no fields of its own and only overrides the sampling.
 */
#pragma once

#include "plan/device/CSeriesBlockJig.h"

#include <string>

// The drag of InsertByRect: the opposite corner.
class CRectBlockJig : public CSeriesBlockJig {
public:
    CRectBlockJig();
    ~CRectBlockJig() override;

    bool DoIt(const cad::Point3d& ptFirst, cad::Point3d& ptCorner, const cad::ObjectId& blockId, int nRows,
              int nColumns, double dRowSpacing, double dColumnSpacing, double dRowAngle, double dRotation,
              double dMargin, bool bCountFlag, bool bSpacingFlag, double dScale, const std::wstring& strLayer);
    DragStatus sampler() override;
};
