#pragma once

#include "main/topology/bim/CBimDrawingRows.h"

#include "host/platform/Path.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>

// What the reading of a drawing's record of BIM rows (plan.bimrows,
// docs/bim.md) must hold for any bytes, shared by the fuzz target and the
// test that replays the inputs it found: a record read writes back as a
// text that reads into the same record; a file that is refused is never
// replaced; and rows added to a record that was read are owned when it is
// read again, beside every row it held before.
namespace bimrowsfuzz {

inline std::string fileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string bimRowsFault(std::string_view bytes)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bimrows-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "plan.bimrows";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    const std::wstring path = cad::fromFsPath(file);
    std::string fault;

    const auto parsed = CBimDrawingRows::Parse(bytes);
    CBimDrawingRows rows("00000000000000aa");
    const CBimDrawingRows::Read read = rows.Load(path);
    rows.Wrote(L"Tbl_StationRoom", L"1F\tkey");
    const bool saved = rows.Save(path);
    if ((read == CBimDrawingRows::Read::read) != parsed.has_value())
        fault = "the file and its bytes read otherwise";
    else if (!parsed) {
        if (saved || fileBytes(file) != bytes)
            fault = "a refused file was replaced";
    } else if (CBimDrawingRows::Parse(CBimDrawingRows::Format(*parsed)) != parsed) {
        fault = "a record written back reads otherwise";
    } else if (!saved) {
        fault = "a record read could not be written";
    } else {
        const auto again = CBimDrawingRows::Parse(fileBytes(file));
        CBimDrawingRows::Record expected = *parsed;
        expected["00000000000000aa"].emplace("Tbl_StationRoom", "1F\tkey");
        if (again != expected)
            fault = "the rows added or held before did not come back";
    }
    std::filesystem::remove_all(folder);
    return fault;
}

} // namespace bimrowsfuzz
