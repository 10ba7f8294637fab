#include "main/tables/CExportTableCmd.h"

#include "main/tables/CMaterialItem.h"
#include "main/tables/CMaterialTableUtil.h"
#include "main/tables/CQuantityCsvUtil.h"

#include "common/base/CSelectFileFolderUtil.h"
#include "common/base/CTextFileUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/table/OstrelDwgTable.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Refusals.h"

namespace {

// An export that wrote nothing tells the run as well as the command line:
// a script's run then fails instead of keeping an older file in silence.
void ReportNotExported(const std::wstring& strWhy)
{
    cad::Refusals::report(L"ExportTable: 工程数量表未导出: " + strWhy);
}

} // namespace

CExportTableCmd::CExportTableCmd() = default;

CExportTableCmd::~CExportTableCmd() = default;

std::vector<std::wstring> CExportTableCmd::TableLines(const OstrelDwgTable* pTable)
{
    std::vector<std::wstring> lines;
    if (pTable->GetName() != L"工程数量表") {
        cad::print(L"\n只能导出工程数量表.");
        ReportNotExported(L"只能导出工程数量表");
        return lines;
    }
    std::vector<CMaterialItem> items;
    if (!CMaterialTableUtil::ReadTable(pTable, items))
        ReportNotExported(L"the table has fewer than six columns");
    for (const CMaterialItem& item : items)
        lines.push_back(CQuantityCsvUtil::FormatLine(item));
    return lines;
}

void CExportTableCmd::Execute()
{
    cad::Entity* pEnt = nullptr;
    cad::Point3d ptPick;
    if (!CSelectUtil::PromptSelectEntity(L"\n选择要导出的工程数量表:", pEnt, OstrelDwgTable::desc(), ptPick, false))
        return;
    const std::vector<std::wstring> lines = TableLines(static_cast<const OstrelDwgTable*>(pEnt));
    pEnt->close();
    std::wstring strPath;
    if (lines.empty())
        return;
    // A cancel is the user's choice and ends the command in silence; a file
    // the dialog kept is a file the user chose and did not get.
    bool bKept = false;
    if (!CSelectFileFolderUtil::GetSavePosition(L"逗号分隔符文件", L"csv", L"工程数量表", strPath, &bKept)) {
        if (bKept) {
            cad::print(L"\n工程数量表未导出.");
            ReportNotExported(L"the file chosen was kept");
        }
        return;
    }
    if (!CTextFileUtil::Save(strPath, lines, false)) {
        cad::print(L"\n无法写入文件%s, 工程数量表未导出.", strPath.c_str());
        ReportNotExported(L"cannot write " + strPath);
        return;
    }
    cad::print(L"\n工程数量表导出成功.");
}
