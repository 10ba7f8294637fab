/*
 * Serves the Bridge table by passing each call to one shared table object, which is told the table
 * name, the id member and the item kind. The rows, the relations and their SQL are handled there;
 * only the name check is worked out here, over the rows read back.
 */
#include "appcommon/projectdb/CBridgeDbUtil.h"

#include "appcommon/projectdb/CDesignItemTable.h"

#include <algorithm>

namespace {

// Goes to the table object with its name and id member; relations of trays are filed under this
// kind, so changing it would cut stored relations off from their trays.
constexpr int kBridgeItemType = 3;

const CDesignItemTable<CBridge>& BridgeTable()
{
    static const CDesignItemTable<CBridge> table(L"Bridge", &CBridge::BridgeID, kBridgeItemType);
    return table;
}

} // namespace

CBridgeDbUtil::~CBridgeDbUtil() = default;

void CBridgeDbUtil::GetBridges(bool includeDisabled, std::vector<CBridge>& bridges)
{
    BridgeTable().GetRows(includeDisabled, bridges);
}

bool CBridgeDbUtil::GetBridgeById(int id, CBridge& bridge)
{
    return BridgeTable().GetRowById(id, bridge);
}

int CBridgeDbUtil::InsertBridge(const CBridge& bridge)
{
    return BridgeTable().Insert(bridge);
}

int CBridgeDbUtil::InsertBridge(const CBridge& bridge, std::vector<CRDItemDingERelation>& dingERelations,
                                std::vector<CRDItemSBCLRelation>& sbclRelations)
{
    return BridgeTable().Insert(bridge, dingERelations, sbclRelations);
}

bool CBridgeDbUtil::UpdateBridge(const CBridge& bridge, std::vector<CRDItemDingERelation>& dingERelations,
                                 std::vector<CRDItemSBCLRelation>& sbclRelations)
{
    return BridgeTable().Update(bridge, dingERelations, sbclRelations);
}

bool CBridgeDbUtil::UpdateBridgeName(const CBridge& bridge)
{
    return BridgeTable().UpdateName(bridge);
}

bool CBridgeDbUtil::DeleteBridge(int id)
{
    return BridgeTable().Delete(id);
}

// Disabled rows are read too, so a hidden tray still holds its name. Ids are not compared: for a
// tray already stored, its own row counts as a use of its name.
bool CBridgeDbUtil::IsNameUnused(const CBridge& bridge)
{
    std::vector<CBridge> bridges;
    GetBridges(true, bridges);
    return std::none_of(bridges.begin(), bridges.end(),
                        [&bridge](const CBridge& other) { return other.Name == bridge.Name; });
}
