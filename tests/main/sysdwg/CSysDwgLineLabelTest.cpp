/*
 * Checks what a default-built line label holds, with and without the text style 宋体 in the drawing.
 */
#include "main/sysdwg/CSysDwgLineLabel.h"

#include "main/sysdwg/SysDwgTestSupport.h"

#include "common/drawing/CTextStyleUtil.h"

#include <gtest/gtest.h>

namespace {

using CSysDwgLineLabelTest = SysDwgTest;

TEST_F(CSysDwgLineLabelTest, TheDefaultStyleIsTheDrawingsSongTiOrNone)
{
    const CSysDwgLineLabel without;
    EXPECT_TRUE(without.m_textStyleId.isNull());
    EXPECT_EQ(without.m_dTextHeight, 350.0);
    EXPECT_EQ(without.m_strLayer, L"0");
    const cad::ObjectId songTi = CTextStyleUtil::Add(L"宋体", L"txt.shx", L"", 0.7, db());
    ASSERT_FALSE(songTi.isNull());
    // The style is looked up while a label is built, so a new one is needed here.
    EXPECT_EQ(CSysDwgLineLabel().m_textStyleId, songTi);
}

} // namespace
