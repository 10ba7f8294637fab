#pragma once

#include "main/tables/CMaterialItem.h"

#include "host/geometry/Point3d.h"

#include <map>
#include <string>
#include <vector>

class OstrelDwgTable;

// The rows of a second list made from an engineering quantity table through
// a relation of the project database: each design item of the table, found
// by "name#model#kind code", gives the rows related to it, their quantities
// by the relation's formula of the item's quantity, equal rows summed.
class CRelationRows {
public:
    // A related row as the list shows it, and the formula of its quantity.
    struct Relation {
        std::wstring m_strFormula;
        CMaterialItem m_item;
    };
    using RelationMap = std::map<std::wstring, std::vector<Relation>>;

    // The rows of the table's design items through the relations, in order
    // of first appearance; an item without relations is reported with the
    // format (row, name, model) and skipped.
    static void Collect(const OstrelDwgTable* pTable, const RelationMap& relations, const wchar_t* szMissingFormat,
                        std::vector<CMaterialItem>& rows);
    // Every "[数量]" of the formula replaced by the quantity with two
    // decimals, then evaluated.
    static double RelatedQuantity(const std::wstring& strFormula, double dQuantity);
    // The vertices and bulges of the table's outline, empty when it has none.
    static void Region(const OstrelDwgTable* pTable, cad::Point2dArray& vertices, cad::DoubleArray& bulges);
};
