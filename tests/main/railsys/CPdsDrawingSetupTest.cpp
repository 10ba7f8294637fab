#include "main/railsys/CPdsDrawingSetup.h"

#include "main/topology/CStationModel.h"

#include "appcommon/DeviceDrawingTestSupport.h"

#include "common/drawing/CBlockUtil.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Polyline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PdsDrawingSetupTest : public DeviceDrawingTest {
protected:
    // A device of the type drawn with a block of the size, its base point
    // at the lower left.
    CDeviceIdentity drawnDevice(int type, double width, double height)
    {
        auto* outline = new cad::Polyline();
        const cad::Point2d corners[] = {{0, 0}, {width, 0}, {width, height}, {0, height}};
        for (unsigned i = 0; i < 4; ++i)
            outline->addVertexAt(i, corners[i]);
        outline->setClosed(true);
        const cad::ObjectId block = CBlockUtil::AddBlockDef(L"符号" + std::to_wstring(++blocks_), {outline}, db());
        const CDeviceIdentity identity = AddDevice(L"设备" + std::to_wstring(blocks_), 3, type);
        cad::ObjectGuard<OstrelRDDevice> entity(identity.GetObjectId(), cad::OpenMode::forWrite);
        entity->Set(block, {}, cad::Scale3d(1.0), 0.0);
        return identity;
    }

    int blocks_ = 0;
};

// U is the tallest outlet by the factor, W the widest by 3, both over the
// drawing scale, each from its own outlet; frames and other devices count
// for nothing.
TEST_F(PdsDrawingSetupTest, UnitsComeFromTheOutletsSymbolsAtTheScale)
{
    drawnDevice(1002, 300, 600);
    drawnDevice(1002, 500, 200);
    drawnDevice(1001, 5000, 5000);
    drawnDevice(3, 4000, 4000);
    const CStationModel model = CStationModel::ReadWorkingDrawing();
    const CPdsDrawingSetup::Units units = CPdsDrawingSetup::MeasureUnits(model, {1002}, 2, 1.5);
    EXPECT_DOUBLE_EQ(units.dWidth, 500.0 / 2 * 3);
    EXPECT_DOUBLE_EQ(units.dHeight, 600.0 / 2 * 1.5);
    const CPdsDrawingSetup::Units none = CPdsDrawingSetup::MeasureUnits(model, {3503}, 2, 1.0);
    EXPECT_EQ(none.dWidth, 0.0);
    EXPECT_EQ(none.dHeight, 0.0);
}

TEST_F(PdsDrawingSetupTest, FramesAreTheDevicesOfTheFrameTypesInModelOrder)
{
    const CDeviceIdentity box = drawnDevice(3502, 100, 100);
    drawnDevice(3503, 100, 100);
    const CDeviceIdentity frame = drawnDevice(3501, 100, 100);
    const std::vector<CDevice> frames =
        CPdsDrawingSetup::GetFrames(CStationModel::ReadWorkingDrawing(), {3501, 3502});
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].identity, box);
    EXPECT_EQ(frames[1].identity, frame);
}

} // namespace
