// The module configuration of a BAS controller (dialog 265) and the check
// that every monitored device hangs below exactly one controller.
#include "main/fasbas/CBasMkxPeiZhiCmd.h"
#include "main/fasbas/CCheckBasDeviceLinkCmd.h"
#include "main/fasbas/CMkxPeiZhiDlg.h"
#include "main/topology/CStationModel.h"

#include "main/fasbas/BasTestSupport.h"

#include "appcommon/CMkxConfigUtil.h"
#include "appcommon/projectdb/CConfigDBUtil.h"

#include <functional>
#include <map>

namespace {

using PeiZhiConfig = std::map<std::wstring, int>;
using PeiZhiRows = std::vector<CMkxPeiZhiDlg::ModuleRow>;

// Works on the grid rows alone, without a dialog or a drawing. The counts stand in the order
// communication, DI, DO, AI, AO, the same order as the interface strings of the devices.
TEST(MkxPeiZhiRowsTest, ModuleRowsGiveInterfacesAndCountIoModules)
{
    PeiZhiConfig channels;
    std::vector<std::wstring> names;
    // Fills the channel table and the type names that AvailableInterfaces needs. CountIoModules
    // does without them.
    CMkxConfigUtil::GetModuleTypes(channels, names);
    struct Case {
        const char* name;
        PeiZhiRows rows;
        CBasDeviceUtil::InterfaceCounts available;
        int ioModules;
    };
    // Eight IB16 give 8 x 16 = 128 DI. Three AB7006 beside them add 3 communication interfaces but
    // leave the I/O count at 8. Lower-case ib16 counts as two I/O modules yet yields no channel,
    // since the channel table is asked for the exact name. A number that does not parse counts as
    // 0.
    const Case cases[] = {
        {"two IE8 give 16 AI", {{L"IE8", L"2"}}, {0, 0, 0, 16, 0}, 2},
        {"three OE4 give 12 AO", {{L"OE4", L"3"}}, {0, 0, 0, 0, 12}, 3},
        {"communication modules are no I/O modules", {{L"IB16", L"8"}, {L"AB7006", L"3"}}, {3, 128, 0, 0, 0}, 8},
        {"nine I/O modules", {{L"IB16", L"5"}, {L"OE4", L"4"}}, {0, 80, 0, 0, 16}, 9},
        {"types count ignoring case, channels only by exact name", {{L"ib16", L"2"}}, {0, 0, 0, 0, 0}, 2},
        {"an unknown type and a number that is no number", {{L"XX9", L"4"}, {L"OB16", L"x"}}, {0, 0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CMkxPeiZhiDlg::AvailableInterfaces(c.rows, channels, names), c.available);
        EXPECT_EQ(CMkxPeiZhiDlg::CountIoModules(c.rows), c.ioModules);
    }
    // Types are compared exactly here, so IB16 and ib16 are two types, although CountIoModules
    // treats them alike.
    EXPECT_EQ(CMkxPeiZhiDlg::FindDuplicateType({{L"IB16", L"1"}, {L"OB16", L"1"}, {L"IB16", L"2"}}), L"IB16");
    EXPECT_FALSE(CMkxPeiZhiDlg::FindDuplicateType({{L"IB16", L"1"}, {L"ib16", L"1"}}));
    // Of two rows with one type the first wins: IB16 keeps 2, not 7. A count of 0 is kept as an
    // entry instead of being dropped.
    EXPECT_EQ(CMkxPeiZhiDlg::ConfigOfRows({{L"OE4", L"0"}, {L"IB16", L"2"}, {L"IB16", L"7"}}),
              (PeiZhiConfig{{L"IB16", 2}, {L"OE4", 0}}));
}

// Holds one PLC, three monitored devices and a module box. SetUp leaves them unlinked, so a test
// can start from a bare controller and call hangDevices when it needs children.
class BasConfigTest : public BasTest {
protected:
    void SetUp() override
    {
        BasTest::SetUp();
        plc_ = addDevice(0, record(L"PLC控制柜", 501));
        airHandler_ = addDevice(1000, record(L"空调机组", 503, L"1,2,0,1,0"));
        // The trailing blanks are deliberate: the value must still read as five numbers, or the
        // required DI would miss these 4.
        freshAir_ = addDevice(2000, record(L"新风机组", 503, L"0,4,2,0,0  "));
        // This device goes onto a loop, where its own values must not count. The eights would
        // stand out in a total.
        onLoop_ = addDevice(3000, record(L"冷水机组", 503, L"0,8,8,8,8"));
        otherBox_ = addDevice(4000, record(L"远程模块箱", 502, L"5,5,5,5,5"));
    }
    // An empty loop name hangs a device directly below the PLC, M1 puts it on that loop. Required
    // are then 1 + 1 = 2 communication interfaces (air handler and loop M1), 2 + 4 = 6 DI, 0 + 2 =
    // 2 DO, 1 AI and 0 AO.
    void hangDevices()
    {
        setLoops(plc_, {L"M1"});
        link(airHandler_, plc_, L"", 1);
        link(freshAir_, plc_, L"", 2);
        link(onLoop_, plc_, L"M1", 1);
        // A box below the PLC is no monitored device: its interfaces count nothing.
        link(otherBox_, plc_, L"", 3);
    }
    // Queues the pick of the controller and the whole dialog script before the command runs, as
    // the command takes its answers from there. A null controller means plc_. The dialog lines
    // must end in a line break, because the end mark is appended directly.
    void configure(const std::wstring& dialogLines, cad::ObjectId controller = cad::ObjectId())
    {
        answers(pick(controller.isNull() ? plc_ : controller) + L"\n[dialog 265]\n" + dialogLines + L"[end]\n");
        CBasMkxPeiZhiCmd().Execute();
    }
    // Reads the configuration back from the entity, not from the dialog. The map stays empty when
    // nothing has been stored.
    static PeiZhiConfig stored(cad::ObjectId id)
    {
        PeiZhiConfig config;
        CMkxConfigUtil::GetModuleConfigById(id, config);
        return config;
    }

    cad::ObjectId plc_, airHandler_, freshAir_, onLoop_, otherBox_;
};

TEST_F(BasConfigTest, RequiredInterfacesCountLoopsAndDirectMonitoredChildren)
{
    hangDevices();
    // Row 1 of grid 405 shows the required and row 2 the available interfaces, with the kinds in
    // columns 1 to 5. Nothing is configured yet, so 2,1 is 0.
    configure(L"expect 405 1,1 = 2\nexpect 405 1,2 = 6\nexpect 405 1,3 = 2\nexpect 405 1,4 = 1\n"
              L"expect 405 1,5 = 0\nexpect 405 2,1 = 0\nexpect 405 0,1 = 通信接口\nexpect 405 2,0 = 实际接口数\n"
              L"press cancel\n");
    // The expect lines are judged while the dialog runs; a mismatch reaches the test through this
    // count.
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
    // Cancelling must leave no configuration behind and must not keep the PLC open.
    EXPECT_TRUE(stored(plc_).empty());
    EXPECT_TRUE(isClosed(plc_));
}

// M2 has no device and still needs its interface, so two loops give 2. The eights of the device on
// M1 stay out of the DI and AO columns.
TEST_F(BasConfigTest, APlcWithLoopsOnlyNeedsOneCommunicationInterfacePerLoop)
{
    setLoops(plc_, {L"M1", L"M2"});
    link(onLoop_, plc_, L"M1", 1);
    configure(L"expect 405 1,1 = 2\nexpect 405 1,2 = 0\nexpect 405 1,5 = 0\npress cancel\n");
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

TEST_F(BasConfigTest, ChosenModulesAreStoredInNameOrderZeroCountsIncluded)
{
    hangDevices();
    // A row added with 408 starts with the communication module as its type, so row 1 needs just a
    // number. The types are entered out of name order, so that the sorting shows when the dialog
    // is opened again.
    configure(L"press 408\nexpect 406 1,0 = AB7006\ngrid 406 edit 1,1 = 2\n"
              L"press 408\ngrid 406 edit 2,0 = IB16\ngrid 406 edit 2,1 = 1\n"
              L"press 408\ngrid 406 edit 3,0 = OE4\ngrid 406 edit 3,1 = 0\n"
              L"press 408\ngrid 406 edit 4,0 = OB16\ngrid 406 edit 4,1 = 1\n"
              L"press 408\ngrid 406 edit 5,0 = IE8\ngrid 406 edit 5,1 = 1\n"
              L"press 407\nexpect 405 2,1 = 2\nexpect 405 2,2 = 16\nexpect 405 2,4 = 8\n"
              L"press ok\n");
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
    EXPECT_EQ(stored(plc_), (PeiZhiConfig{{L"AB7006", 2}, {L"IB16", 1}, {L"IE8", 1}, {L"OB16", 1}, {L"OE4", 0}}));
    // Available are 2, 16, 16, 8 and 0 against the required 2, 6, 2, 1 and 0. Equal counts are
    // enough, so no question comes up.
    EXPECT_FALSE(logged(L"实际能够提供的接口数量少于需要的接口数量"));
    // Opened again, the grid lists the stored entries in name order.
    configure(L"expect 406 1,0 = AB7006\nexpect 406 1,1 = 2\nexpect 406 5,0 = OE4\nexpect 405 2,3 = 16\n"
              L"press cancel\n");
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

TEST_F(BasConfigTest, DialogRefusalsKeepItOpenUntilCorrected)
{
    hangDevices();
    // The grid lists the entries in name order, which puts OE4 in row 3, the row the script edits.
    CMkxConfigUtil::SetModuleConfigById(plc_, {{L"AB7006", 2}, {L"IB16", 5}, {L"OE4", 4}});
    // The script walks through the refusals in one opening of the dialog. 5 + 4 = 9 I/O modules
    // exceed 8; OE4 set to 3 brings them to 8. The second IB16 in row 4 is then refused twice and
    // deleted. What remains offers no DO where 2 are required, so OK asks first.
    configure(
        // Nine I/O modules.
        L"press ok\n[message] press ok\n"
        // A type twice: refused on refresh and on OK; gone once deleted.
        L"grid 406 edit 3,1 = 3\npress 408\ngrid 406 edit 4,0 = IB16\npress 407\n[message] press ok\n"
        L"press ok\n[message] press ok\ngrid 406 select 4,0\npress 409\npress 407\n"
        // Too few DO: asked, No stays, Yes stores.
        L"press ok\n[message] press no\npress ok\n[message] press yes\n");
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
    EXPECT_TRUE(logged(L"非通信接口模块最多支持8个."));
    EXPECT_TRUE(logged(L"存在重复接口类型，请修改！"));
    EXPECT_TRUE(logged(L"实际能够提供的接口数量少于需要的接口数量\n是否继续?"));
    // OE4 is stored with the corrected 3, and the deleted second IB16 has left no trace in the 5
    // of the first.
    EXPECT_EQ(stored(plc_), (PeiZhiConfig{{L"AB7006", 2}, {L"IB16", 5}, {L"OE4", 3}}));
}

TEST_F(BasConfigTest, TheCommunicationModuleIsOfferedUnderTheProjectsName)
{
    // The name must be set before the dialog opens, since the preset type of a new row comes from
    // it. Modules of that name then count as communication interfaces: two BK9000 give 2.
    ASSERT_TRUE(CConfigDBUtil::SetBasCommModuleName(L"BK9000"));
    hangDevices();
    configure(L"press 408\nexpect 406 1,0 = BK9000\ngrid 406 edit 1,1 = 2\npress 407\nexpect 405 2,1 = 2\n"
              L"press 408\ngrid 406 edit 2,0 = IB16\ngrid 406 edit 2,1 = 1\npress ok\n[message] press yes\n");
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
    EXPECT_EQ(stored(plc_), (PeiZhiConfig{{L"BK9000", 2}, {L"IB16", 1}}));
}

// The cases share one drawing and build on each other. The second needs a PLC with nothing below
// it, so the third, which links a child to it, has to come after.
TEST_F(BasConfigTest, CommandRefusals)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool pickMonitored;
        const wchar_t* message;
    };
    const Case cases[] = {
        {"a monitored device is no controller", [] {}, true, L"\n所选实体既不是模块箱也不是PLC!"},
        {"a controller without loops and children", [] {}, false,
         L"设备PLC控制柜((未编号"},
        {"a direct child with four interface values",
         [this] {
             // held gives a copy of the record; the shortened value takes effect once it is stored
             // back.
             CDevice device = held(freshAir_);
             device.properties[0].PropertyValue = L"0,1,2,3";
             store(freshAir_, device);
             link(freshAir_, plc_, L"", 1);
         },
         false, L"错误:设备类型\"新风机组\"未正确配置接口属性"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        answers(pick(c.pickMonitored ? airHandler_ : plc_) + L"\n[message] press ok\n");
        CBasMkxPeiZhiCmd().Execute();
        EXPECT_TRUE(logged(c.message));
        EXPECT_FALSE(logged(L"模块箱/PLC配置"));
        // Both entities are checked in each case, whichever was picked: a refusal must not leave
        // an entity open.
        EXPECT_TRUE(isClosed(plc_));
        EXPECT_TRUE(isClosed(airHandler_));
    }
}

class BasLinkCheckTest : public BasTest {};

// Devices with several controllers come first, then those with none, each group in drawing order.
// A device with exactly one controller, such as once, gives no row. A link to another monitored
// device is not a link to a controller, so belowMonitored counts 0.
TEST_F(BasLinkCheckTest, DevicesBelowSeveralControllersFirstThenThoseBelowNone)
{
    const cad::ObjectId plc = addDevice(0, record(L"PLC控制柜", 501));
    const cad::ObjectId box = addDevice(1000, record(L"远程模块箱", 502));
    const cad::ObjectId twice = addDevice(2000, record(L"空调机组", 503));
    const cad::ObjectId once = addDevice(3000, record(L"新风机组", 503));
    const cad::ObjectId belowMonitored = addDevice(4000, record(L"风机", 503));
    const cad::ObjectId alone = addDevice(5000, record(L"水泵", 503));
    setLoops(box, {L"M1"});
    link(twice, plc, L"", 1);
    link(twice, box, L"M1", 1);
    link(once, box, L"", 1);
    link(belowMonitored, once, L"", 1);

    // Calls the check directly on a model to see its rows; the command itself is run further down
    // on the same drawing.
    const std::vector<ResultRow> rows = CCheckBasDeviceLinkCmd::CheckLinks(CStationModel(allDevices()));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].m_cellTexts, (std::vector<std::wstring>{L"BAS设备", L"监控设备", L"2"}));
    EXPECT_EQ(rows[0].m_ids, cad::ObjectIdArray{twice});
    // The row carries the device's insertion point, here x = 2000.
    EXPECT_EQ(rows[0].m_ptLocation, cad::Point3d(2000, 0, 0));
    EXPECT_EQ(rows[1].m_ids, cad::ObjectIdArray{belowMonitored});
    EXPECT_EQ(rows[1].m_cellTexts[2], L"0");
    EXPECT_EQ(rows[2].m_ids, cad::ObjectIdArray{alone});

    answers(L"");
    CCheckBasDeviceLinkCmd().Execute();
    // With three rows found, the all-in-order message must stay away. The next test shows it for a
    // drawing with nothing to check.
    EXPECT_FALSE(printed(L"所有受控设备均合理连接."));
}

TEST_F(BasLinkCheckTest, ADrawingWithoutBasDevicesIsInOrder)
{
    // A device of another kind is not checked at all, so its missing controller is no finding and
    // the success message appears.
    addDevice(0, record(L"探测器", 7));
    CCheckBasDeviceLinkCmd().Execute();
    EXPECT_TRUE(printed(L"所有受控设备均合理连接."));
}

} // namespace
