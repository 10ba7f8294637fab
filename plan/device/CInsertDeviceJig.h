#pragma once

#include "host/base/ObjectId.h"
#include "host/editor/Jig.h"
#include "host/geometry/Point3d.h"

#include <memory>

namespace cad {
class BlockReference;
}

// The drag of InsertDevice: a reference of the device's block follows the
// cursor; R turns it by a quarter, D enlarges it by 1.2 and X shrinks it by
// as much, as single keys while the drag runs.
class CInsertDeviceJig : public cad::Jig {
public:
    CInsertDeviceJig();
    ~CInsertDeviceJig() override;

    // One drag; true when a point was picked. Rotation and scale go in as
    // the preview's and come back as they were when the drag ended.
    bool DoIt(const cad::ObjectId& blockId, cad::Point3d& ptPicked, double& dRotation, double& dScale);

    DragStatus sampler() override;
    bool update() override;
    cad::Entity* entity() const override;

private:
    cad::Point3d m_ptSampled;
    std::unique_ptr<cad::BlockReference> m_pPreview;
};
