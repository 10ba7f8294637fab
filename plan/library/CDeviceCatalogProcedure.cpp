/*
 * Runs the category dialog for the device tree and keeps the full record it returns in m_edited.
 * The base class passes only id, number and name around, so Insert and Update take the other
 * fields from m_edited and must follow a successful RunDialog.
 */
#include "plan/library/CDeviceCatalogProcedure.h"

#include "plan/library/CAddEditDeviceCatalogDlg.h"
#include "plan/library/CDeviceCatalogUtil.h"

CDeviceCatalogProcedure::CDeviceCatalogProcedure() : CCatalogTreeProcedure(CCatalogTable::device) {}

CDeviceCatalogProcedure::~CDeviceCatalogProcedure() = default;

bool CDeviceCatalogProcedure::RunDialog(bool bAdd, const CCatalogNode& parent, CCatalogNode& node)
{
    CDeviceCatalog parentCatalog;
    // The name alone serves for a parent without an id; one with an id is read in full.
    parentCatalog.Name = parent.Name;
    if (parent.Id > 0)
        CDeviceCatalogUtil::GetDeviceCatalog(parent.Id, parentCatalog);
    CDeviceCatalog catalog;
    catalog.Number = node.Number;
    if (!bAdd)
        CDeviceCatalogUtil::GetDeviceCatalog(node.Id, catalog);
    CAddEditDeviceCatalogDlg dialog;
    dialog.SetCatalogs(catalog, parentCatalog);
    if (dialog.doModal() != cad::Dialog::kOk)
        return false;
    m_edited = dialog.GetCatalog();
    node.Name = m_edited.Name;
    return true;
}

int CDeviceCatalogProcedure::Insert(const CCatalogNode& node)
{
    // Id and number come from the base class's node, which overrides whatever the dialog's record
    // holds.
    m_edited.Number = node.Number;
    return CDeviceCatalogUtil::InsertCatalog(m_edited);
}

bool CDeviceCatalogProcedure::Update(const CCatalogNode& node)
{
    m_edited.DeviceCatalogID = node.Id;
    m_edited.Number = node.Number;
    return CDeviceCatalogUtil::UpdateCatalog(m_edited);
}
