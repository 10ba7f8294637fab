#pragma once

#include "host/base/ObjectId.h"

#include <memory>
#include <unordered_map>
#include <vector>

class CBoxSpatialIndex;
namespace cad {
class Extents3d;
}

// The model-space entities a CATV trace has not taken yet. The curves and
// block references among them (the only entities a trace can take) sit in
// an R-tree over their boxes, a block's box widened to its attribute
// positions (its ports), so a trace asks for the few entities near a port
// or a curve instead of walking the whole set per element. Answers keep
// model-space order, so the first match is the one a walk would meet first.
class CCatvRemainingSet {
public:
    explicit CCatvRemainingSet(const cad::ObjectIdArray& modelSpaceIds);
    ~CCatvRemainingSet();
    CCatvRemainingSet(const CCatvRemainingSet&) = delete;
    CCatvRemainingSet& operator=(const CCatvRemainingSet&) = delete;

    // Nothing happens for an entity not in the set.
    void Remove(const cad::ObjectId& id);
    bool Contains(const cad::ObjectId& id) const;
    // The curves and block references of the set whose box meets one of
    // the boxes widened by the tolerance, each once, in model-space order.
    cad::ObjectIdArray Near(const std::vector<cad::Extents3d>& boxes, double tol) const;

private:
    cad::ObjectIdArray m_ids; // the indexed entities, in model-space order
    std::vector<bool> m_remaining;
    std::unordered_map<cad::ObjectId, int> m_places;
    std::unique_ptr<CBoxSpatialIndex> m_pIndex;
};
