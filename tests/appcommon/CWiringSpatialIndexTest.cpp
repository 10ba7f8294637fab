// The wiring index answers what the entities' own extents answer: block
// devices take their symbol's extents from the first device of the same
// block, rotation and scale, moved to their positions.
#include "appcommon/CWiringSpatialIndex.h"

#include "WiringTestSupport.h"

#include "common/geometry/CGeRectangleUtil.h"

#include "host/database/entities/AttributeDefinition.h"
#include "host/database/entities/Line.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

class CWiringSpatialIndexTest : public WiringTest {
protected:
    // A symbol with lines, an arc-bearing circle and a tag, off its origin,
    // so that rotations and scales change its box.
    cad::ObjectId TaggedSymbol()
    {
        auto* tag = new cad::AttributeDefinition();
        tag->setTag(L"编号");
        tag->setTextString(L"SD-1");
        tag->setPosition({30, 60, 0});
        tag->setHeight(25);
        return CBlockUtil::AddBlockDef(L"带标记设备",
                                       {new cad::Line({-50, -20, 0}, {80, -20, 0}),
                                        new cad::Line({80, -20, 0}, {80, 40, 0}),
                                        new cad::Circle({10, 10, 0}, cad::Vector3d::kZAxis, 35.0), tag},
                                       db());
    }
    cad::ObjectId Device(cad::ObjectId symbol, const cad::Point3d& position, double scale, double rotation)
    {
        auto* device = new OstrelRDDevice();
        device->Set(symbol, position, cad::Scale3d(scale), rotation);
        return add(device);
    }
    // The entities of the list whose own extents meet the square, in list order.
    static cad::ObjectIdArray MeetingByOwnExtents(const cad::ObjectIdArray& ids, const cad::Point2d& pt, double half)
    {
        cad::ObjectIdArray meeting;
        for (const cad::ObjectId& id : ids) {
            cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
            cad::Extents3d box;
            if (entity->getGeomExtents(box) == cad::Status::ok &&
                CGeRectangleUtil::IntersectWithRectangle(box.minPoint().convert2d(), box.maxPoint().convert2d(),
                                                         {pt.x - half, pt.y - half}, {pt.x + half, pt.y + half}, 1e-7))
                meeting.push_back(id);
        }
        return meeting;
    }
};

TEST_F(CWiringSpatialIndexTest, DevicesSharingASymbolMeetAsTheirOwnExtentsSay)
{
    const cad::ObjectId symbol = TaggedSymbol();
    cad::ObjectIdArray wiring;
    // Each rotation and scale twice, far apart, so the second takes the first's box.
    for (const double rotation : {0.0, std::numbers::pi / 2, 0.7, std::numbers::pi})
        for (const double scale : {1.0, 2.5})
            for (const double x : {0.0, 5000.0})
                wiring.push_back(Device(symbol, {x + 1000 * rotation, 800 * scale, 0}, scale, rotation));
    wiring.push_back(addTray({-300, -300, 0}, {7000, -300, 0}));
    wiring.push_back(addPipe({{-200, 0}, {-200, 3000}}, 0));
    add(new cad::Line({0, 0, 0}, {7000, 3000, 0})); // no wiring: never a candidate

    const CWiringSpatialIndex index(db());
    int meetings = 0;
    for (double x = -400; x <= 7500; x += 37.5) {
        for (double y = -400; y <= 2800; y += 37.5) {
            cad::ObjectIdArray found;
            for (const CWiringSpatialIndex::Candidate& candidate : index.Near({x, y}, 10))
                found.push_back(candidate.id);
            ASSERT_EQ(found, MeetingByOwnExtents(wiring, {x, y}, 10)) << x << "," << y;
            meetings += found.empty() ? 0 : 1;
        }
    }
    EXPECT_GT(meetings, 100) << "the grid of points meets the devices";
}

} // namespace
