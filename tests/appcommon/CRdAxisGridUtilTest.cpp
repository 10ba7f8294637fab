#include "appcommon/CRdAxisGridUtil.h"

#include "entities/device/AnnotationTestSupport.h"

#include "host/database/entities/Line.h"

#include <gtest/gtest.h>

#include <string>

// Axis grids in the working drawing, a line before them.
class CRdAxisGridUtilTest : public AnnotationTest {
protected:
    void SetUp() override
    {
        AnnotationTest::SetUp();
        add(new cad::Line({0, 0, 0}, {5000, 5000, 0}));
    }

    // Horizontal axes at the x values, vertical ones at the y values, named
    // with the prefixes and their numbers from 1.
    cad::ObjectId AddGrid(const std::vector<double>& xs, const std::vector<double>& ys, const std::wstring& xName,
                          const std::wstring& yName)
    {
        auto* grid = new OstrelRdAxisGrid();
        grid->HorizontalAxiss(Axes(xs, xName));
        grid->VerticalAxiss(Axes(ys, yName));
        return add(grid);
    }
    static std::vector<CAxisNameValue> Axes(const std::vector<double>& values, const std::wstring& prefix)
    {
        std::vector<CAxisNameValue> axes;
        for (double value : values)
            axes.push_back(CAxisNameValue((prefix + std::to_wstring(axes.size() + 1)).c_str(), value));
        return axes;
    }
    static std::wstring Element(cad::ObjectId grid, const wchar_t* rest)
    {
        return L"<point axisHandle=\"" + grid.handle().toString() + L"\" " + rest + L" />";
    }
};

TEST_F(CRdAxisGridUtilTest, TheFirstGridHoldingThePointAnswers)
{
    // An empty grid answers nothing; the first full one is asked before the
    // second, which overlaps it from x 8000.
    add(new OstrelRdAxisGrid());
    const cad::ObjectId first = AddGrid({0, 8000, 16000}, {0, 6000, 12000}, L"", L"Y");
    const cad::ObjectId second = AddGrid({8000, 20000}, {0, 12000}, L"S", L"T");

    std::wstring text = L"kept";
    EXPECT_TRUE(CRdAxisGridUtil::FindAxisRangeText({9000, 3000, 0}, text));
    EXPECT_EQ(text, L"Y1~Y2-2~3");
    EXPECT_EQ(CRdAxisGridUtil::GetAxisRangeText({8000, 6000, 0}), L"Y1~Y2-1~2");
    EXPECT_EQ(CRdAxisGridUtil::GetAxisRangeText({18000, 12000, 0}), L"T1~T2-S1~S2");

    EXPECT_EQ(CRdAxisGridUtil::GetAxisPointXml({0, 0, 3.5}, 0.0),
              Element(first, L"x=\"0.000000\" y=\"0.000000\" elevation=\"3.500\" rotation=\"0.000000\""));
    EXPECT_EQ(CRdAxisGridUtil::GetAxisPointXml({9000.5, 3000.25, -1.25}, 90.5),
              Element(first, L"x=\"9000.500000\" y=\"3000.250000\" elevation=\"-1.250\" rotation=\"90.500000\""));
    EXPECT_EQ(CRdAxisGridUtil::GetAxisPointXml({20000, 12000, 0}, 0.0),
              Element(second, L"x=\"12000.000000\" y=\"12000.000000\" elevation=\"0.000\" rotation=\"0.000000\""));

    // Outside every grid: nothing, the text untouched.
    text = L"kept";
    EXPECT_FALSE(CRdAxisGridUtil::FindAxisRangeText({20001, 0, 0}, text));
    EXPECT_EQ(text, L"kept");
    EXPECT_EQ(CRdAxisGridUtil::GetAxisRangeText({-1, 0, 0}), L"");
    EXPECT_EQ(CRdAxisGridUtil::GetAxisPointXml({0, 12000.5, 0}, 0.0), L"");

    // With the first grid erased the second answers.
    {
        cad::ObjectGuard<cad::Entity> grid(first, cad::OpenMode::forWrite);
        grid->erase();
    }
    EXPECT_EQ(CRdAxisGridUtil::GetAxisRangeText({9000, 3000, 0}), L"T1~T2-S1~S2");
}
