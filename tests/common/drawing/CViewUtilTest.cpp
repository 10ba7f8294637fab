/*
 * Checks how the view helpers move the editor's view, the model space viewport record and the
 * viewports of a layout, and how groups are stored. The tests put entities into the fixture's
 * database, call a helper, then read the outcome where it lands: view() for the editor's state, a
 * ViewportTableRecord for model space, a cad::Viewport for a layout. The expected sizes of the
 * editor's view rest on a screen 1.6 times as wide as high. Guards opened before a helper call end
 * before it, so the helper doesn't meet an object still held open by the test.
 */
#include "DrawingTestFixture.h"

#include "common/drawing/CGroupUtil.h"
#include "common/drawing/CViewUtil.h"
#include "common/drawing/CViewportUtil.h"

#include "host/database/Dictionary.h"
#include "host/database/Group.h"
#include "host/database/ViewTableRecord.h"
#include "host/database/ViewportTable.h"
#include "host/database/ViewportTableRecord.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Viewport.h"
#include "host/editor/BuiltinCommands.h"
#include "host/editor/ViewState.h"

class CViewUtilTest : public DrawingTest {
protected:
    // Returns a reference, so each call shows the state of the moment; a test that needs an
    // earlier view must copy it.
    const cad::ViewState& view() const { return doc_->view(); }

    // Only the id leaves the method: the guard on the table ends here, and callers open the record
    // themselves.
    cad::ObjectId activeViewport() const
    {
        cad::ObjectGuard<cad::ViewportTable> table(db()->viewportTableId(), cad::OpenMode::forRead);
        return table->getAt(L"*Active");
    }

    // Makes a paper space viewport twice as wide as high. The order of calls matters: the
    // LayoutZoomExtent tests treat the first viewport added as the layout's own.
    cad::ObjectId addViewport(const cad::Point3d& center, double height)
    {
        auto* viewport = new cad::Viewport();
        viewport->setCenterPoint(center);
        viewport->setWidth(height * 2);
        viewport->setHeight(height);
        cad::ObjectGuard<cad::BlockTableRecord> paper(db()->paperSpaceId(), cad::OpenMode::forWrite);
        cad::ObjectId id;
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and this method
        // has to return an id.
        EXPECT_EQ(paper->appendEntity(id, viewport), cad::Status::ok);
        viewport->close();
        return id;
    }
};

TEST_F(CViewUtilTest, BoxGrownByTheFactorBecomesTheView)
{
    // A box of the screen's shape (1.6) gives exactly that view.
    CViewUtil::Set(cad::Point3d(160, 100, 0), cad::Point3d(0, 0, 5), 2.0);
    // The corners come with the larger x and y first and with unequal z; 160 x 100 times 2 gives
    // 320 x 200 around the middle in x and y.
    EXPECT_TRUE(view().center.isEqualTo(cad::Point2d(80, 50)));
    EXPECT_NEAR(view().width, 320.0, 1e-9);
    EXPECT_NEAR(view().height, 200.0, 1e-9);

    // Another shape is shown whole: the view grows to the screen's shape.
    CViewUtil::Set(cad::Point3d(0, 0, 0), cad::Point3d(100, 50, 0), 2.0);
    // 100 x 50 times 2 is 200 x 100; the width is kept and the height becomes 200 / 1.6 = 125.
    EXPECT_TRUE(view().center.isEqualTo(cad::Point2d(50, 25)));
    EXPECT_NEAR(view().height, 125.0, 1e-9);
    EXPECT_NEAR(view().width, 200.0, 1e-9);
}

TEST_F(CViewUtilTest, EntitiesAreShownByTheirExtents)
{
    const cad::ObjectId line = add(new cad::Line(cad::Point3d(10, 10, 0), cad::Point3d(170, 110, 0)));
    EXPECT_TRUE(CViewUtil::Set(line, 1.3));
    EXPECT_TRUE(view().center.isEqualTo(cad::Point2d(90, 60)));
    // The extents of 160 x 100 already have the screen's shape, so the height is just 100 * 1.3.
    EXPECT_NEAR(view().height, 130.0, 1e-9);

    // Must be a copy: a reference would compare the live state with itself after the calls.
    const cad::ViewState before = view();
    EXPECT_FALSE(CViewUtil::Set(cad::ObjectId(), 1.3));
    EXPECT_FALSE(CViewUtil::Set(db()->layerTableId(), 1.3));
    // The cast selects the overload for entity pointers. Like the null id and the id of a table
    // above, a null pointer gives false and leaves the view as it was.
    EXPECT_FALSE(CViewUtil::Set(static_cast<const cad::Entity*>(nullptr), 1.0));
    EXPECT_EQ(view(), before);

    const cad::Line aside(cad::Point3d(0, 0, 0), cad::Point3d(16, 10, 0)); // in no drawing
    EXPECT_TRUE(CViewUtil::Set(&aside, 1.0));
    EXPECT_NEAR(view().height, 10.0, 1e-9);
}

TEST_F(CViewUtilTest, CentringKeepsTheViewSize)
{
    CViewUtil::Set(cad::Point3d(0, 0, 0), cad::Point3d(160, 100, 0), 1.0);
    CViewUtil::SetCenter(cad::Point2d(-500, 20));
    EXPECT_TRUE(view().center.isEqualTo(cad::Point2d(-500, 20)));
    EXPECT_NEAR(view().height, 100.0, 1e-9);
    EXPECT_NEAR(view().width, 160.0, 1e-9);
}

TEST_F(CViewUtilTest, CurrentViewIsReadFromTheSystemVariables)
{
    CViewUtil::Set(cad::Point3d(0, 0, 0), cad::Point3d(160, 100, 0), 1.0);
    cad::ViewTableRecord record;
    CViewUtil::GetCurrentView(record);
    EXPECT_TRUE(record.centerPoint().isEqualTo(cad::Point2d(80, 50)));
    EXPECT_NEAR(record.height(), 100.0, 1e-9);
    EXPECT_NEAR(record.width(), 160.0, 1e-9);
    EXPECT_TRUE(record.viewDirection().isEqualTo(cad::Vector3d(0, 0, 1)));
    EXPECT_FALSE(record.isPaperspaceView());
    EXPECT_FALSE(record.perspectiveEnabled());
}

TEST_F(CViewUtilTest, IsoViewLooksAlongTheDirectionAtTheTarget)
{
    CViewUtil::Set(cad::Point3d(0, 0, 0), cad::Point3d(160, 100, 0), 1.0);
    CViewUtil::SetIsoView(cad::Point3d(50, 50, 0), cad::Vector3d(-1, -1, 1));
    EXPECT_TRUE(view().target.isEqualTo(cad::Point3d(50, 50, 0)));
    // (-1, -1, 1) is not of unit length, so both sides are normalised and only where they point is
    // compared.
    EXPECT_TRUE(view().direction.normal().isEqualTo(cad::Vector3d(-1, -1, 1).normal()));
    EXPECT_NEAR(view().height, 100.0, 1e-9);
    // The centre is the target as the view before showed it (the plan view
    // of a new drawing shows world x and y).
    EXPECT_TRUE(view().center.isEqualTo(cad::Point2d(50, 50)));
}

TEST_F(CViewUtilTest, ModelSpaceZoomLeavesATenthOfMarginAround)
{
    add(new cad::Line(cad::Point3d(0, 0, 0), cad::Point3d(100, 50, 0)));
    CViewUtil::ModelSpaceZoomExtent(db());
    cad::ObjectGuard<cad::ViewportTableRecord> active(activeViewport(), cad::OpenMode::forRead);
    ASSERT_TRUE(active);
    EXPECT_TRUE(active->centerPoint().isEqualTo(cad::Point2d(50, 25)));
    // 50 * 1.2 = 60 and 100 * 1.2 = 120: the drawing's own proportion of 2 stays, with no fitting
    // to the screen's 1.6.
    EXPECT_NEAR(active->height(), 60.0, 1e-9);
    EXPECT_NEAR(active->width(), 120.0, 1e-9);
}

TEST_F(CViewUtilTest, LayoutViewportIsCentredOnTheViewportItShows)
{
    const cad::ObjectId own = addViewport(cad::Point3d(148.5, 105, 0), 210);
    addViewport(cad::Point3d(1, 1, 0), 5);
    addViewport(cad::Point3d(100, 80, 0), 40);
    CViewUtil::LayoutZoomExtent(db(), L"Layout1");
    cad::ObjectGuard<cad::Viewport> viewport(own, cad::OpenMode::forRead);
    EXPECT_TRUE(viewport->viewCenter().isEqualTo(cad::Point2d(100, 80)));
    // 40 * 1.2 = 48 comes from the third viewport; the second, of height 5, would give 6.
    EXPECT_NEAR(viewport->viewHeight(), 48.0, 1e-9);
}

TEST_F(CViewUtilTest, LayoutWithOneViewportIsLeftAlone)
{
    const cad::ObjectId own = addViewport(cad::Point3d(148.5, 105, 0), 210);
    double before = 0;
    {
        // The block ends this guard before the calls, so the viewport is not held open while they
        // run.
        cad::ObjectGuard<cad::Viewport> viewport(own, cad::OpenMode::forRead);
        before = viewport->viewHeight();
    }
    CViewUtil::LayoutZoomExtent(db(), L"Layout1");
    CViewUtil::LayoutZoomExtent(db(), L"NoSuchLayout");
    cad::ObjectGuard<cad::Viewport> viewport(own, cad::OpenMode::forRead);
    EXPECT_DOUBLE_EQ(viewport->viewHeight(), before);
}

TEST_F(CViewUtilTest, VisualStyleByIdByNameOrNone)
{
    cad::ObjectId styleId;
    {
        cad::ObjectGuard<cad::Dictionary> styles(db()->namedDictionaryId(L"ACAD_VISUALSTYLE", true),
                                                 cad::OpenMode::forWrite);
        auto* style = new cad::Dictionary(); // stands for a visual style object
        ASSERT_EQ(styles->setAt(L"Conceptual", style, styleId), cad::Status::ok);
        // The dictionary has the object after setAt, so it is closed here and not deleted.
        style->close();
    }
    auto current = [&] {
        // Opens the record anew for each reading and lets go of it before the next call changes
        // the style.
        cad::ObjectGuard<cad::ViewportTableRecord> active(activeViewport(), cad::OpenMode::forRead);
        return active->visualStyle();
    };
    CViewUtil::SetCurrentVisualStyle(L"Conceptual", cad::ObjectId());
    EXPECT_EQ(current(), styleId);
    // The star clears the style even with a valid id beside it; the style set just before makes
    // that visible.
    CViewUtil::SetCurrentVisualStyle(L"*", styleId);
    EXPECT_TRUE(current().isNull());
    // An id given is used as it is; the name is not looked up.
    CViewUtil::SetCurrentVisualStyle(L"NoSuchStyle", styleId);
    EXPECT_EQ(current(), styleId);
    CViewUtil::SetCurrentVisualStyle(L"NoSuchStyle", cad::ObjectId());
    EXPECT_TRUE(current().isNull());
}

TEST_F(CViewUtilTest, ShadeFlatRunsTheShadingCommand)
{
    cad::BuiltinCommands::registerAll();
    CViewportUtil::ShadeFlat();
    EXPECT_EQ(view().renderMode, cad::RenderMode::flatShaded);
}

TEST_F(CViewUtilTest, GroupsKeepTheirEntitiesInOrder)
{
    const cad::ObjectId a = add(new cad::Line(cad::Point3d(0, 0, 0), cad::Point3d(1, 0, 0)));
    const cad::ObjectId b = add(new cad::Line(cad::Point3d(0, 1, 0), cad::Point3d(1, 1, 0)));
    // b goes in before a, so members sorted by creation would be noticed.
    CGroupUtil::Add({b, a}, L"*");
    CGroupUtil::Add({}, L"*");
    CGroupUtil::Add({a}, L"TABLE");

    cad::ObjectGuard<cad::Dictionary> groups(db()->groupDictionaryId(), cad::OpenMode::forRead);
    ASSERT_TRUE(groups);
    std::vector<cad::ObjectIdArray> members;
    for (const auto& [name, id] : groups->entries()) {
        cad::ObjectGuard<cad::Group> group(id, cad::OpenMode::forRead);
        ASSERT_TRUE(group);
        members.push_back(group->allEntityIds());
        EXPECT_EQ(group->isAnonymous(), name != L"TABLE") << cad::toUtf8(name);
    }
    // The star gives a new anonymous group each time, even for no entities. The checks below rely
    // on entries() listing those two in the order made, with TABLE last.
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0], (cad::ObjectIdArray{b, a}));
    EXPECT_TRUE(members[1].empty());
    EXPECT_EQ(members[2], (cad::ObjectIdArray{a}));
}
