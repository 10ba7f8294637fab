/*
 * Checks how a straight run behaves under the host's editing operations: grips, transforms, snaps,
 * intersection, explode, listing and copying. Most operations treat the run as a plan object: it
 * may be moved, scaled and turned in x and y, but its elevations stay, and snaps, extents and
 * intersections are reported at elevation 0. Exploding is different, since it writes polylines at
 * the run's own elevation straight into a drawing. Those tests read the results back from model
 * space through a small holder that keeps the polylines open while they are inspected.
 */
#include "BridgeTestSupport.h"

#include "host/database/Database.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/Matrix3d.h"
#include "host/geometry/Plane.h"

#include <memory>

namespace {

// The polylines of a database's model space, opened for read.
struct ModelSpacePolylines {
    // Collects the polylines in model space order, which the tests rely on when they address them
    // by index. Entities that do not open as a polyline are left out.
    explicit ModelSpacePolylines(cad::Database* pDb)
    {
        cad::ObjectGuard<cad::BlockTableRecord> space(pDb->modelSpaceId(), cad::OpenMode::forRead);
        for (cad::ObjectId id : space->entityIds()) {
            cad::Polyline* pPline = nullptr;
            if (cad::openObject(pPline, id, cad::OpenMode::forRead) == cad::Status::ok)
                plines.push_back(pPline);
        }
    }
    // Closes what the constructor opened. A holder has to go before its database does, so it is
    // declared after the database in the same scope.
    ~ModelSpacePolylines()
    {
        for (cad::Polyline* pPline : plines)
            pPline->close();
    }
    std::vector<cad::Polyline*> plines;
};

} // namespace

TEST_F(BridgeTest, GripsAndStretchMoveEndsInPlan)
{
    std::unique_ptr<OstrelBridge> run(NewRun({0, 0, 3000}, {1000, 0, 3000}));
    cad::Point3dArray grips;
    ASSERT_EQ(run->getGripPoints(grips), cad::Status::ok);
    ASSERT_EQ(grips.size(), 2u);
    EXPECT_TRUE(NearBridgePoint(grips[0], {0, 0, 3000}));
    EXPECT_TRUE(NearBridgePoint(grips[1], {1000, 0, 3000}));
    cad::Point3dArray stretch;
    run->getStretchPoints(stretch);
    // Stretching uses the same two points as the grips, in the same order, so index 0 is the start
    // and index 1 the end in both calls below.
    EXPECT_EQ(stretch, grips);

    // Index 7 matches no grip and is ignored without an error. Index 1 moves the end by 100 and
    // 50, while the 200 in z is dropped.
    EXPECT_EQ(run->moveGripPointsAt({1, 7}, {100, 50, 200}), cad::Status::ok);
    EXPECT_TRUE(NearBridgePoint(run->GetEndPoint(), {1100, 50, 3000}));
    EXPECT_TRUE(NearBridgePoint(run->GetStartPoint(), {0, 0, 3000}));
    // With both indices the run moves as a whole: the start goes to -10 and the end from 1100 to
    // 1090. The 99 in z is dropped again.
    EXPECT_EQ(run->moveStretchPointsAt({0, 1}, {-10, 0, 99}), cad::Status::ok);
    EXPECT_TRUE(NearBridgePoint(run->GetStartPoint(), {-10, 0, 3000}));
    EXPECT_TRUE(NearBridgePoint(run->GetEndPoint(), {1090, 50, 3000}));
}

// Transforms act in plan: elevations stay, widths follow the scale, the
// section length does not.
TEST_F(BridgeTest, TransformsWorkInPlan)
{
    std::unique_ptr<OstrelBridge> run(NewRun({0, 0, 3000}, {1000, 0, 3000}));
    run->SetHasBreakLine(true);
    // A move straight up has no part in plan, so the run stays where it is.
    run->transformBy(cad::Matrix3d::translation({0, 0, 500}));
    EXPECT_TRUE(NearBridgePoint(run->GetStartPoint(), {0, 0, 3000}));
    run->transformBy(cad::Matrix3d::translation({1000, 0, 500}));
    EXPECT_TRUE(NearBridgePoint(run->GetStartPoint(), {1000, 0, 3000}));
    EXPECT_TRUE(NearBridgePoint(run->GetEndPoint(), {2000, 0, 3000}));

    // Scaling about x = 1000 takes the end from 2000 to 3000. The matrix on its own would also
    // lift the elevation from 3000 to 6000, which must not happen.
    run->transformBy(cad::Matrix3d::scaling(2.0, {1000, 0, 0}));
    EXPECT_TRUE(NearBridgePoint(run->GetEndPoint(), {3000, 0, 3000}));
    EXPECT_DOUBLE_EQ(run->GetLength(), 2000);
    // Width and thickness double from 300 and 100 with the scale, but the section length stays at
    // 2000.
    EXPECT_DOUBLE_EQ(run->GetWidth(), 600);
    EXPECT_DOUBLE_EQ(run->GetThickness(), 200);
    EXPECT_DOUBLE_EQ(run->GetSegLength(), 2000);

    run->transformBy(cad::Matrix3d::rotation(cad::kPi / 2, cad::Vector3d::kZAxis, {1000, 0, 0}));
    EXPECT_TRUE(NearBridgePoint(run->GetEndPoint(), {1000, 2000, 3000}));
    EXPECT_TRUE(run->GetNormal().isEqualTo({0, 0, 1}, kBridgeTight));

    // Mirrors across the y axis, so x changes sign. The width has to stay positive although a
    // mirroring reverses orientation.
    run->transformBy(cad::Matrix3d::mirroring(cad::Point3d(0, 0, 0), cad::Vector3d(0, 1, 0)));
    EXPECT_TRUE(NearBridgePoint(run->GetEndPoint(), {-1000, 2000, 3000}));
    EXPECT_DOUBLE_EQ(run->GetWidth(), 600);
}

TEST_F(BridgeTest, SnapsAndExtentsLieInThePlan)
{
    std::unique_ptr<OstrelBridge> run(NewRun({0, 0, 3000}, {1000, 0, 3000}));
    cad::Point3dArray snaps;
    cad::IntArray geomIds;
    ASSERT_EQ(run->getOsnapPoints(cad::OsnapMode::end, 0, {1000, 0, 3000}, {}, cad::Matrix3d(), snaps, geomIds),
              cad::Status::ok);
    ASSERT_FALSE(snaps.empty());
    bool endOfCentreLine = false;
    for (const cad::Point3d& pt : snaps) {
        // The point was picked at elevation 3000, yet the snaps have to come back at 0.
        EXPECT_EQ(pt.z, 0.0);
        endOfCentreLine = endOfCentreLine || NearBridgePoint(pt, {1000, 0, 0});
    }
    EXPECT_TRUE(endOfCentreLine);
    // Emptied so that the search below sees the midpoints alone and not the end points found
    // before.
    snaps.clear();
    run->getOsnapPoints(cad::OsnapMode::mid, 0, {500, 0, 0}, {}, cad::Matrix3d(), snaps, geomIds);
    // The midpoint of the left side, 150 off the centre line, shows that the outline offers snaps
    // as well as the centre line.
    EXPECT_NE(std::find_if(snaps.begin(), snaps.end(), [](const auto& p) { return NearBridgePoint(p, {500, 150, 0}); }),
              snaps.end());

    cad::Extents3d extents;
    ASSERT_EQ(run->getGeomExtents(extents), cad::Status::ok);
    EXPECT_TRUE(NearBridgePoint(extents.minPoint(), {0, -150, 0}));
    EXPECT_TRUE(NearBridgePoint(extents.maxPoint(), {1000, 150, 0}));
}

TEST_F(BridgeTest, IntersectsThroughItsCentreLine)
{
    std::unique_ptr<OstrelBridge> run(NewRun({0, 0, 3000}, {1000, 0, 3000}));
    // The line lies at elevation 0 and the run at 3000, so in space they never meet. The crossing
    // is found in plan.
    const cad::Line across({400, -500, 0}, {400, 500, 0});
    cad::Point3dArray points;
    ASSERT_EQ(run->intersectWith(&across, cad::Intersect::onBothOperands, points), cad::Status::ok);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_TRUE(NearBridgePoint(points[0], {400, 0, 0}));

    cad::Point3dArray projected;
    run->intersectWith(&across, cad::Intersect::onBothOperands, cad::Plane(), projected);
    EXPECT_EQ(projected, points);

    const cad::Line beside({400, 100, 0}, {600, 100, 0}); // inside the outline, off the centre line
    cad::Point3dArray none;
    run->intersectWith(&beside, cad::Intersect::onBothOperands, none);
    EXPECT_TRUE(none.empty());
}

// Exploding writes the outline and centre line into model space of the
// run's own drawing and hands nothing back.
TEST_F(BridgeTest, ExplodeWritesPolylinesIntoItsDrawing)
{
    // A second database besides the fixture's own, so that polylines written into the wrong
    // drawing are noticed.
    cad::Database other(true, true);
    OstrelBridge* pRun = NewRun({0, 0, 3000}, {6000, 0, 3000});
    pRun->SetHasBreakLine(true);
    pRun->SetIsDrawCenterLine(true);
    pRun->SetCenterLineColorIndex(4);
    pRun->SetCenterLineWidth(1.5);
    pRun->SetLineWidth(2);
    pRun->setColorIndex(2);
    const cad::ObjectId id = addToModelSpace(&other, pRun);
    {
        // The inner scope closes the run again before the polylines are read back.
        cad::ObjectGuard<OstrelBridge> run(id, cad::OpenMode::forRead);
        cad::EntityArray pieces;
        EXPECT_EQ(run->explode(pieces), cad::Status::ok);
        EXPECT_TRUE(pieces.empty());
    }
    EXPECT_TRUE(ModelSpacePolylines(db()).plines.empty());
    const ModelSpacePolylines written(&other);
    // Four outline lines and the centre line. The run also asks for section marks, but these are
    // not written.
    ASSERT_EQ(written.plines.size(), 5u);
    for (std::size_t i = 0; i < 4; ++i) {
        double width = 0;
        written.plines[i]->getConstantWidth(width);
        EXPECT_EQ(width, 2);
        EXPECT_EQ(written.plines[i]->colorIndex(), 2);
        // Unlike the flattened plan polylines, the exploded ones keep the run's elevation.
        EXPECT_EQ(written.plines[i]->elevation(), 3000);
        EXPECT_EQ(written.plines[i]->numVerts(), 2u);
    }
    cad::Point3d capStart;
    written.plines[1]->getPointAt(0, capStart);
    EXPECT_TRUE(NearBridgePoint(capStart, {6000, -150, 3000})); // right side, then the end cap
    double centreWidth = 0;
    written.plines[4]->getConstantWidth(centreWidth);
    EXPECT_EQ(centreWidth, 1.5);
    EXPECT_EQ(written.plines[4]->colorIndex(), 4);
}

TEST_F(BridgeTest, ExplodeLeavesOutHiddenCaps)
{
    OstrelBridge* pRun = NewRun({0, 0, 0}, {6000, 0, 0});
    pRun->SetIsDrawStartCap(false);
    pRun->SetIsDrawEndCap(false);
    cad::EntityArray pieces;
    EXPECT_EQ(pRun->explode(pieces), cad::Status::ok); // in no drawing: the working one
    // This run was never added to a drawing, so the test still owns it and has to delete it.
    delete pRun;
    const ModelSpacePolylines written(db());
    ASSERT_EQ(written.plines.size(), 2u);
    cad::Point3d pt;
    written.plines[1]->getPointAt(0, pt);
    // With the caps gone the left side follows the right one directly. It is drawn back from the
    // end, hence its first point at x = 6000.
    EXPECT_TRUE(NearBridgePoint(pt, {6000, 150, 0}));
}

TEST_F(BridgeTest, ListsItsDataThenTheEntity)
{
    OstrelBridge* pRun = NewRun({0, 0, 0}, {6000, 0, 0});
    Fill(*pRun);
    pRun->SetHasCover(false);
    const cad::ObjectId id = add(pRun);
    // Drops whatever was printed before, because the whole transcript is compared with the
    // expected text.
    cad::CommandLine::instance().clearTranscript();
    {
        cad::ObjectGuard<OstrelBridge> run(id, cad::OpenMode::forRead);
        run->list();
    }
    // The first line's "\n" meets an empty command line and starts no line.
    const std::wstring expected = L"属性信息\n类型: 槽式桥架\n工程名称:钢制桥架\n规格:400×150\n单位:m"
                                  L"\n公式:L*1.05\n备注:热镀锌\n\t有无盖板:无\n\t允许占积率:0.5000"
                                  L"\n\t允许最大缆流:42\nOstrelBridge  Layer: \"0\"  Handle = " +
                                  id.handle().toString();
    EXPECT_EQ(transcript(), expected);
}

// Copies made by the host carry every field.
TEST_F(BridgeTest, HostClonesCarryEveryField)
{
    OstrelBridge* pRun = new OstrelBridge();
    Fill(*pRun);
    const cad::ObjectId id = add(pRun);
    cad::ObjectGuard<OstrelBridge> run(id, cad::OpenMode::forRead);
    std::unique_ptr<cad::DbObject> copy(run->clone());
    ASSERT_NE(OstrelBridge::cast(copy.get()), nullptr);
    // Compares the clone with its source field by field, so a field left out of filing shows up
    // here.
    ExpectSameFields(*OstrelBridge::cast(copy.get()), *run.object());

    cad::Entity* pMoved = nullptr;
    ASSERT_EQ(run->getTransformedCopy(cad::Matrix3d::translation({10, 0, 0}), pMoved), cad::Status::ok);
    std::unique_ptr<cad::Entity> moved(pMoved);
    // The start was filled in as (100, 200, 3000) and the copy is moved by 10 in x. The remark
    // below shows that a transformed copy carries more than the geometry.
    EXPECT_TRUE(NearBridgePoint(OstrelBridge::cast(moved.get())->GetStartPoint(), {110, 200, 3000}));
    EXPECT_EQ(OstrelBridge::cast(moved.get())->GetRemark(), L"热镀锌");
}
