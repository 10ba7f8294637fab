#include "appcommon/CErrorDescUtil.h"

#include "appcommon/CAppDirectoryUtility.h"

#include "common/base/CRefusalUtil.h"
#include "common/base/CTextFileUtil.h"

#include "host/platform/Clock.h"
#include "host/platform/Path.h"
#include "host/platform/Shell.h"

#include <filesystem>
#include <system_error>

CErrorDescUtil::~CErrorDescUtil() = default;

void CErrorDescUtil::SaveAndOpenReport(const std::vector<std::wstring>& lines, const std::wstring& fileName)
{
    if (lines.empty())
        return;
    const std::wstring folder = CAppDirectoryUtility::GetOutputDirectory();
    std::error_code ec;
    if (!std::filesystem::is_directory(cad::fsPath(folder), ec) && !CAppDirectoryUtility::CreateFolder(folder)) {
        CRefusalUtil::ShowBox(L"创建输出文件夹失败, 请确保acad.exe以管理员权限运行.",
                              L"the problems found were not written to " + fileName + L": the folder " + folder +
                                  L" could not be made");
        return;
    }
    const std::wstring report = folder + fileName;
    // The report is written whole or not at all: one that cannot be written
    // leaves an earlier report as it was, which is never shown as this one.
    if (!CTextFileUtil::Save(report, lines, false)) {
        CRefusalUtil::Print(L"\n无法写入报告" + report + L", 报告没有更新.");
        return;
    }
    // Give the file system a moment before the viewer opens the file.
    cad::sleepMilliseconds(1000);
    cad::shellOpen(report, L"report");
}
