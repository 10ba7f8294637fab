/*
 * Gives access to the device categories and prepares them for lists and trees. Reading, inserting,
 * updating and deleting are passed on to CCatalogTable, and no connection is held here. The code's
 * own part is to filter the full list, to look up an id by name, and to label the entries so that
 * categories of equal name can be told apart.
 */
#include "plan/library/CDeviceCatalogUtil.h"

#include "appcommon/projectdb/CCatalogDbUtil.h"
#include "appcommon/projectdb/CCatalogTable.h"
#include "host/ui/ComboBox.h"
#include "host/ui/TreeView.h"

#include <algorithm>
#include <map>

CDeviceCatalogUtil::~CDeviceCatalogUtil() = default;

void CDeviceCatalogUtil::GetAllCatalogs(std::vector<CDeviceCatalog>& catalogs)
{
    // The assignment replaces whatever the caller's vector held.
    catalogs = CCatalogTable::ReadDeviceCatalogs();
}

void CDeviceCatalogUtil::GetTopLevelCatalogs(std::vector<CDeviceCatalog>& catalogs)
{
    GetAllCatalogs(catalogs);
    // Three digits make one level, so "003" stays and "003001" goes; the order of the rest is
    // kept.
    std::erase_if(catalogs, [](const CDeviceCatalog& catalog) { return catalog.Number.size() != 3; });
}

int CDeviceCatalogUtil::GetCatalogIdByName(const std::wstring& name)
{
    std::vector<CDeviceCatalog> catalogs;
    GetAllCatalogs(catalogs);
    // Names are kept apart only among siblings, so two parents may each have a child of this name;
    // the search stops at the first.
    const auto found = std::find_if(catalogs.begin(), catalogs.end(),
                                    [&](const CDeviceCatalog& catalog) { return catalog.Name == name; });
    return found == catalogs.end() ? 0 : found->DeviceCatalogID;
}

std::wstring CDeviceCatalogUtil::GetCatalogNumber(int catalogId)
{
    CDeviceCatalog catalog;
    return GetDeviceCatalog(catalogId, catalog) ? catalog.Number : std::wstring();
}

int CDeviceCatalogUtil::GetMaxChildNumber(const std::wstring& parentNumber)
{
    return CCatalogTable(CCatalogTable::device).GetMaxChildNumber(parentNumber);
}

int CDeviceCatalogUtil::GetSameNameCount(const std::wstring& number, const std::wstring& name)
{
    return CCatalogTable(CCatalogTable::device).GetSameNameCount(number, name);
}

bool CDeviceCatalogUtil::DeleteCatalog(int catalogId) { return CCatalogTable(CCatalogTable::device).Delete(catalogId); }

void CDeviceCatalogUtil::ReadCatalogs(CSqliteDataReader& reader, std::vector<CDeviceCatalog>& catalogs)
{
    CCatalogTable::ReadDeviceCatalogRows(reader, catalogs);
}

bool CDeviceCatalogUtil::GetDeviceCatalog(int catalogId, CDeviceCatalog& catalog)
{
    return CCatalogTable::ReadDeviceCatalog(catalogId, catalog);
}

bool CDeviceCatalogUtil::GetDeviceCatalogByNumber(const std::wstring& number, CDeviceCatalog& catalog)
{
    return CCatalogTable::ReadDeviceCatalogByNumber(number, catalog);
}

int CDeviceCatalogUtil::InsertCatalog(const CDeviceCatalog& catalog) { return CCatalogTable::InsertDeviceCatalog(catalog); }

bool CDeviceCatalogUtil::UpdateCatalog(const CDeviceCatalog& catalog)
{
    return CCatalogTable::UpdateDeviceCatalog(catalog);
}

void CDeviceCatalogUtil::FillCatalogTree(cad::TreeView* pTree)
{
    std::vector<CDeviceCatalog> catalogs;
    GetAllCatalogs(catalogs);
    std::vector<CCatalogNode> nodes;
    nodes.reserve(catalogs.size());
    // Only id, number and name go on to the tree. The nodes keep the Number order, in which a
    // parent comes before its children.
    for (const CDeviceCatalog& catalog : catalogs)
        nodes.push_back({catalog.DeviceCatalogID, catalog.Number, catalog.Name});
    CCatalogDbUtil::FillCatalogTree(pTree, nodes);
}

std::vector<std::wstring> CDeviceCatalogUtil::EntryTexts(const std::vector<CDeviceCatalog>& catalogs)
{
    // The names are counted in a first pass, since the first of two equal names can be labelled
    // only once the second is known. For A (001), B (002) and A (003001) the texts are "A[001]",
    // "B" and "A[003001]".
    std::map<std::wstring, int> uses;
    for (const CDeviceCatalog& catalog : catalogs)
        ++uses[catalog.Name];
    std::vector<std::wstring> texts;
    texts.reserve(catalogs.size());
    for (const CDeviceCatalog& catalog : catalogs)
        texts.push_back(uses[catalog.Name] > 1 ? catalog.Name + L"[" + catalog.Number + L"]" : catalog.Name);
    return texts;
}

void CDeviceCatalogUtil::FillCatalogCombo(cad::ComboBox& combo, std::vector<CDeviceCatalog>& catalogs)
{
    GetAllCatalogs(catalogs);
    combo.resetContent();
    const std::vector<std::wstring> texts = EntryTexts(catalogs);
    // texts[i] belongs to catalogs[i]. The id is attached at the index addString returns, so it
    // stays with its text even if the combo box places the entry elsewhere.
    for (std::size_t i = 0; i < catalogs.size(); ++i)
        combo.setItemData(combo.addString(texts[i]), static_cast<std::uintptr_t>(catalogs[i].DeviceCatalogID));
    if (combo.count() > 0)
        combo.setCurSel(0);
}
