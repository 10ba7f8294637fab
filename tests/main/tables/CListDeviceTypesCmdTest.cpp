/*
 * Places rooms and devices in a drawing, runs the command that counts device types by room, and
 * reads the drawn table back by row or column. run() queues the selection and the insertion point
 * before it executes the command, because the command asks for them while it runs. The last test
 * builds the table straight from counts to check its text and row heights.
 */
#include "main/tables/CListDeviceTypesCmd.h"
#include "main/tables/CRoomDeviceTypeCounts.h"
#include "main/tables/CRoomDeviceTypeTable.h"

#include "main/tables/PlacedDevicesTestSupport.h"

#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CLayerUtil.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::wstring>;

class CListDeviceTypesCmdTest : public PlacedDevicesTest {
protected:
    // The command over the selection, its table at (1000, 0).
    cad::ObjectId run(const std::wstring& selection)
    {
        // The empty line ends the selection; the point after it places the table.
        answers(selection + L"\n\n1000,0\n");
        CListDeviceTypesCmd().Execute();
        const std::vector<cad::ObjectId> found = tables();
        // A null id tells the test that no table was drawn.
        return found.empty() ? cad::ObjectId() : found.back();
    }
    // The window ends at 900, short of the table's place at x = 1000.
    static constexpr const wchar_t* kEverything = L"w -1000,-1000 900,900";
};

TEST_F(CListDeviceTypesCmdTest, EachRoomARowEachTypeAColumnEachCellItsCount)
{
    addRoom(L"A", 0, 0, 100, 100);
    addRoom(L"B", 200, 0, 300, 100);
    addKind({10, 10, 0}, L"摄像机", L"摄像机");
    addKind({20, 10, 0}, L"摄像机", L"摄像机");
    addKind({210, 10, 0}, L"读卡器", L"读卡器", L"", 3); // three records count once
    const cad::ObjectId tableId = run(kEverything);
    ASSERT_FALSE(tableId.isNull());
    // With true the text is read along a row, without it down a column.
    EXPECT_EQ(texts(tableId, 0, true), (Strings{L"房间名称", L"^B{BlockName=摄像机}", L"^B{BlockName=读卡器}"}));
    EXPECT_EQ(texts(tableId, 0), (Strings{L"房间名称", L"A", L"B"}));
    // A type that does not occur in a room leaves its cell empty and writes no 0.
    EXPECT_EQ(texts(tableId, 1), (Strings{L"^B{BlockName=摄像机}", L"2", L""}));
    EXPECT_EQ(texts(tableId, 2), (Strings{L"^B{BlockName=读卡器}", L"", L"1"}));
    cad::ObjectGuard<OstrelDwgTable> table(tableId, cad::OpenMode::forRead);
    EXPECT_EQ(CEntityUtil::GetLayer(table.object()), L"DeviceTypeInRoom");
    EXPECT_TRUE(table->GetName().empty());
    EXPECT_TRUE(table->GetInsertPoint().isEqualTo({1000, 0, 0}));
}

TEST_F(CListDeviceTypesCmdTest, RoomsInOrdinalOrderThenTheDevicesOutsideAnyRoom)
{
    addRoom(L"a1", 0, 0, 100, 100);
    addRoom(L"B2", 200, 0, 300, 100);
    addRoom(L"房间内", 400, 0, 500, 100);
    addKind({10, 10, 0}, L"摄像机", L"摄像机");
    addKind({210, 10, 0}, L"摄像机", L"摄像机");
    addKind({410, 10, 0}, L"摄像机", L"摄像机");
    addKind({700, 10, 0}, L"摄像机", L"摄像机");
    addKind({710, 10, 0}, L"摄像机", L"摄像机");
    const cad::ObjectId tableId = run(kEverything);
    // Ordinal order compares character codes, so "B2" comes before "a1" (0x42 against 0x61). The
    // row for devices outside any room comes last.
    EXPECT_EQ(texts(tableId, 0), (Strings{L"房间名称", L"B2", L"a1", L"房间内", L"房间外"}));
    EXPECT_EQ(texts(tableId, 1), (Strings{L"^B{BlockName=摄像机}", L"1", L"1", L"1", L"2"}));
}

TEST_F(CListDeviceTypesCmdTest, RoomsOutsideTheSelectionStillNameTheirDevicesAndNoOutsideRowWithoutOutsiders)
{
    // The room's outline lies beyond the selection window, so its name can reach the table only if
    // rooms are looked up in the drawing.
    addRoom(L"机房", -5000, -5000, 5000, 5000); // far larger than the window
    addKind({10, 10, 0}, L"摄像机", L"摄像机");
    const cad::ObjectId tableId = run(L"w -100,-100 100,100");
    EXPECT_EQ(texts(tableId, 0), (Strings{L"房间名称", L"机房"}));
}

TEST_F(CListDeviceTypesCmdTest, ASelectionWithoutDevicesGivesTheHeaderCellAlone)
{
    addRoom(L"机房", 0, 0, 100, 100);
    // A room without devices gets no row, which leaves one row and one column.
    const cad::ObjectId tableId = run(kEverything);
    cad::ObjectGuard<OstrelDwgTable> table(tableId, cad::OpenMode::forRead);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetRowCount(), 1);
    EXPECT_EQ(table->GetColumnCount(), 1);
    EXPECT_EQ(table->GetCellText(0, 0), L"房间名称");
}

TEST_F(CListDeviceTypesCmdTest, NoSelectionOrACancelledPointDrawsNothing)
{
    addKind({10, 10, 0}, L"摄像机", L"摄像机");
    // The three scripts stop at an empty selection, at a cancelled selection and at a cancelled
    // insertion point.
    for (const wchar_t* script : {L"\n", L"*cancel*\n", L"w -1000,-1000 900,900\n\n*cancel*\n"}) {
        answers(script);
        CListDeviceTypesCmd().Execute();
        EXPECT_TRUE(tables().empty()) << script;
    }
    // Even the table's layer must not be left behind by a command that drew nothing.
    EXPECT_FALSE(CLayerUtil::Exist(L"DeviceTypeInRoom", db()));
}

TEST_F(CListDeviceTypesCmdTest, TextIs350TimesTheLabelScaleUnlessTheSettingsSayOtherwise)
{
    addKind({10, 10, 0}, L"摄像机", L"摄像机");
    struct Case {
        const wchar_t* settings;
        double title;
        double content;
        double contentRow;
    };
    // Label scale 100; rows at least 1.2 text heights.
    for (const Case& c : {Case{L"", 35000, 35000, 42000},
                          Case{L"[OptionDlg]\r\ntableHeaderTextHeight=5\r\ntableContentTextHeight=3\r\n", 500, 300,
                               500}}) {
        WriteMainSettings(c.settings);
        CRoomDeviceTypeCounts counts;
        // One device under an empty room name is enough to give the table a content row, row 1.
        counts.Add(L"", blockOf(L"摄像机"), L"摄像机");
        const std::unique_ptr<OstrelDwgTable> table = CRoomDeviceTypeTable::NewTable(counts, {0, 0, 0});
        EXPECT_DOUBLE_EQ(table->GetTitleFontHeight(), c.title) << c.settings;
        EXPECT_DOUBLE_EQ(table->GetFontHeight(), c.content) << c.settings;
        EXPECT_DOUBLE_EQ(table->GetRowHeight(1), c.contentRow) << c.settings;
    }
}

} // namespace
