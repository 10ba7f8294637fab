#pragma once

#include "fuzz/BimRowsRecord.h"
#include "main/topology/bim/CBimDrawingRows.h"

#include "host/platform/Path.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

// What the reading of a drawing's record of BIM rows (plan.bimrows,
// docs/bim.md) must hold for any bytes, shared by the fuzz target and the
// test that replays the inputs it found: the file and its bytes read alike,
// and as the tests' own reading reads them; a record that is refused gives
// no text to write over it; and the text of a record read holds the rows
// added beside every row it held before.
namespace bimrowsfuzz {

inline std::string bimRowsFault(std::string_view bytes)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bimrows-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "plan.bimrows";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    const std::wstring path = cad::fromFsPath(file);
    std::string fault;

    const auto parsed = parse(bytes);
    CBimDrawingRows rows("00000000000000aa");
    const CBimDrawingRows::Read read = rows.Load(path);
    CBimDrawingRows taken("00000000000000aa");
    // One row of an object the drawing's file holds, one of an object made since.
    rows.SetWork({.fileSeed = 0x1F, .openedSeed = 0x1F, .id = "f0", .carried = {}});
    rows.Wrote(L"Tbl_StationRoom", L"1E\tkey");
    rows.Wrote(L"Tbl_StationRoom", L"1F\tkey");
    const std::optional<std::string> text = rows.Text();
    if ((read == CBimDrawingRows::Read::read) != parsed.has_value() || taken.Take(bytes) != read)
        fault = "the file and its bytes read otherwise";
    else if (!parsed) {
        if (text)
            fault = "a refused record would be written over";
    } else if (!text) {
        fault = "a record read gives no text";
    } else {
        Record expected = *parsed;
        expected["00000000000000aa"].emplace("", "Tbl_StationRoom", "1E\tkey");
        expected["00000000000000aa"].emplace("f0", "Tbl_StationRoom", "1F\tkey");
        if (parse(*text) != expected)
            fault = "the rows added or held before did not come back";
    }
    std::filesystem::remove_all(folder);
    return fault;
}

} // namespace bimrowsfuzz
