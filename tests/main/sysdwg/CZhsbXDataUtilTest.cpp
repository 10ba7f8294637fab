/*
 * Checks the text marker that CZhsbXDataUtil keeps on entities as XData of the application
 * Zhsb_App. SetValue writes the marker, GetValue reads it, and EraseMarkedCircles removes circles
 * by it. Blocks are also written and read raw through the fixture, so the stored layout is tested
 * apart from the class that normally handles both ends.
 */
#include "main/sysdwg/CZhsbXDataUtil.h"

#include "main/sysdwg/SysDwgTestSupport.h"

#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"

#include <gtest/gtest.h>

namespace {

class CZhsbXDataUtilTest : public SysDwgTest {
protected:
    cad::ObjectId circle() { return add(new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, 10.0)); }
};

TEST_F(CZhsbXDataUtilTest, AMarkerIsWrittenOnceAndReadBackAndANewTextReplacesIt)
{
    const cad::ObjectId marked = circle();
    ASSERT_TRUE(CZhsbXDataUtil::SetValue(marked, L"连接点"));
    ASSERT_TRUE(CZhsbXDataUtil::SetValue(marked, L"2"));
    std::wstring text;
    EXPECT_TRUE(CZhsbXDataUtil::GetValue(marked, text));
    EXPECT_EQ(text, L"2");
    // Still three items after two writes: the application name, the version 1 under code 1070 and
    // the newest text. A second write that appended would give more.
    const cad::ResBuf block = xDataOf(marked, L"Zhsb_App");
    ASSERT_EQ(block.size(), 3u);
    EXPECT_EQ(block[1].code(), 1070);
    EXPECT_EQ(block[1].asInt(), 1);
    EXPECT_EQ(block[2].asText(), L"2");
    EXPECT_FALSE(CZhsbXDataUtil::SetValue(cad::ObjectId(), L"1"));
}

TEST_F(CZhsbXDataUtilTest, OnlyAVersionOneBlockWithItsTextReadsAsAMarker)
{
    struct Case {
        const char* what;
        std::vector<cad::TypedValue> values;
        bool marked;
        const wchar_t* text;
    };
    // A missing version item is accepted, but a version other than 1 is refused, as is a block
    // without a text item. Code 1071 holds a number, so it does not count as the text.
    for (const Case& c : {Case{"version 1", {{1070, 1}, {1000, L"A"}}, true, L"A"},
                          Case{"no version item", {{1000, L"B"}}, true, L"B"},
                          Case{"empty text", {{1070, 1}, {1000, L""}}, true, L""},
                          Case{"version 2", {{1070, 2}, {1000, L"C"}}, false, L"kept"},
                          Case{"no text", {{1070, 1}}, false, L"kept"},
                          Case{"a number for the text", {{1070, 1}, {1071, 5}}, false, L"kept"}}) {
        const cad::ObjectId id = circle();
        writeXData(id, L"Zhsb_App", c.values);
        // A refused block must leave the caller's text as it was; the preset value shows whether
        // it was touched.
        std::wstring text = L"kept";
        EXPECT_EQ(CZhsbXDataUtil::GetValue(id, text), c.marked) << c.what;
        EXPECT_EQ(text, c.text) << c.what;
    }
    std::wstring text;
    EXPECT_FALSE(CZhsbXDataUtil::GetValue(circle(), text));
    EXPECT_FALSE(CZhsbXDataUtil::GetValue(cad::ObjectId(), text));
}

TEST_F(CZhsbXDataUtilTest, ErasingMarkedCirclesLeavesUnmarkedCirclesAndOtherMarkedEntities)
{
    // The plain circle has no marker and the line is no circle, so each fails one of the two
    // conditions for being erased.
    const cad::ObjectId blank = circle(), plain = circle(), numbered = circle();
    const cad::ObjectId line = add(new cad::Line({0, 0, 0}, {10, 0, 0}));
    CZhsbXDataUtil::SetValue(blank, L"");
    CZhsbXDataUtil::SetValue(numbered, L"1");
    CZhsbXDataUtil::SetValue(line, L"1");
    CZhsbXDataUtil::EraseMarkedCircles();
    EXPECT_TRUE(blank.isErased());
    EXPECT_TRUE(numbered.isErased());
    EXPECT_FALSE(plain.isErased());
    EXPECT_FALSE(line.isErased());
}

} // namespace
