/*
 * Starts the drag of a device row's end point: DoIt hands a fresh preview entity to the base
 * class's Run, and sampler feeds it cursor points.
 */
#include "plan/device/CLineBlockJig.h"

#include "plan/device/CLineBlockJigEntity.h"

namespace {

cad::Point3d s_lastLineSample;

} // namespace

CLineBlockJig::CLineBlockJig() = default;

CLineBlockJig::~CLineBlockJig() = default;

bool CLineBlockJig::DoIt(const cad::Point3d& ptStart, cad::Point3d& ptEnd, const cad::ObjectId& blockId, int nCount,
                         double dSpacing, double dRotation, double dMargin, bool bCountMode, double dScale,
                         bool bConnectWires, const std::wstring& strLayer)
{
    // Set before Run, because sampler passes this member's address as the start of the rubber
    // band.
    m_ptStart = ptStart;
    return Run(std::make_unique<CLineBlockJigEntity>(ptStart, blockId, nCount, dSpacing, dRotation, dMargin,
                                                     bCountMode, dScale, bConnectWires, strLayer),
               ptEnd);
}

cad::Jig::DragStatus CLineBlockJig::sampler()
{
    return SampleDragPoint(s_lastLineSample, &m_ptStart);
}
