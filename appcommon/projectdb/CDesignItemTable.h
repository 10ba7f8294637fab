#pragma once

#include <string>
#include <vector>

class CRDItemDingERelation;
class CRDItemSBCLRelation;
class CSqliteDatabase;

// The catalog of one kind of design item whose rows share the columns Name,
// MaterialName, Spec, Unit, Formula, Remark and Enabled beside their id
// (trays in Bridge, cables in Cable), with the item's pricing-norm and
// equipment-material relations. Rows come in ascending id; a row written
// with its relations is written whole or not at all. Made for CBridge and
// CCable.
template <class Row> class CDesignItemTable {
public:
    // The id column is the table's name followed by "ID".
    CDesignItemTable(const wchar_t* table, int Row::*id, int itemType);

    void GetRows(bool includeDisabled, std::vector<Row>& rows) const;
    // On the caller's open connection; false, row untouched, without one.
    bool GetRowById(int id, CSqliteDatabase* pDatabase, Row& row) const;
    bool GetRowById(int id, Row& row) const;
    // The new id; 0 when nothing (or not everything) was written.
    int Insert(const Row& row) const;
    int Insert(const Row& row, std::vector<CRDItemDingERelation>& dingERelations,
               std::vector<CRDItemSBCLRelation>& sbclRelations) const;
    // Afterwards the row's relations are exactly the given ones; a row not
    // in the table gives false and touches no relation.
    bool Update(const Row& row, std::vector<CRDItemDingERelation>& dingERelations,
                std::vector<CRDItemSBCLRelation>& sbclRelations) const;
    bool UpdateName(const Row& row) const;
    // The row and its relations (also those of an id whose row is gone);
    // true when the row went and nothing failed.
    bool Delete(int id) const;
    // The same on the caller's connection inside its transaction: the
    // relations, then the row; true when the row went.
    bool DeleteRowAndRelations(CSqliteDatabase* pDatabase, int id) const;

private:
    int InsertRow(CSqliteDatabase* pDatabase, const Row& row) const;
    std::wstring IdColumn() const { return m_table + L"Id"; }
    std::wstring DeleteSql() const
    {
        return L"Delete From " + m_table + L" Where " + IdColumn() + L" = @" + IdColumn();
    }

    std::wstring m_table;
    int Row::*m_id;
    int m_itemType;
};
