#pragma once

#include "host/base/ObjectId.h"
#include "host/editor/Jig.h"
#include "host/geometry/Point3d.h"

#include <memory>

class CSeriesBlockJigEntity;

// The drag of a series layout: the preview entity follows the last point
// until the user picks it (the devices are then posted) or ends the drag
// otherwise (nothing is posted). A point sampled again answers no-change,
// so the preview is not rebuilt for it.
class CSeriesBlockJig : public cad::Jig {
public:
    CSeriesBlockJig();
    ~CSeriesBlockJig() override;

    bool update() override;
    cad::Entity* entity() const override;
    void GetDeviceIds(cad::ObjectIdArray& ids) const { ids = m_createdIds; }

protected:
    // Acquires the drag point (with a rubber band from the base when one is
    // given) and compares it with the class's last sample.
    DragStatus SampleDragPoint(cad::Point3d& lastSample, const cad::Point3d* pBase);
    // One drag of the preview; true when the last point was picked.
    bool Run(std::unique_ptr<CSeriesBlockJigEntity> preview, cad::Point3d& ptOut);

    cad::Point3d m_ptDrag;

private:
    std::unique_ptr<CSeriesBlockJigEntity> m_pPreview;
    cad::ObjectIdArray m_createdIds;
};
