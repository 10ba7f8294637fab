/*
 * Merges the quantity tables of several drawing files into one new table in the current drawing.
 * The sort mode and the files are chosen first; each drawing then adds its rows to one shared
 * collection, and the table is made at the picked point. Unlike the merge within one drawing, no
 * source handles are recorded and no connecting lines are drawn.
 */
#include "main/tables/CMultiDwgMergeTableCmd.h"

#include "main/tables/CMergeTableDlg.h"
#include "main/tables/CMergeTableRows.h"

#include "common/base/CRefusalUtil.h"
#include "common/base/CSelectFileFolderUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/table/OstrelDwgTable.h"
#include "host/base/RxClass.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/platform/Format.h"
#include "host/ui/ResourceScope.h"

#include <memory>

namespace {

constexpr const wchar_t* kMultiDwgQuantityTableName = L"工程数量表";
constexpr const wchar_t* kMultiDwgMaterialLayer = L"材料表";
constexpr int kMultiDwgMaterialLayerColor = 7;

void AddQuantityTables(cad::Database* pDb, CMergeTableRows& rows)
{
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, pDb)) {
        // The class is checked from the id, so entities of other kinds are not opened at all.
        if (!id.objectClass() || !id.objectClass()->isDerivedFrom(OstrelDwgTable::desc()))
            continue;
        cad::ObjectGuard<OstrelDwgTable> table(id, cad::OpenMode::forRead);
        // The name must match exactly; a table under another name is passed over.
        if (table && table->GetName() == kMultiDwgQuantityTableName)
            rows.AddTable(table.object());
    }
}

} // namespace

CMultiDwgMergeTableCmd::CMultiDwgMergeTableCmd() = default;

CMultiDwgMergeTableCmd::~CMultiDwgMergeTableCmd() = default;

bool CMultiDwgMergeTableCmd::AddDrawingTables(const std::wstring& strPath, CMergeTableRows& rows)
{
    cad::Database* pOpened = nullptr;
    // A drawing that is already open is used as it stands in the session instead of being read
    // from disk. Its database is not owned here and must not be deleted.
    if (CDwgDatabaseUtil::GetOpenedDwgDatabase(strPath, pOpened)) {
        AddQuantityTables(pOpened, rows);
        return true;
    }
    // This database is freed on return, so the rows gathered from it must not refer back to its
    // objects.
    auto pDb = std::make_unique<cad::Database>(false, true);
    if (pDb->readDwgFile(strPath, cad::FileShareMode::denyNone, false, L"") != cad::Status::ok) {
        CRefusalUtil::Print(cad::format(L"\n无法读取图形文件\"%s\": %s, 已跳过.", strPath.c_str(),
                                        pDb->fileErrorMessage().c_str()),
                            L"the tables of a drawing were not merged: " + pDb->fileErrorMessage());
        return false;
    }
    AddQuantityTables(pDb.get(), rows);
    return true;
}

void CMultiDwgMergeTableCmd::Execute()
{
    ItemSortMode sortMode = ItemSortMode::asSettings;
    std::vector<std::wstring> files;
    {
        cad::ResourceScope resources(cad::thisModuleResources());
        CMergeTableDlg dialog;
        if (dialog.doModal() != cad::Dialog::kOk)
            return;
        sortMode = dialog.GetSortMode();
    }
    if (!CSelectFileFolderUtil::SelectDwgFiles(files))
        return;
    CMergeTableRows rows;
    // The result is not needed: an unreadable file has been reported by then, and the others still
    // merge.
    for (const std::wstring& strPath : files)
        AddDrawingTables(strPath, rows);
    // The layer is prepared before the table that is to lie on it. It is added even if the point
    // is then cancelled.
    CLayerUtil::Add(kMultiDwgMaterialLayer, kMultiDwgMaterialLayerColor, cad::workingDatabase());
    cad::Point3d ptInsert;
    if (!CGetPointUtil::GetPoint(L"\n拾取表格插入点:", ptInsert))
        return;
    rows.CreateTable(sortMode, kMultiDwgQuantityTableName, kMultiDwgMaterialLayer, ptInsert);
}
