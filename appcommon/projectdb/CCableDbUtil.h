#pragma once

#include "appcommon/projectdb/CCable.h"

#include <map>
#include <string>
#include <vector>

class CRDItemDingERelation;
class CRDItemSBCLRelation;
class CSqliteDatabase;

// Table Cable, the cable types, with their pricing-norm and
// equipment-material relations (a cable is design item kind 2), and the
// module's cable cache: the rows as they were at the last refresh, keyed
// "name-spec", from which drawing generators take a cable's engineering
// name and formula without opening the database.
class CCableDbUtil {
public:
    CCableDbUtil() = default;
    virtual ~CCableDbUtil();

    // In ascending id; enabled rows only unless includeDisabled.
    static void GetCables(bool includeDisabled, std::vector<CCable>& cables);
    // False, cable untouched, without a row; the second form on the
    // caller's open connection.
    static bool GetCableById(int id, CCable& cable);
    static bool GetCableById(int id, CSqliteDatabase* pDatabase, CCable& cable);
    // The new id; 0 when nothing was written. With relations the row and
    // its relations are written together or not at all, and the relations
    // come back holding the new id.
    static int InsertCable(const CCable& cable);
    static int InsertCable(const CCable& cable, std::vector<CRDItemDingERelation>& dingERelations,
                           std::vector<CRDItemSBCLRelation>& sbclRelations);
    // Afterwards the cable's relations are exactly the given ones; a cable
    // not in the table gives false and touches no relation.
    static bool UpdateCable(const CCable& cable, std::vector<CRDItemDingERelation>& dingERelations,
                            std::vector<CRDItemSBCLRelation>& sbclRelations);
    static bool UpdateCableName(const CCable& cable);
    // Removes every row that names the cable (device and sub-system cable
    // relations, pricing-norm and material relations), also when the
    // cable's row is gone, then the row; true when the row went.
    static bool DeleteCable(int id);

    // Clears the map and fills it from every row, disabled ones included;
    // of rows with one key the lowest id stays.
    static void BuildCableCache(std::map<std::wstring, CCable>& cache);
    static void RefreshCableCache();
    // Case- and blank-sensitive. An empty cache is reported to the user at
    // each lookup and not rebuilt.
    static bool FindCachedCable(const std::wstring& name, const std::wstring& spec, CCable& cable);
    // The string is set only when the cable is found.
    static bool GetCachedMaterialName(const std::wstring& name, const std::wstring& spec, std::wstring& materialName);
};
