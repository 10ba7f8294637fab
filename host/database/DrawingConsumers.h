#pragma once

#include "host/base/Status.h"
#include "host/base/TypedValue.h"

#include <vector>

namespace cad {

class BlockTableRecord;
class Entity;
class Extents3d;
class TableRecordPositions;
using EntityArray = std::vector<Entity*>;

// What the database asks of the consumers of drawing (graphics/, above it):
// the extents and the explosion of what an entity draws, for entities that
// compute neither themselves, the preview icon of a block and the proxy
// graphics of an entity (what it draws for programs that lack its class,
// naming layers and linetypes by their positions in the file's tables). The
// graphics layer installs them when the host library loads.
class DrawingConsumers {
public:
    using Extents = Status (*)(const Entity* entity, Extents3d& extents);
    using Explode = Status (*)(const Entity* entity, EntityArray& pieces);
    using PreviewIcon = ByteArray (*)(const BlockTableRecord* block);
    using ProxyGraphics = ByteArray (*)(const Entity* entity, const TableRecordPositions& layers,
                                        const TableRecordPositions& linetypes);

    static void install(Extents extents, Explode explode, PreviewIcon previewIcon, ProxyGraphics proxyGraphics);

    static Status extentsOf(const Entity* entity, Extents3d& extents);
    static Status explode(const Entity* entity, EntityArray& pieces);
    static ByteArray previewIcon(const BlockTableRecord* block);
    // Empty when the entity draws nothing.
    static ByteArray proxyGraphics(const Entity* entity, const TableRecordPositions& layers,
                                   const TableRecordPositions& linetypes);
};

} // namespace cad
