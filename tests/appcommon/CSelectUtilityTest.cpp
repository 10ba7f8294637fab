// The selections and pick loops, answered by a script (docs/scripts.md): a
// handle picks an entity, an empty line is a pick that gave nothing, and a
// script that runs out cancels.

#include "appcommon/CSelectUtility.h"

#include "common/drawing/CLayerUtil.h"
#include "common/drawing/DrawingTestFixture.h"

#include "host/database/LayerTableRecord.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/Circle.h"
#include "host/database/Curve.h"
#include "host/database/entities/Line.h"

#include <gtest/gtest.h>

using cad::ObjectId;
using cad::ObjectIdArray;
using cad::Point3d;

namespace {

// These must match the printed texts exactly, line breaks included, because the tests search the
// transcript for them.
const wchar_t* const kPickNothingText = L"未选择任何的实体, 继续选择或者按下Esc键取消操作.\n";
const wchar_t* const kPickWrongClassText = L"选择的实体类型不合要求, 请再次选择...\n";
const wchar_t* const kPickNotOpenedText = L"\n拾取实体失败!";

// Counts occurrences that do not overlap: the search resumes behind the last hit, so "aa" is found
// once in "aaa". The part must not be empty, since its length is what moves the search forward.
std::size_t CountOccurrences(const std::wstring& text, const std::wstring& part)
{
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

} // namespace

class CSelectUtilityTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        // The order of creation matters: the selection tests expect "all" to give line, circle,
        // arc.
        line_ = add(new cad::Line(Point3d(0, 0, 0), Point3d(10, 0, 0)));
        circle_ = add(new cad::Circle(Point3d(20, 0, 0), cad::Vector3d(0, 0, 1), 2));
        arc_ = add(new cad::Arc(Point3d(40, 0, 0), 2, 0, 1));
    }
    // The transcript keeps growing over several answers() calls in one test, so the expected
    // counts are running totals.
    std::size_t printedTimes(const std::wstring& part) const { return CountOccurrences(transcript(), part); }

    ObjectId line_, circle_, arc_;
};

TEST_F(CSelectUtilityTest, APickAsksAgainUntilTheClassComesOrEscape)
{
    cad::DbObject* picked = nullptr;
    // Three answers for one call: the line has the wrong class, the empty line picks nothing, and
    // the circle ends the loop.
    answers(pick(line_) + L"\n\n" + pick(circle_) + L"\n");
    ASSERT_TRUE(CSelectUtility::PickEntity(L"\n选择圆:", picked, cad::Circle::desc()));
    EXPECT_EQ(picked->objectId(), circle_);
    // The entity is handed over open for writing, and the caller has to close it.
    EXPECT_TRUE(picked->isWriteEnabled());
    picked->close();
    EXPECT_EQ(printedTimes(kPickWrongClassText), 1u);
    EXPECT_EQ(printedTimes(kPickNothingText), 1u);
    // One prompt per attempt, so three answers give three prompts.
    EXPECT_EQ(printedTimes(L"选择圆:"), 3u);

    answers(pick(line_) + L"\n*cancel*\n");
    EXPECT_FALSE(CSelectUtility::PickEntity(L"\n选择圆:", picked, cad::Circle::desc()));
    // The pointer still held the circle of the first pick, so null here shows that a cancelled
    // pick resets it.
    EXPECT_EQ(picked, nullptr);
    EXPECT_EQ(printedTimes(kPickWrongClassText), 2u);
    // A rejected entity must not stay open, or later opens of it could fail.
    EXPECT_TRUE(isClosed(line_));

    ObjectId id;
    answers(pick(arc_) + L"\n" + pick(circle_) + L"\n");
    // This variant gives the id instead of an open object, so there is nothing for the caller to
    // close.
    ASSERT_TRUE(CSelectUtility::PickEntityIdOfClass(L"\n选择圆:", id, cad::Circle::desc()));
    EXPECT_EQ(id, circle_);
    EXPECT_TRUE(isClosed(circle_));
}

TEST_F(CSelectUtilityTest, AnEntityThatCannotBeOpenedEndsThePick)
{
    CLayerUtil::Add(L"LOCKED", 1, db());
    {
        // The inner scope closes the circle and the layer before the pick tries to open the
        // circle. The circle moves to the layer while that is still unlocked.
        cad::ObjectGuard<cad::Entity> circle(circle_, cad::OpenMode::forWrite);
        circle->setLayer(L"LOCKED");
        cad::ObjectGuard<cad::LayerTableRecord> layer(circle->layerId(), cad::OpenMode::forWrite);
        layer->setIsLocked(true);
    }
    cad::DbObject* picked = nullptr;
    // One answer for each of the two calls below. The first call must stop after its failed open;
    // if it asked again, it would use up the answer meant for PickEntityOfClasses.
    answers(pick(circle_) + L"\n" + pick(circle_) + L"\n");
    EXPECT_FALSE(CSelectUtility::PickEntity(L"\n选择圆:", picked, cad::Circle::desc()));
    EXPECT_EQ(picked, nullptr);
    EXPECT_TRUE(printed(kPickNotOpenedText));
    // The message stands alone, with no detail in brackets behind it.
    EXPECT_FALSE(printed(L"失败!("));
    EXPECT_FALSE(CSelectUtility::PickEntityOfClasses(L"\n选择:", picked, {cad::Circle::desc()}));
    EXPECT_EQ(printedTimes(kPickNotOpenedText), 2u);
}

TEST_F(CSelectUtilityTest, APickOfSeveralClassesEndsOnAnEmptyPick)
{
    cad::DbObject* picked = nullptr;
    // A wrong class still leads to another question here: the line is refused and the arc
    // accepted.
    answers(pick(line_) + L"\n" + pick(arc_) + L"\n");
    ASSERT_TRUE(
        CSelectUtility::PickEntityOfClasses(L"\n选择圆或圆弧:", picked, {cad::Circle::desc(), cad::Arc::desc()}));
    EXPECT_EQ(picked->objectId(), arc_);
    picked->close();
    EXPECT_EQ(printedTimes(kPickWrongClassText), 1u);

    // The circle would fit, so the false result shows that the empty line ended the pick before
    // the second answer was read. PickEntity would have asked again.
    answers(L"\n" + pick(circle_) + L"\n");
    EXPECT_FALSE(CSelectUtility::PickEntityOfClasses(L"\n选择圆或圆弧:", picked, {cad::Circle::desc()}));
    EXPECT_EQ(picked, nullptr);
    EXPECT_FALSE(printed(kPickNothingText));
}

TEST_F(CSelectUtilityTest, TheKeywordPGivesTheNullId)
{
    // Starts with a real id, so that the null id below must have been written by the call.
    ObjectId id = line_;
    answers(L"P\n");
    // The keyword counts as success. A caller tells it from a picked entity by the null id, not by
    // the return value.
    ASSERT_TRUE(CSelectUtility::PickEntityOrKeyword(L"\n选择圆或[上一个(P)]:", id, cad::Circle::desc()));
    EXPECT_EQ(id, ObjectId());

    // Unlike PickEntityOfClasses, this loop survives both an empty pick and a wrong class.
    answers(L"\n" + pick(line_) + L"\n" + pick(circle_) + L"\n");
    ASSERT_TRUE(CSelectUtility::PickEntityOrKeyword(L"\n选择圆或[上一个(P)]:", id, cad::Circle::desc()));
    EXPECT_EQ(id, circle_);
    EXPECT_TRUE(isClosed(circle_));
    EXPECT_EQ(printedTimes(kPickNothingText), 1u);
    EXPECT_EQ(printedTimes(kPickWrongClassText), 1u);

    answers(pick(line_) + L"\n*cancel*\n");
    EXPECT_FALSE(CSelectUtility::PickEntityOrKeyword(L"\n选择圆或[上一个(P)]:", id, cad::Circle::desc()));
    // Cancel also gives the null id, here in place of the circle, so the return value must be
    // checked before the id.
    EXPECT_EQ(id, ObjectId());
}

TEST_F(CSelectUtilityTest, SelectionsReplaceTheIdsOnlyWhenTheyEndNormally)
{
    // The arc stands for an earlier selection that a cancel must leave alone.
    ObjectIdArray ids{arc_};
    answers(L"*cancel*\n");
    EXPECT_FALSE(CSelectUtility::SelectEntities(L"\n选择对象:", ids));
    EXPECT_EQ(ids, ObjectIdArray{arc_});
    EXPECT_TRUE(printed(L"选择对象:"));

    // "all" takes every entity, and the empty line then ends the selection normally.
    answers(L"all\n\n");
    ASSERT_TRUE(CSelectUtility::SelectEntities(L"\n选择对象:", ids));
    EXPECT_EQ(ids, (ObjectIdArray{line_, circle_, arc_}));

    // Group code 0 is the entity type, so the filter lets just the circle through.
    const cad::ResBuf circles{cad::TypedValue(0, L"CIRCLE")};
    answers(L"all\n\n");
    ASSERT_TRUE(CSelectUtility::SelectEntitiesWithFilter(L"\n选择圆:", &circles, ids));
    EXPECT_EQ(ids, ObjectIdArray{circle_});

    answers(L"*cancel*\n");
    EXPECT_FALSE(CSelectUtility::SelectEntitiesOfClasses(L"\n选择曲线:", ids, {cad::Circle::desc()}));
    // Here a cancel empties the ids, which held the circle, whereas SelectEntities leaves them as
    // they were.
    EXPECT_TRUE(ids.empty());

    answers(L"all\n\n");
    ASSERT_TRUE(CSelectUtility::SelectEntitiesOfClasses(L"\n选择:", ids, {cad::Arc::desc(), cad::Line::desc()}));
    // The result follows the order of the selection, not of the class list, which names the arc
    // first.
    EXPECT_EQ(ids, (ObjectIdArray{line_, arc_}));
    answers(L"all\n\n");
    // A base class admits what derives from it: line, circle and arc are all curves.
    ASSERT_TRUE(CSelectUtility::SelectEntitiesOfClass(L"\n选择曲线:", ids, cad::Curve::desc()));
    EXPECT_EQ(ids.size(), 3u);
    answers(pick(line_) + L"\n\n");
    // The selection ends normally, but nothing in it is a circle, so the call returns false and
    // clears the previous three ids.
    EXPECT_FALSE(CSelectUtility::SelectEntitiesOfClass(L"\n选择圆:", ids, cad::Circle::desc()));
    EXPECT_TRUE(ids.empty());
}
