/*
 * Tries a grip move on a clone and hands the clone out only if its grip points differ afterwards;
 * the entity itself is only read.
 */
#include "host/editor/GripMove.h"

#include "host/database/Entity.h"

namespace cad {

std::unique_ptr<Entity> GripMove::copy(ObjectId id, int index, const Vector3d& offset)
{
    Entity* entity = nullptr;
    if (id.isErased() || openObject(entity, id, OpenMode::forRead) != Status::ok)
        return nullptr;
    Point3dArray before;
    entity->getGripPoints(before);
    std::unique_ptr<Entity> copy(Entity::cast(entity->clone()));
    entity->close();
    // With three grips, index 0 to 2 passes.
    if (!copy || index < 0 || index >= static_cast<int>(before.size()) ||
        copy->moveGripPointsAt({index}, offset) != Status::ok)
        return nullptr;
    Point3dArray after;
    copy->getGripPoints(after);
    if (after == before)
        return nullptr;
    return copy;
}

} // namespace cad
