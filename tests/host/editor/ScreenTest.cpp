// What the screen shows besides the drawing: temporary vectors, display
// updates, and what a jig drags, drawn in the current view.

#include "EditorFixture.h"

#include "host/database/Entity.h"
#include "host/editor/BuiltinCommands.h"
#include "host/editor/ActiveViewport.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/CoordinateSystems.h"
#include "host/editor/Display.h"
#include "host/editor/Jig.h"
#include "host/editor/ResultCode.h"
#include "host/geometry/Point2d.h"
#include "host/gi/GiViewport.h"
#include "host/gi/GiViewportDraw.h"

#include <numbers>
#include <vector>

using namespace cad;

namespace {

// An entity that only draws for a view, noting the views it was drawn in.
class ViewNotingEntity : public Entity {
public:
    std::vector<double> viewHeights;

protected:
    bool subWorldDraw(GiWorldDraw*) override { return false; }
    void subViewportDraw(GiViewportDraw* vd) override
    {
        Point2d lowerLeft, upperRight;
        vd->viewport().getViewportDcsCorners(lowerLeft, upperRight);
        viewHeights.push_back(upperRight.y - lowerLeft.y);
    }
};

class NotingJig : public Jig {
public:
    DragStatus sampler() override { return acquirePoint(point_); }
    bool update() override { return true; }
    Entity* entity() const override { return const_cast<ViewNotingEntity*>(&entity_); }
    const std::vector<double>& viewHeights() const { return entity_.viewHeights; }

private:
    ViewNotingEntity entity_;
    Point3d point_;
};

} // namespace

class ScreenTest : public EditorFixture {};

TEST_F(ScreenTest, VectorsStayOverTheViewUntilTheNextRedraw)
{
    setCurrentUcs(Matrix3d::translation(Vector3d(5, 0, 0)) * Matrix3d::rotation(std::numbers::pi / 2, Vector3d::kZAxis));
    EXPECT_EQ(grDraw(Point3d(0, 0, 0), Point3d(1, 0, 0), 1, 0), rt::normal);
    EXPECT_EQ(grDraw(Point3d(0, 0, 0), Point3d(0, 1, 0), 3, 1), rt::normal);
    const auto vectors = screenVectors();
    ASSERT_EQ(vectors.size(), 2u);
    EXPECT_TRUE(vectors[0].from.isEqualTo(Point3d(5, 0, 0))); // kept in world coordinates
    EXPECT_TRUE(vectors[0].to.isEqualTo(Point3d(5, 1, 0)));
    EXPECT_EQ(vectors[0].color, 1);
    EXPECT_FALSE(vectors[0].highlight);
    EXPECT_EQ(vectors[1].color, 3);
    EXPECT_TRUE(vectors[1].highlight);

    EXPECT_EQ(redraw(), rt::normal);
    EXPECT_TRUE(screenVectors().empty());

    // A new view is drawn afresh: the vectors drawn over the old one go.
    grDraw(Point3d(0, 0, 0), Point3d(1, 0, 0), 1, 0);
    ViewState view = doc_->view();
    view.height *= 2;
    ActiveViewport::setView(*doc_, view);
    EXPECT_TRUE(screenVectors().empty());

    // So does a regeneration.
    grDraw(Point3d(0, 0, 0), Point3d(1, 0, 0), 1, 0);
    BuiltinCommands::registerAll();
    EXPECT_EQ(CommandProcessor::instance().command({L"REGEN"}), rt::normal);
    EXPECT_TRUE(screenVectors().empty());
}

TEST_F(ScreenTest, WithoutADocumentNothingIsDrawnOrUpdated)
{
    EXPECT_EQ(updateDisplay(), rt::normal);
    EXPECT_EQ(updateDisplay(), rt::normal);
    EXPECT_EQ(displayUpdates(), 2);
    DocumentManager::instance().closeAll();
    EXPECT_EQ(grDraw(Point3d(), Point3d(1, 1, 0), 1, 0), rt::error);
    EXPECT_EQ(redraw(), rt::error);
    EXPECT_EQ(updateDisplay(), rt::error);
    EXPECT_TRUE(screenVectors().empty());
    EXPECT_EQ(displayUpdates(), 0);
}

TEST_F(ScreenTest, WhatAJigDragsIsDrawnInTheCurrentViewAfterEverySample)
{
    answers(L"hover 1,1\nwheel 120\n2,2\n");
    NotingJig jig;
    const double height = doc_->view().height;
    EXPECT_EQ(jig.drag(), Jig::DragStatus::normal);
    // The hover, the zoom (the window shows the drag again) and the answer.
    ASSERT_EQ(jig.viewHeights().size(), 3u);
    EXPECT_DOUBLE_EQ(jig.viewHeights()[0], height);
    EXPECT_NEAR(jig.viewHeights()[1], height / 1.25, 1e-9);
    EXPECT_NEAR(jig.viewHeights()[2], height / 1.25, 1e-9);
}
