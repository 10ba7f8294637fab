#include "common/base/CTextFileUtil.h"

#include "common/base/CAnsiTextFile.h"
#include "common/base/CAppDirectoryUtil.h"
#include "host/platform/Clock.h"
#include "host/platform/CodePage.h"
#include "host/platform/InputLimit.h"
#include "host/platform/Path.h"
#include "host/platform/SessionSignals.h"
#include "host/platform/Shell.h"

#include <algorithm>
#include <string_view>

namespace {

// The longest piece of a line one read takes, as the original's line buffer
// of 4096 bytes holds it.
constexpr size_t kLineBytes = 4095;

// The byte length of the character starting at a byte.
size_t CharacterLength(std::string_view bytes, size_t at, bool utf8)
{
    const auto lead = static_cast<unsigned char>(bytes[at]);
    size_t length = 1;
    if (utf8)
        length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    else if (cad::isAnsiLeadByte(lead))
        length = 2;
    return std::min(length, bytes.size() - at);
}

// Appends the pieces of one line, each of at most kLineBytes bytes.
void AppendPieces(std::string_view line, bool utf8, std::vector<std::wstring>& lines)
{
    const cad::CodePage codePage = utf8 ? cad::CodePage::utf8 : cad::CodePage::ansi;
    size_t start = 0;
    while (start < line.size()) {
        // A file of one long line is decoded piece by piece: the session's
        // signals are looked at between them.
        cad::SessionSignals::checkpoint();
        size_t end = start;
        while (end < line.size()) {
            const size_t length = CharacterLength(line, end, utf8);
            if (end + length - start > kLineBytes)
                break;
            end += length;
        }
        lines.push_back(cad::toWide(codePage, line.substr(start, end - start)));
        start = end;
    }
}

} // namespace

CTextFileUtil::~CTextFileUtil() = default;

bool CTextFileUtil::Save(const std::wstring& path, const std::vector<std::wstring>& lines, bool append)
{
    std::string old;
    // Lines are added only to what could be read: a file past its limit
    // (or no file at all) is left as it stands.
    if (append && !CAnsiTextFile::ReadBytes(path, old, cad::inputLimit::text) && cad::pathExists(path))
        return false;
    const bool wasUtf8 = cad::hasUtf8Bom(old);
    std::wstring added;
    for (const auto& line : lines)
        added += line + L"\r\n";
    bool utf8 = wasUtf8;
    std::string bytes = CAnsiTextFile::Encode(added, utf8);
    if (utf8 && !wasUtf8) {
        // GBK cannot hold the new lines: the whole file becomes UTF-8.
        bytes = CAnsiTextFile::Utf8Bom() + CAnsiTextFile::Encode(cad::decodeText(old) + added, utf8);
    } else {
        bytes = old + bytes;
    }
    return CAnsiTextFile::WriteBytes(path, bytes);
}

bool CTextFileUtil::Load(const std::wstring& path, std::vector<std::wstring>& lines)
{
    lines.clear();
    std::string bytes;
    if (!CAnsiTextFile::ReadBytes(path, bytes, cad::inputLimit::text))
        return false;
    const bool utf8 = cad::hasUtf8Bom(bytes);
    std::string_view text(bytes);
    if (utf8)
        text.remove_prefix(CAnsiTextFile::Utf8Bom().size());
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (end < text.size() && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        AppendPieces(line, utf8, lines);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return true;
}

void CTextFileUtil::ShowErrorFile(const std::vector<std::wstring>& lines)
{
    if (lines.empty())
        return;
    const std::wstring report = CAppDirectoryUtil::GetParentDirectory(ThisModuleInstance()) + L"/错误报告.txt";
    Save(report, lines, false);
    // Give the file system a moment before the viewer opens the file.
    cad::sleepMilliseconds(500);
    cad::shellOpen(report, L"error report");
}
