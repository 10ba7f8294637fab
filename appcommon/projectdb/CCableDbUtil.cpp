/*
 * Serves the Cable table through one shared table object and keeps a copy of its rows in a
 * module-wide map for lookups by name and spec. Inserts, updates and deletes do not touch that
 * map, so RefreshCableCache has to run before the first lookup and again after changes that
 * lookups should see. Deleting is put together here instead of being passed on, since other tables
 * name cables too.
 */
#include "appcommon/projectdb/CCableDbUtil.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CCableRelationDbUtil.h"
#include "appcommon/projectdb/CDesignItemTable.h"
#include "appcommon/projectdb/CDeviceCableRelationDBUtil.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteTransaction.h"
#include "common/base/CRefusalUtil.h"


namespace {

constexpr int kCableItemType = 2;

const CDesignItemTable<CCable>& CableTable()
{
    static const CDesignItemTable<CCable> table(L"Cable", &CCable::CableID, kCableItemType);
    return table;
}

// One per module, as every module links its own copy of the library.
std::map<std::wstring, CCable>& ModuleCableCache()
{
    static std::map<std::wstring, CCable> cache;
    return cache;
}

// Filling and looking up must both build the key here, or lookups would miss. Name "KVV" with spec
// "4x1" gives "KVV-4x1".
std::wstring CableCacheKey(const std::wstring& name, const std::wstring& spec)
{
    return name + L"-" + spec;
}

} // namespace

CCableDbUtil::~CCableDbUtil() = default;

void CCableDbUtil::GetCables(bool includeDisabled, std::vector<CCable>& cables)
{
    CableTable().GetRows(includeDisabled, cables);
}

bool CCableDbUtil::GetCableById(int id, CCable& cable)
{
    return CableTable().GetRowById(id, cable);
}

bool CCableDbUtil::GetCableById(int id, CSqliteDatabase* pDatabase, CCable& cable)
{
    return CableTable().GetRowById(id, pDatabase, cable);
}

int CCableDbUtil::InsertCable(const CCable& cable)
{
    return CableTable().Insert(cable);
}

int CCableDbUtil::InsertCable(const CCable& cable, std::vector<CRDItemDingERelation>& dingERelations,
                              std::vector<CRDItemSBCLRelation>& sbclRelations)
{
    return CableTable().Insert(cable, dingERelations, sbclRelations);
}

bool CCableDbUtil::UpdateCable(const CCable& cable, std::vector<CRDItemDingERelation>& dingERelations,
                               std::vector<CRDItemSBCLRelation>& sbclRelations)
{
    return CableTable().Update(cable, dingERelations, sbclRelations);
}

bool CCableDbUtil::UpdateCableName(const CCable& cable)
{
    return CableTable().UpdateName(cable);
}

bool CCableDbUtil::DeleteCable(int id)
{
    // The three deletes share one connection and one transaction, so a cable cannot go while rows
    // naming it stay, or the other way round.
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteTransaction transaction(database);
    // The results of both relation deletes are not looked at: a cable that no device or sub-system
    // uses simply has no rows there.
    CDeviceCableRelationDBUtil::DeleteRelationsOfCable(id, &database);
    CCableRelationDbUtil::DeleteRelationsOfCable(id, &database);
    const bool deleted = CableTable().DeleteRowAndRelations(&database, id);
    // Commit comes first in the condition on purpose of order: with deleted tested first, a
    // missing cable row would skip the commit and lose the removal of its leftover relations.
    return transaction.Commit() && deleted;
}

void CCableDbUtil::BuildCableCache(std::map<std::wstring, CCable>& cache)
{
    cache.clear();
    std::vector<CCable> cables;
    GetCables(true, cables);
    // emplace keeps the entry already there, and GetCables delivers ascending ids; together this
    // makes the lowest id win. Assigning by key would let the highest win.
    for (const CCable& cable : cables)
        cache.emplace(CableCacheKey(cable.Name, cable.Spec), cable);
}

void CCableDbUtil::RefreshCableCache()
{
    BuildCableCache(ModuleCableCache());
}

bool CCableDbUtil::FindCachedCable(const std::wstring& name, const std::wstring& spec, CCable& cable)
{
    const std::map<std::wstring, CCable>& cache = ModuleCableCache();
    // After the message the search goes on, misses in the empty map and returns false, so callers
    // see the same result as for an unknown cable.
    if (cache.empty())
        CRefusalUtil::ShowBox(L"请联系软件开发者:线缆缓存表内容为空, 确认是否需要重新生成?",
                              L"the cable " + name + L" " + spec + L" was not looked up: the cable cache is empty");
    const auto found = cache.find(CableCacheKey(name, spec));
    if (found == cache.end())
        return false;
    cable = found->second;
    return true;
}

bool CCableDbUtil::GetCachedMaterialName(const std::wstring& name, const std::wstring& spec,
                                         std::wstring& materialName)
{
    // The lookup fills a local cable, so the caller's string keeps its value on a miss.
    CCable cable;
    if (!FindCachedCable(name, spec, cable))
        return false;
    materialName = cable.MaterialName;
    return true;
}
