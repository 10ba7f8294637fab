// Manual numbers, insertion into a number series and the rearrangement of
// every series, with the question and the loop orders that follow.
#include "plan/device/CDeviceNumberRearrangementCmd.h"
#include "plan/device/CInsertDeviceNumberCmd.h"
#include "plan/device/CManualNumberDeviceCmd.h"

#include "NumberingTestSupport.h"

#include "common/drawing/CTextStyleUtil.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"

namespace {

// Checks how existing number series change when devices are inserted, rearranged or numbered by
// hand. The tests build a series from devices with preset numbers, queue the answers, run one
// command and compare the numbers read back from the drawing, in places also the loop sequences or
// the label. The text below is the question put when a series does not start at 1; its presence or
// absence in the transcript shows which path the command took, and a test that expects it must
// queue a Y, N or cancel for it.
constexpr const wchar_t* kQuestion = L"当前编号不是从1开始的,是否从1重新编号";

class RenumberingTest : public NumberingTest {
protected:
    // The width is fixed at two digits, so prefix Y and number 1 read Y01. The x offset only
    // spreads the devices out; the expected orders below come from the numbers, not from the
    // positions.
    cad::ObjectId Numbered(double x, const std::wstring& prefix, int number, const std::wstring& suffix = L"")
    {
        return AddDevice({x, 0, 0}, L"感烟探测器", CDeviceNumber(prefix, number, 2, suffix));
    }
    // Results come in the order of the ids passed, not in number order, so an expected list must
    // be written in that same order.
    std::vector<std::wstring> NumbersOf(std::initializer_list<cad::ObjectId> ids)
    {
        std::vector<std::wstring> numbers;
        for (const cad::ObjectId& id : ids)
            numbers.push_back(NumberOf(id));
        return numbers;
    }
    // The device linked to the controller's loop at the sequence.
    void Link(cad::ObjectId id, cad::ObjectId controller, int sequence)
    {
        // The loop name is fixed, so the controller has to be created with 回路1. Both devices must
        // already be in the drawing, because an identity is built from the entity's handle.
        CDeviceLink link;
        link.childDeviceIdentity = Identity(id);
        link.parentDeviceIdentity = Identity(controller);
        link.parentSubDeviceName = L"回路1";
        link.sequence = static_cast<std::int16_t>(sequence);
        CFasUtil::AddLink(link);
    }
};

using Numbers = std::vector<std::wstring>;

// Series Y holds 1, 2, 5, 9 and becomes 1 to 4 without a question, since it already starts at 1.
// In the loop, series A starts at 3: N keeps that start and gives 3, 4, while Y gives 1, 2. Series
// B starts at 1 and closes its gap the same way under both answers.
TEST_F(RenumberingTest, RearrangementClosesGapsAndAsksOnlyAboutTheFirstSeriesNotFromOne)
{
    const cad::ObjectId a = Numbered(0, L"Y", 1), b = Numbered(100, L"Y", 2), c = Numbered(200, L"Y", 5),
                        d = Numbered(300, L"Y", 9);
    CDeviceNumberRearrangementCmd().Execute();
    EXPECT_FALSE(printed(kQuestion));
    EXPECT_TRUE(printed(L"设备编号重排完成!"));
    EXPECT_EQ(NumbersOf({a, b, c, d}), (Numbers{L"Y01", L"Y02", L"Y03", L"Y04"}));

    // Series A (3, 7) comes before B (1, 4) by key and is asked about.
    for (const auto& [answer, expected] :
         {std::pair{L"N", Numbers{L"A03", L"A04", L"B01", L"B02"}},
          std::pair{L"Y", Numbers{L"A01", L"A02", L"B01", L"B02"}}}) {
        const cad::ObjectId a3 = Numbered(0, L"A", 3), a7 = Numbered(0, L"A", 7), b1 = Numbered(0, L"B", 1),
                            b4 = Numbered(0, L"B", 4);
        cad::CommandLine::instance().clearTranscript();
        answers(std::wstring(answer) + L"\n");
        CDeviceNumberRearrangementCmd().Execute();
        // The first and the last position of the question differ as soon as it is printed twice.
        EXPECT_EQ(transcript().find(kQuestion), transcript().rfind(kQuestion)) << "asked once";
        EXPECT_EQ(NumbersOf({a3, a7, b1, b4}), expected) << answer;
        // The next pass builds the same two series again, so these devices must go first, or A and
        // B would hold eight devices instead of four.
        for (const cad::ObjectId& id : {a3, a7, b1, b4}) {
            cad::ObjectGuard<OstrelRDDevice> gone(id, cad::OpenMode::forWrite);
            gone->erase();
        }
    }
}

// Prefixes a and A form one series, yet a device keeps its own spelling: the result is a01
// followed by A02 and A03. No answer is queued, as the joined series starts at 1.
TEST_F(RenumberingTest, RearrangementJoinsCaseVariantsAndLeavesCustomAndUnnumberedAlone)
{
    const cad::ObjectId one = Numbered(0, L"a", 1), twin1 = Numbered(100, L"A", 2), twin2 = Numbered(200, L"A", 2);
    CDevice custom;
    custom.number.prefix = L"手工-1";
    // A custom number shows its prefix as the whole text, so 手工-1 is not split into a prefix and a
    // number.
    custom.number.SetCustom();
    const cad::ObjectId manual = AddDevice({300, 0, 0}, L"感烟探测器", custom.number);
    const cad::ObjectId none = AddDevice({400, 0, 0});
    CDeviceNumberRearrangementCmd().Execute();
    EXPECT_EQ(NumberOf(one), L"a01");
    const Numbers twins = NumbersOf({twin1, twin2});
    // The twins start with equal numbers, so either may come first; what counts is that they end
    // up with different ones.
    EXPECT_TRUE(twins == (Numbers{L"A02", L"A03"}) || twins == (Numbers{L"A03", L"A02"}));
    EXPECT_EQ(NumberOf(manual), L"手工-1");
    EXPECT_EQ(NumberOf(none), L"");
}

// The links start as Y03, X08, Y01, X02 in sequences 1 to 4, an order that fits neither prefix nor
// number, so the final order can only come from the rearrangement. The single Y answers for series
// X, which starts at 2; series Y starts at 1.
TEST_F(RenumberingTest, RearrangementOrdersEveryLoopByTheNewNumbers)
{
    const cad::ObjectId controller = AddController({-5000, 0, 0}, 1, {L"回路1"});
    const cad::ObjectId y3 = Numbered(0, L"Y", 3), x8 = Numbered(100, L"X", 8), y1 = Numbered(200, L"Y", 1),
                        x2 = Numbered(300, L"X", 2);
    Link(y3, controller, 1);
    Link(x8, controller, 2);
    Link(y1, controller, 3);
    Link(x2, controller, 4);
    answers(L"Y\n");
    CDeviceNumberRearrangementCmd().Execute();
    EXPECT_EQ(NumbersOf({x2, x8, y1, y3}), (Numbers{L"X01", L"X02", L"Y01", L"Y02"}));
    // By prefix, then number.
    EXPECT_EQ(SequenceOn(x2, controller, L"回路1"), 1);
    EXPECT_EQ(SequenceOn(x8, controller, L"回路1"), 2);
    EXPECT_EQ(SequenceOn(y1, controller, L"回路1"), 3);
    EXPECT_EQ(SequenceOn(y3, controller, L"回路1"), 4);
}

// The cancel arrives at the question, before any number is written, so Y03 stays and the closing
// message is not printed.
TEST_F(RenumberingTest, CancellingTheQuestionChangesNothing)
{
    const cad::ObjectId a = Numbered(0, L"Y", 3);
    answers(L"*cancel*\n");
    CDeviceNumberRearrangementCmd().Execute();
    EXPECT_EQ(NumberOf(a), L"Y03");
    EXPECT_FALSE(printed(L"设备编号重排完成"));
}

// H puts the new device after the sample and Q before it. With the sample at Y02, H gives the new
// one Y03; Q gives it Y02 and pushes the sample to Y03. Device three moves to Y04 either way.
TEST_F(RenumberingTest, InsertionAfterOrBeforeTheSampleRenumbersTheSeries)
{
    for (const auto& [where, expected] : {std::pair{L"H", Numbers{L"Y01", L"Y02", L"Y03", L"Y04"}},
                                          std::pair{L"Q", Numbers{L"Y01", L"Y03", L"Y02", L"Y04"}}}) {
        const cad::ObjectId one = Numbered(0, L"Y", 1), sample = Numbered(100, L"Y", 2),
                            three = Numbered(200, L"Y", 3), inserted = AddDevice({300, 0, 0});
        // The empty line ends the selection of devices to insert; the sample and the side are
        // asked for after that.
        answers(Picks({inserted}) + L"\n\n" + pick(sample) + L"\n" + where + L"\n");
        CInsertDeviceNumberCmd().Execute();
        EXPECT_FALSE(printed(kQuestion));
        // One, sample, inserted, three.
        EXPECT_EQ(NumbersOf({one, sample, inserted, three}), expected) << where;
        for (const cad::ObjectId& id : {one, sample, three, inserted}) {
            cad::ObjectGuard<OstrelRDDevice> gone(id, cad::OpenMode::forWrite);
            gone->erase();
        }
    }
}

// N keeps the start at 5, and the series is then counted through without gaps: 5, 6, the inserted
// device 7, and the old 8 is 8 again as the fourth.
TEST_F(RenumberingTest, InsertionAsksUnlessTheSeriesStartsAtOne)
{
    const cad::ObjectId five = Numbered(0, L"Y", 5), six = Numbered(100, L"Y", 6), eight = Numbered(200, L"Y", 8),
                        inserted = AddDevice({300, 0, 0});
    answers(Picks({inserted}) + L"\n\n" + pick(six) + L"\nH\nN\n");
    CInsertDeviceNumberCmd().Execute();
    EXPECT_TRUE(printed(kQuestion));
    EXPECT_EQ(NumbersOf({five, six, inserted, eight}), (Numbers{L"Y05", L"Y06", L"Y07", L"Y08"}));
}

// The chosen devices follow the sample in the order picked: twoMoved becomes Y02 and b1 becomes
// Y03, taking the prefix Y. The other Y02 moves back to Y04 and three to Y05. What remains of
// series B is not renumbered, so b2 keeps B02.
TEST_F(RenumberingTest, InsertedDevicesLeaveTheirSeriesByIdentityNotByNumberText)
{
    // Two devices share Y02; only the one chosen moves.
    const cad::ObjectId one = Numbered(0, L"Y", 1), twoKept = Numbered(100, L"Y", 2),
                        twoMoved = Numbered(200, L"Y", 2), three = Numbered(300, L"Y", 3);
    // A device of another series leaves it, a gap staying there.
    const cad::ObjectId b1 = Numbered(400, L"B", 1), b2 = Numbered(500, L"B", 2);
    answers(Picks({twoMoved, b1}) + L"\n\n" + pick(one) + L"\nH\n");
    CInsertDeviceNumberCmd().Execute();
    EXPECT_EQ(NumbersOf({one, twoMoved, b1, twoKept, three}), (Numbers{L"Y01", L"Y02", L"Y03", L"Y04", L"Y05"}));
    EXPECT_EQ(NumberOf(b2), L"B02");
}

// Style, height 250 and width factor 0.8 differ from what a plain new device is given here, so
// they show that the look was copied. The position is not copied: the number sits at the inserted
// device's own default label point.
TEST_F(RenumberingTest, InsertedDevicesTakeTheSampleTextLook)
{
    const cad::ObjectId style = CTextStyleUtil::Add(L"弱电文字", L"txt.shx", L"gbcbig.shx", 1.0, db());
    const cad::ObjectId sample = Numbered(0, L"Y", 1), inserted = AddDevice({1000, 0, 0});
    OstrelRDDevice::SetTextStyle(sample, style, 250.0, 0.8);
    answers(Picks({inserted}) + L"\n\n" + pick(sample) + L"\nH\n");
    CInsertDeviceNumberCmd().Execute();
    cad::ObjectGuard<OstrelRDDevice> device(inserted, cad::OpenMode::forRead);
    EXPECT_EQ(device->GetTextStyle(), style);
    EXPECT_DOUBLE_EQ(device->GetTextHeight(), 250.0);
    EXPECT_DOUBLE_EQ(device->GetWidthFactor(), 0.8);
    EXPECT_TRUE(device->GetNumberTextPoint().isEqualTo(device->GetDefaultLabelCenterPoint()));
    EXPECT_EQ(NumberOf(inserted), L"Y02");
}

// A sample must carry an automatic number and must not be among the devices to insert. The refusal
// comes before the question about the side, so no H or Q is queued, and the chosen device keeps
// Y01.
TEST_F(RenumberingTest, InsertionRefusesUnusableSamples)
{
    const cad::ObjectId chosen = Numbered(0, L"Y", 1), unnumbered = AddDevice({100, 0, 0});
    CDeviceNumber manualNumber(L"手工", 0, 0, L"");
    manualNumber.SetCustom();
    const cad::ObjectId manual = AddDevice({200, 0, 0}, L"感烟探测器", manualNumber);
    struct Case {
        cad::ObjectId sample;
        const wchar_t* message;
    };
    for (const Case& k : {Case{chosen, L"\n样本设备不能是需要编号的设备!"}, Case{unnumbered, L"\n选择的样本设备没有编号!"},
                          Case{manual, L"\n选择的样本设备是手工编号,不能完成需要的操作!"}}) {
        cad::CommandLine::instance().clearTranscript();
        answers(Picks({chosen}) + L"\n\n" + pick(k.sample) + L"\n");
        CInsertDeviceNumberCmd().Execute();
        EXPECT_TRUE(printed(k.message)) << k.message;
        EXPECT_EQ(NumberOf(chosen), L"Y01");
    }
}

TEST_F(RenumberingTest, ManualNumberOnADeviceEntityIsCustomAndShown)
{
    const cad::ObjectId id = AddDevice({0, 0, 0});
    answers(pick(id) + L"\nI\nFAS-01\n");
    CManualNumberDeviceCmd().Execute();
    EXPECT_TRUE(printed(L"\n成功指定设备编号."));
    const CDevice device = First(id);
    EXPECT_TRUE(device.number.IsCustom());
    EXPECT_EQ(device.number.ToString(), L"FAS-01");
    cad::ObjectGuard<OstrelRDDevice> entity(id, cad::OpenMode::forRead);
    EXPECT_TRUE(entity->GetShowNumberText());
    EXPECT_DOUBLE_EQ(entity->GetTextHeight(), 350.0) << "3.5 at the label scale 100";
}

// S reads the number from a text entity in the drawing, blanks at both ends included. Cancelling
// that pick leaves an empty number, which is refused with a message.
TEST_F(RenumberingTest, ManualNumberFromAPickedTextKeepsItsBlanksAndRefusesEmpty)
{
    const cad::ObjectId id = AddDevice({0, 0, 0});
    auto* label = new cad::Text({0, 2000, 0}, L" A 01 ", cad::ObjectId(), 250.0, 0.0);
    const cad::ObjectId text = add(label);
    answers(pick(id) + L"\nS\n" + pick(text) + L"\n");
    CManualNumberDeviceCmd().Execute();
    EXPECT_EQ(NumberOf(id), L" A 01 ");

    answers(pick(id) + L"\nS\n*cancel*\n");
    CManualNumberDeviceCmd().Execute();
    EXPECT_TRUE(printed(L"\n输入的编号为空, 手工编号失败!"));
}

// A block device keeps its number in XData and shows it in a separate text entity found by handle.
// The symbol's lower right corner is (100, -100) and the text is 350 high, so 0.2 of that is 70
// and the text is aligned at (170, -170).
TEST_F(RenumberingTest, ManualNumberOnABlockDeviceReplacesItsText)
{
    // Has to be written before the command runs, as it switches the devices to plain block
    // references.
    UseBlockDevices();
    CDevice record;
    record.Name = L"感烟探测器";
    const cad::ObjectId block = AddBlockDevice({0, 0, 0}, &record);
    // Holds the input for both runs: each takes a pick, the keyword and the number.
    answers(pick(block) + L"\nI\nA1\n" + pick(block) + L"\nI\nA2\n");
    CManualNumberDeviceCmd().Execute();
    cad::Handle first;
    // Read before the second run, which stores the handle of a new text in its place.
    ASSERT_TRUE(CDeviceUtil::GetNumberTextHandleById(block, first));
    CManualNumberDeviceCmd().Execute();
    cad::Handle second;
    ASSERT_TRUE(CDeviceUtil::GetNumberTextHandleById(block, second));
    EXPECT_TRUE(db()->idOf(first).isErased());
    cad::ObjectGuard<cad::Text> text(db()->idOf(second), cad::OpenMode::forRead);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->textString(), L"A2");
    // 0.2 text heights right of and below the lower right corner.
    EXPECT_TRUE(text->alignmentPoint().isEqualTo({100 + 70, -100 - 70, 0}));
    CDevice stored;
    ASSERT_TRUE(CDeviceUtil::GetDeviceXDataById(block, stored));
    EXPECT_EQ(stored.number.ToString(), L"A2");
    EXPECT_TRUE(stored.number.IsCustom());
}

} // namespace
