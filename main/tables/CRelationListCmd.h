#pragma once

#include "appcommon/CCommand.h"
#include "main/tables/CDrawTableUtil.h"
#include "main/tables/CRelationRows.h"

#include <map>
#include <string>
#include <vector>

// The base of the commands that turn a picked engineering quantity table
// into a second list through a relation of the project database
// (CRelationRows). The list is drawn as a region table over the quantity
// table's outline.
class CRelationListCmd : public CCommand {
public:
    using Relation = CRelationRows::Relation;
    using RelationMap = CRelationRows::RelationMap;

    ~CRelationListCmd() override;

    void Execute() override;

protected:
    // The messages for an item without relations (row, name, model) and for
    // a list without rows, the list's name and title, and its drawing kind.
    CRelationListCmd(const wchar_t* szMissingFormat, const wchar_t* szEmptyMessage, const wchar_t* szListName,
                     CDrawTableUtil::ListKind listKind);

    virtual void LoadRelations(RelationMap& relations) const = 0;

    // The list row of a related record: its formula, name, model, unit and
    // remark.
    template <class Record>
    static Relation RelationOf(const Record& record)
    {
        Relation relation;
        relation.m_strFormula = record.RFormula;
        relation.m_item.m_strName = record.Name;
        relation.m_item.m_strSpec = record.Spec;
        relation.m_item.m_strUnit = record.Unit;
        relation.m_item.m_strRemark = record.Remark;
        return relation;
    }

    // Each key's related records turned into list rows, in their order.
    template <class Record>
    static void AddRelations(const std::map<std::wstring, std::vector<Record>>& related,
                             Relation (*toRelation)(const Record&), RelationMap& relations)
    {
        for (const auto& [key, records] : related)
            for (const Record& record : records)
                relations[key].push_back(toRelation(record));
    }

private:
    const wchar_t* m_szMissingFormat;
    const wchar_t* m_szEmptyMessage;
    const wchar_t* m_szListName;
    CDrawTableUtil::ListKind m_listKind;
};
