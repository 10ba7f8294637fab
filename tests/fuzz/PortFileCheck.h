#pragma once

#include "main/fasbas/CFasMkPortFile.h"

#include "common/base/CIniFile.h"
#include "common/base/CIniFileItem.h"
#include "host/platform/Path.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>

// What the FAS port dialog's reading of "FAS模块端口配置.dat" must hold for
// any bytes, shared by the fuzz target and the test that replays the inputs
// it found: reading leaves the file's bytes alone; every key of the section
// reads as three non-empty count texts without a comma; and the rows the
// dialog would accept (names without line breaks), written into a file of
// their own, read back as the same texts.
namespace portfuzz {

inline std::string fileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string portFileFault(std::string_view bytes)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("port-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "read.dat", copy = folder / "written.dat";
    std::filesystem::remove(copy);
    std::ofstream(file, std::ios::binary) << bytes;
    const std::wstring path = cad::fromFsPath(file);

    std::vector<CIniFileItem> items;
    CIniFile(path).GetSectionValues(CFasMkPortFile::kSection, 4096, items);
    std::vector<std::wstring> names;
    for (const CIniFileItem& item : items)
        names.push_back(item.m_strKey);
    const std::vector<CFasMkPortFile::Row> rows = CFasMkPortFile::ReadRows(path, names);
    std::string fault;
    if (fileBytes(file) != bytes)
        fault = "reading changed the file";
    std::vector<CFasMkPortFile::Row> accepted;
    for (const CFasMkPortFile::Row& row : rows) {
        for (const std::wstring& text : row.counts)
            if (fault.empty() && (text.empty() || text.find(L',') != std::wstring::npos))
                fault = "a count text is empty or holds a comma";
        // A key cannot hold a line break (the file's own lines); the dialog's
        // names come from the drawing's devices, whose names never do.
        if (!CFasMkPortFile::FirstInvalidRow({row}) && row.name.find_first_of(L"\r\n") == std::wstring::npos)
            accepted.push_back(row);
    }
    const std::wstring copyPath = cad::fromFsPath(copy);
    if (fault.empty() && CFasMkPortFile::WriteRows(copyPath, accepted))
        fault = "an accepted row was refused";
    std::vector<std::wstring> acceptedNames;
    for (const CFasMkPortFile::Row& row : accepted)
        acceptedNames.push_back(row.name);
    const std::vector<CFasMkPortFile::Row> back = CFasMkPortFile::ReadRows(copyPath, acceptedNames);
    for (std::size_t i = 0; fault.empty() && i < accepted.size(); ++i)
        if (back[i + 1].counts != accepted[i].counts)
            fault = "a written row reads back otherwise";
    std::filesystem::remove_all(folder);
    return fault;
}

} // namespace portfuzz
