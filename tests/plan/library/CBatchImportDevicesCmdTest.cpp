/*
 * Tests the steps that turn a legend drawn as loose texts and symbols into device records:
 * extracting the cell grid, checking the header and the symbol column, mapping column types and
 * building a device from a row. The first tests need a drawing to hold the entities, while the
 * last two work on plain strings. Refusals are recognised by the message boxes in the driver's
 * transcript, which is shared state and has to be cleared between checks.
 */
#include "plan/library/CBatchImportDevicesCmd.h"
#include "plan/library/CBatchImportDevicesDlg.h"

#include "appcommon/projectdb/CDevice.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/DrawingTestFixture.h"

#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Text.h"
#include "host/ui/UiDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using ImportTextRows = CExtractTableUtil::TextRows;
using ImportColumnMap = CBatchImportDevicesDlg::ColumnMap;

// The message boxes shown since the transcript was last cleared.
std::wstring ImportMessagesShown()
{
    // Each line is ended with a newline so that Shown can match a message up to its end.
    std::wstring shown;
    for (const auto& line : cad::UiDriver::current().transcript())
        shown += line + L"\n";
    return shown;
}

} // namespace

class CBatchImportDevicesCmdTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        // The transcript belongs to the shared driver and may still hold lines from an earlier
        // test.
        cad::UiDriver::current().clearTranscript();
    }
    // Looks for the whole message, from its prefix to the line end, so a longer message that
    // starts alike does not match. It also empties the transcript, found or not, so a second call
    // for the same message returns false.
    static bool Shown(const std::wstring& message)
    {
        const bool shown = ImportMessagesShown().find(L"message box: " + message + L"\n") != std::wstring::npos;
        cad::UiDriver::current().clearTranscript();
        return shown;
    }

    cad::ObjectId text(const std::wstring& value, double x, double y) const
    {
        return add(new cad::Text(cad::Point3d(x, y, 0), value, cad::ObjectId(), 3.0));
    }
    cad::ObjectId symbol(double x, double y) const
    {
        // The block is defined on first use and kept, so the symbols of one test are separate
        // references to a single definition. The member is mutable because the helpers are const.
        if (symbolBlock_.isNull())
            symbolBlock_ = CBlockUtil::AddBlockDef(
                L"烟感符号", {new cad::Circle(cad::Point3d(0, 0, 0), cad::Vector3d::kZAxis, 2.0)}, db());
        return add(new cad::BlockReference(cad::Point3d(x, y, 0), symbolBlock_));
    }
    // A legend of a header and rows below it, the symbol column holding
    // what each row's builder puts there.
    CExtractTableUtil::CellGrid Legend(const std::vector<std::function<cad::ObjectId(double y)>>& symbolCells) const
    {
        // The header stands at y = 0 with its columns at x = 0, 30, 60 and 90, and the rows follow
        // at y = -10, -20 and so on. Symbol builders must place their entity at x = 0 to land in
        // the first column.
        cad::ObjectIdArray ids = {text(L"图例", 0, 0), text(L"设备名称", 30, 0), text(L"单位", 60, 0),
                                  text(L"规格型号", 90, 0)};
        double y = -10;
        for (const auto& symbolCell : symbolCells) {
            // The running count of ids makes the names differ: the first row gets 设备4, and the
            // second 设备8 if the first has a symbol or 设备7 if it has none.
            ids.push_back(text(L"设备" + std::to_wstring(ids.size()), 30, y));
            ids.push_back(text(L"个", 60, y));
            ids.push_back(text(L"S", 90, y));
            // A builder returns a null id to leave the symbol cell empty; such an id must not
            // reach the extraction.
            if (const cad::ObjectId id = symbolCell(y); !id.isNull())
                ids.push_back(id);
            y -= 10;
        }
        CExtractTableUtil::CellGrid grid;
        ImportTextRows texts;
        CBatchImportDevicesCmd::ExtractTable(ids, grid, texts);
        return grid;
    }

    mutable cad::ObjectId symbolBlock_;
};

TEST_F(CBatchImportDevicesCmdTest, HeaderNeedsTheFourFixedColumnsInOrder)
{
    struct Case {
        const char* name;
        ImportTextRows rows;
        const wchar_t* message; // nullptr: accepted
    };
    // Columns after the fourth are free, the first four are fixed in name and order. A table with
    // no rows at all is reported like one with too few columns.
    const Case cases[] = {
        {"the four columns and more", {{L"图例", L"设备名称", L"单位", L"规格型号", L"备注"}}, nullptr},
        {"exactly the four columns", {{L"图例", L"设备名称", L"单位", L"规格型号"}}, nullptr},
        {"three columns", {{L"图例", L"设备名称", L"单位"}}, L"表格的列数最少是4列"},
        {"no header row (no texts selected)", {}, L"表格的列数最少是4列"},
        {"columns swapped", {{L"图例", L"单位", L"设备名称", L"规格型号"}}, L"表格的前4列必须是[图例][设备名称][单位][规格型号]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed for the accepted cases, which require an empty transcript.
        cad::UiDriver::current().clearTranscript();
        EXPECT_EQ(CBatchImportDevicesCmd::CheckTableHeader(c.rows), c.message == nullptr);
        if (c.message)
            EXPECT_TRUE(Shown(c.message));
        else
            EXPECT_TRUE(cad::UiDriver::current().transcript().empty());
    }
}

// Every row below the header needs a symbol of its own: the first failing
// row is named, counting the header as row 0.
TEST_F(CBatchImportDevicesCmdTest, SymbolColumnIsCheckedRowByRow)
{
    const auto withSymbol = [this](double y) { return symbol(0, y); };
    const auto withText = [this](double y) { return text(L"SD", 0, y); };
    const auto empty = [](double) { return cad::ObjectId(); };

    // Both symbols refer to the same block definition and still pass, so sharing a definition
    // alone is no ground for refusal.
    EXPECT_TRUE(CBatchImportDevicesCmd::CheckLegendColumn(Legend({withSymbol, withSymbol})));

    // A text in the symbol cell is an entity of the wrong kind and gets a different message from
    // the empty cell tested next.
    EXPECT_FALSE(CBatchImportDevicesCmd::CheckLegendColumn(Legend({withSymbol, withText})));
    EXPECT_TRUE(Shown(L"表格的第2行的第一列的实体不是快参照!"));

    EXPECT_FALSE(CBatchImportDevicesCmd::CheckLegendColumn(Legend({empty, withSymbol})));
    EXPECT_TRUE(Shown(L"表格的第1行的第一列内部内又找到实体!"));

    cad::UiDriver::current().clearTranscript();
    // A legend with a header and no rows is refused too, but without a message box.
    EXPECT_FALSE(CBatchImportDevicesCmd::CheckLegendColumn(Legend({})));
    EXPECT_TRUE(cad::UiDriver::current().transcript().empty());
}

TEST_F(CBatchImportDevicesCmdTest, OneSymbolStandingInTwoRowsIsRefusedInTheSecond)
{
    const cad::ObjectId shared = symbol(0, -10);
    // The grid is written by hand, indexed by row, then column, then the entities of the cell. One
    // reference has a single position, so a drawn legend would not put it in two rows.
    CExtractTableUtil::CellGrid grid = {{{}, {}, {}, {}}, {{shared}, {}, {}, {}}, {{shared}, {}, {}, {}}};
    EXPECT_FALSE(CBatchImportDevicesCmd::CheckLegendColumn(grid));
    EXPECT_TRUE(Shown(L"表格的第2行的第一列的快参照的定义在上面行里已经存在!"));
}

TEST(CBatchImportDevicesDlgColumnsTest, EachColumnTypeIsTakenOnce)
{
    // The type cells of the grid's data rows, the 图例 row first.
    const std::vector<std::wstring> fixed = {L"图例", L"设备名称", L"单位", L"规格型号"};
    // Works on a copy, so the four fixed types stay the same for the next call.
    auto withExtra = [&fixed](std::vector<std::wstring> extra) {
        std::vector<std::wstring> texts = fixed;
        texts.insert(texts.end(), extra.begin(), extra.end());
        return texts;
    };
    ImportColumnMap columns;
    // The result tests as false when the map could be built; a refusal yields the message text
    // instead. The 图例 column at index 0 is left out of the map.
    EXPECT_FALSE(CBatchImportDevicesDlg::BuildColumnMap(withExtra({L"备注", L"默认标高"}), columns));
    EXPECT_EQ(columns, (ImportColumnMap{{L"设备名称", 1}, {L"单位", 2}, {L"规格型号", 3}, {L"备注", 4}, {L"默认标高", 5}}));

    // A blank type is skipped but keeps its place: index 4 is blank, and 编号前缀 is still mapped to
    // 5.
    EXPECT_FALSE(CBatchImportDevicesDlg::BuildColumnMap(withExtra({L"", L"编号前缀"}), columns));
    EXPECT_EQ(columns.at(L"编号前缀"), 5);
    EXPECT_EQ(columns.count(L"图例"), 0u);

    // The four fixed types take indices 0 to 3, the first 备注 takes 4 and the blank 5, so the
    // repeated 备注 is at 6, the number the message gives.
    EXPECT_EQ(CBatchImportDevicesDlg::BuildColumnMap(withExtra({L"备注", L"", L"备注"}), columns),
              std::wstring(L"第6行的列类型已经存在!"));
}

TEST(CBatchImportDevicesDeviceTest, RowBecomesADeviceByTheColumnMap)
{
    // A cell's position is the index used in the column map; cell 0 belongs to the symbol and
    // stays empty.
    const std::vector<std::wstring> row = {L"", L"感烟探测器", L"只", L"JTY-GD", L"吸顶安装", L"2.8米", L"SD"};
    struct Case {
        const char* name;
        ImportColumnMap columns;
        std::wstring remark;
        double elevation;
        std::wstring prefix;
    };
    const ImportColumnMap fixed = {{L"设备名称", 1}, {L"单位", 2}, {L"规格型号", 3}};
    ImportColumnMap all = fixed;
    all.insert({{L"备注", 4}, {L"默认标高", 5}, {L"编号前缀", 6}});
    // Without a mapped column the remark is empty, the elevation is 0 and the prefix falls back to
    // the device name. With one, the text 2.8米 is read as 2.8 despite its unit.
    const Case cases[] = {
        {"extra columns untyped: ignored, the prefix is the name", fixed, L"", 0.0, L"感烟探测器"},
        {"every extra column typed", all, L"吸顶安装", 2.8, L"SD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CDevice device = CBatchImportDevicesCmd::BuildDevice(row, c.columns, 102, 1001);
        EXPECT_EQ(device.Name, L"感烟探测器");
        // The row has no cell for the material name, the formula or the two flags: the first
        // repeats the device name, the others are set to fixed values.
        EXPECT_EQ(device.MaterialName, L"感烟探测器");
        EXPECT_EQ(device.Unit, L"只");
        EXPECT_EQ(device.Spec, L"JTY-GD");
        EXPECT_EQ(device.Formula, L"[数量]");
        EXPECT_EQ(device.DeviceCatalogID, 102);
        EXPECT_EQ(device.DeviceTypeID, 1001);
        EXPECT_EQ(device.Remark, c.remark);
        EXPECT_DOUBLE_EQ(device.Elevation, c.elevation);
        EXPECT_EQ(device.number.prefix, c.prefix);
        EXPECT_TRUE(device.IsTerminalDevice && device.Enabled);
    }
}
