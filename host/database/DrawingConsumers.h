#pragma once

#include "host/base/Status.h"
#include "host/base/TypedValue.h"

#include <vector>

namespace cad {

class BlockTableRecord;
class Entity;
class Extents3d;
using EntityArray = std::vector<Entity*>;

// What the database asks of the consumers of drawing (graphics/, above it):
// the extents and the explosion of what an entity draws, for entities that
// compute neither themselves, and the preview icon of a block. The graphics
// layer installs them when the host library loads.
class DrawingConsumers {
public:
    using Extents = Status (*)(const Entity* entity, Extents3d& extents);
    using Explode = Status (*)(const Entity* entity, EntityArray& pieces);
    using PreviewIcon = ByteArray (*)(const BlockTableRecord* block);

    static void install(Extents extents, Explode explode, PreviewIcon previewIcon);

    static Status extentsOf(const Entity* entity, Extents3d& extents);
    static Status explode(const Entity* entity, EntityArray& pieces);
    static ByteArray previewIcon(const BlockTableRecord* block);
};

} // namespace cad
