/*
 * Follows hatch patterns from definition text to usable line families. Parsing turns each family's
 * offset from its own line direction into plane coordinates and collects a message for a line it
 * cannot read; transforming then scales and turns the result. The last test looks patterns up by
 * name in the support file and is skipped when the environment does not point to the source tree.
 */
#include "host/database/entities/HatchPatternLibrary.h"
#include "host/platform/SupportPath.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace cad;

namespace {

// For values that went through sines, cosines or roots. Numbers taken over from the text unchanged
// are compared exactly.
constexpr double kEps = 1e-12;

} // namespace

TEST(HatchPatternTest, ParsesHeadersFamiliesDashesAndComments)
{
    // A family line reads angle, base x, base y, delta-x, delta-y, then the dashes. The text mixes
    // both line endings, spaces round commas, an empty line and a header with no description, none
    // of which may count as a problem.
    const char* text = ";; a comment\r\n"
                       "*Two, two families ; trailing comment\r\n"
                       "45, 1,2, 0,3.175\r\n"
                       "  90 , 0 , 0 , 6.35 , -6.35 , 6.35 , -6.35, 0\n"
                       "\n"
                       "*BARE\n"
                       "0,0,0,0,1\n";
    std::vector<std::wstring> problems;
    const auto patterns = HatchPattern::parse(text, &problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(patterns.size(), 2u);
    EXPECT_EQ(patterns[0].name, L"Two");
    EXPECT_EQ(patterns[0].description, L"two families");
    ASSERT_EQ(patterns[0].lines.size(), 2u);

    const HatchPatternLine& diag = patterns[0].lines[0];
    EXPECT_NEAR(diag.angle, kPi / 4, kEps);
    EXPECT_EQ(diag.basePoint.x, 1.0);
    EXPECT_EQ(diag.basePoint.y, 2.0);
    // delta-y is measured across the family: (0, 3.175) turned by 45 degrees.
    EXPECT_NEAR(diag.offset.x, -3.175 / std::sqrt(2.0), kEps);
    EXPECT_NEAR(diag.offset.y, 3.175 / std::sqrt(2.0), kEps);
    EXPECT_TRUE(diag.dashes.empty());

    const HatchPatternLine& vert = patterns[0].lines[1];
    // The file gives (6.35, -6.35) in the line's own directions. A turn by 90 degrees maps (x, y)
    // to (-y, x), which makes both parts positive.
    EXPECT_NEAR(vert.offset.x, 6.35, kEps) << "delta-x along the line, delta-y to its left";
    EXPECT_NEAR(vert.offset.y, 6.35, kEps);
    EXPECT_EQ(vert.dashes, (DoubleArray{6.35, -6.35, 0}));

    EXPECT_EQ(patterns[1].name, L"BARE");
    EXPECT_TRUE(patterns[1].description.empty());
}

TEST(HatchPatternTest, ReportsAndSkipsLinesItCannotRead)
{
    const char* text = "1,2,3,4,5\n"       // before any header
                       "*\n"               // no name
                       "0,0,0,0,1\n"       // belongs to no pattern
                       "*P\n"
                       "0,0,0,0\n"         // too few numbers
                       "0,0,0,x,1\n"       // not a number
                       "0,,0,0,1\n"        // empty field
                       "30,0,0,0,2,1e999\n" // not finite
                       "30,0,0,0,2\n";
    std::vector<std::wstring> problems;
    const auto patterns = HatchPattern::parse(text, &problems);
    ASSERT_EQ(patterns.size(), 1u);
    EXPECT_EQ(patterns[0].lines.size(), 1u);
    ASSERT_EQ(problems.size(), 7u);
    EXPECT_EQ(problems[0].rfind(L"line 1:", 0), 0u);
    EXPECT_EQ(problems[6].rfind(L"line 8:", 0), 0u);
}

TEST(HatchPatternTest, TransformScalesThenTurnsAboutTheOrigin)
{
    HatchPatternLine l;
    l.angle = 0.0;
    l.basePoint = {1, 0};
    l.offset = {0, 2};
    l.dashes = {1, -0.5, 0};
    const HatchPatternLine t = l.transformed(2.0, kPi / 2);
    EXPECT_NEAR(t.angle, kPi / 2, kEps);
    // Base (1, 0) scales to (2, 0) and turns to (0, 2); offset (0, 2) becomes (0, 4) and then (-4,
    // 0). Dashes are lengths along the line, so they are scaled but not turned, and a dot stays 0.
    EXPECT_NEAR(t.basePoint.x, 0.0, kEps);
    EXPECT_NEAR(t.basePoint.y, 2.0, kEps);
    EXPECT_NEAR(t.offset.x, -4.0, kEps);
    EXPECT_NEAR(t.offset.y, 0.0, kEps);
    EXPECT_EQ(t.dashes, (DoubleArray{2, -1, 0}));
}

TEST(HatchPatternTest, SupportFileDefinesTheStandardPatterns)
{
    if (!std::getenv("WCS_SOURCE_DIR"))
        GTEST_SKIP() << "run through ctest";
    // Makes the lookups below read the support file anew instead of using what an earlier test
    // left in the cache.
    HatchPatternLibrary::clearCache();
    for (const wchar_t* name : {L"SOLID", L"ANSI31", L"ANSI32", L"ANSI33", L"ANSI34", L"ANSI35", L"ANSI36", L"ANSI37",
                                L"ANSI38", L"ANGLE", L"AR-CONC", L"AR-SAND", L"BRICK", L"CROSS", L"DOTS", L"EARTH",
                                L"GRASS", L"HEX", L"HONEY", L"LINE", L"NET", L"NET3", L"SQUARE", L"STARS", L"ZIGZAG"}) {
        const auto p = HatchPatternLibrary::findPredefined(name);
        ASSERT_TRUE(p) << name;
        EXPECT_FALSE(p->lines.empty()) << name;
    }
    const auto ansi31 = HatchPatternLibrary::findPredefined(L"ansi31");
    ASSERT_TRUE(ansi31) << "names match ignoring case";
    ASSERT_EQ(ansi31->lines.size(), 1u);
    EXPECT_NEAR(ansi31->lines[0].offset.length(), 3.175, kEps);
    EXPECT_FALSE(HatchPatternLibrary::findPredefined(L"NO-SUCH"));
    EXPECT_FALSE(HatchPatternLibrary::findCustom(L"no-such-file"));

    std::vector<std::wstring> problems;
    std::vector<HatchPattern> all;
    // Loads the file directly because the lookups by name do not hand back the parser's messages.
    ASSERT_EQ(HatchPatternLibrary::load(findSupportFile(HatchPatternLibrary::kPredefinedFile), all, &problems),
              Status::ok);
    EXPECT_TRUE(problems.empty()) << "the shipped file reads cleanly";
    EXPECT_EQ(HatchPatternLibrary::load("/no/such/file.pat", all), Status::fileNotFound);
}
