#pragma once

#include "host/base/ObjectId.h"
#include "host/editor/Jig.h"
#include "host/geometry/Point3d.h"

#include <memory>

namespace cad {
class BlockReference;
}

// Drags a reference of a user block under the cursor until a point is
// picked; R turns it a quarter turn, D enlarges it by 1.2 and X shrinks it
// by 1 / 1.2, each at once while FilterLetter is registered.
class CInsertBlockJig : public cad::Jig {
public:
    CInsertBlockJig();
    ~CInsertBlockJig() override;

    // True when a point was picked: then the point and the rotation and
    // scale the reference had. False on Esc, Enter or a right click.
    bool DoIt(const cad::ObjectId& blockDefId, cad::Point3d& point, double& rotation, double& scale);

    DragStatus sampler() override;
    bool update() override;
    cad::Entity* entity() const override;

private:
    std::unique_ptr<cad::BlockReference> m_pReference;
    cad::Point3d m_ptCurrent;
};
