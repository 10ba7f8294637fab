#pragma once

#include "common/geometry/CEntitySpatialIndex.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point2d.h"

#include <unordered_map>
#include <vector>

namespace cad {
class Database;
}

// The trays, tray fittings, conduits and device holders of a drawing's
// model space, indexed in plan, so that the wiring near a point is found
// without walking model space for every point asked about. Candidates come
// back in model-space order. Built once per command: entities added or
// moved afterwards are not seen.
class CWiringSpatialIndex {
public:
    enum class Kind { tray, fitting, pipe, device };
    struct Candidate {
        cad::ObjectId id;
        Kind kind;
    };

    explicit CWiringSpatialIndex(cad::Database* pDb);
    virtual ~CWiringSpatialIndex();

    // The indexed entities whose extents are not apart from the square of
    // half side dHalfSide round the point (tolerance 1e-7), in model-space
    // order.
    std::vector<Candidate> Near(const cad::Point2d& pt, double dHalfSide) const;

private:
    struct Entry {
        Kind kind;
        std::size_t order;
    };
    std::unordered_map<cad::ObjectId, Entry> m_entries;
    CEntitySpatialIndex m_index;
    bool m_bIndexed = false;
};
