// The marked entities of a template copy a pen holds: found by their marker
// as among copied ids, taken from the end, and the marker circles dropped.
#include "main/sysdwg/CSystemDrawingUtil.h"

#include "main/sysdwg/CZhsbXDataUtil.h"
#include "main/sysdwg/SysDwgTestSupport.h"

#include "common/drawing/CDrawingCopy.h"
#include "common/drawing/CRecordingPen.h"
#include "common/drawing/CXDataUtil.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/geometry/Matrix3d.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Copies are made from a template database of their own, not from the test drawing. The order in
// which SetUp appends entities is the order the tests index copy.Entities() by: 0 is the plain
// circle, 1 to 4 the marked circles, 5 the line.
class CSystemDrawingUtilCopiesTest : public SysDwgTest {
protected:
    // A template of its own: a plain circle at 0, circles marked "1" at 10
    // and 20, marked "连接点" at 30 and 40, and a line marked "1" from 50.
    void SetUp() override
    {
        SysDwgTest::SetUp();
        // Extended data needs its application name registered in the database that holds the
        // entity, so this comes before the first mark.
        CXDataUtil::RegApp(&template_, CZhsbXDataUtil::GetAppName());
        addTo(new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, 5.0), L"");
        const std::vector<std::pair<double, std::wstring>> marked{
            {10.0, L"1"}, {20.0, L"1"}, {30.0, L"连接点"}, {40.0, L"连接点"}};
        for (const auto& [x, mark] : marked)
            addTo(new cad::Circle({x, 0, 0}, cad::Vector3d::kZAxis, 5.0), mark);
        addTo(new cad::Line({50, 0, 0}, {60, 0, 0}), L"1");
    }
    // Marks the entity before it joins the template; an empty mark leaves it unmarked. A failed
    // ASSERT returns from this helper alone, so SetUp would carry on with the next entity.
    void addTo(cad::Entity* entity, const std::wstring& mark)
    {
        if (!mark.empty()) {
            ASSERT_TRUE(CZhsbXDataUtil::SetValueToObject(entity, mark));
        }
        cad::ObjectGuard<cad::BlockTableRecord> space(template_.modelSpaceId(), cad::OpenMode::forWrite);
        ASSERT_EQ(space->appendEntity(entity), cad::Status::ok);
        entity->close();
    }

    // Declared before the pen, so it is destroyed after the pen and the copies the pen holds.
    cad::Database template_{true, false};
    CRecordingPen pen_;
};

// Shifted by (0, 100): every centre reads 100 higher.
TEST_F(CSystemDrawingUtilCopiesTest, MarkersAreReadFromTheCopyWhereItStands)
{
    CDrawingCopy& copy = pen_.Copy(template_, cad::Matrix3d::translation(cad::Vector3d(0, 100, 0)));
    // Number 1 matches the mark "1", which three entities carry; the first in order wins.
    EXPECT_EQ(CSystemDrawingUtil::FindMarkedEntity(copy.Entities(), 1), copy.Entities()[1]);
    EXPECT_EQ(CSystemDrawingUtil::GetMarkedEntityPosition(copy.Entities(), 1), cad::Point3d(10, 100, 0));
    // No entity is marked "2". The position form then answers with the origin, while the centre
    // form returns false and leaves its output point as it was.
    EXPECT_EQ(CSystemDrawingUtil::GetMarkedEntityPosition(copy.Entities(), 2), cad::Point3d::kOrigin);
    cad::Point3d pt(7, 7, 7);
    EXPECT_FALSE(CSystemDrawingUtil::GetMarkedEntityCenter(copy.Entities(), 2, pt));
    EXPECT_EQ(pt, cad::Point3d(7, 7, 7));

    // The search runs from the end, so index 4 at x = 40 comes first and is dropped, then index 3
    // at 30. The third call finds no undropped marker and returns the origin.
    EXPECT_EQ(CSystemDrawingUtil::TakeMarkedEntityCenter(L"连接点", copy), cad::Point3d(40, 100, 0));
    EXPECT_TRUE(copy.IsDropped(copy.Entities()[4]));
    EXPECT_FALSE(copy.IsDropped(copy.Entities()[3]));
    EXPECT_EQ(CSystemDrawingUtil::TakeMarkedEntityCenter(L"连接点", copy), cad::Point3d(30, 100, 0));
    EXPECT_EQ(CSystemDrawingUtil::TakeMarkedEntityCenter(L"连接点", copy), cad::Point3d::kOrigin);
}

TEST_F(CSystemDrawingUtilCopiesTest, OnlyTheMarkedCirclesAreDropped)
{
    CDrawingCopy& copy = pen_.Copy(template_, cad::Matrix3d::kIdentity);
    CSystemDrawingUtil::DropMarkedCircles(copy);
    std::vector<bool> dropped;
    for (const cad::Entity* entity : copy.Entities())
        dropped.push_back(copy.IsDropped(entity));
    EXPECT_EQ(dropped, (std::vector<bool>{false, true, true, true, true, false}))
        << "the plain circle and the marked line stay";
    // Finding by number ignores the dropped state, whereas TakeMarkedEntityCenter passes over
    // dropped markers.
    EXPECT_EQ(CSystemDrawingUtil::GetMarkedEntityPosition(copy.Entities(), 1), cad::Point3d(10, 0, 0))
        << "dropped markers can still be read";
}

} // namespace
