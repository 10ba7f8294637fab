#pragma once

#include "plan/device/CSeriesBlockJig.h"

#include <string>

// The drag of InsertByLine: the end point, with a rubber band from the
// start point.
class CLineBlockJig : public CSeriesBlockJig {
public:
    CLineBlockJig();
    ~CLineBlockJig() override;

    bool DoIt(const cad::Point3d& ptStart, cad::Point3d& ptEnd, const cad::ObjectId& blockId, int nCount,
              double dSpacing, double dRotation, double dMargin, bool bCountMode, double dScale, bool bConnectWires,
              const std::wstring& strLayer);
    DragStatus sampler() override;

private:
    cad::Point3d m_ptStart;
};
