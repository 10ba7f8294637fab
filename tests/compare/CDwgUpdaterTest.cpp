/*
 * Checks that the changes a designer made to version 1 are carried over to version 2. The
 * differences between version 1 and the design are collected as removed and added entities, and
 * Update then applies both lists to version 2. Tests draw the shared entities through condition(),
 * add what sets the drawings apart and read the result back as short texts.
 */
#include "CompareTestSupport.h"

#include "compare/CDwgUpdater.h"

#include "common/drawing/CDwgDatabaseUtil.h"

#include "host/database/entities/Text.h"

#include <functional>

namespace {

// Version 1 (first_), the design drawing and version 2.
class CDwgUpdaterTest : public TwoDrawingsTest {
protected:
    // The circles and lines of version 2 after the update, as text.
    std::vector<std::string> updated()
    {
        const CDwgUpdater updater{CCompareOption()};
        cad::ObjectIdArray removed, added;
        // What version 1 has and the design lacks goes to removed, the reverse to added. Version 2
        // plays no part until Update.
        updater.GetDiffEntities(first_.get(), design_.get(), removed, added);
        updater.Update(version2_.get(), removed, added);
        std::vector<std::string> shapes;
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, version2_.get())) {
            cad::ObjectGuard<cad::Entity> ent(id, cad::OpenMode::forRead);
            if (const auto* l = cad::Line::cast(ent.object()))
                shapes.push_back("line " + std::to_string(int(l->startPoint().x)) + "," +
                                 std::to_string(int(l->endPoint().x)));
            else if (const auto* c = cad::Circle::cast(ent.object()))
                shapes.push_back("circle " + std::to_string(int(c->center().x)));
            else
                shapes.push_back("other");
        }
        return shapes;
    }
    // The same entities in all three drawings.
    void condition(const std::function<void(cad::Database*)>& draw)
    {
        for (cad::Database* db : {first_.get(), design_.get(), version2_.get()})
            draw(db);
    }

    std::unique_ptr<cad::Database> design_ = std::make_unique<cad::Database>(true, true);
    std::unique_ptr<cad::Database> version2_ = std::make_unique<cad::Database>(true, true);
};

} // namespace

TEST_F(CDwgUpdaterTest, TheDesignersNewLineComesIntoTheNewConditionDrawing)
{
    condition([](cad::Database* db) { line(db, 0, 0, 10, 0); });
    circle(first_.get(), 50, 0, 5);
    circle(design_.get(), 50, 0, 5);
    circle(version2_.get(), 60, 0, 5); // moved in version 2
    line(design_.get(), 100, 0, 110, 0);
    // The circle at 50 is the same in version 1 and the design, so it is in neither list and the
    // moved circle at 60 stays. The new line comes last.
    EXPECT_EQ(updated(), (std::vector<std::string>{"line 0,10", "circle 60", "line 100,110"}));
}

TEST_F(CDwgUpdaterTest, ALineTheDesignerErasedGoesFromVersionTwo)
{
    condition([](cad::Database* db) {
        line(db, 0, 0, 10, 0);
        circle(db, 50, 0, 5);
    });
    // Drawn in version 1 and version 2 but not in the design, which is how an erased line looks to
    // the comparison.
    line(first_.get(), 20, 0, 30, 0);
    line(version2_.get(), 20, 0, 30, 0);
    EXPECT_EQ(updated(), (std::vector<std::string>{"line 0,10", "circle 50"}));
}

TEST_F(CDwgUpdaterTest, ATextTwiceInVersionOneAndOnceInTheDesignIsNotRemoved)
{
    condition([](cad::Database* db) {
        add(db, new cad::Text(cad::Point3d(0, 0, 0), L"T", db->textstyle(), 2.5));
        line(db, 0, 0, 10, 0);
    });
    // Makes two texts in version 1 against one in the design. The one matches both copies, so the
    // surplus copy is not taken for an erased text.
    add(first_.get(), new cad::Text(cad::Point3d(0, 0, 0), L"T", first_->textstyle(), 2.5));
    cad::ObjectIdArray removed, added;
    CDwgUpdater{CCompareOption()}.GetDiffEntities(first_.get(), design_.get(), removed, added);
    EXPECT_TRUE(removed.empty());
    EXPECT_TRUE(added.empty());
}
