#pragma once

#include "fuzz/XlsxReaderCheck.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

// What reading any .xls file must hold, shared by the fuzz target and the
// test that replays the inputs it found: as for the other workbook format
// (XlsxReaderCheck.h), the file is refused with the spreadsheet
// application's error and a text, or it opens inside the sheet's limits.
//
// Input: the bytes of the file.
namespace xlsfuzz {

// "" when the bytes hold; the file is written into the folder.
inline std::string xlsReaderFault(std::string_view bytes, const std::filesystem::path& folder)
{
    const std::filesystem::path file = folder / ("fuzz-" + std::to_string(::getpid()) + ".xls");
    if (!(std::ofstream(file, std::ios::binary) << bytes))
        return std::string();
    return xlsxfuzz::writtenWorkbookFault(file);
}

} // namespace xlsfuzz
