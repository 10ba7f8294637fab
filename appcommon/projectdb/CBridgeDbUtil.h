#pragma once

#include "appcommon/projectdb/CBridge.h"

#include <vector>

class CRDItemDingERelation;
class CRDItemSBCLRelation;

// Table Bridge, the cable-tray types, with their pricing-norm and
// equipment-material relations (a tray is design item kind 3).
class CBridgeDbUtil {
public:
    CBridgeDbUtil() = default;
    virtual ~CBridgeDbUtil();

    // In ascending id; enabled rows only unless includeDisabled.
    static void GetBridges(bool includeDisabled, std::vector<CBridge>& bridges);
    // False, bridge untouched, without a row.
    static bool GetBridgeById(int id, CBridge& bridge);
    // The new id; 0 when nothing was written. With relations the row and
    // its relations are written together or not at all, and the relations
    // come back holding the new id.
    static int InsertBridge(const CBridge& bridge);
    static int InsertBridge(const CBridge& bridge, std::vector<CRDItemDingERelation>& dingERelations,
                            std::vector<CRDItemSBCLRelation>& sbclRelations);
    // Afterwards the tray's relations are exactly the given ones; a tray
    // not in the table gives false and touches no relation.
    static bool UpdateBridge(const CBridge& bridge, std::vector<CRDItemDingERelation>& dingERelations,
                             std::vector<CRDItemSBCLRelation>& sbclRelations);
    static bool UpdateBridgeName(const CBridge& bridge);
    // Removes the relations filed under the id in any case; true when the
    // row went.
    static bool DeleteBridge(int id);
    // No row, enabled or not, has the name (compared exactly).
    static bool IsNameUnused(const CBridge& bridge);
};
