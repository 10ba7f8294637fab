#pragma once

#include "appcommon/CCommand.h"
#include "main/tables/CDrawTableUtil.h"
#include "main/tables/CRelationRows.h"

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

private:
    const wchar_t* m_szMissingFormat;
    const wchar_t* m_szEmptyMessage;
    const wchar_t* m_szListName;
    CDrawTableUtil::ListKind m_listKind;
};
