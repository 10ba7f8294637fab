// Drawing pipes point by point with the pipe toolbar.

#include "PipeTestSupport.h"

#include "plan/wiring/CPlaneLeadCmd.h"
#include "plan/wiring/CSelectPipeDlg.h"
#include "plan/wiring/CWiringPipe.h"

#include "common/drawing/CDwgScaleUtil.h"

namespace {

constexpr CPlaneLeadCmd::PlaneMode kFree = CPlaneLeadCmd::PlaneMode::free;
constexpr CPlaneLeadCmd::PlaneMode kPlane = CPlaneLeadCmd::PlaneMode::plane;

// Each test writes its conduit types into the database copy, then hands Draw a script that answers
// the toolbar (dialog 258) and the point prompts in the order they appear. Every Draw makes a new
// command, so what passes from one run to the next goes through the settings file, the catalog,
// the drawing or the toolbar kept in PlanModelessWindows.
class CPlaneLeadCmdTest : public PipeCommandTest {
protected:
    void Draw(CPlaneLeadCmd::PlaneMode mode, const std::wstring& script)
    {
        // The answers are queued before the command exists because Execute takes them as it
        // prompts; an empty line at the end finishes the pipe and *cancel* breaks off the prompt.
        answers(script);
        CPlaneLeadCmd command;
        command.SetPlaneMode(mode);
        command.Execute();
    }
    static CSelectPipeDlg* Toolbar()
    {
        // A borrowed pointer: the window belongs to PlanModelessWindows and lives until DestroyAll
        // in TearDown. It is null as long as no toolbar has been made, hence the ASSERT_TRUE
        // before it is used.
        return static_cast<CSelectPipeDlg*>(PlanModelessWindows::Instance().m_pSelectPipeDlg.get());
    }
};

TEST_F(CPlaneLeadCmdTest, ThreePointsMakeOnePipeWithTheToolbarsTypeAndElevation)
{
    PipeTypes({{L"焊接钢管", 3.0, 2}, {L"阻燃PVC管", -0.1, 4}});
    CDwgScaleUtil::SetScale(100, 100, db());
    // Choosing the second type puts its own -0.1 into box 217; the script then types 3.00 over it,
    // so the checks below can tell a typed elevation from the type's.
    Draw(kFree, L"[dialog 258]\nexpect caption = 选择导线防护类型\nselect 446 = 阻燃PVC管\n"
            L"expect 217 = -0.1\nset 217 = 3.00\n[end]\n0,0\n1000,0\n1000,500\n\n");
    const cad::ObjectIdArray pipes = Pipes();
    ASSERT_EQ(pipes.size(), 1u);
    cad::ObjectGuard<OstrelCablePath> pipe(pipes.front(), cad::OpenMode::forRead);
    EXPECT_TRUE(SameVerts(pipe->GetVerts(), {{0, 0}, {1000, 0}, {1000, 500}}));
    EXPECT_EQ(pipe->GetBulges(), (cad::DoubleArray{0, 0, 0}));
    EXPECT_EQ(pipe->GetPipeType(), L"阻燃PVC管");
    EXPECT_EQ(pipe->layer(), L"防护导线-阻燃PVC管");
    EXPECT_DOUBLE_EQ(pipe->GetElevation(), 30.0) << "3.00 m at an information scale of 100";
    EXPECT_EQ(pipe->GetPipeCount(), 1);
    // The choices made in the toolbar are written back to the settings, the elevation as typed in
    // metres and not as the 30 drawing units the pipe holds.
    EXPECT_EQ(Ini(L"pipeName"), L"阻燃PVC管");
    EXPECT_EQ(Ini(L"elevation"), L"3.00");
    // The toolbar stays for the next run, hidden; the lock is given back.
    ASSERT_TRUE(Toolbar());
    EXPECT_FALSE(Toolbar()->isVisible());
    EXPECT_EQ(Toolbar()->isChecked(476), 1) << "FreePipe ticks 自由绘制";
    EXPECT_EQ(doc_->lockCount(), 1);
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

TEST_F(CPlaneLeadCmdTest, ARunStartsOnTheSavedTypeAndElevation)
{
    // SC200 stands before SC20 on purpose: a search that took the first prefix would turn the
    // saved "sc20" into SC200. The same case shows that upper and lower case are not told apart.
    PipeTypes({{L"SC200", 3.0}, {L"SC20", 2.0}, {L"JDG", 1.0}});
    const CIniFile ini(CAppDirectoryUtility::GetIniFilePath());
    struct Case {
        const wchar_t* saved;
        const wchar_t* selected;
    };
    // An equal name wins over a prefix listed before it; a prefix counts only
    // when no name is equal; an unknown name leaves the first type.
    for (const Case& c : {Case{L"sc20", L"SC20"}, Case{L"SC2", L"SC200"}, Case{L"", L"SC200"},
                          Case{L"jdg", L"JDG"}, Case{L"金属软管", L"SC200"}}) {
        ini.SetValueOfKey(L"PlaneLeadCmd", L"pipeName", c.saved);
        // 1.25 is the elevation of none of the three types, so finding it in box 217 proves that
        // the saved value wins over the one of the selected type.
        ini.SetValueOfKey(L"PlaneLeadCmd", L"elevation", 1.25, 2);
        Draw(kPlane, std::wstring(L"[dialog 258]\nexpect 446 = ") + c.selected + L"\nexpect 217 = 1.25\n[end]\n*cancel*\n");
    }
    EXPECT_TRUE(Pipes().empty()) << "a cancelled start point draws nothing";
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

TEST_F(CPlaneLeadCmdTest, WithoutAnEnabledTypeThePipeTakesTheDefaultType)
{
    // The only row is disabled and has colour 8. The pipe below gets colour 1 and the default
    // type's name, so nothing of the disabled row is used, and the script needs no toolbar
    // section.
    PipeTypes({{L"镀锌钢管", -0.7, 8, false}});
    Draw(kFree, L"0,0\n500,0\n\n");
    const cad::ObjectIdArray pipes = Pipes();
    ASSERT_EQ(pipes.size(), 1u);
    cad::ObjectGuard<OstrelCablePath> pipe(pipes.front(), cad::OpenMode::forRead);
    EXPECT_EQ(pipe->GetPipeType(), L"默认防护导线类型");
    EXPECT_EQ(pipe->layer(), L"防护导线-默认防护导线类型");
    EXPECT_EQ(pipe->colorIndex(), 1);
}

// Types written into the catalog elsewhere with a name no layer can carry:
// their conduits lie on layer 0, and the command line says so each time a
// run takes such a type (the pipe toolbar, the join commands).
TEST_F(CPlaneLeadCmdTest, ATypeWhoseNameGivesNoLayerDrawsOnLayerZeroWithAWord)
{
    // The first name fails for its slash, the second for its length: the prefix "防护导线-" has 5
    // characters, and 5 + 251 = 256 is one more than the 255 allowed.
    for (const std::wstring& name : {std::wstring(L"KBG/JDG管"), std::wstring(251, L'X')}) {
        PipeTypes({{name.c_str()}});
        cad::CommandLine::instance().clearTranscript();
        Draw(kFree, L"0,0\n500,0\n\n");
        const cad::ObjectIdArray pipes = Pipes();
        ASSERT_EQ(pipes.size(), 1u);
        {
            cad::ObjectGuard<OstrelCablePath> pipe(pipes.front(), cad::OpenMode::forWrite);
            EXPECT_EQ(pipe->GetPipeType(), name);
            EXPECT_EQ(pipe->layer(), L"0");
            // Erased so that the next name again finds exactly one pipe in the drawing.
            pipe->erase();
        }
        const std::wstring word = L"导线类型\"" + name + L"\"的图层名称\"防护导线-" + name +
                                  L"\"含有非法字符或超过255个字符, 导线画在图层0上.";
        EXPECT_TRUE(printed(word)) << cad::toUtf8(name);
        // Emptied so that the word found next can only come from ReadCurrent and not from the
        // drawing run before it.
        cad::CommandLine::instance().clearTranscript();
        CPipe type;
        double dSurplus = 0.0;
        CWiringPipe::ReadCurrent(type, dSurplus); // the catalog's only type
        EXPECT_TRUE(printed(word)) << "a join command's run, " << cad::toUtf8(name);
    }
}

TEST_F(CPlaneLeadCmdTest, PlaneModeMovesEndsOntoTheDevicesTheyArePickedOn)
{
    PipeTypes({{L"焊接钢管"}});
    Device(0, 0);
    Device(1000, 0);
    struct Case {
        CPlaneLeadCmd::PlaneMode mode;
        const wchar_t* toolbar;
        cad::Point2dArray expected;
    };
    // The picks lie 10 inside each device. Plane mode moves them to the outlines, 0 + 50 and 1000
    // - 50; free mode keeps 10 and 990. The last two cases start in one mode and switch box 476
    // before a point is given, so the box decides and not the starting mode.
    const std::vector<Case> cases{
        {kPlane, L"", {{50, 0}, {950, 0}}},
        {kFree, L"", {{10, 0}, {990, 0}}},
        // Cleared before the first segment: a plane-mode pipe after all.
        {kFree, L"[dialog 258]\ncheck 476 off\n[end]\n", {{50, 0}, {950, 0}}},
        {kPlane, L"[dialog 258]\ncheck 476 on\n[end]\n", {{10, 0}, {990, 0}}},
    };
    for (const Case& c : cases) {
        for (const cad::ObjectId& id : Pipes()) {
            cad::ObjectGuard<OstrelCablePath> pipe(id, cad::OpenMode::forWrite);
            pipe->erase();
        }
        Draw(c.mode, std::wstring(c.toolbar) + L"10,0\n990,0\n\n");
        ASSERT_EQ(Pipes().size(), 1u);
        EXPECT_TRUE(SameVerts(VertsOf(Pipes().front()), c.expected)) << static_cast<int>(c.mode) << " " << c.toolbar;
    }
    // An end outside every device stays where it was picked.
    Draw(kPlane, L"10,0\n500,300\n\n");
    // From (10, 0) to (500, 300) the pipe climbs 300 over 490. It meets the device's right side at
    // x = 50, 40 further on, at y = 40 * 300 / 490, about 24.5, which is below the corner at 50.
    EXPECT_TRUE(SameVerts(VertsOf(Pipes().back()), {{50, 40 * 300.0 / 490}, {500, 300}}))
        << "the start still moves to where the pipe leaves the device";
}

TEST_F(CPlaneLeadCmdTest, PipeSettingOpensTheTypeMaintenanceDialog)
{
    PipeTypes({{L"焊接钢管"}});
    // The maintenance dialog opens from inside the toolbar, so its section is nested in the
    // toolbar's and closed by the first [end].
    Draw(kPlane, L"[dialog 258]\nclick 477\n[dialog 269]\nexpect caption = 防护导线类型维护\nclick cancel\n[end]\n[end]\n"
            L"*cancel*\n");
    EXPECT_TRUE(printed(L"指定起点:"));
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

TEST_F(CPlaneLeadCmdTest, EscapeInTheToolbarEndsThePrompt)
{
    PipeTypes({{L"焊接钢管"}});
    // The key comes after the first point, so a pipe has been started but has no segment yet; the
    // 500,0 that follows must not be taken as its second point.
    Draw(kPlane, L"0,0\n[dialog 258]\nkey Escape\n[end]\n500,0\n\n");
    EXPECT_TRUE(Pipes().empty());
    ASSERT_TRUE(Toolbar());
    EXPECT_FALSE(Toolbar()->isVisible());
}

} // namespace
