#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/editor/Jig.h"
#include "host/geometry/Point3d.h"

class OstrelMarkPoint;

// Lets the user choose one of a set of points (world coordinates): the
// candidate nearest to the cursor on the screen is chosen and marked with a
// small red square whose size follows the view.
class VRELCOMMONLIB_API CFilterGetPointerJig : public cad::Jig {
public:
    explicit CFilterGetPointerJig(const cad::Point3dArray& points);
    ~CFilterGetPointerJig() override;

    DragStatus sampler() override;
    bool update() override;
    cad::Entity* entity() const override;
    // Runs the drag and ends the mark: rt::normal when a point was chosen,
    // rt::cancel, or rt::error.
    virtual int DragPoint();

    // -1 until the first sample.
    int GetChosenIndex() const { return m_nChosenIndex; }
    // The candidate at the chosen index, or the first while there is none.
    cad::Point3d GetChosenPoint() const;

private:
    cad::Point3dArray m_points;
    int m_nChosenIndex = -1;
    OstrelMarkPoint* m_pMark;
};
