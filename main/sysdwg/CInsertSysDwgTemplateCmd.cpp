/*
 * Lets the user choose a system drawing template and places its content as separate entities in
 * the working drawing. Execute goes through the drawing scale, the dialog, the template file, the
 * block definition and the insertion point in that order, and a failure or cancel at one step ends
 * the command before anything is placed. PlaceExploded then inserts a temporary reference,
 * explodes it and erases it.
 */
#include "main/sysdwg/CInsertSysDwgTemplateCmd.h"

#include "appcommon/projectdb/CSysDwgTemplate.h"
#include "main/sysdwg/CSysDwgTemplateDlg.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"

#include "common/base/CFileUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/platform/Format.h"
#include "host/platform/TextCase.h"
#include "host/ui/ResourceScope.h"

namespace {

const wchar_t* const kTemplateLayer = L"系统图绘制模版";
constexpr int kTemplateLayerColor = 7;

void PlaceExploded(const cad::ObjectId& blockId, const cad::Point3d& point, int infoScale)
{
    CLayerUtil::CreateIfNotExist(kTemplateLayer, kTemplateLayerColor, cad::workingDatabase());
    // The reference is shrunk by the drawing scale: a scale of 100 inserts the template at 0.01.
    // The scale must not be zero.
    const cad::ObjectId referenceId =
        CBlockUtil::InsertBlockRef(blockId, point, 1.0 / infoScale, 0.0, kTemplateLayer);
    if (referenceId.isNull())
        return;
    cad::ObjectGuard<cad::BlockReference> reference(referenceId, cad::OpenMode::forWrite);
    if (!reference)
        return;
    CBlockUtil::ExplodeBlockRefWithAttribute(reference.object(), true);
    reference->erase();
}

} // namespace

CInsertSysDwgTemplateCmd::CInsertSysDwgTemplateCmd() = default;

CInsertSysDwgTemplateCmd::~CInsertSysDwgTemplateCmd() = default;

// A template whose name equals its file name, ignoring case, gets its ID appended: name "a.dwg",
// file "A.DWG" and ID 12 give "a.dwg-12".
std::wstring CInsertSysDwgTemplateCmd::GetBlockName(const CSysDwgTemplate& chosen)
{
    if (cad::equalsNoCase(chosen.Name, chosen.FileName))
        return chosen.Name + L"-" + std::to_wstring(chosen.DrawingTemplateID);
    return chosen.Name;
}

void CInsertSysDwgTemplateCmd::Execute()
{
    int infoScale = 1;
    if (!CSystemDrawingPreamble::ReadDrawingScale(infoScale, L"绘图比例未设置.\n请设置绘图比例后重试."))
        return;
    std::wstring folder;
    CSysDwgTemplate chosen;
    {
        // The module's resources are in force only within this block. The dialog is declared after
        // the scope, so it is destroyed before the scope ends.
        cad::ResourceScope resources(cad::thisModuleResources());
        CSysDwgTemplateDlg dialog;
        dialog.SetMode(CSysDwgTemplateDlg::kSelectMode);
        if (dialog.doModal() != cad::Dialog::kOk)
            return;
        dialog.GetSelectedTemplate(folder, chosen);
    }
    // The two parts are joined as they are, so the folder must end with its separator.
    const std::wstring path = folder + chosen.FileName;
    if (!CFileUtil::Exist(path)) {
        CRefusalUtil::ShowBox(cad::format(L"模版文件\"%s\"缺失,请确认.", path.c_str()),
                              L"no template was inserted: " + path + L" does not exist");
        return;
    }
    // An existing definition of the name is used as it stands: the drawing
    // may already hold an edited copy of the template.
    const cad::ObjectId blockId = CBlockUtil::InsertDwgBlockDef(path, GetBlockName(chosen), false, cad::workingDatabase());
    if (blockId.isNull())
        return;
    cad::Point3d point;
    if (!CGetPointUtil::GetPoint(L"\n请设置插入点位置:", point))
        return;
    PlaceExploded(blockId, point, infoScale);
}
