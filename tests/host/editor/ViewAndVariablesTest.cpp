/*
 * Drives the editor's views, system variables, coordinate systems and jigs and checks the state
 * they leave behind. The current view exists both in the document and in the drawing's *Active
 * viewport record, so a view test can change one side and read the other. A record is closed
 * before the other side is read, and the record is edited under a document lock. The jig test
 * types its answers from one script that its drags share, so their order matters.
 */
#include "EditorFixture.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ViewportTable.h"
#include "host/database/ViewTableRecord.h"
#include "host/database/ViewportTableRecord.h"
#include "host/database/entities/Line.h"
#include "host/editor/CoordinateSystems.h"
#include "host/editor/Jig.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SystemVariables.h"
#include "host/editor/Views.h"

#include <numbers>

using namespace cad;

class ViewAndVariablesTest : public EditorFixture {
protected:
    // Opens the *Active viewport record in the given mode. The table is closed here because the
    // record is opened on its own; the caller has to close the record.
    ViewportTableRecord* activeRecord(OpenMode mode)
    {
        ViewportTable* table = nullptr;
        db()->getViewportTable(table, OpenMode::forRead);
        ViewportTableRecord* record = nullptr;
        table->getAt(L"*Active", record, mode);
        table->close();
        return record;
    }
};

TEST_F(ViewAndVariablesTest, ViewAndActiveRecordStayInStep)
{
    // The window is 160 by 50, but the screen is 1.6 times as wide as high, so the height grows to
    // 160 / 1.6 = 100 around the same centre.
    ASSERT_EQ(Views::zoomWindow(Point3d(0, 0, 0), Point3d(160, 50, 0)), Status::ok);
    ViewportTableRecord* record = activeRecord(OpenMode::forRead);
    ASSERT_NE(record, nullptr);
    EXPECT_NEAR(record->centerPoint().x, 80, 1e-9);
    EXPECT_NEAR(record->height(), 100, 1e-9); // grown to the window's shape
    EXPECT_NEAR(record->width(), 160, 1e-9);
    record->close();
    // Someone edits the record: the view follows.
    DocumentManager::instance().lockDocument(doc_);
    record = activeRecord(OpenMode::forWrite);
    record->setCenterPoint(Point2d(50, 25));
    record->setHeight(60);
    record->setWidth(120);
    record->close();
    DocumentManager::instance().unlockDocument(doc_);
    TypedValue center, size, screen;
    ASSERT_EQ(getVar(L"VIEWCTR", center), rt::normal);
    EXPECT_EQ(center.code(), rtype::point3d);
    EXPECT_NEAR(center.asPoint().x, 50, 1e-9);
    ASSERT_EQ(getVar(L"viewsize", size), rt::normal);
    EXPECT_NEAR(size.asReal(), 75, 1e-9); // 120 wide needs 75 high on a 1.6 screen
    ASSERT_EQ(getVar(L"SCREENSIZE", screen), rt::normal);
    EXPECT_NEAR(size.asReal() * screen.asPoint().x / screen.asPoint().y, 120, 1e-9);
    // Zoom Previous goes back over the views the editor set.
    ASSERT_TRUE(Views::zoomPrevious());
    // One step back gives 297 and not the 100 of the zoomed window, so the edit of the record did
    // not count as a step of its own.
    EXPECT_NEAR(doc_->view().height, 297, 1e-9);
}

// A drawing no document shows gets its extents view in its *Active record,
// so that it opens showing all of it; an empty drawing keeps its view.
TEST(ViewsOfDrawingsTest, ExtentsViewWrittenIntoTheActiveRecord)
{
    Database db;
    EXPECT_FALSE(Views::zoomExtents(db));
    BlockTableRecord* space = nullptr;
    ASSERT_EQ(openObject(space, db.currentSpaceId(), OpenMode::forWrite), Status::ok);
    auto* line = new Line(Point3d(1000, 2000, 0), Point3d(5000, 4000, 0));
    space->appendEntity(line);
    line->close();
    space->close();
    ASSERT_TRUE(Views::zoomExtents(db));
    ViewportTable* table = nullptr;
    ASSERT_EQ(db.getViewportTable(table, OpenMode::forRead), Status::ok);
    ViewportTableRecord* record = nullptr;
    ASSERT_EQ(table->getAt(L"*Active", record, OpenMode::forRead), Status::ok);
    table->close();
    // The line spans x 1000 to 5000 and y 2000 to 4000, which puts the middle at (3000, 3000).
    EXPECT_NEAR(record->centerPoint().x, 3000, 1e-6);
    EXPECT_NEAR(record->centerPoint().y, 3000, 1e-6);
    // The view has to hold the full 4000 by 2000 extents; a margin may widen it, but to less than
    // 6000.
    EXPECT_GE(record->width(), 4000.0);
    EXPECT_GE(record->height(), 2000.0);
    EXPECT_LT(record->width(), 4000.0 * 1.5);
    record->close();
}

TEST_F(ViewAndVariablesTest, AFlatViewIsShownByItsOtherSide)
{
    struct Case {
        double width, height, shownWidth, shownHeight;
    };
    // On the 1.6 screen a zero side follows from the other: 600 / 1.6 = 375 and 100 * 1.6 = 160.
    // With both zero a height of 1 is shown. Two real sides must both fit, so 160 x 200 widens to
    // 200 * 1.6 = 320.
    const Case cases[] = {{600, 0, 600, 375}, {0, 100, 160, 100}, {0, 0, 1.6, 1}, {160, 200, 320, 200}};
    for (const Case& c : cases) {
        ViewTableRecord view;
        view.setCenterPoint(Point2d(30, 100));
        view.setWidth(c.width);
        view.setHeight(c.height);
        ASSERT_EQ(Views::setCurrentView(view), Status::ok);
        EXPECT_NEAR(doc_->view().width, c.shownWidth, 1e-9) << c.width << " x " << c.height;
        EXPECT_NEAR(doc_->view().height, c.shownHeight, 1e-9) << c.width << " x " << c.height;
    }
}

TEST_F(ViewAndVariablesTest, VariablesReadWriteAndRefuse)
{
    TypedValue v;
    ASSERT_EQ(getVar(L"ACADVER", v), rt::normal);
    EXPECT_EQ(v.asText(), L"18.0");
    ASSERT_EQ(getVar(L"CPROFILE", v), rt::normal);
    EXPECT_FALSE(v.asText().empty());
    ASSERT_EQ(getVar(L"CVPORT", v), rt::normal);
    EXPECT_EQ(v.asInt(), 2);
    EXPECT_EQ(setVar(L"OSMODE", TypedValue(rtype::int16, 37)), rt::normal);
    ASSERT_EQ(getVar(L"OSMODE", v), rt::normal);
    EXPECT_EQ(v.asInt(), 37);
    EXPECT_EQ(setVar(L"MODEMACRO", TypedValue(rtype::text, L"$(getvar,clayer)")), rt::normal);
    EXPECT_EQ(setVar(L"CLAYER", TypedValue(rtype::text, L"NoSuchLayer")), rt::error);
    EXPECT_EQ(setVar(L"VIEWSIZE", TypedValue(rtype::real, 3.0)), rt::error); // read-only
    EXPECT_EQ(setVar(L"OSMODE", TypedValue(rtype::text, L"x")), rt::error);  // wrong kind
    EXPECT_EQ(getVar(L"NOSUCHVAR", v), rt::error);
    // The drawing's own: PROXYGRAPHICS is 0 or 1.
    ASSERT_EQ(getVar(L"PROXYGRAPHICS", v), rt::normal);
    EXPECT_EQ(v.asInt(), 1);
    EXPECT_EQ(setVar(L"PROXYGRAPHICS", TypedValue(rtype::int16, 0)), rt::normal);
    // Read from the database itself, this shows that setVar wrote into the drawing and not just
    // into the editor's own state.
    EXPECT_EQ(doc_->database()->proxygraphics(), 0);
    EXPECT_EQ(setVar(L"PROXYGRAPHICS", TypedValue(rtype::int16, 2)), rt::error);
    EXPECT_EQ(doc_->database()->proxygraphics(), 0);
}

TEST_F(ViewAndVariablesTest, TransformationsBetweenSystems)
{
    // The user system has its X axis along world Y and its origin at (10, 0, 0). The user point
    // (1, 0, 0) turns to (0, 1, 0) and then shifts to (10, 1, 0); as a displacement it keeps the
    // turn and drops the shift.
    Matrix3d ucs = Matrix3d::rotation(std::numbers::pi / 2, Vector3d(0, 0, 1));
    ucs.setTranslation(Vector3d(10, 0, 0));
    ASSERT_TRUE(setCurrentUcs(ucs));
    Point3d out;
    ASSERT_TRUE(trans(Point3d(1, 0, 0), coordsys::user, coordsys::world, false, out));
    EXPECT_TRUE(out.isEqualTo(Point3d(10, 1, 0)));
    ASSERT_TRUE(trans(Point3d(1, 0, 0), coordsys::user, coordsys::world, true, out));
    EXPECT_TRUE(out.isEqualTo(Point3d(0, 1, 0))); // a displacement does not move
    ASSERT_TRUE(trans(Point3d(0, 0, 1), coordsys::display, coordsys::world, true, out));
    EXPECT_TRUE(out.isEqualTo(Point3d(0, 0, 1))); // a plan view looks down Z
    EXPECT_FALSE(trans(Point3d(), 7, coordsys::world, false, out));
}

namespace {

// A jig that drags a line's end.
class LineJig : public Jig {
public:
    DragStatus sampler() override { return acquirePoint(end_, Point3d(0, 0, 0)); }
    bool update() override
    {
        line_.setEndPoint(end_);
        ++updates;
        return true;
    }
    // The line is a member of the jig, so the pointer lasts as long as the jig and must not be
    // deleted. The cast is needed because a const method hands out a non-const entity.
    Entity* entity() const override { return const_cast<Line*>(&line_); }
    int updates = 0;

private:
    Line line_;
    Point3d end_;
};

} // namespace

TEST_F(ViewAndVariablesTest, JigStatusesFromTheScript)
{
    // Each drag goes on where the last one stopped: the first takes the hover and @3,4, the second
    // t, the third an empty line, the fourth an empty line and *cancel*, the fifth what. The sixth
    // finds the script used up.
    answers(L"hover 1,1\n@3,4\nt\n\n\n*cancel*\nwhat\n");
    LineJig jig;
    jig.setDispPrompt(L"\nEnd point [Twist/Stop]: ");
    jig.setKeywordList(L"Twist Stop");
    EXPECT_EQ(jig.drag(), Jig::DragStatus::normal);
    EXPECT_EQ(jig.updates, 2); // the hover and the answer
    EXPECT_TRUE(static_cast<Line*>(jig.entity())->endPoint().isEqualTo(Point3d(3, 4, 0))); // relative to the base
    // The answer t matches Twist, the first word of the keyword list, hence keyword1.
    EXPECT_EQ(jig.drag(), Jig::DragStatus::keyword1);
    jig.setUserInputControls(Jig::nullResponseAccepted);
    EXPECT_EQ(jig.drag(), Jig::DragStatus::none);
    jig.setUserInputControls(0);
    EXPECT_EQ(jig.drag(), Jig::DragStatus::cancel); // Enter refused, then *cancel*
    jig.setUserInputControls(Jig::acceptOtherInputString);
    EXPECT_EQ(jig.drag(), Jig::DragStatus::other);
    EXPECT_EQ(jig.drag(), Jig::DragStatus::cancel); // nothing left
}
