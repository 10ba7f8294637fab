/*
 * Answers the catalogue questions of the dialogs. Reading and deleting rows goes to the table
 * class, while name counts, child numbers and the tree go to a general catalogue helper that is
 * given the database path and table name. The hierarchy rests on the Number text, in which each
 * level adds three digits to its parent's Number.
 */
#include "userblock/CUserBlockCatalogDbUtil.h"

#include "userblock/UserBlockGlobals.h"

#include "userblock/db/CUserBlockCatalogTable.h"

#include "appcommon/projectdb/CCatalogDbUtil.h"
#include "host/platform/Format.h"

CUserBlockCatalogDbUtil::~CUserBlockCatalogDbUtil() = default;

bool CUserBlockCatalogDbUtil::GetCatalogById(int id, CUserBlockCatalog& catalog)
{
    return CUserBlockCatalogTable::ReadById(id, catalog);
}

bool CUserBlockCatalogDbUtil::GetCatalogByNumber(const std::wstring& number, CUserBlockCatalog& catalog)
{
    return CUserBlockCatalogTable::ReadByNumber(number, catalog);
}

int CUserBlockCatalogDbUtil::GetSameNameCount(const std::wstring& number, const std::wstring& name)
{
    return CCatalogDbUtil::GetSameNameCount(g_strUserBlockDbPath, CUserBlockCatalogTable::kTable, number, name);
}

int CUserBlockCatalogDbUtil::GetMaxChildNumber(const std::wstring& parentNumber)
{
    return CCatalogDbUtil::GetMaxChildNumber(g_strUserBlockDbPath, CUserBlockCatalogTable::kTable, parentNumber);
}

std::wstring CUserBlockCatalogDbUtil::GetCatalogNumber(int id) { return CUserBlockCatalogTable::ReadNumber(id); }

// With parent Number "002" and greatest child 14, the result is "002015"; a top level without
// catalogues gives "001". The greatest sequence counts, not the number of children, so gaps left
// by deleted catalogues are not filled and an existing child 999 blocks further ones. On false,
// number is left unchanged.
bool CUserBlockCatalogDbUtil::NextChildNumber(int parentId, std::wstring& number)
{
    const std::wstring parentNumber = parentId > 0 ? GetCatalogNumber(parentId) : std::wstring();
    const int greatest = GetMaxChildNumber(parentNumber);
    if (greatest >= kMaxChildren)
        return false;
    number = parentNumber + cad::format(L"%03d", greatest + 1);
    return true;
}

bool CUserBlockCatalogDbUtil::DeleteCatalog(int id) { return CUserBlockCatalogTable::Delete(id); }

void CUserBlockCatalogDbUtil::ReadCatalogs(std::vector<CUserBlockCatalog>& catalogs)
{
    catalogs = CUserBlockCatalogTable::ReadAll();
}

void CUserBlockCatalogDbUtil::FillCatalogTree(cad::TreeView& tree)
{
    std::vector<CUserBlockCatalog> catalogs;
    ReadCatalogs(catalogs);
    // The general helper knows only plain nodes, so each row is reduced to id, Number and Name.
    std::vector<CCatalogNode> nodes;
    nodes.reserve(catalogs.size());
    for (const CUserBlockCatalog& catalog : catalogs)
        nodes.push_back({catalog.UserBlockCatalogID, catalog.Number, catalog.Name});
    CCatalogDbUtil::FillCatalogTree(&tree, nodes);
}
