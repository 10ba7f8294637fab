#pragma once

#include "compare/CCompareOption.h"

#include "host/base/ObjectId.h"

namespace cad {
class Database;
}

// Carries a design drawing's work over to a new condition drawing: what the
// design no longer has of version 1 goes from version 2, what it has beyond
// version 1 comes into version 2. A changed entity counts as removed in its
// old form and added in its new one.
class CDwgUpdater {
public:
    explicit CDwgUpdater(const CCompareOption& option) : m_option(option) {}

    // removed: entities of version 1 without an equal in the design;
    // added: entities of the design without an equal in version 1.
    void GetDiffEntities(cad::Database* pVersion1, cad::Database* pDesign, cad::ObjectIdArray& removed,
                         cad::ObjectIdArray& added) const;
    // Erases from version 2 the equals of the removed entities and copies
    // the added ones into its model space (version 2's own records win).
    void Update(cad::Database* pVersion2, const cad::ObjectIdArray& removed, const cad::ObjectIdArray& added) const;

private:
    CCompareOption m_option;
};
