/*
 * Reads a comma-separated file the user chooses into quantity items and hands them on to be placed
 * as a table. A cancelled file choice ends the command without a word.
 */
#include "main/tables/CImportTableCmd.h"

#include "main/tables/CMaterialItem.h"
#include "main/tables/CQuantityCsvUtil.h"
#include "main/tables/CQuantityTablePlacement.h"

#include "common/base/CRefusalUtil.h"
#include "common/base/CSelectFileFolderUtil.h"
#include "common/base/CTextFileUtil.h"

CImportTableCmd::CImportTableCmd() = default;

CImportTableCmd::~CImportTableCmd() = default;

void CImportTableCmd::Execute()
{
    std::wstring strPath;
    if (!CSelectFileFolderUtil::SelectFileToOpen(L"逗号分隔符文件", L"csv", strPath))
        return;
    std::vector<std::wstring> lines;
    CTextFileUtil::Load(strPath, lines);
    const std::vector<CMaterialItem> items = CQuantityCsvUtil::ParseLines(lines);
    // Stops before placement, so no table without body rows is drawn; the reason names the file.
    if (items.empty()) {
        CRefusalUtil::Print(L"\n提取到的有效行数为0.", L"no table was imported: " + strPath + L" gave no row");
        return;
    }
    CQuantityTablePlacement::PlaceQuantityTable(items);
}
