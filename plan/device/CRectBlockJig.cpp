/*
 * Runs the interactive drag for a rectangle of devices: DoIt hands the whole layout to a new
 * CRectBlockJigEntity and leaves the drag to Run, which fills ptCorner, while sampler supplies the
 * drag points.
 */
#include "plan/device/CRectBlockJig.h"

#include "plan/device/CRectBlockJigEntity.h"

namespace {

// One sample for all drags in this file; it outlives each jig and is not reset when a new drag
// starts.
cad::Point3d s_lastRectSample;

} // namespace

CRectBlockJig::CRectBlockJig() = default;

CRectBlockJig::~CRectBlockJig() = default;

bool CRectBlockJig::DoIt(const cad::Point3d& ptFirst, cad::Point3d& ptCorner, const cad::ObjectId& blockId,
                         int nRows, int nColumns, double dRowSpacing, double dColumnSpacing, double dRowAngle,
                         double dRotation, double dMargin, bool bCountFlag, bool bSpacingFlag, double dScale,
                         const std::wstring& strLayer)
{
    return Run(std::make_unique<CRectBlockJigEntity>(ptFirst, blockId, nRows, nColumns, dRowSpacing,
                                                     dColumnSpacing, dRowAngle, dRotation, dMargin, bCountFlag,
                                                     bSpacingFlag, dScale, strLayer),
               ptCorner);
}

cad::Jig::DragStatus CRectBlockJig::sampler()
{
    return SampleDragPoint(s_lastRectSample, nullptr);
}
