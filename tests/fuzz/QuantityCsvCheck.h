#pragma once

#include "main/tables/CMaterialItem.h"
#include "main/tables/CQuantityCsvUtil.h"

#include "common/base/CTextFileUtil.h"
#include "host/platform/Path.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

// What ImportTable's reading of a comma-separated file must hold for any
// bytes, shared by the fuzz target and the test that replays the inputs it
// found: no more items than lines, and every item written as ExportTable
// writes it splits back into the same name, model, unit and remark.
namespace csvfuzz {

inline std::string quantityCsvFault(std::string_view bytes)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("csv-fuzz-" + std::to_string(::getpid()) + ".csv");
    std::ofstream(file, std::ios::binary) << bytes;
    std::vector<std::wstring> lines;
    CTextFileUtil::Load(cad::fromFsPath(file), lines);
    std::filesystem::remove(file);
    const std::vector<CMaterialItem> items = CQuantityCsvUtil::ParseLines(lines);
    if (items.size() > lines.size())
        return "more items than lines";
    for (const CMaterialItem& item : items) {
        const std::vector<std::wstring> fields = CQuantityCsvUtil::SplitLine(CQuantityCsvUtil::FormatLine(item));
        if (fields.size() != 6 || fields[0] != item.m_strName || fields[1] != item.m_strSpec ||
            fields[2] != item.m_strUnit || fields[4] != item.m_strRemark || !fields[5].empty())
            return "an item does not come back through a written line";
    }
    return {};
}

} // namespace csvfuzz
