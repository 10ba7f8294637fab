// The developers' checks of QonTest, run directly on a drawing of their own.
#include "main/entry/CQonTestCmd.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/DrawingTestFixture.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/CodePage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Each test places its input with reference() or add(), runs a command of mainmodule::CQonTestCmd
// and, where it draws, reads the result back through onLayer(). That turns a whole layer into
// strings, so one comparison covers kinds, coordinates, texts and drawing order together.
class CQonTestCmdTest : public DrawingTest {
protected:
    cad::ObjectId reference(const cad::Point3d& at)
    {
        // The first call defines the block and later calls reuse it. GoogleTest builds a new
        // fixture object for each test, so block_ starts null again with each new drawing.
        if (block_.isNull())
            block_ = CBlockUtil::AddBlockDef(L"DEV", {new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, 2.0)}, db());
        return CBlockUtil::InsertBlockRef(block_, at, 0.0, nullptr, db());
    }
    // The entities of a layer in drawing order, each as its class's letter
    // and its points or text: "L x1,y1 x2,y2", "P x1,y1 x2,y2", "T text x,y".
    std::vector<std::string> onLayer(const wchar_t* layer) const
    {
        std::vector<std::string> found;
        const auto xy = [](const cad::Point3d& p) {
            char text[64];
            // %g drops trailing zeros, so 45.5 gives "45.5" and 50.0 gives "50", as the expected
            // strings are written.
            std::snprintf(text, sizeof text, "%g,%g", p.x, p.y);
            return std::string(text);
        };
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db())) {
            cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
            if (entity->layer() != layer)
                continue;
            // An entity of none of the three classes adds no string. A text also gets its height
            // and width factor, cut to three characters: 3.5 becomes "3.500000" and then "3.5".
            // The cut suits values below 10 only.
            if (const auto* line = cad::Line::cast(entity.object()))
                found.push_back("L " + xy(line->startPoint()) + " " + xy(line->endPoint()));
            else if (const auto* polyline = cad::Polyline::cast(entity.object())) {
                // Only the first two vertices are read, so a further one would not show in the
                // string.
                cad::Point3d a, b;
                polyline->getPointAt(0, a);
                polyline->getPointAt(1, b);
                found.push_back("P " + xy(a) + " " + xy(b));
            } else if (const auto* text = cad::Text::cast(entity.object()))
                found.push_back("T " + cad::toUtf8(text->textString()) + " " + xy(text->position()) + " " +
                                std::to_string(text->height()).substr(0, 3) + " " +
                                std::to_string(text->widthFactor()).substr(0, 3));
        }
        return found;
    }
    cad::ObjectId block_;
};

TEST_F(CQonTestCmdTest, BothModelSpaceExtentsCoverEveryEntity)
{
    // Neither line spans the expected box alone: the first gives y 0 and x 10, the second x -3 and
    // y 8.
    add(new cad::Line({0, 0, 0}, {10, 5, 0}));
    add(new cad::Line({-3, 2, 0}, {4, 8, 0}));
    cad::Extents3d summed, block;
    mainmodule::CQonTestCmd::GetModelSpaceExtents(summed, block);
    for (const cad::Extents3d* extents : {&summed, &block}) {
        EXPECT_TRUE(extents->minPoint().isEqualTo({-3, 0, 0}));
        EXPECT_TRUE(extents->maxPoint().isEqualTo({10, 8, 0}));
    }
}

// References at (100, 50) and (80, -30), start at (10, 20): the lead to
// (30, 20), the trunk at x 30 from -30 to 50, a branch to each reference
// with its two labels 1 unit off the branch.
TEST_F(CQonTestCmdTest, BranchLinesRunFromATrunkToEveryReference)
{
    const cad::ObjectId first = reference({100, 50, 0}), second = reference({80, -30, 0});
    // The answers are used up in order: two picks, an empty line that ends the selection, then the
    // start point.
    answers(pick(first) + L"\n" + pick(second) + L"\n\n10,20\n");
    ASSERT_TRUE(mainmodule::CQonTestCmd::DrawBranchLines());
    // At y 50 the upper label stands at 50 + 1 = 51 and the lower at 50 - 1 - 3.5 = 45.5, one gap
    // and one text height below the branch. At y -30 the same sums give -29 and -34.5.
    EXPECT_EQ(onLayer(L"测试图层"), (std::vector<std::string>{
                                      "L 10,20 30,20", "L 30,-30 30,50",
                                      "P 30,50 100,50", "T aaaaaa 31,51 3.5 0.7", "T bbbb 31,45.5 3.5 0.7",
                                      "P 30,-30 80,-30", "T aaaaaa 31,-29 3.5 0.7", "T bbbb 31,-34.5 3.5 0.7"}));

    answers(pick(first) + L"\n\n*cancel*\n");
    EXPECT_FALSE(mainmodule::CQonTestCmd::DrawBranchLines()) << "no start point";
}

TEST_F(CQonTestCmdTest, AConnectionLineJoinsTheFirstTwoReferences)
{
    const cad::ObjectId a = reference({5, 5, 0}), b = reference({25, 15, 0}), c = reference({0, 40, 0});
    answers(pick(a) + L"\n\n");
    EXPECT_TRUE(mainmodule::CQonTestCmd::DrawConnectionLine().isNull());
    EXPECT_TRUE(printed(L"至少需要选择两个块参照."));
    // The picks decide the line, not the order of creation: b comes first, so it runs from 25,15
    // to 5,5, and the third pick plays no part. The single entry also shows that the refused call
    // drew no line on this layer.
    answers(pick(b) + L"\n" + pick(a) + L"\n" + pick(c) + L"\n\n");
    EXPECT_FALSE(mainmodule::CQonTestCmd::DrawConnectionLine().isNull());
    EXPECT_EQ(onLayer(L"aaaa"), (std::vector<std::string>{"L 25,15 5,5"}));
}

}  // namespace
