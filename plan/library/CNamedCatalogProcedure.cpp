/*
 * Asks for a category name in the modal name dialog and changes the node's name only when OK
 * closes it.
 */
#include "plan/library/CNamedCatalogProcedure.h"

bool CNamedCatalogProcedure::RunDialog(bool bAdd, const CCatalogNode& parent, CCatalogNode& node)
{
    CCatalogNameDlg dialog(m_style);
    if (bAdd)
        dialog.SetParentName(parent.Name);
    else
        dialog.SetForEdit(parent.Name, node.Name);
    if (dialog.doModal() != cad::Dialog::kOk)
        return false;
    node.Name = dialog.GetName();
    return true;
}
