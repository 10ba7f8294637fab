// The structured-cabling diagram drawn from tables made by the tests, with
// a frame and device blocks defined in the drawing (the command takes
// existing definitions as they are), and the table of dialog 279 read from
// the plan's floor extents.

#include "plan/wiring/CCreatePdsSystemDlg.h"
#include "plan/wiring/CCreatePdsSystemDrawingCmd.h"

#include "PdsBasTestSupport.h"

#include "host/database/entities/Text.h"

#include <algorithm>

namespace {

// Frame 40 x 60 with its base at the lower-left corner; a unit-free device
// symbol 600 across with PARAM_TP 4.
class PdsDrawingTest : public PdsBasTest {
protected:
    PdsDrawingTest() : PdsBasTest("pds-drawing") {}
    void SetUp() override
    {
        PdsBasTest::SetUp();
        // Each count attribute is paired with a formula attribute of the same name behind
        // "FORMULA_". The formula for PANELS uses NOPE, which no device block here defines, so
        // that it cannot be evaluated.
        define(L"配线架", {line(0, 0, 40, 0), line(40, 0, 40, 60), line(40, 60, 0, 60), line(0, 60, 0, 0),
                          attdef(L"DATAPORTS", L"0", 30, 40), attdef(L"FORMULA_DATAPORTS", L"2*TP", 2, 12),
                          attdef(L"PANELS", L"0", 30, 30), attdef(L"FORMULA_PANELS", L"TP+NOPE", 2, 8)});
        // Block names join the device name and id with an underscore, matching the defaults of
        // row(). The attribute PARAM_TP supplies the value that the frame's formulas know as TP.
        define(L"信息插座_304", {circle(0, 0, 300), attdef(L"PARAM_TP", L"4", -250, 0, 50)});
        define(L"无线AP点位_308", {circle(0, 0, 300)});
    }

    // The device's floor comes first and the frame's floor second; tests with different floors
    // depend on that order. The default id and name belong to the block 信息插座_304.
    static CPdsSystemRow row(const std::wstring& deviceFloor, const std::wstring& frameFloor, int count,
                             int deviceId = 304, const std::wstring& name = L"信息插座")
    {
        CPdsSystemRow r;
        r.deviceFloor = deviceFloor;
        r.frameFloor = frameFloor;
        r.deviceCount = count;
        r.deviceId = deviceId;
        r.deviceName = name;
        return r;
    }
    // Rows go in through the dialog's own AddRow, so the grouping by frame floor and the sorting
    // are the real ones and not something the test arranges.
    static CPdsFrameTable table(std::initializer_list<CPdsSystemRow> rows)
    {
        CPdsFrameTable t;
        for (const CPdsSystemRow& r : rows)
            CCreatePdsSystemDlg::AddRow(t, r);
        return t;
    }
    std::vector<std::pair<std::wstring, cad::Point3d>> texts() const
    {
        std::vector<std::pair<std::wstring, cad::Point3d>> found;
        for (const cad::ObjectId& id : idsOf<cad::Text>()) {
            cad::ObjectGuard<cad::Text> text(id, cad::OpenMode::forRead);
            found.emplace_back(text->textString(), text->position());
        }
        return found;
    }
    // Gives the vertices of each polyline in the order they were drawn, from the terminal to the
    // device, so tests can check the bends as well as the ends.
    std::vector<std::vector<cad::Point2d>> wires() const
    {
        std::vector<std::vector<cad::Point2d>> found;
        for (const cad::ObjectId& id : idsOf<cad::Polyline>()) {
            cad::ObjectGuard<cad::Polyline> polyline(id, cad::OpenMode::forRead);
            std::vector<cad::Point2d> points(polyline->numVerts());
            for (unsigned i = 0; i < polyline->numVerts(); ++i)
                polyline->getPointAt(i, points[i]);
            found.push_back(points);
        }
        return found;
    }
    // Filters by definition name, since frames and devices are all block references. Tests can
    // then count or place one kind alone.
    std::vector<cad::Point3d> positionsOf(const std::wstring& blockName) const
    {
        std::vector<cad::Point3d> found;
        for (const cad::ObjectId& id : idsOf<cad::BlockReference>())
            if (CBlockUtil::GetBlkDefName(CBlockUtil::GetBlkDefId(id)) == blockName)
                found.push_back(CBlockUtil::GetInsertPoint(id));
        return found;
    }
    // The drawn circles are the terminals. Circles inside block definitions are not listed,
    // otherwise the device symbols would be counted too.
    std::vector<double> terminalHeights() const
    {
        std::vector<double> found;
        for (const cad::ObjectId& id : idsOf<cad::Circle>()) {
            cad::ObjectGuard<cad::Circle> terminal(id, cad::OpenMode::forRead);
            found.push_back(terminal->center().y);
        }
        return found;
    }
};

// Coordinates that come out of scaling and division are compared within a small tolerance instead
// of exactly.
bool NearPoint(const cad::Point2d& a, double x, double y)
{
    return std::abs(a.x - x) < 1e-6 && std::abs(a.y - y) < 1e-6;
}

TEST_F(PdsDrawingTest, TwoRowsOnTheFramesOwnFloor)
{
    CPdsFrameTable t = table({row(L"3", L"3", 3), row(L"3", L"3", 5)});
    // The device column stands one feeder length left of the given point, at 1000 - 160 = 840, and
    // the frame another one left, at 840 - 160 = 680. With a frame height of 60 the first device
    // sits at 20 + 60/4 = 35 and the second at 35 + 30 = 65.
    CCreatePdsSystemDrawingCmd::DrawSystem(t, cad::Point3d(1000, 0, 0), 30.0, 160.0);

    // The frame one feeder length left of the column, 20 above the floor
    // line; the first device 20 + h/4 above it, the second one interval up.
    EXPECT_EQ(positionsOf(L"配线架"), std::vector<cad::Point3d>{cad::Point3d(680, 20, 0)});
    EXPECT_EQ(positionsOf(L"信息插座_304"), (std::vector<cad::Point3d>{{840, 35, 0}, {840, 65, 0}}));
    // Terminals on the frame's right edge around its middle (50).
    EXPECT_EQ(terminalHeights(), (std::vector<double>{47.5, 52.5}));
    // The lower device wired from below, the upper one from above, both
    // jogging at the right edge + 17.
    const auto w = wires();
    ASSERT_EQ(w.size(), 2u);
    ASSERT_EQ(w[0].size(), 4u);
    EXPECT_TRUE(NearPoint(w[0][0], 720, 47.5) && NearPoint(w[0][1], 737, 47.5) && NearPoint(w[0][2], 737, 35) &&
                NearPoint(w[0][3], 840, 35));
    EXPECT_TRUE(NearPoint(w[1][0], 720, 52.5) && NearPoint(w[1][1], 737, 52.5) && NearPoint(w[1][2], 737, 65) &&
                NearPoint(w[1][3], 840, 65));
    // The band's label, the closing line's empty one (interval + 2 x pad
    // above), and the counts beside their blocks.
    const auto labels = texts();
    const auto at = [&labels](const std::wstring& text) {
        return std::find_if(labels.begin(), labels.end(), [&text](const auto& t) { return t.first == text; });
    };
    ASSERT_NE(at(L"3F"), labels.end());
    EXPECT_EQ(at(L"3F")->second, cad::Point3d(840 + 70, 0.5, 0));
    ASSERT_NE(at(L""), labels.end());
    // The closing line is at 30 + 70 = 100, and its text stands 0.5 above it like the floor label.
    // The text is empty but still exists as an entity, so it can be found.
    EXPECT_EQ(at(L"")->second, cad::Point3d(840 + 70, 30 + 2 * 35 + 0.5, 0));
    ASSERT_NE(at(L"5"), labels.end());
    EXPECT_NEAR(at(L"5")->second.x, 840 + 15, 1e-6);
    EXPECT_NEAR(at(L"5")->second.y, 65 - 1.75, 1e-6);
    // Every device block has a larger side of 10 units.
    const cad::Extents3d device = extentsOf(t[L"3"][0].blockRefId);
    EXPECT_NEAR(device.maxPoint().x - device.minPoint().x, 10.0, 1e-6);
}

TEST_F(PdsDrawingTest, FrameFormulasTakeTheRowsTotalsAndNameTheFormulaThatFails)
{
    CPdsFrameTable t = table({row(L"3", L"3", 3), row(L"3", L"3", 5)});
    CCreatePdsSystemDrawingCmd::DrawSystem(t, cad::Point3d(1000, 0, 0), 30.0, 160.0);
    // Takes the first block reference as the frame, which relies on the frame being inserted
    // before the devices.
    const auto frame = idsOf<cad::BlockReference>().front();
    const auto values = attributes(frame);
    // The tag must be one that the frame carries, because the result of the search is used
    // directly.
    const auto value = [&values](const std::wstring& tag) {
        return std::find_if(values.begin(), values.end(), [&tag](const auto& v) { return v.first == tag; })->second;
    };
    // 2 x (4 x 3 + 4 x 5).
    EXPECT_EQ(value(L"DATAPORTS"), L"64");
    // This is the default from the block definition: a formula that fails leaves its attribute as
    // it was, and the other formula is still applied.
    EXPECT_EQ(value(L"PANELS"), L"0");
    EXPECT_TRUE(printed(L"配线架属性PANELS的公式\"TP+NOPE\"无法计算, 属性值未修改."));
}

TEST_F(PdsDrawingTest, FramesByKeyOrderAndBandsByExactFloor)
{
    // Frame floors 10 and 9: 10 comes first; b1 and B1 sort together but
    // make two bands.
    CPdsFrameTable t = table({row(L"9", L"9", 1), row(L"b1", L"10", 2), row(L"10", L"10", 1), row(L"B1", L"10", 4)});
    ASSERT_EQ(t.begin()->first, L"10");
    std::vector<std::wstring> floors;
    for (const CPdsSystemRow& r : t.begin()->second)
        floors.push_back(r.deviceFloor);
    EXPECT_EQ(floors, (std::vector<std::wstring>{L"10", L"b1", L"B1"}));

    CCreatePdsSystemDrawingCmd::DrawSystem(t, cad::Point3d(0, 0, 0), 30.0, 160.0);
    std::vector<std::pair<double, std::wstring>> bands;
    // Keeps the floor labels, which end in F, and the empty text of the closing line. The device
    // counts are texts too and drop out here.
    for (const auto& [text, position] : texts())
        if (text.ends_with(L"F") || text.empty())
            bands.emplace_back(position.y, text);
    // Sorting by height lists the bands from the bottom up, whatever order their texts were drawn
    // in.
    std::sort(bands.begin(), bands.end());
    std::vector<std::wstring> order;
    for (const auto& band : bands)
        order.push_back(band.second);
    EXPECT_EQ(order, (std::vector<std::wstring>{L"10F", L"b1F", L"B1F", L"9F", L""}));
    // Two frames (10 and 9), one terminal and one wire per row.
    EXPECT_EQ(positionsOf(L"配线架").size(), 2u);
    EXPECT_EQ(terminalHeights().size(), 4u);
    EXPECT_EQ(wires().size(), 4u);
}

TEST_F(PdsDrawingTest, TerminalsCentreOnTheFrame)
{
    const cad::ObjectId frame = CBlockUtil::InsertBlockRefWithAttribute(CBlockUtil::GetBlkDefId(L"配线架", db()),
                                                                        cad::Point3d(0, 0, 0), 1.0, 0.0);
    double right = 0.0;
    // The frame runs from 0 to 60, so its middle is 30 and three terminals 5 apart fall on 25, 30
    // and 35. The last argument returns the frame's right edge, where the wires begin.
    EXPECT_EQ(CCreatePdsSystemDrawingCmd::DrawTerminals(frame, 5.0, 3, right), (std::vector<double>{25, 30, 35}));
    EXPECT_EQ(right, 40.0);
    // A null frame id gives no terminals, and without terminals there is nothing to wire.
    EXPECT_TRUE(CCreatePdsSystemDrawingCmd::DrawTerminals(cad::ObjectId(), 5.0, 3, right).empty());
}

TEST_F(PdsDrawingTest, NoFrameOnTheListNoWiresButDevicesAllTheSame)
{
    // The frame's floor has no devices: nothing stands on floor 5.
    CPdsFrameTable t = table({row(L"2", L"5", 1), row(L"3", L"5", 2, 308, L"无线AP点位")});
    // A frame is drawn in the band of its own floor. The devices make bands for 2 and 3 only, so
    // the frame of floor 5 has no place, and terminals and wires go with it.
    CCreatePdsSystemDrawingCmd::DrawSystem(t, cad::Point3d(0, 0, 0), 30.0, 160.0);
    EXPECT_TRUE(positionsOf(L"配线架").empty());
    EXPECT_EQ(positionsOf(L"信息插座_304").size() + positionsOf(L"无线AP点位_308").size(), 2u);
    EXPECT_TRUE(terminalHeights().empty());
    EXPECT_TRUE(wires().empty());
}

TEST_F(PdsDrawingTest, ZeroIntervalStillPairsEveryTerminal)
{
    CPdsFrameTable t = table({row(L"1", L"1", 1), row(L"1", L"1", 1), row(L"1", L"1", 1)});
    // With interval 0 the three devices share one point, so their heights cannot tell them apart.
    // Each must still be given a terminal and a wire of its own.
    CCreatePdsSystemDrawingCmd::DrawSystem(t, cad::Point3d(0, 0, 0), 0.0, 160.0);
    const auto devices = positionsOf(L"信息插座_304");
    ASSERT_EQ(devices.size(), 3u);
    EXPECT_TRUE(std::all_of(devices.begin(), devices.end(),
                            [&devices](const cad::Point3d& p) { return p == devices.front(); }));
    EXPECT_EQ(wires().size(), 3u);
}

TEST_F(PdsDrawingTest, PlanReadingCountsLibraryDevicesPerFloorExtent)
{
    addFloor(L"1", 0, 0, 10000, 10000);
    addFloor(L"2", 20000, 0, 30000, 10000);
    // Floor 1 holds two 304 records and one 308 record. The second entity carries both kinds and
    // counts once for each, and the smoke detector is left out. The device at x = 15000 lies
    // between the two extents and belongs to no floor.
    addDevice({1000, 1000, 0}, {record(304, L"信息插座", 3)});
    addDevice({2000, 1000, 0}, {record(304, L"信息插座", 3), record(308, L"无线AP点位", 3)});
    addDevice({3000, 1000, 0}, {record(106, L"感烟探测器", 1)});
    addDevice({21000, 1000, 0}, {record(308, L"无线AP点位", 3)});
    addDevice({15000, 1000, 0}, {record(304, L"信息插座", 3)}); // on no floor
    CPdsFrameTable t;
    CCreatePdsSystemDlg::ReadPlan(t);
    ASSERT_EQ(t.size(), 2u);
    const auto& first = t[L"1"];
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].deviceId, 304);
    EXPECT_EQ(first[0].deviceCount, 2);
    EXPECT_EQ(first[1].deviceName, L"无线AP点位");
    EXPECT_EQ(first[1].deviceCount, 1);
    // Reading the plan sets both floors of a row to the extent's number, so each floor starts out
    // with its own frame.
    EXPECT_EQ(first[1].deviceFloor, L"1");
    EXPECT_EQ(first[1].frameFloor, L"1");
    ASSERT_EQ(t[L"2"].size(), 1u);
    EXPECT_EQ(t[L"2"][0].deviceId, 308);
}

TEST_F(PdsDrawingTest, DialogReadsThePlanAndTypedNamesTakeTheirDeviceId)
{
    addFloor(L"1", 0, 0, 10000, 10000);
    addDevice({1000, 1000, 0}, {record(304, L"信息插座", 3)});
    addDevice({2000, 1000, 0}, {record(304, L"信息插座", 3)});
    // Button 543 fills the grid from the plan. Columns 0 to 3 hold the device floor, the frame
    // floor, the device name and the count; field 544 is the loop interval and 545 the feeder
    // length.
    answers(L"[dialog 279]\n"
            L"press 543\n"
            L"expect 247 1,0 = 1\n"
            L"expect 247 1,1 = 1\n"
            L"expect 247 1,2 = 信息插座\n"
            L"expect 247 1,3 = 2\n"
            L"grid 247 edit 1,2 = 无线AP点位\n"
            L"set 544 = 25\n"
            L"set 545 = 100\n"
            L"press ok\n"
            L"[end]\n");
    CCreatePdsSystemDlg dlg;
    ASSERT_EQ(dlg.doModal(), cad::Dialog::kOk);
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
    CPdsSystemInput result = dlg.GetResult();
    CPdsFrameTable& t = result.Table;
    EXPECT_EQ(result.FeederLength, 100.0);
    EXPECT_EQ(result.LoopInterval, 25.0);
    ASSERT_EQ(t[L"1"].size(), 1u);
    EXPECT_EQ(t[L"1"][0].deviceName, L"无线AP点位");
    // Typing another name changes the id from 304 to 308, while the count of 2 read from the plan
    // stays.
    EXPECT_EQ(t[L"1"][0].deviceId, 308);
    EXPECT_EQ(t[L"1"][0].deviceCount, 2);
}

TEST_F(PdsDrawingTest, FloorCellsRepeatTheFloorAboveAndUnknownNamesHaveNoDevice)
{
    addFloor(L"1", 0, 0, 10000, 10000);
    addFloor(L"2", 20000, 0, 30000, 10000);
    addDevice({1000, 1000, 0}, {record(304, L"信息插座", 3), record(308, L"无线AP点位", 3)});
    addDevice({21000, 1000, 0}, {record(304, L"信息插座", 3), record(308, L"无线AP点位", 3)});
    // Rows 1 and 2 belong to floor 1 and rows 3 and 4 to floor 2. A cell that would repeat the
    // floor above is shown blank, so rows 2 and 4 have no floor text of their own.
    answers(L"[dialog 279]\n"
            L"press 543\n"
            L"expect 247 2,0 = \n"
            L"expect 247 2,1 = \n"
            L"expect 247 3,0 = 2\n"
            L"expect 247 3,1 = 2\n"
            L"grid 247 edit 4,2 = 没有这种设备\n"
            L"press ok\n"
            L"[end]\n");
    CCreatePdsSystemDlg dlg;
    ASSERT_EQ(dlg.doModal(), cad::Dialog::kOk);
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
    CPdsSystemInput result = dlg.GetResult();
    CPdsFrameTable& t = result.Table;
    // Neither field is set in the script, so these are the dialog's defaults.
    EXPECT_EQ(result.FeederLength, 160.0);
    EXPECT_EQ(result.LoopInterval, 30.0);
    ASSERT_EQ(t.size(), 2u);
    // The blank cells must be resolved again on OK. If they were taken literally, the second row
    // of each floor would land under an empty key or carry an empty device floor.
    for (const auto& [floor, rows] : t) {
        ASSERT_EQ(rows.size(), 2u) << floor;
        for (const CPdsSystemRow& r : rows)
            EXPECT_EQ(r.deviceFloor, floor);
    }
    EXPECT_EQ(t[L"2"][1].deviceName, L"没有这种设备");
    // An unknown name is no reason to refuse the table: the row is kept with the typed name and
    // the id 0.
    EXPECT_EQ(t[L"2"][1].deviceId, 0);
}

TEST_F(PdsDrawingTest, DialogRefusesARowWithoutFrameFloorAndABadInterval)
{
    addFloor(L"1", 0, 0, 10000, 10000);
    addDevice({1000, 1000, 0}, {record(304, L"信息插座", 3)});
    // Row 1 has no row above it to take a floor from, so its blank frame floor is refused. Once
    // that is mended, the interval of -1 is refused too, and each message leaves the dialog open
    // for the next line.
    answers(L"[dialog 279]\n"
            L"press 543\n"
            L"grid 247 edit 1,1 = \n"
            L"press ok\n"
            L"[message] press ok\n"
            L"grid 247 edit 1,1 = 1\n"
            L"set 544 = -1\n"
            L"press ok\n"
            L"[message] press ok\n"
            L"press cancel\n"
            L"[end]\n");
    CCreatePdsSystemDlg dlg;
    EXPECT_EQ(dlg.doModal(), cad::Dialog::kCancel);
    EXPECT_TRUE(logged(L"第一列未设置配线架所在楼层"));
}

TEST_F(PdsDrawingTest, AnEmptyTableDrawsNothingAndAsksNoPoint)
{
    // Button 543 is not pressed, so the table stays empty. The point 0,0 is there in case the
    // command asks for one: it would then print its prompt and the expectation below would fail.
    answers(L"[dialog 279]\npress ok\n[end]\n0,0\n");
    CCreatePdsSystemDrawingCmd().Execute();
    EXPECT_FALSE(printed(L"选择插入点"));
    EXPECT_TRUE(idsOf<cad::Entity>().empty());
}

// The formulas' names and texts as the evaluator reads them: ASCII as it
// is, Chinese in GBK, a character GBK lacks as its default "?".
TEST(CCreatePdsSystemDrawingCmdTest, FormulaTextsGoToTheAnsiCodePage)
{
    struct Case {
        const wchar_t* text;
        const char* ansi;
    };
    // Each of the two Chinese characters takes two bytes in GBK. U+0E01 is a Thai letter without a
    // GBK code, so it becomes a single "?" and the letters around it stay.
    const Case cases[] = {
        {L"PARAM_A*2+1", "PARAM_A*2+1"},
        {L"总数", "\xD7\xDC\xCA\xFD"},
        {L"a\u0E01b", "a?b"},
        {L"", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(CCreatePdsSystemDrawingCmd::ToAnsi(c.text).get(), c.ansi) << c.ansi;
}

} // namespace
