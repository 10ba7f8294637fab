#pragma once

#include "appcommon/projectdb/CCable.h"

#include <vector>

class CSqliteDatabase;

// Table SubSystemCableRelation: the cable types offered for each
// sub-system (codes 1 to 16). Note the argument order: the cable id comes
// before the sub-system code.
class CCableRelationDbUtil {
public:
    CCableRelationDbUtil() = default;
    virtual ~CCableRelationDbUtil();

    // The enabled cable types of the sub-system; their MaterialName and
    // Formula stay empty.
    static void GetCablesOfSubSystem(int subSystemId, std::vector<CCable>& cables);
    // The new id, 0 when nothing was inserted.
    static int InsertRelation(int cableId, int subSystemId);
    // True when a row went.
    static bool DeleteRelation(int cableId, int subSystemId);
    static bool DeleteRelationsOfCable(int cableId, CSqliteDatabase* pDatabase);
    // Afterwards the sub-system's rows are exactly the list (a repeated id
    // gives a repeated row). False, changing nothing, when any row could
    // not be written or the database is missing.
    static bool SetCablesOfSubSystem(int subSystemId, const std::vector<int>& cableIds);
};
