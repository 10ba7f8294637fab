#pragma once

#include "main/topology/CTopologyWorkItem.h"

#include "common/geometry/CEntitySpatialIndex.h"
#include "host/base/ObjectId.h"

#include <cstdint>
#include <vector>

// What a build of the topology works from: the entities of the work list
// sorted by kind, each with the drawing it belongs to, and the spatial
// indexes that give the candidates of the geometric tests.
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

    static cad::ObjectIdArray IdsOf(const Items& items)
    {
        cad::ObjectIdArray ids;
        ids.reserve(items.size());
        for (const Item& item : items)
            ids.push_back(item.id);
        return ids;
    }
};
