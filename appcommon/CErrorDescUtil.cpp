#include "appcommon/CErrorDescUtil.h"

#include "appcommon/CAppDirectoryUtility.h"

#include "common/base/CTextFileUtil.h"

#include "host/platform/Clock.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Path.h"
#include "host/platform/Refusals.h"
#include "host/platform/Shell.h"
#include "host/ui/MessageBox.h"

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
        cad::MessageBox::show(L"创建输出文件夹失败, 请确保acad.exe以管理员权限运行.", L"", cad::MessageBox::ok);
        cad::Refusals::report(L"创建输出文件夹失败, 报告" + fileName + L"没有写入: " + folder);
        return;
    }
    const std::wstring report = folder + fileName;
    // The report is written whole or not at all: one that cannot be written
    // leaves an earlier report as it was, which is never shown as this one.
    if (!CTextFileUtil::Save(report, lines, false)) {
        const std::wstring text = L"无法写入报告" + report + L", 报告没有更新.";
        cad::printToCommandLine(L"\n" + text);
        cad::Refusals::report(text);
        return;
    }
    // Give the file system a moment before the viewer opens the file.
    cad::sleepMilliseconds(1000);
    cad::shellOpen(report, L"report");
}
