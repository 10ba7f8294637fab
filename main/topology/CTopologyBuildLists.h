#pragma once

#include "main/topology/CTopologyRunBuilder.h"
#include "main/topology/CTopologyWorkItem.h"

#include "common/geometry/CEntitySpatialIndex.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// What a build of the topology works from: the entities of the work list
// sorted by kind, each with the drawing it belongs to, and the spatial
// indexes that give the candidates of the geometric tests. The devices stay
// as they are during a build: each one's position and symbol extents are
// taken once (the index keeps the extents, by the devices' places).
class CTopologyBuildLists {
public:
    using Item = CTopologyWorkItem;
    using Items = std::vector<Item>;

    Items trays;
    Items channels;
    Items fittings;
    Items verticalLinks;
    Items reducers;
    Items cablePaths;
    Items userNodes;
    Items leadSymbols;
    Items devices;

    CEntitySpatialIndex cablePathIndex;
    CEntitySpatialIndex deviceIndex;
    bool hasCablePathIndex = false;
    bool hasDeviceIndex = false;
    // By the place in devices (CTopologyMap::GetEntityPosition, scaled).
    std::vector<std::optional<cad::Point3d>> devicePositions;
    // The build's stage of trays and channels, once the stages run.
    std::unique_ptr<CTopologyRunBuilder> runs;

    static cad::ObjectIdArray IdsOf(const Items& items)
    {
        cad::ObjectIdArray ids;
        ids.reserve(items.size());
        for (const Item& item : items)
            ids.push_back(item.id);
        return ids;
    }
};
