/*
 * Checks how a viewport ties its paper rectangle to the view shown inside it, and which changes it
 * refuses. Most cases start from one sheet viewport with round numbers, change it through setters,
 * grips or a transform, and read back the result or what was drawn. The viewports are not posted
 * to the database, which only supplies the layers and clip entities they name by id. The last case
 * puts a clone and a DXF round trip through the same field check.
 */
#include "host/database/entities/EntityFixture.h"
#include "host/database/entities/RecordingDraw.h"

#include "host/database/entities/Circle.h"
#include "host/database/entities/Viewport.h"

using namespace cad;

class ViewportTest : public EntityFixture {
protected:
    // Covers 50 to 350 by 100 to 200 on paper. The caller owns the object and wraps it in a
    // unique_ptr.
    static Viewport* sheetViewport()
    {
        auto* vp = new Viewport();
        vp->setCenterPoint({200, 150, 0});
        vp->setWidth(300);
        vp->setHeight(100);
        vp->setViewCenter({5000, 4000});
        vp->setViewHeight(10000);
        return vp;
    }
};

TEST_F(ViewportTest, CustomScaleIsPaperHeightPerViewHeight)
{
    std::unique_ptr<Viewport> vp(sheetViewport());
    EXPECT_DOUBLE_EQ(vp->customScale(), 0.01);
    // Setting the scale keeps the paper height and changes the view height: 100 / 0.02 = 5000.
    ASSERT_EQ(vp->setCustomScale(0.02), Status::ok);
    EXPECT_DOUBLE_EQ(vp->viewHeight(), 5000);
    EXPECT_EQ(vp->setCustomScale(0), Status::invalidInput);
    EXPECT_EQ(vp->setWidth(-1), Status::invalidInput);
}

TEST_F(ViewportTest, FrameIsDrawnUnlessAClipEntityTakesItsPlace)
{
    std::unique_ptr<Viewport> vp(sheetViewport());
    RecordingDraw draw;
    vp->worldDraw(&draw);
    ASSERT_EQ(draw.polylines.size(), 1u);
    ASSERT_EQ(draw.polylines[0].points.size(), 5u);
    // The corners lie half the size from the centre: 200 - 150 = 50 and 150 - 50 = 100 here, 350
    // and 200 at the opposite corner.
    expectPoint(draw.polylines[0].points[0], {50, 100, 0});
    expectPoint(draw.polylines[0].points[2], {350, 200, 0});

    const ObjectId clip = post(new Circle({200, 150, 0}, Vector3d::kZAxis, 40));
    ASSERT_EQ(vp->setNonRectClipEntityId(clip), Status::ok);
    ASSERT_EQ(vp->setNonRectClipOn(), Status::ok);
    EXPECT_TRUE(vp->isNonRectClipOn());
    RecordingDraw clipped;
    vp->worldDraw(&clipped);
    EXPECT_TRUE(clipped.polylines.empty());
    // The current layer is a valid id but no entity, so it cannot become the clip boundary.
    EXPECT_EQ(vp->setNonRectClipEntityId(db->clayer()), Status::wrongObjectType);
}

TEST_F(ViewportTest, ScalingKeepsTheCustomScaleAndCornerGripsResize)
{
    std::unique_ptr<Viewport> vp(sheetViewport());
    ASSERT_EQ(vp->transformBy(Matrix3d::scaling(2.0)), Status::ok);
    expectPoint(vp->centerPoint(), {400, 300, 0});
    EXPECT_DOUBLE_EQ(vp->width(), 600);
    // Holds only if the view height doubles with the paper height: 200 / 20000 is still 0.01.
    EXPECT_DOUBLE_EQ(vp->customScale(), 0.01);
    EXPECT_EQ(vp->transformBy(Matrix3d::rotation(0.5, Vector3d::kZAxis)), Status::notApplicable);
    EXPECT_EQ(vp->transformBy(Matrix3d::scaling(2, 1, 1)), Status::cannotScaleNonUniformly);

    Point3dArray grips;
    vp->getGripPoints(grips);
    ASSERT_EQ(grips.size(), 5u);
    // The lower left corner stays at (100, 200), so the size grows by the whole move and the
    // centre shifts by half of it, (5, 10).
    ASSERT_EQ(vp->moveGripPointsAt({3}, {10, 20, 0}), Status::ok); // upper right
    EXPECT_DOUBLE_EQ(vp->width(), 610);
    EXPECT_DOUBLE_EQ(vp->height(), 220);
    expectPoint(vp->centerPoint(), {405, 310, 0});
}

TEST_F(ViewportTest, LayersFreezeAndThawPerViewport)
{
    const ObjectId a = addLayer(L"A", 1), b = addLayer(L"B", 2);
    Viewport vp;
    ASSERT_EQ(vp.freezeLayersInViewport({a, b, a}), Status::ok);
    ObjectIdArray frozen;
    vp.getFrozenLayerList(frozen);
    // The repeated id is dropped and the order of first mention is kept.
    EXPECT_EQ(frozen, (ObjectIdArray{a, b}));
    ASSERT_EQ(vp.thawLayersInViewport({a}), Status::ok);
    EXPECT_FALSE(vp.isLayerFrozenInViewport(a));
    EXPECT_TRUE(vp.isLayerFrozenInViewport(b));
    EXPECT_EQ(vp.freezeLayersInViewport({db->modelSpaceId()}), Status::invalidInput);
    vp.thawAllLayersInViewport();
    EXPECT_FALSE(vp.isLayerFrozenInViewport(b));
}

TEST_F(ViewportTest, CloneAndDrawingFileFormRestoreEveryField)
{
    const ObjectId layer = addLayer(L"FROZEN", 3);
    const ObjectId clip = post(new Circle({0, 0, 0}, Vector3d::kZAxis, 10));
    std::unique_ptr<Viewport> vp(sheetViewport());
    vp->setViewTarget({1, 2, 3});
    vp->setViewDirection({0, -1, 1});
    vp->setTwistAngle(0.3);
    vp->setLensLength(35);
    vp->setOff();
    vp->setLocked();
    vp->setNonRectClipEntityId(clip);
    vp->setNonRectClipOn();
    vp->freezeLayersInViewport({layer});
    vp->setNumber(3);
    vp->setLayer(L"0");

    auto check = [&](const Viewport& c) {
        expectPoint(c.centerPoint(), {200, 150, 0}, 0);
        EXPECT_EQ(c.width(), 300);
        EXPECT_EQ(c.height(), 100);
        EXPECT_EQ(c.viewCenter().x, 5000);
        EXPECT_EQ(c.viewCenter().y, 4000);
        EXPECT_EQ(c.viewHeight(), 10000);
        expectPoint(c.viewTarget(), {1, 2, 3}, 0);
        expectPoint(Point3d() + c.viewDirection(), {0, -1, 1}, 0);
        EXPECT_NEAR(c.twistAngle(), 0.3, 1e-12);
        EXPECT_EQ(c.lensLength(), 35);
        EXPECT_FALSE(c.isOn());
        EXPECT_TRUE(c.isLocked());
        EXPECT_TRUE(c.isNonRectClipOn());
        EXPECT_EQ(c.nonRectClipEntityId(), clip);
        EXPECT_TRUE(c.isLayerFrozenInViewport(layer));
        EXPECT_EQ(c.number(), 3);
    };
    auto copy = cloneOf(*vp);
    ASSERT_TRUE(copy);
    check(*copy);
    check(*dxfRoundTrip(*vp));

    MemoryDxfFiler groups(db.get());
    vp->dxfOutFields(&groups);
    // Looks at the raw groups, since a round trip would also pass if writer and reader agreed on a
    // wrong status.
    for (const TypedValue& v : groups.groups()) {
        if (v.code() == 68) {
            EXPECT_EQ(v.asInt(), 0) << "an off viewport has status 0";
        }
    }
}
