#pragma once

#include "plan/library/CCatalogNameDlg.h"
#include "plan/library/CCatalogTreeProcedure.h"

// The maintenance of a tree whose categories hold a name only (pricing
// norms, equipment materials, other items), edited in the tree's name
// dialog.
class CNamedCatalogProcedure : public CCatalogTreeProcedure {
public:
    CNamedCatalogProcedure(CCatalogTable::Kind kind, const CCatalogNameDlg::Style& style)
        : CCatalogTreeProcedure(kind), m_style(style)
    {
    }

protected:
    bool RunDialog(bool bAdd, const CCatalogNode& parent, CCatalogNode& node) override;

private:
    const CCatalogNameDlg::Style& m_style;
};
