#pragma once

#include "common/geometry/CEntitySpatialIndex.h"
#include "host/base/ObjectId.h"

#include <cstdint>
#include <vector>

// What a build of the topology works from: the entities of the drawings,
// sorted by kind, each with the drawing it belongs to, and the spatial
// indexes that give the candidates of the geometric tests.
class CTopologyBuildLists {
public:
    struct Item {
        cad::ObjectId id;
        std::int32_t drawing = 0;
    };
    using Items = std::vector<Item>;

    // Every entity of the drawings, in drawing order.
    Items entities;
    std::vector<std::int32_t> entityCounts;  // entities per drawing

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

    static cad::ObjectIdArray IdsOf(const Items& items)
    {
        cad::ObjectIdArray ids;
        ids.reserve(items.size());
        for (const Item& item : items)
            ids.push_back(item.id);
        return ids;
    }
};
