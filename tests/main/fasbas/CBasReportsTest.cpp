// The BAS reports: interface totals of a selection, the device export to a
// workbook and the configuration tables of the controllers.
#include "main/fasbas/CBASDeviceInterfaceSTATCmd.h"
#include "main/fasbas/CBASMkxConfigTableCmd.h"
#include "main/fasbas/CBasExportToExcelCmd.h"
#include "main/fasbas/CBasMkxConfigTables.h"
#include "main/fasbas/CBasTableTextOption.h"
#include "main/topology/CStationModel.h"

#include "main/fasbas/BasTestSupport.h"
#include "main/MainSettingsFile.h"

#include "common/base/CExcelUtil.h"
#include "common/drawing/CRecordingPen.h"
#include "host/data/ExcelApplication.h"
#include "host/data/ExcelWorkbook.h"
#include "host/data/ExcelWorkbooks.h"
#include "host/data/ExcelWorksheet.h"
#include "host/database/entities/Text.h"


namespace {

// Adds numbered devices and readers for drawn tables to the common fixture. The readers copy the
// texts out, so that the expectations can compare whole rows and columns.
class BasReportsTest : public BasTest {
protected:
    // Numbered as "KT-n" when the number is above 0.
    static CDevice numbered(CDevice device, int number)
    {
        device.number = CDeviceNumber(L"KT-", number, 1, L"");
        return device;
    }
    // Starts at the header row and runs to the last one. Comparing the result therefore also fixes
    // the number of rows.
    std::vector<std::wstring> column(const cad::ObjectId& tableId, int col) const
    {
        cad::ObjectGuard<OstrelDwgTable> table(tableId, cad::OpenMode::forRead);
        std::vector<std::wstring> texts;
        for (int row = 0; row < table->GetRowCount(); ++row)
            texts.push_back(table->GetCellText(row, col));
        return texts;
    }
    // Row 0 is the header. The result has one text per column, empty cells included, so a shifted
    // column shows up.
    std::vector<std::wstring> row(const cad::ObjectId& tableId, int nRow) const
    {
        cad::ObjectGuard<OstrelDwgTable> table(tableId, cad::OpenMode::forRead);
        std::vector<std::wstring> texts;
        for (int col = 0; col < table->GetColumnCount(); ++col)
            texts.push_back(table->GetCellText(nRow, col));
        return texts;
    }
};

// The sums are DI 2 + 1 + 0 = 3, DO 0 + 1 + 2 = 3, AI 1, AO 4 and communication 1.
TEST_F(BasReportsTest, InterfaceTotalsOfTheSelectedMonitoredDevices)
{
    // Both devices of this entity count, because its first one is monitored. The sixth value, 9,
    // is ignored.
    addDevice({0, 0, 0}, {record(L"空调机组", 503, L"1,2,0,1,0"), record(L"风阀", 503, L"0,1,1,0,0,9")});
    // The empty second value reads as 0; the value still has its five places and is accepted.
    addDevice(1000, record(L"新风机组", 503, L"0,,2,0,4"));
    // Entities whose first device is no monitored device count nothing.
    addDevice(2000, record(L"PLC控制柜", 501, L"5,5,5,5,5"));
    addDevice({3000, 0, 0}, {record(L"配电箱", 7), record(L"水泵", 503, L"1,1,1,1,1")});
    // The empty line after the selection ends it.
    answers(L"all\n\n");
    CBASDeviceInterfaceSTATCmd().Execute();
    EXPECT_TRUE(printed(L"\n通信接口数量: 1\nDI接口数量: 3\nDO接口数量: 3\nAI接口数量: 1\nAO接口数量: 4"))
        << cad::toUtf8(transcript());
}

// The first device is complete, but its values must not appear as a partial total: one value with
// too few places stops the command before it prints.
TEST_F(BasReportsTest, AShortInterfaceValueStopsTheTotals)
{
    addDevice(0, record(L"空调机组", 503, L"1,2,0,1,0"));
    addDevice(1000, record(L"风机盘管", 503, L"0,1,1"));
    answers(L"all\n\n[message] press ok\n");
    CBASDeviceInterfaceSTATCmd().Execute();
    EXPECT_TRUE(logged(L"错误:设备类型\"风机盘管\"未正确配置接口属性"));
    EXPECT_FALSE(printed(L"通信接口数量"));
}

// The devices are drawn in another order than the export lists them, so the grouping by kind is
// visible. The detector belongs to none of the three groups and is left out.
TEST_F(BasReportsTest, ExportListsPlcsThenBoxesThenMonitoredDevices)
{
    addDevice(0, numbered(record(L"空调机组", 503), 1));
    addDevice(1000, numbered(record(L"远程模块箱", 502), 2));
    addDevice(2000, record(L"探测器", 7));
    addDevice(3000, numbered(record(L"PLC控制柜", 501), 3));
    // The chosen name ends in xls while the file is written as xlsx. The test therefore looks for
    // the second name.
    const std::filesystem::path chosen = folder_ / "BAS设备导出.xls";
    answers(L"[file] " + cad::fromFsPath(chosen) + L"\n");
    CBasExportToExcelCmd().Execute();

    const std::filesystem::path written = folder_ / "BAS设备导出.xlsx";
    ASSERT_TRUE(std::filesystem::exists(written));
    const auto app = cad::ExcelApplication::create();
    const auto book = app->workbooks().open(cad::fromFsPath(written), true);
    std::shared_ptr<cad::ExcelWorksheet> sheet;
    CExcelUtil::GetActiveWorkSheet(book, sheet);
    std::vector<std::wstring> cells;
    // Rows and columns of the sheet count from 1. Row 1 holds the headings, and the cells are
    // gathered row by row.
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 2; ++c) {
            std::wstring text;
            CExcelUtil::GetCellValue(sheet, r, c, text);
            cells.push_back(text);
        }
    // The cells have been copied by now, so the application can be closed before the comparison.
    app->quit();
    EXPECT_EQ(cells, (std::vector<std::wstring>{L"BAS设备类型", L"设备编号", L"PLC控制柜", L"KT-3", L"远程模块箱", L"KT-2",
                                                L"空调机组", L"KT-1"}));
}

// Two ways to write nothing. Without a BAS device the command stops with a message; with one it
// gets as far as the file dialog, which is cancelled.
TEST_F(BasReportsTest, ExportWithoutBasDevicesOrWithTheDialogCancelledWritesNothing)
{
    addDevice(0, record(L"探测器", 7));
    answers(L"[message] press ok\n");
    CBasExportToExcelCmd().Execute();
    EXPECT_TRUE(logged(L"未发现任何BAS设备,请确认!"));

    addDevice(1000, record(L"空调机组", 503));
    answers(L"[file] *cancel*\n");
    CBasExportToExcelCmd().Execute();
    // Looks at the folder instead of a file name, so a file under any name would be noticed, from
    // either run.
    EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

// A PLC with one filled loop, one empty loop and five direct children, chosen so that each rule
// for a table row meets a device. The drawing is shared by the tests of both the command and the
// pen.
class BasConfigTableTest : public BasReportsTest {
protected:
    void SetUp() override
    {
        BasReportsTest::SetUp();
        plc_ = addDevice(0, numbered(record(L"PLC控制柜", 501), 1));
        // M2 stays empty on purpose: a loop gets its row, and its communication interface, even
        // without devices.
        setLoops(plc_, {L"M1", L"M2"});
        const cad::ObjectId first = addDevice(1000, numbered(record(L"冷水机组", 503, L"0,0,0,0,0"), 11));
        const cad::ObjectId second = addDevice(2000, numbered(record(L"冷却塔", 503, L"0,0,0,0,0"), 12));
        // The second device is linked before the first, so the order KT-11, KT-12 in the table
        // cannot come from the order of linking.
        link(second, plc_, L"M1", 2);
        link(first, plc_, L"M1", 1);
        // A communication value of 2 appears as 1 in the table: the device takes one interface,
        // however large the value.
        link(addDevice(3000, numbered(record(L"电梯", 503, L"2,0,0,0,0"), 13)), plc_, L"", 1);
        link(addDevice(4000, numbered(record(L"风机", 503, L"0,1,2,3,4"), 14)), plc_, L"", 2);
        link(addDevice(5000, numbered(record(L"水泵", 503, L"0,1,0,0,0"), 15)), plc_, L"", 3);
        // Four values and no communication: no row.
        link(addDevice(6000, numbered(record(L"排烟阀", 503, L"0,1,1,1"), 16)), plc_, L"", 4);
        // Communicating: a row without looking at the other values.
        link(addDevice(7000, numbered(record(L"门禁", 503, L"1"), 17)), plc_, L"", 5);
    }
    cad::ObjectId plc_;
};

// Nine rows result: the header, two loops, four direct children, the empty spare row and the
// total. The spare and total rows are numbered along with the others.
TEST_F(BasConfigTableTest, LoopRowsComeFirstThenDirectChildrenThenTheSpareAndTotalRows)
{
    answers(L"100,200\n");
    CBASMkxConfigTableCmd().Execute();
    const std::vector<cad::ObjectId> tables = idsOf<OstrelDwgTable>();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(column(tables[0], 0), (std::vector<std::wstring>{L"序号", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8"}));
    EXPECT_EQ(column(tables[0], 1), (std::vector<std::wstring>{L"设备编号", L"KT-11,KT-12", L"", L"KT-13", L"KT-14",
                                                               L"KT-15", L"KT-17", L"", L"合计"}));
    // A loop's row joins the numbers of its devices but names one device, here the last on the
    // loop. The empty loop M2 has neither.
    EXPECT_EQ(column(tables[0], 2), (std::vector<std::wstring>{L"设备名称", L"冷却塔", L"", L"电梯", L"风机", L"水泵",
                                                               L"门禁", L"", L""}));
    EXPECT_EQ(row(tables[0], 3), (std::vector<std::wstring>{L"3", L"KT-13", L"电梯", L"1", L"0", L"0", L"0", L"0",
                                                            L"KT-1", L""}));
    EXPECT_EQ(row(tables[0], 4), (std::vector<std::wstring>{L"4", L"KT-14", L"风机", L"0", L"1", L"2", L"3", L"4",
                                                            L"KT-1", L""}));
    // Communication is 1 for each of the two loops, 1 for KT-13 and 1 for KT-17, together 4. DI is
    // 1 + 1 = 2 from KT-14 and KT-15; DO, AI and AO come from KT-14 alone. KT-16 has no row and
    // adds nothing.
    EXPECT_EQ(row(tables[0], 8), (std::vector<std::wstring>{L"8", L"合计", L"", L"4", L"2", L"2", L"3", L"4", L"", L""}));
    EXPECT_EQ(row(tables[0], 0), (std::vector<std::wstring>{L"序号", L"设备编号", L"设备名称", L"通信接口", L"DI", L"DO",
                                                            L"AI", L"AO", L"模块箱", L"备注"}));

    cad::ObjectGuard<OstrelDwgTable> table(tables[0], cad::OpenMode::forRead);
    // The table must land on the layer of the configuration tables, not on whichever layer is
    // current.
    EXPECT_EQ(table->layer(), L"模块箱配置");
    const std::vector<cad::ObjectId> texts = idsOf<cad::Text>();
    ASSERT_EQ(texts.size(), 1u);
    cad::ObjectGuard<cad::Text> title(texts[0], cad::OpenMode::forRead);
    EXPECT_EQ(title->textString(), L"KT-1");
    // The symbol's circle is 600 high: the title's height and its lift.
    EXPECT_NEAR(title->height(), 600.0, 1e-9);
    // The title is lifted by half its height above the picked point: 600 / 2 = 300.
    EXPECT_NEAR(title->position().y, 200.0 + 300.0, 1e-9);
}

// Without a setting the text takes the symbol's 600. A setting of 3 becomes 3 x 100 = 300.
TEST_F(BasConfigTableTest, TableTextIsTheSymbolsHeightUnlessTheSettingsSayOtherwise)
{
    // Label scale 100: a setting is a paper height, the symbol's 600 is not.
    for (const auto& [settings, height] : {std::pair<const wchar_t*, double>{L"", 600.0},
                                           {L"[OptionDlg]\r\ntableContentTextHeight=3\r\n", 300.0}}) {
        WriteMainSettings(settings);
        // The tables of both rounds stay in the drawing, so the count must grow by one and the
        // newest table is the last.
        const std::size_t before = idsOf<OstrelDwgTable>().size();
        answers(L"0,0\n");
        CBASMkxConfigTableCmd().Execute();
        const std::vector<cad::ObjectId> tables = idsOf<OstrelDwgTable>();
        ASSERT_EQ(tables.size(), before + 1) << settings;
        cad::ObjectGuard<OstrelDwgTable> table(tables.back(), cad::OpenMode::forRead);
        EXPECT_DOUBLE_EQ(table->GetFontHeight(), height) << settings;
    }
    // Empties the settings again, so that the height of 3 does not carry over into another test.
    WriteMainSettings(L"");
}

// The distance is measured from the insertion point of the first table, here 0, and depends on
// that table's own width.
TEST_F(BasConfigTableTest, EachControllerGetsATableOneAndAHalfWidthsRightOfTheLast)
{
    addDevice(9000, numbered(record(L"远程模块箱", 502), 2));
    answers(L"0,0\n");
    CBASMkxConfigTableCmd().Execute();
    const std::vector<cad::ObjectId> tables = idsOf<OstrelDwgTable>();
    ASSERT_EQ(tables.size(), 2u);
    cad::ObjectGuard<OstrelDwgTable> first(tables[0], cad::OpenMode::forRead);
    cad::ObjectGuard<OstrelDwgTable> second(tables[1], cad::OpenMode::forRead);
    EXPECT_NEAR(second->GetInsertPoint().x, 1.5 * first->GetTableSumWidth(), 1e-6);
    // A controller with nothing below it: the spare and total rows alone.
    EXPECT_EQ(second->GetRowCount(), 3);
}

// The tables are built without the command: model, text option, symbol height and insertion point
// are handed in, and the pen collects what would be drawn.
TEST_F(BasConfigTableTest, TheTablesAreLaidOutIntoAPenSideBySideEachUnderItsTitle)
{
    addDevice(9000, numbered(record(L"远程模块箱", 502), 2));
    const CStationModel model = CStationModel::ReadWorkingDrawing();
    // The box was added last, so it is the last device of the model. The order of this list is the
    // order of the tables from left to right.
    const std::vector<CDevice> controllers{held(plc_), model.GetDevices().back()};
    CBasTableTextOption text;
    // Table text and symbol height are given separately: 250 must reach the cells, while 400 sets
    // the title's height and, halved, its lift of 200.
    text.dContentHeight = 250.0;
    CRecordingPen pen;
    CBasMkxConfigTables(model).Draw(controllers, text, 400.0, cad::Point3d(100, 200, 0), pen);

    const std::vector<const OstrelDwgTable*> tables = pen.OfType<OstrelDwgTable>();
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0]->GetCellText(1, 1), L"KT-11,KT-12");
    EXPECT_EQ(tables[0]->GetCellText(8, 1), L"合计");
    EXPECT_DOUBLE_EQ(tables[0]->GetFontHeight(), 250.0);
    EXPECT_EQ(tables[1]->GetRowCount(), 3);
    // The insertion point is added to the offset, so the second table moves along with the first.
    EXPECT_NEAR(tables[1]->GetInsertPoint().x, 100.0 + 1.5 * tables[0]->GetTableSumWidth(), 1e-6);
    const std::vector<const cad::Text*> titles = pen.OfType<cad::Text>();
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0]->textString(), L"KT-1");
    EXPECT_EQ(titles[1]->textString(), L"KT-2");
    EXPECT_NEAR(titles[0]->position().y, 200.0 + 200.0, 1e-9);
    EXPECT_NEAR(titles[0]->height(), 400.0, 1e-9);
    // The titles are strokes as well, so the layer holds for them too.
    for (const CRecordingPen::Stroke& stroke : pen.Strokes())
        EXPECT_EQ(stroke.layer, L"模块箱配置");
    EXPECT_TRUE(idsOf<OstrelDwgTable>().empty()) << "no table reached the drawing";
}

// The refusals follow each other in one drawing: first it is empty, then it gets controllers. No
// table or title may come from either run.
TEST_F(BasReportsTest, ConfigTableRefusalsDrawNothing)
{
    answers(L"[message] press ok\n");
    CBASMkxConfigTableCmd().Execute();
    EXPECT_TRUE(logged(L"没有发现PLC或远程模块箱设备,请确认!"));

    // A first controller whose block has no height would give tables of
    // text 0 high.
    addDevice({0, 0, 0}, {record(L"远程模块箱", 502)}, define(L"平", {line(0, 0, 100, 0)}));
    addDevice(1000, record(L"PLC控制柜", 501));
    answers(L"0,0\n");
    CBASMkxConfigTableCmd().Execute();
    EXPECT_TRUE(printed(L"无法获取第一个模块箱/PLC的图块高度."));
    EXPECT_TRUE(idsOf<OstrelDwgTable>().empty());
    EXPECT_TRUE(idsOf<cad::Text>().empty());
}

class BasUnscaledTest : public BasReportsTest {
protected:
    // The flag is set in the constructor, which gtest runs before SetUp, so it stands before any
    // preparation of the drawing.
    BasUnscaledTest() { scaled_ = false; }
};

// No answers are queued: the command has to refuse before it asks for an insertion point.
TEST_F(BasUnscaledTest, ConfigTableAsksForTheDrawingScaleFirst)
{
    addDevice(0, record(L"PLC控制柜", 501));
    CBASMkxConfigTableCmd().Execute();
    EXPECT_TRUE(printed(L"绘图比例未设置,请设置绘图比例后重试."));
    EXPECT_TRUE(idsOf<OstrelDwgTable>().empty());
}

} // namespace
