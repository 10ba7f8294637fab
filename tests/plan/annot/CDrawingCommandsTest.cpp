// Attribute definitions made from texts and dashed rectangles.

#include "plan/shell/CCreatPropertyByTextCmd.h"
#include "plan/shell/CDrawHideRectangleCmd.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CLinetypeUtil.h"
#include "common/drawing/CTextUtil.h"
#include "common/drawing/DrawingTestFixture.h"
#include "plan/annot/PlanAnnotTestSupport.h"

#include "entities/device/OstrelRectangle.h"

#include "host/database/entities/AttributeDefinition.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"

#include <gtest/gtest.h>

namespace {

// Runs two drawing commands on scripted answers and checks the entities they leave in the
// database. The text test picks one text and expects an attribute definition in its place. The
// rectangle test feeds three runs from one queue of answers, so the number of lines each run
// consumes decides what the next one reads.
class CDrawingCommandsTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        RegisterAnnotationClasses();
    }
};

TEST_F(CDrawingCommandsTest, TextBecomesATopCentredAttributeDefinition)
{
    auto* text = new cad::Text(cad::Point3d(100, 200, 0), L"项目名称", cad::ObjectId(), 350.0, 0.0);
    text->setWidthFactor(0.7);
    text->setColorIndex(3);
    const cad::ObjectId textId = add(text);
    // The empty line after the pick ends the selection.
    answers(pick(textId) + L"\n\n");
    CCreatPropertyByTextCmd().Execute();

    const cad::ObjectIdArray ids = CDwgDatabaseUtil::GetAllEntityIds(nullptr, db());
    // One entity in total means that the source text is gone, not just that a definition was
    // added.
    ASSERT_EQ(ids.size(), 1u);
    cad::ObjectGuard<cad::AttributeDefinition> definition(ids[0], cad::OpenMode::forRead);
    ASSERT_TRUE(definition);
    EXPECT_EQ(definition->tag(), L"项目名称");
    EXPECT_EQ(definition->prompt(), L"项目名称");
    EXPECT_EQ(definition->textString(), L"项目名称");
    // The field length is the number of characters in the text, here four.
    EXPECT_EQ(definition->fieldLength(), 4);
    EXPECT_DOUBLE_EQ(definition->height(), 350.0);
    EXPECT_DOUBLE_EQ(definition->widthFactor(), 0.7);
    EXPECT_EQ(definition->colorIndex(), 3);
    EXPECT_EQ(definition->horizontalMode(), cad::TextHorzMode::center);
    EXPECT_EQ(definition->verticalMode(), cad::TextVertMode::top);
    double width = 0.0;
    double height = 0.0;
    // The expected size is measured with the text's own height, width factor and null style, so no
    // font metrics are written into the test.
    CTextUtil::GetTextHeightAndWidth(L"项目名称", 350.0, 0.7, cad::ObjectId(), width, height);
    // The text sits at (100, 200) by its lower left. Its top centre is half a width to the right
    // and a full height up, so the definition covers the same place.
    EXPECT_NEAR(definition->alignmentPoint().x, 100 + width / 2.0, 1e-9);
    EXPECT_NEAR(definition->alignmentPoint().y, 200 + height, 1e-9);
}

TEST_F(CDrawingCommandsTest, HiddenRectangleIsTheSameWhicheverCornerComesFirst)
{
    // The linetype must be absent at the start; otherwise finding it later would not show that the
    // command loads it.
    ASSERT_TRUE(CLinetypeUtil::GetLinetype(L"HIDDEN", db()).isNull());
    // The first two runs take the same corners in opposite order. The third gets a first corner
    // and is then cancelled, which must add nothing, hence two entities below.
    answers(L"1000,2000\n300,500\n300,500\n1000,2000\n0,0\n*cancel*\n");
    CDrawHideRectangleCmd().Execute();
    CDrawHideRectangleCmd().Execute();
    CDrawHideRectangleCmd().Execute();
    const cad::ObjectIdArray ids = CDwgDatabaseUtil::GetAllEntityIds(nullptr, db());
    ASSERT_EQ(ids.size(), 2u);
    const cad::ObjectId hidden = CLinetypeUtil::GetLinetype(L"HIDDEN", db());
    EXPECT_FALSE(hidden.isNull());
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<OstrelRectangle> rectangle(id, cad::OpenMode::forRead);
        ASSERT_TRUE(rectangle);
        EXPECT_EQ(rectangle->linetypeId(), hidden);
        EXPECT_DOUBLE_EQ(rectangle->linetypeScale(), 100.0);
        cad::Extents3d extents;
        ASSERT_EQ(rectangle->getGeomExtents(extents), cad::Status::ok);
        EXPECT_NEAR(extents.minPoint().x, 300, 1e-9);
        EXPECT_NEAR(extents.minPoint().y, 500, 1e-9);
        EXPECT_NEAR(extents.maxPoint().x, 1000, 1e-9);
        EXPECT_NEAR(extents.maxPoint().y, 2000, 1e-9);
    }
}

} // namespace
