// The table's record read from damaged fields: a count is checked against
// the items left before anything is allocated or looped.

#include "common/table/OstrelDwgRegionTable.h"

#include "host/filer/MemoryFiler.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

// A one-cell region table with a fixed row height and column width and a region of one
// vertex, so every list of its record holds one entry.
std::unique_ptr<OstrelDwgRegionTable> OneOfEachTable()
{
    auto table = std::make_unique<OstrelDwgRegionTable>();
    table->SetRowColumnCount(1, 1);
    table->SetCellText(0, 0, L"a");
    table->SetRowHeight(0, 10.0);
    table->SetColumnWidth(0, 30.0);
    table->SetRegion({{0, 0}}, {0});
    return table;
}

} // namespace

TEST(DwgTableFilingTest, ACountPastTheRecordIsRefusedAtOnce)
{
    const auto table = OneOfEachTable();
    cad::MemoryFiler tableFields(cad::FilerType::file);
    ASSERT_EQ(table->OstrelDwgTable::dwgOutFields(&tableFields), cad::Status::ok);
    cad::MemoryFiler out(cad::FilerType::file);
    ASSERT_EQ(table->dwgOutFields(&out), cad::Status::ok);

    // Where each count stands: version, name, row and column counts, then
    // the cell rows, a row's cells (one cell of 16 items), the row heights,
    // the column widths and the fixed rows and columns with one entry each;
    // the region's after the table's version.
    struct Case {
        const char* list;
        std::size_t item;
    };
    const Case cases[] = {
        {"cell rows", 4},      {"cells of a row", 5}, {"row heights", 22},
        {"column widths", 24}, {"fixed rows", 26},    {"fixed columns", 28},
        {"region vertices", tableFields.items().size() + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        cad::FilerItems items = out.items();
        ASSERT_EQ(items.at(c.item).type, cad::FilerItemType::int32);
        ASSERT_EQ(items.at(c.item).value, cad::FilerItem::Value(std::int64_t{1}));
        for (const std::int64_t damaged : {std::int64_t{std::numeric_limits<std::int32_t>::max()}, std::int64_t{-1}}) {
            items[c.item].value = damaged;
            cad::MemoryFiler in(items, cad::FilerType::file);
            OstrelDwgRegionTable back;
            EXPECT_NE(back.dwgInFields(&in), cad::Status::ok) << damaged;
        }
    }

    cad::MemoryFiler in(out.items(), cad::FilerType::file);
    OstrelDwgRegionTable back;
    ASSERT_EQ(back.dwgInFields(&in), cad::Status::ok);
    EXPECT_EQ(back.GetCellText(0, 0), L"a");
}

// Values a drawing would index or repeat with: a merged block past the
// table, a negative title, more parts than rows.
TEST(DwgTableFilingTest, ARecordThatWouldDrawPastItsCellsIsRefused)
{
    const auto table = OneOfEachTable();
    cad::MemoryFiler out(cad::FilerType::file);
    ASSERT_EQ(table->OstrelDwgTable::dwgOutFields(&out), cad::Status::ok);
    const std::size_t title = out.items().size() - 2;
    const std::size_t parts = out.items().size() - 1;
    // The first cell's spans follow the counts of the rows and their cells.
    struct Case {
        const char* value;
        std::size_t item;
        std::int64_t damaged;
    };
    const Case cases[] = {
        {"row span 0", 6, 0},         {"row span past the last row", 6, 2},
        {"column span -1", 7, -1},    {"column span 2147483647", 7, std::numeric_limits<std::int32_t>::max()},
        {"title rows -1", title, -1}, {"parts 2147483647", parts, std::numeric_limits<std::int32_t>::max()},
        {"more parts than rows", parts, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        cad::FilerItems items = out.items();
        ASSERT_EQ(items.at(c.item).type, cad::FilerItemType::int32);
        items[c.item].value = c.damaged;
        cad::MemoryFiler in(items, cad::FilerType::file);
        OstrelDwgTable back;
        EXPECT_EQ(back.dwgInFields(&in), cad::Status::invalidInput);
    }
}


// Older records lack the name, the cells' data, the rotation and the title
// and part counts; a newer one is not read at all.
TEST(DwgTableFilingTest, OlderVersionsReadWhatTheyHoldAndNewerOnesAreNotRead)
{
    auto table = OneOfEachTable();
    table->SetName(L"工程数量表");
    table->SetCellData(0, 0, L"数据");
    cad::MemoryFiler out(cad::FilerType::file);
    ASSERT_EQ(table->OstrelDwgTable::dwgOutFields(&out), cad::Status::ok);
    cad::FilerItems items = out.items();
    ASSERT_EQ(items.at(12).value, cad::FilerItem::Value(std::wstring(L"数据")));
    // Version 1: no rotation, title or part count at the end, no cell data
    // (item 12) and no name (item 1).
    items.resize(items.size() - 3);
    items.erase(items.begin() + 12);
    items.erase(items.begin() + 1);
    items[0].value = std::int64_t{1};
    cad::MemoryFiler in(items, cad::FilerType::file);
    OstrelDwgTable back;
    back.SetName(L"旧名");
    back.SetRotation(0.5);
    back.SetTitleRowCount(0);
    ASSERT_EQ(back.dwgInFields(&in), cad::Status::ok);
    EXPECT_EQ(back.GetName(), L"");
    EXPECT_EQ(back.GetCellData(0, 0), L"");
    EXPECT_EQ(back.GetCellText(0, 0), L"a");
    EXPECT_EQ(back.GetRotation(), 0.5);
    EXPECT_EQ(back.GetTitleRowCount(), 0);
    EXPECT_EQ(back.GetFenlanCount(), 1);

    cad::FilerItems newer = out.items();
    newer[0].value = std::int64_t{6};
    cad::MemoryFiler six(newer, cad::FilerType::file);
    OstrelDwgTable untouched;
    untouched.SetName(L"原样");
    EXPECT_EQ(untouched.dwgInFields(&six), cad::Status::makeMeProxy);
    EXPECT_EQ(untouched.GetName(), L"原样");
}
