#pragma once

#include "appcommon/projectdb/COtherRDItem.h"

#include <vector>

class CRDItemDingERelation;
class CSqliteDatabase;
class CRDItemSBCLRelation;

// Table OtherRDItem, the other quantity items (design item kind 5), with
// their pricing-norm and equipment-material relations. Every value goes to
// SQLite bound; an item written with its relations is written whole or not
// at all.
class COtherRDItemDbUtil {
public:
    COtherRDItemDbUtil() = default;
    virtual ~COtherRDItemDbUtil();

    // Clears out; true when there is an item.
    static bool GetAllOtherRDItems(std::vector<COtherRDItem>& out);
    // Appends the catalog's own items (not those of its child catalogs);
    // true when out holds any.
    static bool GetOtherRDItemsOfCatalog(int catalogId, std::vector<COtherRDItem>& out);
    // False, out untouched, without a row.
    static bool GetOtherRDItemById(int id, COtherRDItem& out);
    // The new id; 0 when nothing was written. The relations keep their
    // kinds and come back holding the new id.
    static int InsertOtherRDItem(const COtherRDItem& item, std::vector<CRDItemDingERelation>& dingERelations,
                                 std::vector<CRDItemSBCLRelation>& sbclRelations);
    // Afterwards the item's relations of kind 5 are exactly the given ones;
    // an item not in the table gives false and touches no relation.
    static bool UpdateOtherRDItem(const COtherRDItem& item, std::vector<CRDItemDingERelation>& dingERelations,
                                  std::vector<CRDItemSBCLRelation>& sbclRelations);
    // The item's relations of kind 5, then the row; true when the row went.
    static bool DeleteOtherRDItem(int id);
    // The id of the item with exactly that material name and spec in the
    // catalog, else 0; true when found.
    static bool FindOtherRDItemId(const wchar_t* materialName, const wchar_t* spec, int catalogId, int& id);
    // Appends one item per row the statement gives on the open database (a
    // null text or database gives none), in the rows' order.
    static void ReadOtherRDItems(const wchar_t* sql, CSqliteDatabase* db, std::vector<COtherRDItem>& out);
};
