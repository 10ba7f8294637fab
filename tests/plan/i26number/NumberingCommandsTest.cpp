// NumberDevice, StartNumberDevice and ContinueNumberDevice as the designer
// runs them: sample, dialog, choice, and going on from the settings file.
#include "plan/device/CContinueNumberDeviceCmd.h"
#include "plan/device/CNumberDeviceCmd.h"
#include "plan/device/CStartNumberDeviceCmd.h"

#include "NumberingTestSupport.h"

#include "plan/device/CNumberDeviceParam.h"

namespace {

// Runs the numbering commands on a drawing of device entities and checks the numbers, text heights
// and loop sequences they leave behind. Where a command asks for input, the picks, dialog actions
// and keywords are queued with answers before Execute, because the command reads them while it
// runs. The settings file starts empty, so a test of going on has to run a numbering command
// first.
class NumberingCommandsTest : public NumberingTest {};

// The picks come as c, b, a, but the numbers follow the coordinates, lower y first and then lower
// x: a (0, 0) gets 1, b (1000, 0) gets 2, c (0, 1000) gets 3. Of the sample's number the prefix
// carries over; its 4 and its two digits do not show in YG0001.
TEST_F(NumberingCommandsTest, NumberDeviceTakesTheSamplePrefixAndScalesTheText)
{
    const cad::ObjectId sample = AddDevice({-3000, 0, 0}, L"感烟探测器", CDeviceNumber(L"YG", 4, 2, L""));
    const cad::ObjectId a = AddDevice({0, 0, 0}), b = AddDevice({1000, 0, 0}), c = AddDevice({0, 1000, 0});
    answers(pick(sample) + L"\n[dialog 261]\nexpect 460 = YG\ncheck 470 on\npress ok\n[end]\nR\n" + Picks({c, b, a}) +
            L"\n\n");
    CNumberDeviceCmd().Execute();
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
    EXPECT_TRUE(printed(L"\n选择设备模式:所有设备. 选择的所有设备都会被编号, 不会进行过滤."));
    EXPECT_EQ(NumberOf(a), L"YG0001");
    EXPECT_EQ(NumberOf(b), L"YG0002");
    EXPECT_EQ(NumberOf(c), L"YG0003");
    cad::ObjectGuard<OstrelRDDevice> device(a, cad::OpenMode::forRead);
    EXPECT_DOUBLE_EQ(device->GetTextHeight(), 350.0) << "3.5 at 1:100";

    // Going on starts from the stored start number again.
    const cad::ObjectId d = AddDevice({5000, 0, 0}), e = AddDevice({6000, 0, 0});
    cad::CommandLine::instance().clearTranscript();
    answers(L"R\n" + Picks({e, d}) + L"\n\n");
    CContinueNumberDeviceCmd().Execute();
    EXPECT_TRUE(printed(L"\n排序类型:按照坐标排序"));
    EXPECT_EQ(NumberOf(d), L"YG0001");
    EXPECT_EQ(NumberOf(e), L"YG0002");
}

// Numbers follow the order of picking, and a picked device also takes the next place on the chosen
// loop: a is 1, b is 2, and c, picked under the second command, is 3.
TEST_F(NumberingCommandsTest, StartNumberDevicePicksIntoALoopAndContinueGoesOn)
{
    const cad::ObjectId controller = AddController({-5000, 0, 0}, 1, {L"回路1"});
    const cad::ObjectId sample = AddDevice({-3000, 0, 0}, L"感烟探测器", CDeviceNumber(L"Y", 9, 3, L""));
    const cad::ObjectId a = AddDevice({0, 0, 0}), b = AddDevice({1000, 0, 0}), c = AddDevice({2000, 0, 0});
    answers(pick(sample) + L"\n[dialog 261]\ncheck 472 on\nselect 581 = C1,回路1\npress ok\n[end]\n" + pick(a) + L"\n" +
            pick(b) + L"\n");
    CStartNumberDeviceCmd().Execute();
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
    EXPECT_EQ(NumberOf(a), L"Y0001");
    EXPECT_EQ(NumberOf(b), L"Y0002");
    EXPECT_EQ(SequenceOn(a, controller, L"回路1"), 1);
    EXPECT_EQ(SequenceOn(b, controller, L"回路1"), 2);
    {
        cad::ObjectGuard<OstrelRDDevice> device(a, cad::OpenMode::forRead);
        EXPECT_DOUBLE_EQ(device->GetTextHeight(), 3.5) << "taken as typed";
    }
    CNumberDeviceParam saved;
    ASSERT_TRUE(saved.Load());
    EXPECT_EQ(saved.lastPoint, cad::Point3d(1000, 0, 0));

    // One pick is enough here, with no sample or dialog, since prefix, next number and loop come
    // from the stored parameters.
    answers(pick(c) + L"\n");
    CContinueNumberDeviceCmd().Execute();
    EXPECT_TRUE(printed(L"\n父设备Handle:" + Identity(controller).GetEntityHandle() + L",索引:1"));
    EXPECT_EQ(NumberOf(c), L"Y0003");
    EXPECT_EQ(SequenceOn(c, controller, L"回路1"), 3);
}

TEST_F(NumberingCommandsTest, ContinueWithoutStoredParametersSaysSo)
{
    CContinueNumberDeviceCmd().Execute();
    EXPECT_TRUE(printed(L"未从配置文件中读取到继续编号信息!"));
}

class NumberingWithoutScaleTest : public NumberingTest {
protected:
    // Must happen in the constructor: the base SetUp reads the flag, and it runs before the test
    // body.
    NumberingWithoutScaleTest() { withScale_ = false; }
};

TEST_F(NumberingWithoutScaleTest, CommandsAskForTheDrawingScaleFirst)
{
    CNumberDeviceCmd().Execute();
    EXPECT_TRUE(printed(L"绘图比例未设置,请设置绘图比例后重试."));
    // The two messages differ by a blank after the comma; clearing keeps the second check to the
    // second command's output.
    cad::CommandLine::instance().clearTranscript();
    CContinueNumberDeviceCmd().Execute();
    EXPECT_TRUE(printed(L"绘图比例未设置, 请设置绘图比例后重试."));
}

} // namespace
