/*
 * Checks the text file written for the exchange, the conversion of points between the drawing and
 * the exchange, and the list of item records. The export cases run on a drawing that holds tray
 * parts and compare the written bytes and the message boxes shown. The point and item cases work
 * on plain values and need no drawing.
 */
#include "appcommon/CPdmsIOUtility.h"

#include "common/drawing/BlockTestSupport.h"

#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelElbow.h"

#include "host/base/RxClass.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using cad::Point3d;

namespace {

// A drawing with a tray run, an elbow and a line, the tray classes
// registered as the entity module registers them.
class CPdmsIOUtilityTest : public BlockTest {
protected:
    // The tray classes are registered and the class hierarchy is built before the first tray
    // entity is made and added, because the drawing relies on the registered classes.
    void SetUp() override
    {
        BlockTest::SetUp();
        OstrelComponent::rxInit();
        OstrelBridge::rxInit();
        OstrelLink::rxInit();
        OstrelElbow::rxInit();
        cad::RxClass::buildClassHierarchy();
        auto* run = new OstrelBridge();
        run->SetStartPoint({0, 0, 3000}, true);
        run->SetEndPoint({6000, 0, 3000}, true);
        run->SetWidth(400);
        add(run);
        add(new OstrelElbow());
        add(line(0, 0, 10, 10));
    }
    std::string contents(const std::string& name) const
    {
        // Read as bytes, so that the CR LF at the end of the header can be compared.
        std::ifstream in(folder_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(CPdmsIOUtilityTest, TheFileHoldsItsHeaderLineWhateverTheDrawingHolds)
{
    const CPdmsIOUtility exchange;
    exchange.ExportFile(file("zero.txt").c_str(), Point3d());
    EXPECT_EQ(contents("zero.txt"), "FileInfo,0.0000,0.0000,0.0000\r\n");
    // Numbers are written with four decimals and rounded: 30000.123456 becomes 30000.1235.
    exchange.ExportFile(file("origin.txt").c_str(), Point3d(1.5, -2.25, 30000.123456));
    EXPECT_EQ(contents("origin.txt"), "FileInfo,1.5000,-2.2500,30000.1235\r\n");
    // A successful export shows no message.
    EXPECT_TRUE(messageBoxes().empty());
}

TEST_F(CPdmsIOUtilityTest, AFileThatCannotBeWrittenIsReportedAndKept)
{
    std::ofstream(folder_ / "kept.txt") << "earlier";
    const CPdmsIOUtility exchange;
    // kept.txt is a file and not a folder, so nothing can be created beneath it.
    exchange.ExportFile(file("kept.txt/inside.txt").c_str(), Point3d());
    exchange.ExportFile(nullptr, Point3d());
    // One message for each of the two calls: a null path is reported like a path that cannot be
    // opened.
    EXPECT_EQ(messageBoxes(), (std::vector<std::wstring>{L"读取文件失败!", L"读取文件失败!"}));
    EXPECT_EQ(contents("kept.txt"), "earlier");
}

TEST(CPdmsIOUtilityPoints, ExchangePointsGoThereAndBack)
{
    const Point3d origin(100, 200, 3);
    const Point3d point(150.5, 180, 3.25);
    const Point3d exchanged = CPdmsIOUtility::ToExchangePoint(point, origin, 1000);
    // The origin is subtracted before scaling: (150.5 - 100) * 1000 = 50500, (180 - 200) * 1000 =
    // -20000 and (3.25 - 3) * 1000 = 250. The way back divides first and then adds the origin.
    EXPECT_TRUE(exchanged.isEqualTo(Point3d(50500, -20000, 250)));
    EXPECT_TRUE(CPdmsIOUtility::FromExchangePoint(exchanged, origin, 1000).isEqualTo(point));
    // A scale of 0 counts as 1 both ways, so nothing is lost or divided by 0.
    EXPECT_TRUE(CPdmsIOUtility::ToExchangePoint(point, origin, 0).isEqualTo(Point3d(50.5, -20, 0.25)));
    EXPECT_TRUE(CPdmsIOUtility::FromExchangePoint(Point3d(50.5, -20, 0.25), origin, 0).isEqualTo(point));
    EXPECT_EQ(CPdmsIOUtility::FormatPoint(Point3d(1, -2.5, 1e-5)), L"1.0000,-2.5000,0.0000");
    // A null part gives an empty line instead of being read.
    EXPECT_EQ(CPdmsIOUtility::FormatBridgeLine(nullptr, origin), L"");
    EXPECT_EQ(CPdmsIOUtility::FormatLinkLine(nullptr, origin), L"");
}

TEST(CPdmsIOUtilityItems, ItemsAreCopiesAndOutOfRangeLeavesTheRecord)
{
    CPdmsIOUtility exchange;
    EXPECT_EQ(exchange.GetItemCount(), 0);
    CPdmsItemRecord item{L"A", L"B", L"C", 7, Point3d(1, 2, 3), Point3d(4, 5, 6)};
    exchange.AddItem(item);
    // Changed after it was added; the record at index 0 must still read "A".
    item.m_strFirst = L"changed";
    exchange.AddItem(item);
    CPdmsItemRecord read;
    ASSERT_TRUE(exchange.GetItem(0, read));
    EXPECT_EQ(read.m_strFirst, L"A");
    EXPECT_EQ(read.m_nValue, 7);
    EXPECT_TRUE(read.m_ptSecond.isEqualTo(Point3d(4, 5, 6)));
    // One below the first index and one past the last, as two items are stored.
    for (int index : {-1, 2}) {
        // Made anew for each index, so a change by one call cannot hide in the next.
        CPdmsItemRecord untouched{L"keep", L"", L"", 1, Point3d(), Point3d()};
        EXPECT_FALSE(exchange.GetItem(index, untouched));
        EXPECT_EQ(untouched.m_strFirst, L"keep");
    }
    exchange.ClearItems();
    EXPECT_EQ(exchange.GetItemCount(), 0);
}

} // namespace
