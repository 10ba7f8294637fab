#pragma once

#include <functional>
#include <string>
#include <vector>

class CRDItemDingERelation;
class CRDItemSBCLRelation;
class CSqliteDatabase;

// A design item's row written together with its pricing-norm and
// equipment-material relations, in one transaction on a connection of its
// own: all of it is kept, or nothing when any statement fails.
class CDesignItemWriter {
public:
    CDesignItemWriter() = default;
    virtual ~CDesignItemWriter();

    // Writes the row on the connection: the new id, 0 when not inserted.
    using RowInsert = std::function<int(CSqliteDatabase*)>;
    // Writes the row on the connection: true when a row changed.
    using RowUpdate = std::function<bool(CSqliteDatabase*)>;

    // The row, then the relations holding its new id; the new id, 0 when
    // nothing was kept.
    static int Insert(const RowInsert& insertRow, std::vector<CRDItemDingERelation>& dingERelations,
                      std::vector<CRDItemSBCLRelation>& sbclRelations);
    // The row, then, when it changed, exactly the given relations of the
    // item; false, changing nothing, when the row did not change.
    static bool Update(const RowUpdate& updateRow, int itemId, int itemType,
                       std::vector<CRDItemDingERelation>& dingERelations,
                       std::vector<CRDItemSBCLRelation>& sbclRelations);
    // The item's relations (also when its row is gone), then the row by
    // deleteSql with the id bound; true when the row went.
    static bool Delete(const std::wstring& deleteSql, int itemId, int itemType);
};
