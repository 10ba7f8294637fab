#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point2d.h"

#include <memory>
#include <vector>

class CBoxSpatialIndex;
namespace cad {
class Database;
}

// The trays, tray fittings, conduits and device holders of a drawing's
// model space, indexed in plan, so that the wiring near a point is found
// without walking model space for every point asked about. Candidates come
// back in model-space order. Built once per command: entities added or
// moved afterwards are not seen. The extents of every entity are taken
// once, when the index is built; block devices of one symbol block,
// rotation and scale take their symbol's extents from the first of them,
// moved to their own positions, so each block is walked once.
class CWiringSpatialIndex {
public:
    enum class Kind { tray, fitting, pipe, device };
    struct Candidate {
        cad::ObjectId id;
        Kind kind;
    };

    explicit CWiringSpatialIndex(cad::Database* pDb);
    // The same over entities listed already, in their order.
    explicit CWiringSpatialIndex(const cad::ObjectIdArray& ids);
    virtual ~CWiringSpatialIndex();

    // The indexed entities whose extents are not apart from the square of
    // half side dHalfSide round the point (tolerance 1e-7), in model-space
    // order.
    std::vector<Candidate> Near(const cad::Point2d& pt, double dHalfSide) const;

private:
    std::vector<Candidate> m_entries;
    std::unique_ptr<CBoxSpatialIndex> m_pIndex;
};
