// The database asks for extents, explosions, preview icons and proxy graphics
// through the interface it owns; this layer serves it when the host library
// loads.
#include "host/database/DrawingConsumers.h"
#include "host/database/Entity.h"
#include "host/graphics/GiExplodeCollector.h"
#include "host/graphics/GiExtentsCollector.h"
#include "host/graphics/PreviewIcon.h"
#include "host/graphics/ProxyGraphicsEncoder.h"

namespace cad {

namespace {

Status extentsOf(const Entity* entity, Extents3d& extents) { return GiExtentsCollector::extentsOf(entity, extents); }

Status explode(const Entity* entity, EntityArray& pieces)
{
    GiExplodeCollector collector(entity->database());
    return collector.explode(entity, pieces);
}

ByteArray previewIcon(const BlockTableRecord* block) { return makePreviewIcon(block); }

ByteArray proxyGraphics(const Entity* entity, const TableRecordPositions& layers, const TableRecordPositions& linetypes)
{
    ProxyGraphicsEncoder encoder(entity->database(), layers, linetypes);
    return encoder.encode(entity);
}

struct InstallDrawingConsumers {
    InstallDrawingConsumers() { DrawingConsumers::install(&extentsOf, &explode, &previewIcon, &proxyGraphics); }
};

const InstallDrawingConsumers installDrawingConsumers;

} // namespace

} // namespace cad
