#pragma once

#include "host/base/ObjectId.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace cad {
class Database;
class Entity;
} // namespace cad

class CCompareOption;

// The entities of one drawing sorted for the comparison: by runtime class
// name, then by a position key from their extents, each bucket in
// model-space order. A probe only meets candidates of its own bucket.
class CEntityIndex {
public:
    // (position in the model-space list, id)
    using Entry = std::pair<int, cad::ObjectId>;

    // The entities of "*Model_Space" in iteration order, proxies and
    // entities without geometric extents left out.
    static cad::ObjectIdArray GetModelSpaceEntityIds(cad::Database* pDb);
    // minX + minY + maxX + maxY truncated toward zero, then truncated toward
    // zero to a multiple of 4; 0 without extents.
    static int GetPositionKey(const cad::Entity* pEnt);

    void BuildEntityIndex(const cad::ObjectIdArray& ids);
    // Appends the ids of every candidate of the entity's bucket that the
    // options find equal to it; true when there was one.
    bool FindEqualEntities(const cad::Entity* pEnt, cad::ObjectIdArray& equalIds, const CCompareOption& option) const;
    // The same, giving the candidates' positions in the indexed list.
    bool FindEqualPositions(const cad::Entity* pEnt, std::vector<int>& positions, const CCompareOption& option) const;
    bool IsEmpty() const { return m_index.empty(); }

private:
    template <class Take>
    bool ForEachEqual(const cad::Entity* pEnt, const CCompareOption& option, Take take) const;

    // One bucket: entries whose kind has an anchor point (CEntityEqualRules),
    // sorted by its x, and the others. A probe only opens the candidates
    // whose anchor lies within the rule's tolerance of its own, which finds
    // the same equals as opening them all.
    struct Bucket {
        std::vector<std::pair<double, Entry>> anchored;
        std::vector<Entry> others;
    };

    std::map<std::wstring, std::map<int, Bucket>> m_index;
};
