// The numbering engine: coordinate and curve orders, filtering, the report
// of a run, number texts of device entities and block devices, loop links,
// and numbering by picking with a counter per device name.
#include "plan/device/CNumberDeviceUtil.h"

#include "NumberingTestSupport.h"

#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "common/drawing/CTextUtil.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "plan/device/CNumberDeviceParam.h"

namespace {

using Ids = cad::ObjectIdArray;

// Supplies the run settings and device records that the engine tests share. The tests script the
// selection, start the engine and then read the numbers back from the entities, the transcript or
// the saved settings.
class NumberDeviceUtilTest : public NumberingTest {
protected:
    // A run by coordinates, 3 digits, prefix Y, the text 50 below the
    // symbol.
    static CNumberDeviceParam CoordinateRun()
    {
        CNumberDeviceParam param;
        param.prefix = L"Y";
        param.digitLength = 3;
        param.yOffset = -50.0;
        param.height = 100.0;
        param.loopName = CNumberDeviceParam::kNoLoop;
        return param;
    }
    // The text a block device names as its number text.
    cad::ObjectId TextIdOf(cad::ObjectId blockId) const
    {
        // The block's data refers to its text by handle, so the handle has to be resolved in the
        // drawing before the text can be opened.
        cad::Handle handle;
        EXPECT_TRUE(CDeviceUtil::GetNumberTextHandleById(blockId, handle));
        return db()->idOf(handle);
    }
    static CDevice Record(const std::wstring& name)
    {
        CDevice device;
        device.Name = name;
        device.SubSystemID = 1;
        return device;
    }
};

TEST_F(NumberDeviceUtilTest, CoordinateOrdersFollowThePriorityAndBothReversals)
{
    // The four devices form a square: a and b are the lower row, c and d the upper, with a and c
    // on the left.
    const cad::ObjectId a = AddDevice({0, 0, 0}), b = AddDevice({10, 0, 0}), c = AddDevice({0, 10, 0}),
                        d = AddDevice({10, 10, 0});
    struct Case {
        bool horPrior, revHor, revVer;
        Ids order;
    };
    // With horizontal priority the rows are compared first and x decides within a row; without it
    // the columns come first. Each reversal turns its own axis around whichever comes first: with
    // revVer the upper row leads, giving c, d, a, b, and without priority revHor starts at the
    // right column, giving b, d, a, c.
    const Case cases[] = {
        {true, false, false, {a, b, c, d}}, {true, false, true, {c, d, a, b}}, {true, true, false, {b, a, d, c}},
        {true, true, true, {d, c, b, a}},   {false, false, false, {a, c, b, d}}, {false, true, false, {b, d, a, c}},
        {false, false, true, {c, a, d, b}},
    };
    for (const Case& k : cases) {
        // The input order matches none of the expected ones, so leaving the list unsorted cannot
        // pass.
        Ids chosen{d, b, c, a};
        CNumberDeviceUtil::SortByCoordinate(chosen, k.horPrior, k.revHor, k.revVer);
        EXPECT_EQ(chosen, k.order) << k.horPrior << k.revHor << k.revVer;
    }
    // No row tolerance beyond 1e-7: 0.001 higher is the next row.
    const cad::ObjectId e = AddDevice({5, 0.001, 0});
    // By x alone e would lie between a and b, but its y of 0.001 puts it in a row of its own after
    // both.
    Ids chosen{e, b, a};
    CNumberDeviceUtil::SortByCoordinate(chosen, true, false, false);
    EXPECT_EQ(chosen, (Ids{a, b, e}));
}

// Devices are ordered by the length along the curve to the point that belongs to them. Equal
// lengths must keep the order of selection, so the sort has to be stable.
TEST_F(NumberDeviceUtilTest, CurveOrderKeepsTheSelectionOrderOfEqualKeys)
{
    const cad::ObjectId route = add(new cad::Line({0, 0, 0}, {1000, 0, 0}));
    const cad::ObjectId above = AddDevice({500, 100, 0}), below = AddDevice({500, -100, 0}),
                        near = AddDevice({200, 50, 0}), before = AddDevice({-300, 0, 0}),
                        first = AddDevice({100, 0, 0});
    answers(L"S\n" + pick(route) + L"\n");
    // The lengths are 500 for below and above, 200 for near, 100 for first and 0 for before. Below
    // was chosen ahead of above, so it stays ahead although both have the key 500.
    Ids chosen{below, near, above, before, first};
    ASSERT_TRUE(CNumberDeviceUtil::SortAlongCurve(chosen));
    // Beyond the start the length is not measured: key 0.
    EXPECT_EQ(chosen, (Ids{before, first, near, below, above}));

    // Without a curve there is no order to apply: the call returns false and the caller must not
    // go on to number.
    answers(L"S\n*cancel*\n");
    EXPECT_FALSE(CNumberDeviceUtil::SortAlongCurve(chosen));
    EXPECT_TRUE(printed(L"\n未指定有效的曲线."));
}

TEST_F(NumberDeviceUtilTest, DrawnRouteStaysOnItsUnplottedLayer)
{
    const cad::ObjectId left = AddDevice({0, 0, 0}), right = AddDevice({1000, 0, 0});
    // The route is drawn from right to left, so the device at x = 1000 lies at its start and comes
    // first, against the order of selection.
    answers(L"D\n1000,0\n0,0\n\n");
    Ids chosen{left, right};
    ASSERT_TRUE(CNumberDeviceUtil::SortAlongCurve(chosen));
    EXPECT_EQ(chosen, (Ids{right, left}));
    EXPECT_TRUE(CLayerUtil::Exist(L"设备编号路由曲线", db()));
}

TEST_F(NumberDeviceUtilTest, RunReportsTheChosenTheFailedAndTheLastNumber)
{
    // Blocks a and c carry device data, while b is an ordinary block that the run must count but
    // cannot number.
    const CDevice record = Record(L"感烟探测器");
    const cad::ObjectId a = AddBlockDevice({0, 0, 0}, &record), b = AddBlockDevice({1000, 0, 0}, nullptr),
                        c = AddBlockDevice({2000, 0, 0}, &record);
    CNumberDeviceParam param = CoordinateRun();
    // The picks come in reverse order; the coordinate sort still puts them as a, b, c from left to
    // right.
    answers(L"R\n" + Picks({c, b, a}) + L"\n\n");
    // The second argument is true for these block devices; the runs on device entities in the
    // tests below pass false.
    CNumberDeviceUtil::NumberBySelection(param, true);
    // Number 1 goes to a, number 2 is spent on b, which fails, and number 3 goes to c. Hence three
    // chosen, one not a device, two numbered and Y003 as the last.
    EXPECT_TRUE(printed(L"\n选择了3个实体(1个不是设备的实体), 成功对2个设备进行编号.\n最后一个设备的编号是:Y003."));
    CDevice numbered;
    ASSERT_TRUE(CDeviceUtil::GetDeviceXDataById(c, numbered));
    EXPECT_EQ(numbered.number.ToString(), L"Y003") << "the device without data used up number 2";
    // The text hangs 50 below the symbol's lower right corner.
    {
        cad::ObjectGuard<cad::Text> text(TextIdOf(c), cad::OpenMode::forRead);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->textString(), L"Y003");
        // The block stands at x = 2000 and its lower right corner is at 2100, -100; the y offset
        // of -50 brings the text to -150.
        EXPECT_TRUE(text->alignmentPoint().isEqualTo({2100, -150, 0}));
        EXPECT_EQ(text->verticalMode(), cad::TextVertMode::top);
    }
    // The run also saves its parameters, so the section appears in the settings file without a
    // separate call to Save.
    EXPECT_NE(IniText().find(L"[NumberDeviceParam]"), std::wstring::npos);

    // Numbered again, the old text goes.
    const cad::ObjectId oldText = TextIdOf(a);
    answers(L"R\n" + Picks({a}) + L"\n\n");
    param.startNumber = 9;
    CNumberDeviceUtil::NumberBySelection(param, true);
    // If the old text stayed, the drawing would show two numbers at the same device.
    EXPECT_TRUE(oldText.isErased());
    cad::ObjectGuard<cad::Text> text(TextIdOf(a), cad::OpenMode::forRead);
    EXPECT_EQ(text->textString(), L"Y009");
}

TEST_F(NumberDeviceUtilTest, FilterKeepsTheSampleSubSystemAndSaysHowManyWereDropped)
{
    // The middle device belongs to subsystem 4, while the filter set below asks for 1.
    const cad::ObjectId a = AddDevice({0, 0, 0}), other = AddDevice({500, 0, 0}, L"扬声器", {}, 4),
                        b = AddDevice({1000, 0, 0});
    CNumberDeviceParam param = CoordinateRun();
    param.selectDeviceMode = CNumberSelectMode::sameSubSystem;
    param.filterString = L"1";
    answers(L"R\n" + Picks({a, other, b}) + L"\n\n");
    CNumberDeviceUtil::NumberBySelection(param, false);
    EXPECT_TRUE(printed(L"\n由于启用了设备过滤选择模式, 1个设备被过滤掉."));
    // Filtering happens before counting and numbering: the dropped device is not among the two
    // chosen and uses up no number, so b follows a directly with Y002. A chosen entity that turns
    // out not to be a device does use one up.
    EXPECT_TRUE(printed(L"\n选择了2个实体(0个不是设备的实体), 成功对2个设备进行编号.\n最后一个设备的编号是:Y002."));
    EXPECT_EQ(NumberOf(a), L"Y001");
    EXPECT_EQ(NumberOf(b), L"Y002");
    EXPECT_EQ(NumberOf(other), L"");
}

TEST_F(NumberDeviceUtilTest, PolygonTakesTheDevicesInsideAndRefusesOpenOrShortOnes)
{
    const cad::ObjectId inside = AddDevice({500, 500, 0});
    const cad::ObjectId outside = AddDevice({5000, 500, 0});
    auto* square = new cad::Polyline();
    for (const cad::Point2d& p : {cad::Point2d(0, 0), cad::Point2d(1000, 0), cad::Point2d(1000, 1000),
                                  cad::Point2d(0, 1000)})
        square->addVertexAt(square->numVerts(), p);
    // The closing segment comes from the flag; the first vertex is not repeated.
    square->setClosed(true);
    const cad::ObjectId boundary = add(square);
    CNumberDeviceParam param = CoordinateRun();
    answers(L"P\n" + pick(boundary) + L"\n");
    CNumberDeviceUtil::NumberBySelection(param, false);
    EXPECT_EQ(NumberOf(inside), L"Y001");
    EXPECT_EQ(NumberOf(outside), L"");

    // Each of the two polygons breaks one rule: this one has enough vertices but is open, the next
    // is closed but has just two.
    auto* open = new cad::Polyline();
    for (const cad::Point2d& p : {cad::Point2d(0, 0), cad::Point2d(10, 0), cad::Point2d(10, 10)})
        open->addVertexAt(open->numVerts(), p);
    auto* shortOne = new cad::Polyline();
    shortOne->addVertexAt(0, cad::Point2d(0, 0));
    shortOne->addVertexAt(1, cad::Point2d(10, 0));
    shortOne->setClosed(true);
    // One script holds the answers for both runs; the first run must stop after its refused pick
    // and leave the second P for the next.
    answers(L"P\n" + pick(add(open)) + L"\nP\n" + pick(add(shortOne)) + L"\n");
    CNumberDeviceUtil::NumberBySelection(param, false);
    CNumberDeviceUtil::NumberBySelection(param, false);
    EXPECT_TRUE(printed(L"\n多段线必须是闭合的."));
    EXPECT_TRUE(printed(L"\n多段线至少要包含三个顶点."));
}

TEST_F(NumberDeviceUtilTest, EntityNumberTextCentreLiesBesideTheChosenCorner)
{
    const cad::ObjectId style = CTextStyleUtil::GetAt(L"Standard", db());
    const cad::ObjectId id = AddDevice({0, 0, 0});
    double width = 0.0, height = 0.0;
    // The expected centres depend on the text's size, so it is measured with the same height,
    // width factor and style as the numbering call uses.
    ASSERT_TRUE(CTextUtil::GetTextHeightAndWidth(L"Y007", 100.0, 0.7, style, width, height));
    struct Case {
        double dx, dy;
        cad::Point3d centre;
    };
    // The signs of the offsets choose the corner, and a dx of 0 counts as the right side. For 0,
    // -50 the centre is half a width right of x = 100 and half a height plus 50 below y = -100.
    // For -20, 30 it lies beyond the upper left corner by half the text size plus the offset.
    for (const Case& k : {Case{0, -50, {100 + width / 2, -100 - height / 2 - 50, 0}},
                          Case{-20, 30, {-100 - width / 2 - 20, 100 + height / 2 + 30, 0}}}) {
        // The same device is numbered in both rounds with number 7, so the second round also shows
        // that the text point is replaced.
        ASSERT_TRUE(CNumberDeviceUtil::NumberOneDevice(id, L"Y", 3, L"", 7, k.dx, k.dy, 100.0, L"0", 0.7, style,
                                                       CNumberDeviceParam::kNoLoop, CDeviceIdentity()));
        cad::ObjectGuard<OstrelRDDevice> device(id, cad::OpenMode::forRead);
        EXPECT_TRUE(device->GetShowNumberText());
        EXPECT_DOUBLE_EQ(device->GetTextHeight(), 100.0);
        EXPECT_TRUE(device->GetNumberTextPoint().isEqualTo(k.centre)) << k.dx;
    }
    EXPECT_EQ(NumberOf(id), L"Y007");
}

TEST_F(NumberDeviceUtilTest, LoopLinksGoToTheEndOfAnExistingLoopOnly)
{
    const cad::ObjectId controller = AddController({-5000, 0, 0}, 1, {L"回路1", L"回路2"});
    const cad::ObjectId a = AddDevice({0, 0, 0}), b = AddDevice({1000, 0, 0});
    const CDeviceIdentity parent = Identity(controller);
    // Every call uses number 1, so the number text stays Y001 and the cases differ only in the
    // device, the loop text and the owner.
    const auto number = [&](cad::ObjectId id, const std::wstring& loopText, const CDeviceIdentity& owner) {
        return CNumberDeviceUtil::NumberOneDevice(id, L"Y", 3, L"", 1, 0, -50, 100, L"0", 0.7, cad::ObjectId(),
                                                  loopText, owner);
    };
    ASSERT_TRUE(number(a, L"C1,回路1", parent));
    ASSERT_TRUE(number(b, L"C1,回路1", parent));
    EXPECT_EQ(SequenceOn(a, controller, L"回路1"), 1);
    EXPECT_EQ(SequenceOn(b, controller, L"回路1"), 2);
    // Numbered again: one link, at the end.
    ASSERT_TRUE(number(a, L"C1,回路1", parent));
    EXPECT_EQ(First(a).deviceLinks.size(), 1u);
    EXPECT_EQ(SequenceOn(a, controller, L"回路1"), 3);

    // A comma inside the loop name links nothing; so does a parent that is
    // gone, or that has no loop of that name: the device is still numbered.
    const cad::ObjectId c = AddDevice({2000, 0, 0});
    // The loop text is expected to be one label, one comma and one name; a second comma makes it
    // unusable for a link.
    ASSERT_TRUE(number(c, L"C1,回路,1", parent));
    EXPECT_TRUE(First(c).deviceLinks.empty());
    // The first pair names a parent that is not in the drawing, the second an existing controller
    // without such a loop.
    for (const auto& [owner, loop] : {std::pair{CDeviceIdentity(L"FFFFF", 1), std::wstring(L"回路1")},
                                      std::pair{parent, std::wstring(L"回路9")}}) {
        // Clearing the transcript ties the message checked below to this case and not to the one
        // before it.
        cad::CommandLine::instance().clearTranscript();
        // The result is true even though no link is made, so a caller cannot take success as proof
        // that the device joined the loop.
        ASSERT_TRUE(number(c, L"C1," + loop, owner));
        EXPECT_TRUE(First(c).deviceLinks.empty());
        EXPECT_EQ(NumberOf(c), L"Y001");
        EXPECT_TRUE(printed(L"当前图形中没有回路的父设备" + owner.ToString() + L"或它没有回路\"" + loop +
                            L"\", 设备编号后不加入回路."));
    }
}

TEST_F(NumberDeviceUtilTest, RunWithAMissingParentSaysSoOnceAndNumbersWithoutLinks)
{
    const cad::ObjectId a = AddDevice({0, 0, 0}), b = AddDevice({1000, 0, 0});
    CNumberDeviceParam param = CoordinateRun();
    param.loopName = L"C1,回路1";
    param.parentDeviceIdentity = CDeviceIdentity(L"FFFFF", 1);
    answers(L"R\n" + Picks({a, b}) + L"\n\n");
    CNumberDeviceUtil::NumberBySelection(param, false);
    const std::wstring message = L"当前图形中没有回路的父设备FFFFF-1";
    const std::wstring& text = transcript();
    // The first and the last occurrence being the same means the message was printed at most once
    // for the two devices; the next check rules out that it is missing altogether.
    EXPECT_EQ(text.find(message), text.rfind(message));
    EXPECT_NE(text.find(message), std::wstring::npos);
    EXPECT_EQ(NumberOf(b), L"Y002");
    EXPECT_TRUE(First(b).deviceLinks.empty());
}

// Each device name has its own counter holding a prefix, a postfix and the next number. The first
// name picked starts from the run's own settings, a later new name opens dialog 296, and a known
// name goes on counting without a question.
TEST_F(NumberDeviceUtilTest, PickingKeepsACounterPerNameAndAsksForANewName)
{
    // The speaker is in subsystem 4 and is turned away by the filter set below, before its new
    // name could open the dialog.
    const cad::ObjectId smoke1 = AddDevice({0, 0, 0}), button = AddDevice({1000, 0, 0}, L"手动报警按钮"),
                        smoke2 = AddDevice({2000, 0, 0}), speaker = AddDevice({3000, 0, 0}, L"扬声器", {}, 4);
    CNumberDeviceParam param = CoordinateRun();
    param.sortMode = CNumberSortMode::byPicking;
    param.recordLastPoint = true;
    param.selectDeviceMode = CNumberSelectMode::sameSubSystem;
    param.filterString = L"1";
    // For the button the dialog proposes the prefix Y and the number 2, which follows the Y001
    // just given. The script replaces them with SB and 7, so the button becomes SB007. The refused
    // speaker does not end the picking, and the second smoke device goes on as Y002.
    answers(pick(smoke1) + L"\n" + pick(button) +
            L"\n[dialog 296]\nexpect caption = 设备类型编号选项\nexpect 582 = 手动报警按钮\nexpect 460 = Y\n"
            L"expect 584 = 2\nexpect 462 = \nset 460 = SB\nset 584 = 7\npress ok\n[end]\n" +
            pick(speaker) + L"\n" + pick(smoke2) + L"\n");
    CNumberDeviceUtil::NumberByPicking(param, false);
    // The expect lines inside the script are checked by the driver, so a wrong proposal in the
    // dialog shows up here.
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
    EXPECT_EQ(NumberOf(smoke1), L"Y001");
    EXPECT_EQ(NumberOf(button), L"SB007");
    EXPECT_EQ(NumberOf(smoke2), L"Y002");
    EXPECT_EQ(NumberOf(speaker), L"");
    EXPECT_TRUE(printed(L"\n当前选择设备的子系统与目标子系统不相同, 不进行编号."));
    // The stored number is the next one to give: Y001 and Y002 leave 3, and SB007 leaves 8.
    EXPECT_EQ(param.options, (std::vector<CDeviceNumberOption>{{L"感烟探测器", L"Y", L"", 3},
                                                               {L"手动报警按钮", L"SB", L"", 8}}));
    // With recordLastPoint set, the position of the last numbered device is kept, here that of the
    // second smoke device.
    EXPECT_EQ(param.lastPoint, cad::Point3d(2000, 0, 0));
    CNumberDeviceParam saved;
    ASSERT_TRUE(saved.Load());
    EXPECT_EQ(saved.options, param.options);
}

TEST_F(NumberDeviceUtilTest, CancellingTheNewNameEndsPickingWithTheEarlierNumbersSaved)
{
    const cad::ObjectId smoke = AddDevice({0, 0, 0}), button = AddDevice({1000, 0, 0}, L"手动报警按钮"),
                        smoke2 = AddDevice({2000, 0, 0});
    CNumberDeviceParam param = CoordinateRun();
    param.sortMode = CNumberSortMode::byPicking;
    // The last pick is there to show that it is not acted upon once the dialog has been cancelled.
    answers(pick(smoke) + L"\n" + pick(button) + L"\n[dialog 296]\npress cancel\n[end]\n" + pick(smoke2) + L"\n");
    CNumberDeviceUtil::NumberByPicking(param, false);
    EXPECT_EQ(NumberOf(smoke), L"Y001");
    EXPECT_EQ(NumberOf(button), L"");
    EXPECT_EQ(NumberOf(smoke2), L"") << "picking ended with the dialog";
    CNumberDeviceParam saved;
    ASSERT_TRUE(saved.Load());
    // The counter of the first name is saved with its next number 2, and the cancelled name leaves
    // no counter behind.
    EXPECT_EQ(saved.options, (std::vector<CDeviceNumberOption>{{L"感烟探测器", L"Y", L"", 2}}));
}

} // namespace
