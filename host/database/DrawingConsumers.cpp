/*
 * Keeps four function pointers that a higher layer fills in, and forwards each request through the
 * matching one, so the database can ask for drawing results without calling the graphics code by
 * name. Until install has run, the two status calls return notImplemented and the two byte calls
 * return an empty array.
 */
#include "host/database/DrawingConsumers.h"

namespace cad {

namespace {

// Constant-initialised, so installing during the library's static
// initialisation works in any order.
DrawingConsumers::Extents extentsFn = nullptr;
DrawingConsumers::Explode explodeFn = nullptr;
DrawingConsumers::PreviewIcon previewIconFn = nullptr;
DrawingConsumers::ProxyGraphics proxyGraphicsFn = nullptr;

} // namespace

// Replaces all four at once: a later call overrides the earlier one, and a null argument puts that
// request back on its fallback.
void DrawingConsumers::install(Extents extents, Explode explode, PreviewIcon previewIcon, ProxyGraphics proxyGraphics)
{
    extentsFn = extents;
    explodeFn = explode;
    previewIconFn = previewIcon;
    proxyGraphicsFn = proxyGraphics;
}

Status DrawingConsumers::extentsOf(const Entity* entity, Extents3d& extents)
{
    return extentsFn ? extentsFn(entity, extents) : Status::notImplemented;
}

Status DrawingConsumers::explode(const Entity* entity, EntityArray& pieces)
{
    return explodeFn ? explodeFn(entity, pieces) : Status::notImplemented;
}

ByteArray DrawingConsumers::previewIcon(const BlockTableRecord* block)
{
    return previewIconFn ? previewIconFn(block) : ByteArray();
}

ByteArray DrawingConsumers::proxyGraphics(const Entity* entity, const TableRecordPositions& layers,
                                          const TableRecordPositions& linetypes)
{
    return proxyGraphicsFn ? proxyGraphicsFn(entity, layers, linetypes) : ByteArray();
}

} // namespace cad
