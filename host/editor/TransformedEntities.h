#pragma once

#include "host/CadApi.h"
#include "host/base/ObjectId.h"
#include "host/database/Entity.h"
#include "host/geometry/Matrix3d.h"

namespace cad {

// What a drag preview shows: entities of the drawing drawn through a
// transform, the entities themselves untouched. Never added to a drawing.
class CAD_API TransformedEntities : public Entity {
public:
    explicit TransformedEntities(ObjectIdArray ids) : ids_(std::move(ids)) {}

    void setTransform(const Matrix3d& xform) { xform_ = xform; }
    const Matrix3d& transform() const { return xform_; }
    const ObjectIdArray& ids() const { return ids_; }

protected:
    bool subWorldDraw(GiWorldDraw* wd) override;

private:
    ObjectIdArray ids_;
    Matrix3d xform_;
};

} // namespace cad
