/*
 * Checks helpers that work on single entities and the tagging of entities with extended data. The
 * first fixture turns ids into handle text and back, sets colours and finds centres. The second
 * stores a text under an application name and looks it up again, both through the helper and in
 * the raw data list. Such data needs its name registered in the drawing's application table, so
 * the tests also check which drawing received the name. Helpers that take an id open the entity
 * themselves, while those that take a pointer work on the object as the test holds it.
 */
#include "DrawingTestFixture.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CXDataUtil.h"

#include "host/database/RegAppTable.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"

using cad::Point3d;

class CEntityUtilTest : public DrawingTest {};

TEST_F(CEntityUtilTest, HandleTextsTurnBackIntoTheirIds)
{
    const cad::ObjectId line = add(new cad::Line(Point3d(0, 0, 0), Point3d(1, 0, 0)));
    const std::wstring text = CEntityUtil::GetHandleString(line);
    EXPECT_EQ(text, line.handle().toString());
    // The text is plain upper-case hexadecimal with no prefix or blanks, and cad::Handle can parse
    // it back.
    EXPECT_EQ(text.find_first_not_of(L"0123456789ABCDEF"), std::wstring::npos);
    EXPECT_EQ(CDwgDatabaseUtil::HandleToObjectId(cad::Handle(text), db()), line);
}

TEST_F(CEntityUtilTest, SetColorOnlyOnEntitiesThatOpenForWrite)
{
    const cad::ObjectId line = add(new cad::Line(Point3d(0, 0, 0), Point3d(1, 0, 0)));
    CEntityUtil::SetColor(line, 1);
    EXPECT_EQ(cad::Entity::cast(line.object())->colorIndex(), 1);
    EXPECT_TRUE(isClosed(line));
    CEntityUtil::SetColor(line, 256);
    EXPECT_EQ(cad::Entity::cast(line.object())->colorIndex(), 256);

    CEntityUtil::SetColor(db()->layerTableId(), 3); // no entity: nothing happens
    CEntityUtil::SetColor(cad::ObjectId(), 3);
    {
        // The inner scope closes the line before SetColor tries to open it, so the refusal comes
        // from the erasure and not from a second open.
        cad::ObjectGuard<cad::Entity> erased(line, cad::OpenMode::forWrite);
        erased->erase();
    }
    CEntityUtil::SetColor(line, 5);
    // The erased entity can still be read through its id, and it keeps 256, not 5.
    EXPECT_EQ(cad::Entity::cast(line.object())->colorIndex(), 256);
}

TEST_F(CEntityUtilTest, CenterOfTheExtents)
{
    const cad::Line line(Point3d(-2, 1, 0), Point3d(10, 5, 4));
    // The centre is the middle of the extents on each axis: x (-2 + 10) / 2 = 4, y (1 + 5) / 2 =
    // 3, z (0 + 4) / 2 = 2.
    EXPECT_EQ(CEntityUtil::GetCenterPoint(&line), Point3d(4, 3, 2));
    const cad::Circle circle(Point3d(3, 3, 0), cad::Vector3d(0, 0, 1), 2);
    EXPECT_EQ(CEntityUtil::GetCenterPoint(&circle), Point3d(3, 3, 0));
    EXPECT_EQ(CEntityUtil::GetCenterPoint(nullptr), Point3d(0, 0, 0));
}

class CXDataUtilTest : public DrawingTest {
protected:
    static bool registered(cad::Database* database, const std::wstring& app)
    {
        return cad::RegAppTable::cast(database->regAppTableId().object())->has(app);
    }
};

TEST_F(CXDataUtilTest, TextTagsAreFoundExactly)
{
    const cad::ObjectId id = add(new cad::Line(Point3d(0, 0, 0), Point3d(1, 0, 0)));
    cad::ObjectGuard<cad::Entity> line(id, cad::OpenMode::forWrite);
    EXPECT_FALSE(CXDataUtil::HasString(line.object(), L"OSTREL_TAG", L"ABC"));

    CXDataUtil::SetString(line.object(), L"OSTREL_TAG", L"ABC");
    EXPECT_TRUE(registered(db(), L"OSTREL_TAG"));
    // The raw list opens with the application name (code 1001), followed by the text (code 1000).
    EXPECT_EQ(line->xData(L"OSTREL_TAG"),
              (cad::ResBuf{cad::TypedValue(1001, L"OSTREL_TAG"), cad::TypedValue(1000, L"ABC")}));
    EXPECT_TRUE(CXDataUtil::HasString(line.object(), L"OSTREL_TAG", L"ABC"));
    EXPECT_FALSE(CXDataUtil::HasString(line.object(), L"OSTREL_TAG", L"abc")); // case-sensitive
    EXPECT_FALSE(CXDataUtil::HasString(line.object(), L"OSTREL_TAG", L"AB"));
    EXPECT_FALSE(CXDataUtil::HasString(line.object(), L"OTHER_APP", L"ABC"));
    EXPECT_FALSE(CXDataUtil::HasString(nullptr, L"OSTREL_TAG", L"ABC"));
}

TEST_F(CXDataUtilTest, SettingReplacesOnlyThatApplicationsData)
{
    const cad::ObjectId id = add(new cad::Line(Point3d(0, 0, 0), Point3d(1, 0, 0)));
    cad::ObjectGuard<cad::Entity> line(id, cad::OpenMode::forWrite);
    CXDataUtil::SetString(line.object(), L"APP_A", L"first");
    CXDataUtil::SetString(line.object(), L"APP_B", L"other");
    CXDataUtil::SetString(line.object(), L"APP_A", L"second");
    EXPECT_TRUE(CXDataUtil::HasString(line.object(), L"APP_A", L"second"));
    EXPECT_FALSE(CXDataUtil::HasString(line.object(), L"APP_A", L"first"));
    EXPECT_TRUE(CXDataUtil::HasString(line.object(), L"APP_B", L"other"));
    // Two items are the name and one text, so the later call replaced the first text and did not
    // append to it.
    EXPECT_EQ(line->xData(L"APP_A").size(), 2u);
}

TEST_F(CXDataUtilTest, OnlyATextFirstItemCounts)
{
    const cad::ObjectId id = add(new cad::Line(Point3d(0, 0, 0), Point3d(1, 0, 0)));
    cad::ObjectGuard<cad::Entity> line(id, cad::OpenMode::forWrite);
    CXDataUtil::SetString(line.object(), L"APP", L"7"); // registers the name
    // The item right after the name is now the integer 7, and the matching text behind it is not
    // considered.
    line->setXData(cad::ResBuf{cad::TypedValue(1001, L"APP"), cad::TypedValue(1071, 7), cad::TypedValue(1000, L"7")});
    EXPECT_FALSE(CXDataUtil::HasString(line.object(), L"APP", L"7"));
    line->setXData(cad::ResBuf{cad::TypedValue(1001, L"APP"), cad::TypedValue(1000, L"")});
    EXPECT_TRUE(CXDataUtil::HasString(line.object(), L"APP", L""));
}

TEST_F(CXDataUtilTest, ObjectsOfOtherDrawingsAndNewObjects)
{
    // The name is registered where the object's data must be registered.
    cad::Database side(true, true);
    const cad::ObjectId id = addToModelSpace(&side, new cad::Line(Point3d(0, 0, 0), Point3d(1, 0, 0)));
    {
        cad::ObjectGuard<cad::Entity> line(id, cad::OpenMode::forWrite);
        CXDataUtil::SetString(line.object(), L"SIDE_APP", L"v");
        EXPECT_TRUE(CXDataUtil::HasString(line.object(), L"SIDE_APP", L"v"));
    }
    EXPECT_TRUE(registered(&side, L"SIDE_APP"));

    // A new entity is tagged before it is posted to the working drawing.
    auto* circle = new cad::Circle(Point3d(0, 0, 0), cad::Vector3d(0, 0, 1), 1);
    // The circle belongs to no database yet, so the name goes to the working drawing, where the
    // entity is posted next. The test does not delete the pointer after posting.
    CXDataUtil::SetString(circle, L"NEW_APP", L"device");
    EXPECT_TRUE(registered(db(), L"NEW_APP"));
    const cad::ObjectId posted = CDwgDatabaseUtil::PostToModelSpace(circle);
    cad::ObjectGuard<cad::Entity> reopened(posted, cad::OpenMode::forRead);
    EXPECT_TRUE(CXDataUtil::HasString(reopened.object(), L"NEW_APP", L"device"));
}
