/*
 * Compares the model spaces of version 1 and the design in one pass, then replays the result on
 * version 2, erasing first and copying afterwards. Both steps ask CEntityIndex for equals under
 * the same options, and the id lists of the first step are the input of the second.
 */
#include "compare/CDwgUpdater.h"

#include "compare/CEntityIndex.h"

#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/database/IdMapping.h"
#include "host/database/ObjectGuard.h"

#include <vector>

void CDwgUpdater::GetDiffEntities(cad::Database* pVersion1, cad::Database* pDesign, cad::ObjectIdArray& removed,
                                  cad::ObjectIdArray& added) const
{
    const cad::ObjectIdArray version1Ids = CEntityIndex::GetModelSpaceEntityIds(pVersion1);
    const cad::ObjectIdArray designIds = CEntityIndex::GetModelSpaceEntityIds(pDesign);
    // The longer list is indexed, the shorter one probes.
    const bool indexVersion1 = designIds.size() < version1Ids.size();
    const cad::ObjectIdArray& indexed = indexVersion1 ? version1Ids : designIds;
    const cad::ObjectIdArray& probes = indexVersion1 ? designIds : version1Ids;
    CEntityIndex index;
    index.BuildEntityIndex(indexed);
    // One mark per indexed entity. With A, B, C in version 1 and B, D in the design, version 1 is
    // indexed: B marks position 1 and D is unmatched, so A and C are removed and D is added.
    std::vector<unsigned char> marked(indexed.size(), 0);
    cad::ObjectIdArray unmatched;
    std::vector<int> positions;
    for (const cad::ObjectId& id : probes) {
        cad::ObjectGuard<cad::Entity> probe(id, cad::OpenMode::forRead);
        if (!probe)
            continue;
        positions.clear();
        // Every equal position is marked, so one probe accounts for all duplicates of its entity
        // in the index.
        if (index.FindEqualPositions(probe.object(), positions, m_option))
            for (int position : positions)
                marked[position] = 1;
        else
            unmatched.push_back(id);
    }
    cad::ObjectIdArray unmarked;
    for (size_t i = 0; i < indexed.size(); ++i)
        if (!marked[i])
            unmarked.push_back(indexed[i]);
    // The two leftovers swap roles with the choice of index: unmarked ones always belong to the
    // indexed drawing, unmatched ones to the probing drawing.
    removed = indexVersion1 ? unmarked : unmatched;
    added = indexVersion1 ? unmatched : unmarked;
}

void CDwgUpdater::Update(cad::Database* pVersion2, const cad::ObjectIdArray& removed,
                         const cad::ObjectIdArray& added) const
{
    CEntityIndex index;
    index.BuildEntityIndex(CEntityIndex::GetModelSpaceEntityIds(pVersion2));
    for (const cad::ObjectId& id : removed) {
        cad::ObjectGuard<cad::Entity> probe(id, cad::OpenMode::forRead);
        if (!probe)
            continue;
        cad::ObjectIdArray equals;
        index.FindEqualEntities(probe.object(), equals, m_option);
        for (const cad::ObjectId& equal : equals) {
            cad::ObjectGuard<cad::Entity> ent(equal, cad::OpenMode::forWrite);
            // The index is built once, before any erasing, so a later probe can find an entity
            // already erased; one that no longer opens is passed over.
            if (ent)
                ent->erase();
        }
    }
    // Needed before front(), which has no meaning on an empty list.
    if (added.empty())
        return;
    cad::IdMapping mapping;
    // The source database is taken from the first id, so all added ids must come from one drawing,
    // as those of GetDiffEntities do.
    added.front().database()->wblockCloneObjects(added, pVersion2->modelSpaceId(), mapping,
                                                 cad::DuplicateRecordCloning::ignore);
}
