/*
 * Adds one text with an offset and reads back its properties from the drawing. The signs of the
 * offsets choose the justification, and the offsets themselves move the alignment point.
 */
#include "appcommon/CTextUtility.h"

#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "common/drawing/DrawingTestFixture.h"

#include "host/database/ObjectGuard.h"
#include "host/database/entities/Text.h"

#include <gtest/gtest.h>

using cad::Point3d;

using CTextUtilityTest = DrawingTest;

TEST_F(CTextUtilityTest, AnOffsetTextTakesTheWidthFactor)
{
    CLayerUtil::Add(L"LABEL", 2, db());
    const cad::ObjectId style = CTextStyleUtil::Add(L"HZ", L"txt.shx", L"gbcbig.shx", 1.0, db());
    // Both offsets are negative, so the text lies left of and below the point and is anchored at
    // its top right corner.
    const cad::ObjectId id =
        CTextUtility::AddText(Point3d(10, 20, 0), L"设备 A1", -2, -3, 3.5, L"LABEL", 0.7, style, 0.5, db());
    cad::ObjectGuard<cad::Text> text(id, cad::OpenMode::forRead);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->textString(), L"设备 A1");
    EXPECT_DOUBLE_EQ(text->widthFactor(), 0.7);
    EXPECT_DOUBLE_EQ(text->height(), 3.5);
    EXPECT_DOUBLE_EQ(text->rotation(), 0.5);
    EXPECT_EQ(text->layer(), L"LABEL");
    EXPECT_EQ(text->textStyle(), style);
    EXPECT_EQ(text->horizontalMode(), cad::TextHorzMode::right);
    EXPECT_EQ(text->verticalMode(), cad::TextVertMode::top);
    // 10 - 2 = 8 and 20 - 3 = 17: the offset is added along the drawing axes and is not turned by
    // the rotation of 0.5.
    EXPECT_TRUE(text->alignmentPoint().isEqualTo(Point3d(8, 17, 0)));
}
