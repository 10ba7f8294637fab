/*
 * Reads the loaded project's file list from its folder and answers whether a given path is on it.
 * Nothing is cached: each query goes through ReadListedLines and reads the list again.
 * IsFileInProject asks GetFileList for the lines as written, because it compares them with a path
 * it has already made relative.
 */
#include "appcommon/CProjectUtility.h"

#include "common/base/CDirectoryUtil.h"
#include "common/base/CProject.h"

#include "host/platform/CodePage.h"
#include "host/platform/InputFile.h"
#include "host/platform/InputLimit.h"
#include "host/platform/Path.h"

#include <algorithm>
#include <sstream>

namespace project_files {

// The list's lines up to the first empty one, their line ends removed.
// GBK text, or UTF-8 after a byte-order mark; nothing when the file cannot
// be read.
std::vector<std::wstring> ReadListedLines(const std::wstring& path)
{
    std::vector<std::wstring> lines;
    std::string bytes;
    if (!cad::readInputFile(cad::fsPath(path), bytes, cad::inputLimit::settings))
        return lines;
    std::wistringstream text(cad::decodeText(bytes));
    for (std::wstring line; std::getline(text, line);) {
        // getline splits at line feeds only; a carriage return left on a blank line would keep it
        // from ending the list.
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
        if (line.empty())
            break;
        lines.push_back(line);
    }
    return lines;
}

} // namespace project_files

CProjectUtility::~CProjectUtility() = default;

void CProjectUtility::GetFileList(std::vector<std::wstring>& files, bool relative)
{
    files.clear();
    if (!CProject::HasLoadProject())
        return;
    const std::wstring folder = CProject::CurrentProject().m_strDirectory;
    for (const std::wstring& line : project_files::ReadListedLines(folder + L"/FileList.txt")) {
        std::wstring absolute;
        // With relative set, the short circuit skips the conversion altogether.
        files.push_back(!relative && CDirectoryUtil::RelativePathToPath(line, folder, absolute) ? absolute : line);
    }
}

bool CProjectUtility::IsFileInProject(const std::wstring& path)
{
    std::wstring relative;
    CDirectoryUtil::PathToRelativePath(path, CProject::CurrentProject().m_strDirectory, relative);
    std::vector<std::wstring> lines;
    GetFileList(lines, true);
    // Only the listed line goes through hostFileName; the other side is compared as
    // PathToRelativePath gave it.
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::wstring& line) { return cad::hostFileName(line) == relative; });
}
