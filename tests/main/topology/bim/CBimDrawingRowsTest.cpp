#include "main/topology/bim/CBimDrawingRows.h"

#include "fuzz/BimRowsRecord.h"

#include "host/platform/CodePage.h"
#include "host/platform/Path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

const char* const kSound = "cadhost-bim-rows 1\r\n"
                           "database 00000000000000aa\r\n"
                           "Tbl_IndoorPrtBridge\t1A3\r\n"
                           "Tbl_PrtRltConn\t1A3\t1B0\r\n"
                           "Tbl_TxCableRltTer\t2F-1~30-1~0\t\r\n"
                           "database 00000000000000bb\r\n"
                           "Tbl_StationRoom\t5C\r\n";

std::string Bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Owns(const CBimDrawingRows& rows, const std::wstring& table, const std::wstring& key)
{
    return rows.OwnerOf(table, key) == CBimDrawingRows::Owner::drawing;
}

// The record as an export writes it: its text, unless it was refused.
bool Save(const CBimDrawingRows& rows, const std::wstring& path)
{
    const std::optional<std::string> text = rows.Text();
    if (text)
        std::ofstream(cad::fsPath(path), std::ios::binary | std::ios::trunc) << *text;
    return text.has_value();
}

} // namespace

// What the record keeps: per database, its table and key columns as
// written; the same text again, the other databases' rows first.
TEST(CBimDrawingRowsTest, ARecordReadsAndWritesBackTheSame)
{
    CBimDrawingRows rows("00000000000000bb");
    ASSERT_EQ(rows.Take(kSound), CBimDrawingRows::Read::read);
    EXPECT_TRUE(Owns(rows, L"Tbl_StationRoom", L"5C"));
    EXPECT_FALSE(Owns(rows, L"Tbl_IndoorPrtBridge", L"1A3"));
    EXPECT_EQ(rows.Text(), kSound);
    // Line feeds alone and blank lines read the same.
    CBimDrawingRows bare("00000000000000bb");
    ASSERT_EQ(bare.Take("cadhost-bim-rows 1\n\ndatabase 00000000000000bb\nTbl_StationRoom\t5C\n"),
              CBimDrawingRows::Read::read);
    EXPECT_TRUE(Owns(bare, L"Tbl_StationRoom", L"5C"));
}

TEST(CBimDrawingRowsTest, WhatIsNoRecordIsRefused)
{
    using namespace std::string_literals;
    const std::string refused[] = {
        "",
        "cadhost-bim-rows 2\r\n",
        "Tbl_StationRoom\t5C\r\n",
        "cadhost-bim-rows 1\r\nTbl_StationRoom\t5C\r\n",                  // a row before its database
        "cadhost-bim-rows 1\r\ndatabase 01\r\nTbl_StationRoom 5C\r\n",    // no tab
        "cadhost-bim-rows 1\r\ndatabase 01\r\n\tkey\r\n",                 // no table
        "cadhost-bim-rows 1\r\ndatabase 01\r\nTbl Room\tkey\r\n",         // a blank in the table
        "cadhost-bim-rows 1\r\ndatabase \r\n",                            // no id
        "cadhost-bim-rows 1\r\ndatabase 0 1\r\n",                         // a blank in the id
        "cadhost-bim-rows 1\r\ndatabase 01\r\nTbl\tk\0y\r\n"s,
        "cadhost-bim-rows 1\r\ndatabase 01\r\nwork \tTbl\tkey\r\n",         // a work without its id
        "cadhost-bim-rows 1\r\ndatabase 01\r\nwork a b\tTbl\tkey\r\n",      // a blank in the work's id
        "cadhost-bim-rows 1\r\ndatabase 01\r\nwork ab\tTbl key\r\n",        // a work's row without its tab
        "cadhost-bim-rows 1\r\ndatabase 01\r\nwork ab\r\n",                  // a work without a row
    };
    for (const std::string& bytes : refused) {
        CBimDrawingRows rows("01");
        EXPECT_EQ(rows.Take(bytes), CBimDrawingRows::Read::refused) << bytes;
        EXPECT_FALSE(rows.Text()) << bytes;
    }
    CBimDrawingRows empty("01");
    EXPECT_EQ(empty.Take("cadhost-bim-rows 1\r\n"), CBimDrawingRows::Read::read);
}

// What a save under another name carries is told by its first line alone.
TEST(CBimDrawingRowsTest, ARecordIsToldByItsFirstLine)
{
    EXPECT_TRUE(CBimDrawingRows::IsRecord(kSound));
    EXPECT_TRUE(CBimDrawingRows::IsRecord("cadhost-bim-rows 1\n"));
    EXPECT_TRUE(CBimDrawingRows::IsRecord("cadhost-bim-rows 1"));
    for (const char* other : {"", "cadhost-bim-rows 10\r\n", "cadhost-bim-rows 1 \r\n", "notes\r\ncadhost-bim-rows 1\r\n"})
        EXPECT_FALSE(CBimDrawingRows::IsRecord(other)) << other;
}

// The record names a database by a hash of its connection text without the
// password: a new password keeps the rows, another server is another
// database, and nothing of the text shows.
TEST(CBimDrawingRowsTest, ADatabaseIsNamedWithoutItsPassword)
{
    const std::wstring text = L"Provider=SQLOLEDB.1;User ID=sa;Password=secret;Initial Catalog=bim;Data Source=db1";
    const std::string id = CBimDrawingRows::DatabaseIdOf(text);
    EXPECT_EQ(id.size(), 16u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(CBimDrawingRows::DatabaseIdOf(
                  L"Provider=SQLOLEDB.1;User ID=sa;Password=other;Initial Catalog=bim;Data Source=db1"),
              id);
    EXPECT_EQ(CBimDrawingRows::DatabaseIdOf(L"Provider=SQLOLEDB.1;User ID=sa; pwd =x;Initial Catalog=bim;Data Source=db1"),
              id);
    EXPECT_NE(CBimDrawingRows::DatabaseIdOf(
                  L"Provider=SQLOLEDB.1;User ID=sa;Password=secret;Initial Catalog=bim;Data Source=db2"),
              id);
}

TEST(CBimDrawingRowsTest, TheRecordLiesBesideTheDrawing)
{
    EXPECT_EQ(CBimDrawingRows::RecordFileOf(L"/work/一层.dxf"), L"/work/一层.bimrows");
    EXPECT_EQ(CBimDrawingRows::RecordFileOf(L"/work/a.b/plan"), L"/work/a.b/plan.bimrows");
    EXPECT_EQ(CBimDrawingRows::RecordFileOf(L"Drawing1.dwg"), std::nullopt);
}

// The rows of one database, with the others' kept; a file that is no record
// is neither used nor replaced.
TEST(CBimDrawingRowsTest, RowsOfOneDatabaseAreOwnedAndAddedToTheRecord)
{
    const auto folder = std::filesystem::temp_directory_path() / ("bim-rows-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::wstring path = cad::fromFsPath(folder / "plan.bimrows");
    std::ofstream(folder / "plan.bimrows", std::ios::binary) << kSound;

    CBimDrawingRows rows("00000000000000aa");
    ASSERT_EQ(rows.Load(path), CBimDrawingRows::Read::read);
    EXPECT_TRUE(Owns(rows, L"Tbl_PrtRltConn", L"1A3\t1B0"));
    EXPECT_FALSE(Owns(rows, L"Tbl_StationRoom", L"5C"));
    rows.Wrote(L"Tbl_StationRoom", L"5C");
    rows.Wrote(L"Tbl_StationRoom", L"5C");
    EXPECT_EQ(rows.WrittenCount(), 1);
    EXPECT_TRUE(Owns(rows, L"Tbl_StationRoom", L"5C"));
    ASSERT_TRUE(Save(rows, path));
    const auto saved = bimrowsfuzz::parse(Bytes(folder / "plan.bimrows"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->at("00000000000000aa").size(), 4u);
    EXPECT_EQ(saved->at("00000000000000bb"), (std::set<bimrowsfuzz::Row>{{"", "Tbl_StationRoom", "5C"}}));

    CBimDrawingRows fresh("00000000000000aa");
    EXPECT_EQ(fresh.Load(cad::fromFsPath(folder / "none.bimrows")), CBimDrawingRows::Read::missing);
    std::ofstream(folder / "other.bimrows", std::ios::binary) << "notes of my own\n";
    EXPECT_EQ(fresh.Load(cad::fromFsPath(folder / "other.bimrows")), CBimDrawingRows::Read::refused);
    fresh.Wrote(L"Tbl_StationRoom", L"6D");
    EXPECT_FALSE(Save(fresh, cad::fromFsPath(folder / "other.bimrows")));
    EXPECT_EQ(Bytes(folder / "other.bimrows"), "notes of my own\n");
    std::filesystem::remove_all(folder);
}

// Keys of any characters go into the record as UTF-8 and are owned again
// when read back; a row written again that the record holds is kept once.
TEST(CBimDrawingRowsTest, KeysOfAnyCharactersComeBackAsWritten)
{
    const auto folder = std::filesystem::temp_directory_path() / ("bim-rows-utf8-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::wstring path = cad::fromFsPath(folder / "plan.bimrows");

    CBimDrawingRows rows("00000000000000aa");
    EXPECT_EQ(rows.Load(path), CBimDrawingRows::Read::missing);
    rows.Wrote(L"Tbl_StationRoom", L"无所属房间Id");
    rows.Wrote(L"Tbl_TxCableRltTer", L"1A-1~\U0001F600-2~0\t");
    rows.Wrote(L"Tbl_CommCable", L"\u00e9");
    ASSERT_TRUE(Save(rows, path));
    EXPECT_EQ(bimrowsfuzz::parse(Bytes(folder / "plan.bimrows")),
              (bimrowsfuzz::Record{{"00000000000000aa",
                                        {{"", "Tbl_StationRoom", "无所属房间Id"},
                                         {"", "Tbl_TxCableRltTer", "1A-1~\xF0\x9F\x98\x80-2~0\t"},
                                         {"", "Tbl_CommCable", "\xC3\xA9"}}}}));

    CBimDrawingRows again("00000000000000aa");
    ASSERT_EQ(again.Load(path), CBimDrawingRows::Read::read);
    EXPECT_TRUE(Owns(again, L"Tbl_StationRoom", L"无所属房间Id"));
    EXPECT_TRUE(Owns(again, L"Tbl_TxCableRltTer", L"1A-1~\U0001F600-2~0\t"));
    EXPECT_FALSE(Owns(again, L"Tbl_StationRoom", L"无所属房间"));
    EXPECT_FALSE(again.WroteNow(L"Tbl_CommCable", L"\u00e9"));
    again.Wrote(L"Tbl_CommCable", L"\u00e9");
    EXPECT_EQ(again.WrittenCount(), 1);
    ASSERT_TRUE(Save(again, path));
    const std::string saved = Bytes(folder / "plan.bimrows");
    EXPECT_EQ(saved.find("Tbl_CommCable\t\xC3\xA9\r\n"), saved.rfind("Tbl_CommCable\t\xC3\xA9\r\n"));
    EXPECT_EQ(bimrowsfuzz::parse(saved)->at("00000000000000aa").size(), 3u);
    std::filesystem::remove_all(folder);
}

// Rows written again (the database emptied, or the drawing exported into
// another one under the same connection) are kept once, whether they come
// in the record's order or not; the record does not grow with each export.
TEST(CBimDrawingRowsTest, RowsWrittenAgainAreKeptOnceInAnyOrder)
{
    const auto folder = std::filesystem::temp_directory_path() / ("bim-rows-again-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::wstring path = cad::fromFsPath(folder / "plan.bimrows");
    const auto exportRows = [&](const std::vector<std::wstring>& keys) {
        CBimDrawingRows rows("00000000000000aa");
        rows.Load(path);
        for (const std::wstring& key : keys)
            rows.Wrote(L"Tbl_IndoorPrtBridge", key);
        EXPECT_TRUE(Save(rows, path));
        return Bytes(folder / "plan.bimrows");
    };
    const std::string first = exportRows({L"1A", L"1B", L"1C"});
    EXPECT_EQ(exportRows({L"1A", L"1B", L"1C"}), first);
    EXPECT_EQ(exportRows({L"1A", L"1C"}), first);
    const std::string more = exportRows({L"1A", L"1D", L"1C", L"1B"});
    EXPECT_EQ(more, first + "Tbl_IndoorPrtBridge\t1D\r\n");
    EXPECT_EQ(exportRows({L"1B", L"1A", L"1D", L"1C"}), more);
    std::filesystem::remove_all(folder);
}

// A row written for an object the drawing's file did not hold is noted
// under the work it was written for: the drawing's while the drawing
// carries that work, else one written for changes given up since; a row of
// an object the file holds is the drawing's for good.
TEST(CBimDrawingRowsTest, RowsOfObjectsNewSinceTheFileAreTheDrawingsWhileItCarriesTheirWork)
{
    CBimDrawingRows rows("00000000000000aa");
    rows.SetWork({.fileSeed = 0x100, .openedSeed = 0x100, .id = "w3", .carried = {}});
    ASSERT_EQ(rows.Take("cadhost-bim-rows 1\r\ndatabase 00000000000000aa\r\n"), CBimDrawingRows::Read::read);
    rows.Wrote(L"Tbl_IndoorPrtBridge", L"FF");
    EXPECT_FALSE(rows.WroteForWork());
    rows.Wrote(L"Tbl_InfoFrontEndEq", L"100-1");
    rows.Wrote(L"Tbl_CommCable", L"FF-1~100-2~0");
    rows.Wrote(L"Tbl_CommCable", L"FF-1~FE-2~1");
    EXPECT_TRUE(rows.WroteForWork());
    EXPECT_EQ(rows.OwnerOf(L"Tbl_InfoFrontEndEq", L"100-1"), CBimDrawingRows::Owner::drawing);
    const std::optional<std::string> text = rows.Text();
    ASSERT_TRUE(text);
    EXPECT_EQ(bimrowsfuzz::parse(*text),
              (bimrowsfuzz::Record{{"00000000000000aa",
                                    {{"", "Tbl_IndoorPrtBridge", "FF"},
                                     {"w3", "Tbl_InfoFrontEndEq", "100-1"},
                                     {"w3", "Tbl_CommCable", "FF-1~100-2~0"},
                                     {"", "Tbl_CommCable", "FF-1~FE-2~1"}}}}));

    const struct {
        const char* what;
        std::uint64_t openedSeed;
        std::unordered_set<std::string> carried;
        CBimDrawingRows::Owner newObject;
    } cases[] = {
        {"the drawing carries the work (saved, or kept and taken back)", 0x102, {"w3"}, CBimDrawingRows::Owner::drawing},
        {"the work was given up (the drawing's file opened again)", 0x100, {"w1"}, CBimDrawingRows::Owner::givenUp},
        {"the object was taken back before the work was saved", 0x100, {"w3"}, CBimDrawingRows::Owner::givenUp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CBimDrawingRows later("00000000000000aa");
        later.SetWork({.fileSeed = c.openedSeed, .openedSeed = c.openedSeed, .id = "w4", .carried = c.carried});
        ASSERT_EQ(later.Take(*text), CBimDrawingRows::Read::read);
        EXPECT_EQ(later.OwnerOf(L"Tbl_IndoorPrtBridge", L"FF"), CBimDrawingRows::Owner::drawing);
        EXPECT_EQ(later.OwnerOf(L"Tbl_CommCable", L"FF-1~FE-2~1"), CBimDrawingRows::Owner::drawing);
        EXPECT_EQ(later.OwnerOf(L"Tbl_InfoFrontEndEq", L"100-1"), c.newObject);
        EXPECT_EQ(later.OwnerOf(L"Tbl_CommCable", L"FF-1~100-2~0"), c.newObject);
        EXPECT_EQ(later.OwnerOf(L"Tbl_InfoFrontEndEq", L"101-1"), CBimDrawingRows::Owner::other);
    }
    // The session's own work is the drawing's: no handle is given twice in a session.
    CBimDrawingRows same("00000000000000aa");
    same.SetWork({.fileSeed = 0x100, .openedSeed = 0x100, .id = "w3", .carried = {}});
    ASSERT_EQ(same.Take(*text), CBimDrawingRows::Read::read);
    EXPECT_EQ(same.OwnerOf(L"Tbl_InfoFrontEndEq", L"100-1"), CBimDrawingRows::Owner::drawing);
}

// Each part of a key begins with the handle of an object: the key names an
// object the drawing's file lacks when one of them is at or above its seed.
TEST(CBimDrawingRowsTest, AKeyNamesTheObjectsOfItsParts)
{
    const struct {
        const wchar_t* key;
        std::uint64_t seed;
        bool newSince;
    } cases[] = {
        {L"1A3", 0x1A4, false},
        {L"1A3", 0x1A3, true},
        {L"2F-1-部件-端子", 0x30, false},
        {L"22D-1", 0x200, true},
        {L"2f-1", 0x2F, true}, // either case
        {L"1A3\t1B0", 0x1B0, true}, // a joint of a run the file holds and a fitting made since
        {L"2F-1~30-1~0", 0x30, true},
        {L"2F-1~20-1~0", 0x30, false}, // a cable's number is a small handle
        {L"\t2F-1~20-1~0", 0x30, false}, // a relation without a terminal
        {L"无所属房间Id", 0, false},
        {L"FFFFFFFFFFFFFFFFF-1", UINT64_MAX, true}, // more digits than a handle has
        {L"1A3", 0, true}, // nothing is known to be in the file
    };
    for (const auto& c : cases)
        EXPECT_EQ(CBimDrawingRows::NamesObjectFrom(c.key, c.seed), c.newSince) << cad::toUtf8(c.key) << " " << c.seed;
}
