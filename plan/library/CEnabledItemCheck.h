#pragma once

#include "plan/library/CItemRelationSection.h"

namespace cad {
class DataExchange;
} // namespace cad

// The 启用 check box (664) of the cable and conduit type dialogs: the
// item's Enabled flag as the user leaves it; a new item starts enabled.
class CEnabledItemCheck {
public:
    template <class Record> void Load(const Record& item) { m_nChecked = item.Enabled ? 1 : 0; }
    void Exchange(cad::DataExchange& dx);
    // The owner's record with its relation lists and the flag as checked.
    template <class Record>
    CLibraryItemEdit<Record> Edit(const CItemRelationSection& relations, const Record& item) const
    {
        CLibraryItemEdit<Record> edit = relations.Edit(item);
        edit.Item.Enabled = m_nChecked == 1;
        return edit;
    }

private:
    int m_nChecked = 1;
};
