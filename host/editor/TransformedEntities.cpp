/*
 * Draws each listed entity that opens for reading between one push and one pop of the transform;
 * ids that fail to open are skipped, and the pop still runs.
 */
#include "host/editor/TransformedEntities.h"

#include "host/database/Database.h"
#include "host/gi/GiCommonDraw.h"
#include "host/gi/GiGeometry.h"

namespace cad {

bool TransformedEntities::subWorldDraw(GiWorldDraw* wd)
{
    GiGeometry& geometry = wd->geometry();
    geometry.pushModelTransform(xform_);
    for (const ObjectId& id : ids_) {
        Entity* entity = nullptr;
        if (openObject(entity, id, OpenMode::forRead) != Status::ok)
            continue;
        geometry.draw(entity);
        entity->close();
    }
    geometry.popModelTransform();
    return true;
}

} // namespace cad
