#include "main/topology/bim/CBimDrawingRows.h"

#include "fuzz/BimRowsRecord.h"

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
    EXPECT_TRUE(rows.Owns(L"Tbl_StationRoom", L"5C"));
    EXPECT_FALSE(rows.Owns(L"Tbl_IndoorPrtBridge", L"1A3"));
    EXPECT_EQ(rows.Text(), kSound);
    // Line feeds alone and blank lines read the same.
    CBimDrawingRows bare("00000000000000bb");
    ASSERT_EQ(bare.Take("cadhost-bim-rows 1\n\ndatabase 00000000000000bb\nTbl_StationRoom\t5C\n"),
              CBimDrawingRows::Read::read);
    EXPECT_TRUE(bare.Owns(L"Tbl_StationRoom", L"5C"));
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
    EXPECT_TRUE(rows.Owns(L"Tbl_PrtRltConn", L"1A3\t1B0"));
    EXPECT_FALSE(rows.Owns(L"Tbl_StationRoom", L"5C"));
    rows.Wrote(L"Tbl_StationRoom", L"5C");
    rows.Wrote(L"Tbl_StationRoom", L"5C");
    EXPECT_EQ(rows.WrittenCount(), 1);
    EXPECT_TRUE(rows.Owns(L"Tbl_StationRoom", L"5C"));
    ASSERT_TRUE(Save(rows, path));
    const auto saved = bimrowsfuzz::parse(Bytes(folder / "plan.bimrows"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->at("00000000000000aa").size(), 4u);
    EXPECT_EQ(saved->at("00000000000000bb"), (std::set<std::pair<std::string, std::string>>{{"Tbl_StationRoom", "5C"}}));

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
                                        {{"Tbl_StationRoom", "无所属房间Id"},
                                         {"Tbl_TxCableRltTer", "1A-1~\xF0\x9F\x98\x80-2~0\t"},
                                         {"Tbl_CommCable", "\xC3\xA9"}}}}));

    CBimDrawingRows again("00000000000000aa");
    ASSERT_EQ(again.Load(path), CBimDrawingRows::Read::read);
    EXPECT_TRUE(again.Owns(L"Tbl_StationRoom", L"无所属房间Id"));
    EXPECT_TRUE(again.Owns(L"Tbl_TxCableRltTer", L"1A-1~\U0001F600-2~0\t"));
    EXPECT_FALSE(again.Owns(L"Tbl_StationRoom", L"无所属房间"));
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
