/*
 * Declares the jig that previews devices along an arc: DoIt takes the two fixed points and the
 * layout, and hands the dragged point back through ptThird.
 */
#pragma once

#include "plan/device/CSeriesBlockJig.h"

#include <string>

// The drag of InsertByArc: the arc's third point.
class CArcBlockJig : public CSeriesBlockJig {
public:
    CArcBlockJig();
    ~CArcBlockJig() override;

    bool DoIt(const cad::Point3d& ptStart, const cad::Point3d& ptEnd, cad::Point3d& ptThird,
              const cad::ObjectId& blockId, int nCount, double dSpacing, double dRotation, double dMargin,
              bool bCountMode, double dScale, bool bConnectWires, const std::wstring& strLayer);
    DragStatus sampler() override;
};
