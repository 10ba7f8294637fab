#pragma once

#include "fuzz/BimRowsRecord.h"
#include "main/topology/bim/CBimDrawingRows.h"

#include "host/platform/CodePage.h"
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
// no text to write over it; the text of a record read holds the rows
// added beside every row it held before; and every row of the drawing's
// database that an export can meet (its table and key UTF-8) is the
// drawing's or one written for changes given up, as its work says.
namespace bimrowsfuzz {

// The session's work in the check: the drawing's file ends before handle
// 1F, and the work it carries made the objects from there to 2FF.
constexpr std::uint64_t kFileSeed = 0x1F;
constexpr std::uint64_t kOpenedSeed = 0x300;
constexpr const char* kWork = "f0";
constexpr const char* kCarriedWork = "5e0c9a1b2d3f4e5a";

// Whose a row of the record is, per its table and key as the export asks
// about them; several rows may give one (the same key under several
// works), and one that is the drawing's wins.
using Owners = std::map<std::pair<std::wstring, std::wstring>, CBimDrawingRows::Owner>;

inline Owners ownersOf(const std::set<Row>& rows)
{
    Owners owners;
    for (const auto& [work, table, key] : rows) {
        const std::wstring wideTable = cad::fromUtf8(table);
        const std::wstring wideKey = cad::fromUtf8(key);
        if (cad::toUtf8(wideTable) != table || cad::toUtf8(wideKey) != key)
            continue;
        const bool drawings = work.empty() || work == kWork ||
                              (work == kCarriedWork && !CBimDrawingRows::NamesObjectFrom(wideKey, kOpenedSeed));
        auto& owner = owners.try_emplace({wideTable, wideKey}, CBimDrawingRows::Owner::givenUp).first->second;
        if (drawings)
            owner = CBimDrawingRows::Owner::drawing;
    }
    return owners;
}

inline bool ownersHold(const CBimDrawingRows& rows, const Owners& owners)
{
    for (const auto& [row, owner] : owners)
        if (rows.OwnerOf(row.first, row.second) != owner)
            return false;
    return true;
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

    const auto parsed = parse(bytes);
    CBimDrawingRows rows("00000000000000aa");
    const CBimDrawingRows::Read read = rows.Load(path);
    CBimDrawingRows taken("00000000000000aa");
    // One row of an object the drawing's file holds, one of an object made since.
    rows.SetWork({.fileSeed = kFileSeed, .openedSeed = kOpenedSeed, .id = kWork, .carried = {kCarriedWork}});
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
        else if (!ownersHold(rows, ownersOf(expected["00000000000000aa"])))
            fault = "a row read is not whose its work says";
    }
    std::filesystem::remove_all(folder);
    return fault;
}

} // namespace bimrowsfuzz
