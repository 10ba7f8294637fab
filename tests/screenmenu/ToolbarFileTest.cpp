#include "screenmenu/ToolbarFile.h"

#include "ScreenMenuFixture.h"

#include "host/editor/Automation.h"
#include "host/ui/Toolbar.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// A toolbar as "dock: button(macro) | button(macro)+", "|" for a separator,
// "+" after a button with images.
std::wstring Describe(const cad::Toolbar& bar)
{
    std::wstring out = std::to_wstring(bar.dockSide()) + L":";
    for (int i = 0; i < bar.count(); ++i) {
        const cad::Toolbar::Button& b = bar.button(i);
        out += b.separator ? L" |" : L" " + b.name + L"(" + b.command + L")" + (b.smallIcon.empty() ? L"" : L"+");
    }
    return out;
}

class ToolbarFileTest : public ScreenMenuFixture {
protected:
    void TearDown() override
    {
        for (const wchar_t* name : {L"测试甲", L"测试乙", L"Vrel测试"})
            cad::Toolbar::remove(name);
        ScreenMenuFixture::TearDown();
    }
    std::wstring WriteToolbars(const std::string& text)
    {
        std::ofstream(m_folder / "VrelToolbar.mnu", std::ios::binary) << "\xEF\xBB\xBF" << text;
        return cad::fromFsPath(m_folder / "VrelToolbar.mnu");
    }
    static std::wstring Shape(const wchar_t* name)
    {
        const cad::Toolbar* bar = cad::Toolbar::find(name);
        return bar ? Describe(*bar) : L"(none)";
    }
};

} // namespace

TEST_F(ToolbarFileTest, HeadersMakeToolbarsAndSeparatorsFollowTheNextButton)
{
    std::ofstream(m_folder / "MenuIcon" / "line.ico", std::ios::binary) << "icon";
    const struct {
        const char* file;
        const wchar_t* shape;
    } cases[] = {
        {"**[测试甲,,,]\n[直线,LINE,画直线,line.ico]\n[圆,CIRCLE,画圆,]\n", L"1: 直线(LINE )+ 圆(CIRCLE )"},
        // Button, separator, button, button: the separator lands at index 2.
        {"**[测试甲,,,]\n[a,A,,]\n[--]\n[b,B,,]\n[c,C,,]\n", L"1: a(A ) b(B ) | c(C )"},
        // Separators before the first button and after the last make none.
        {"**[测试甲,,,]\n[--]\n[a,A,,]\n[--]\n", L"1: a(A )"},
        // Buttons before any header, comments, lines without four fields or
        // brackets, and an icon file that is missing are passed over; an
        // empty command makes a macro of one blank.
        {"[x,X,,]\n//[y,Y,,]\n**[测试甲,,,]\n  [a,,,] // note\n[b,B]\nc,C,,\n*** [d,D,,]\n[e,E,,none.ico]\n",
         L"1: a( ) e(E )"},
        // Two headers, two toolbars.
        {"**[测试甲,,,]\n[a,A,,]\n**[测试乙,,,]\n[b,B,,]\n", L"1: a(A )"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(ToolbarFile::CreateToolbarsFromFile(WriteToolbars(c.file)));
        EXPECT_EQ(Shape(L"测试甲"), c.shape) << c.file;
        cad::Toolbar::remove(L"测试甲");
    }
    EXPECT_EQ(Shape(L"测试乙"), L"1: b(B )");
}

TEST_F(ToolbarFileTest, AToolbarTheHostHasIsLeftAsItIs)
{
    const std::wstring file = WriteToolbars("**[Vrel测试,,,]\n[a,A,,]\n[b,B,,]\n");
    ASSERT_TRUE(ToolbarFile::CreateToolbarsFromFile(file));
    const std::wstring first = Shape(L"Vrel测试");
    // Loaded again, and under another case of the name: nothing is added.
    EXPECT_TRUE(ToolbarFile::CreateToolbarsFromFile(file));
    EXPECT_TRUE(ToolbarFile::CreateToolbarsFromFile(WriteToolbars("**[ vREL测试 ,,,]\n[c,C,,]\n")));
    EXPECT_EQ(Shape(L"Vrel测试"), first);
    EXPECT_EQ(first, L"1: a(A ) b(B )");

    std::wstring name;
    EXPECT_TRUE(ToolbarFile::ReadToolbarHeader(L"  **[ 测试乙 ,x,y,z] // c", name));
    EXPECT_EQ(name, L"测试乙");
    EXPECT_FALSE(ToolbarFile::ReadToolbarHeader(L"[测试乙,x,y,z]", name));
    EXPECT_FALSE(ToolbarFile::ReadToolbarHeader(L"**[测试乙,x,y]", name));
    EXPECT_FALSE(ToolbarFile::ReadToolbarHeader(L"// **[测试乙,x,y,z]", name));
}

TEST_F(ToolbarFileTest, AMissingFileAddsNothing)
{
    const std::size_t before = cad::Toolbar::all().size();
    EXPECT_FALSE(ToolbarFile::CreateToolbarsFromFile(cad::fromFsPath(m_folder / "VrelToolbar.mnu")));
    EXPECT_EQ(cad::Toolbar::all().size(), before);
}
