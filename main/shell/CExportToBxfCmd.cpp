/*
 * Asks in turn for the entities, the base point, its name and the target file, and stops at the
 * first question that gives no answer. The lines are then built in memory by CBxfExportUtil and
 * saved in one call, so the target is not written until every answer is in.
 */
#include "main/shell/CExportToBxfCmd.h"

#include "main/shell/CBxfExportUtil.h"

#include "common/base/CRefusalUtil.h"
#include "common/base/CSelectFileFolderUtil.h"
#include "common/base/CTextFileUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CGetInputUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CSelectUtil.h"

CExportToBxfCmd::CExportToBxfCmd() = default;

CExportToBxfCmd::~CExportToBxfCmd() = default;

void CExportToBxfCmd::Execute()
{
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"\n选择需要导出的实体:", ids, nullptr))
        return;
    cad::Point3d basePoint;
    if (!CGetPointUtil::GetPoint(L"\n输入基准点:\n", basePoint))
        return;
    std::wstring strName;
    if (!CGetInputUtil::GetString(L"\n请输入基准点名称:\n", L"", strName))
        return;
    std::wstring strPath;
    if (!CSelectFileFolderUtil::GetSavePosition(L"BIM exchange File", L"bxf", L"", strPath))
        return;
    int nInfoScale = 1;
    CDwgScaleUtil::GetCurDwgInfoScale(nInfoScale);
    const auto lines = CBxfExportUtil::BuildFile(strName, basePoint, static_cast<double>(nInfoScale), ids);
    // A failed save is the one outcome reported here; success shows nothing.
    if (!CTextFileUtil::Save(strPath, lines, false))
        CRefusalUtil::ShowBox(L"创建文件失败!", L"nothing was exported: " + strPath + L" could not be written");
}
