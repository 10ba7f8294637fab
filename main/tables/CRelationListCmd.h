#pragma once

#include "appcommon/CCommand.h"
#include "main/tables/CDrawTableUtil.h"
#include "main/tables/CMaterialItem.h"

#include <map>
#include <string>
#include <vector>

class OstrelDwgTable;

// The base of the commands that turn a picked engineering quantity table
// into a second list through a relation of the project database: each
// design item of the table, found by "name#model#kind code", gives the rows
// related to it, their quantities by the relation's formula of the item's
// quantity, equal rows summed. The list is drawn as a region table over
// the quantity table's outline.
class CRelationListCmd : public CCommand {
public:
    // A related row as the list shows it, and the formula of its quantity.
    struct Relation {
        std::wstring m_strFormula;
        CMaterialItem m_item;
    };
    using RelationMap = std::map<std::wstring, std::vector<Relation>>;

    ~CRelationListCmd() override;

    void Execute() override;

    // The rows of the table's design items through the relations, in order
    // of first appearance; an item without relations is reported with the
    // format (row, name, model) and skipped.
    static void CollectRows(const OstrelDwgTable* pTable, const RelationMap& relations,
                            const wchar_t* szMissingFormat, std::vector<CMaterialItem>& rows);
    // Every "[数量]" of the formula replaced by the quantity with two
    // decimals, then evaluated.
    static double RelatedQuantity(const std::wstring& strFormula, double dQuantity);

protected:
    // The messages for an item without relations (row, name, model) and for
    // a list without rows, the list's name and title, and its drawing kind.
    CRelationListCmd(const wchar_t* szMissingFormat, const wchar_t* szEmptyMessage, const wchar_t* szListName,
                     CDrawTableUtil::ListKind listKind);

    virtual void LoadRelations(RelationMap& relations) const = 0;

private:
    const wchar_t* m_szMissingFormat;
    const wchar_t* m_szEmptyMessage;
    const wchar_t* m_szListName;
    CDrawTableUtil::ListKind m_listKind;
};
