#pragma once

#include "plan/library/CCatalogTreeProcedure.h"

#include "host/ui/Dialog.h"

// The maintenance of a tree whose categories hold a name only (pricing
// norms, equipment materials, other items), edited in the tree's category
// dialog (a CCatalogNameDlg).
template <class CategoryDlg>
class CNamedCatalogProcedure : public CCatalogTreeProcedure {
public:
    explicit CNamedCatalogProcedure(CCatalogTable::Kind kind) : CCatalogTreeProcedure(kind) {}

protected:
    bool RunDialog(bool bAdd, const CCatalogNode& parent, CCatalogNode& node) override
    {
        CategoryDlg dialog;
        if (bAdd)
            dialog.SetParentName(parent.Name);
        else
            dialog.SetForEdit(parent.Name, node.Name);
        if (dialog.doModal() != cad::Dialog::kOk)
            return false;
        node.Name = dialog.GetName();
        return true;
    }
};
