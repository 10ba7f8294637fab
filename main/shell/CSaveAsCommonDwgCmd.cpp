/*
 * Saves the current drawing, then writes a second file in which the custom entities are exploded.
 * Execute checks in turn that the drawing has a path, that a target was chosen, that the target is
 * not the drawing itself and that the save worked. WritePlainCopy then works on a separate
 * database read from the saved file, so the open drawing keeps its custom entities. A failed save,
 * read or write is reported through ShowSaveFailure.
 */
#include "main/shell/CSaveAsCommonDwgCmd.h"

#include "main/shell/CPlainDrawingUtil.h"

#include "common/base/CFileUtil.h"
#include "common/base/CSelectFileFolderUtil.h"
#include "common/drawing/CDocumentUtil.h"
#include "common/drawing/CViewUtil.h"

#include "host/database/Database.h"
#include "host/editor/commands/FileCommands.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Path.h"
#include "host/platform/Refusals.h"

#include <filesystem>
#include <memory>
#include <system_error>

CSaveAsCommonDwgCmd::CSaveAsCommonDwgCmd() = default;

CSaveAsCommonDwgCmd::~CSaveAsCommonDwgCmd() = default;

std::wstring CSaveAsCommonDwgCmd::DefaultCopyName(const std::wstring& strFileName)
{
    // The last four characters go whatever they are: "plan.dwg" gives "Default_plan", while
    // "a.dw", with just four, gives "Default_a.dw".
    const std::wstring strBase = strFileName.size() > 4 ? strFileName.substr(0, strFileName.size() - 4) : strFileName;
    return L"Default_" + strBase;
}

bool CSaveAsCommonDwgCmd::IsSameDrawingFile(const std::wstring& strFirst, const std::wstring& strSecond)
{
    // With an error code weakly_canonical does not throw on a file system error, and it accepts a
    // path whose last part does not exist yet, as with a new target.
    std::error_code error;
    const auto canonical = [&](const std::wstring& path) {
        return std::filesystem::weakly_canonical(cad::fsPath(cad::resolvePath(path)), error);
    };
    return canonical(strFirst) == canonical(strSecond);
}

void CSaveAsCommonDwgCmd::ShowSaveFailure(const std::wstring& strReason)
{
    cad::printToCommandLine(L"\n转存为普通DWG图形失败.");
    if (!strReason.empty())
        cad::printToCommandLine(L"\n" + strReason);
    cad::Refusals::report(L"SaveAsCommonDwg: 转存为普通DWG图形失败" + (strReason.empty() ? L"" : L": " + strReason));
}

void CSaveAsCommonDwgCmd::Execute()
{
    const std::wstring strFile = CDocumentUtil::GetCurFileName();
    // A name with no separator has no folder and is taken as a drawing not saved yet, which leaves
    // no file to copy from.
    if (strFile.find_first_of(L"/\\") == std::wstring::npos) {
        cad::printToCommandLine(L"\n请保存图形之后再执行该命令.");
        cad::Refusals::report(L"SaveAsCommonDwg: 请保存图形之后再执行该命令");
        return;
    }
    std::wstring strFolder;
    std::wstring strName;
    CFileUtil::GetFilePathAndName(strFile, strFolder, strName);
    std::wstring strTarget;
    // A false answer ends the command before the drawing is saved.
    if (!CSelectFileFolderUtil::GetSavePosition(L"AutoCAD文件", L"dwg", DefaultCopyName(strName), strTarget))
        return;
    // Writing the copy over the drawing's own file would lose the drawing.
    if (IsSameDrawingFile(strTarget, strFile)) {
        cad::printToCommandLine(L"\n不能转存为当前图形自身的文件, 请另选文件名.");
        cad::Refusals::report(L"SaveAsCommonDwg: 不能转存为当前图形自身的文件");
        return;
    }
    // Saved as QSAVE saves it, with its checks: a drawing open read-only is
    // refused, a file another session changed meanwhile is replaced only
    // when the person says so. The copy is made from the saved file, so no
    // copy comes from a drawing that was not saved.
    if (!cad::FileCommands::saveTo(strFile, nullptr, true)) {
        ShowSaveFailure(L"当前图形没有保存, 普通DWG图形只从保存后的图形转存.");
        return;
    }
    // WritePlainCopy reports its own failures, so only success is printed here.
    if (WritePlainCopy(strFile, strTarget))
        cad::printToCommandLine(L"\n转存为普通DWG图形成功.");
}

bool CSaveAsCommonDwgCmd::WritePlainCopy(const std::wstring& strSource, const std::wstring& strTarget)
{
    const auto pCopy = std::make_unique<cad::Database>(false, true);
    if (pCopy->readDwgFile(strSource, cad::FileShareMode::denyNone) != cad::Status::ok) {
        // The message is fetched while the database still exists; it is freed on return.
        ShowSaveFailure(pCopy->fileErrorMessage());
        return false;
    }
    CPlainDrawingUtil::ExplodeCustomEntities(pCopy.get());
    // Zooming follows the exploding, so the view is fitted to the entities the copy will hold.
    CViewUtil::ModelSpaceZoomExtent(pCopy.get());
    if (pCopy->saveAs(strTarget, true) != cad::Status::ok) {
        ShowSaveFailure(pCopy->fileErrorMessage());
        return false;
    }
    return true;
}
