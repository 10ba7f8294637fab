/*
 * Runs the drag that sets the third point of a device arc: DoIt hands the layout to a fresh
 * preview entity, and sampler feeds the drag its points.
 */
#include "plan/device/CArcBlockJig.h"

#include "plan/device/CArcBlockJigEntity.h"

namespace {

// Has static storage, so it outlives the single jig and keeps its value between drags.
cad::Point3d s_lastArcSample;

} // namespace

CArcBlockJig::CArcBlockJig() = default;

CArcBlockJig::~CArcBlockJig() = default;

bool CArcBlockJig::DoIt(const cad::Point3d& ptStart, const cad::Point3d& ptEnd, cad::Point3d& ptThird,
                        const cad::ObjectId& blockId, int nCount, double dSpacing, double dRotation, double dMargin,
                        bool bCountMode, double dScale, bool bConnectWires, const std::wstring& strLayer)
{
    return Run(std::make_unique<CArcBlockJigEntity>(ptStart, ptEnd, blockId, nCount, dSpacing, dRotation, dMargin,
                                                    bCountMode, dScale, bConnectWires, strLayer),
               ptThird);
}

cad::Jig::DragStatus CArcBlockJig::sampler()
{
    return SampleDragPoint(s_lastArcSample, nullptr);
}
