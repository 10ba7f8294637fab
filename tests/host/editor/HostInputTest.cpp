// What a designer used to CAD programs reaches for at the command line:
// short command names, help, ORTHOMODE and transparent commands, through
// the scripted driver and through a terminal's typed lines.

#include "EditorFixture.h"

#include "fuzz/CommandAliasCheck.h"
#include "fuzz/FuzzCorpus.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/entities/Line.h"
#include "host/editor/BuiltinCommands.h"
#include "host/editor/CommandAliases.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/CommandStack.h"
#include "host/editor/CoordinateSystems.h"
#include "host/editor/Jig.h"
#include "host/editor/OrthoMode.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SelectionSets.h"
#include "host/editor/SystemVariables.h"
#include "host/editor/TerminalLineSource.h"
#include "host/editor/TransformedEntities.h"
#include "host/editor/UserInput.h"
#include "host/editor/WindowMessage.h"
#include "host/editor/commands/HelpCommand.h"
#include "host/platform/CodePage.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <numbers>

#include <unistd.h>

using namespace cad;

namespace {

bool contains(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

} // namespace

// The alias table, the command stack, the help viewer, ORTHOMODE and the user coordinate system
// outlive a test, so SetUp puts what a test depends on in a known state and TearDown takes back
// what a test may have left there.
class HostInputTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        BuiltinCommands::registerAll();
        // GONE points at a command no one registers, so the listing of COMMANDS can be checked for
        // leaving such an alias out. C competes with the local name a test's own module command
        // takes.
        CommandAliases::instance().set(CommandAliases::parse(L"L,*LINE\nZ,*ZOOM\nC,*CIRCLE\nGONE,*NOSUCHCOMMAND\n"));
        setVar(L"ORTHOMODE", TypedValue(rtype::int16, 0));
    }
    void TearDown() override
    {
        // The command added under this group holds a reference to a counter on its test's stack;
        // left registered, it would write to a dead variable when called later.
        CommandStack::instance().removeGroup(L"HOSTINPUT");
        CommandAliases::instance().set({});
        // The viewer a test sets also refers to a local vector of that test, so an empty one must
        // replace it before another test can ask for help.
        HelpCommand::setViewer({});
        setVar(L"ORTHOMODE", TypedValue(rtype::int16, 0));
        setCurrentUcs(Matrix3d());
        EditorFixture::TearDown();
    }
    // Plays a script through the command loop. Each newline is an Enter, so an empty line ends a
    // command that repeats its prompt, as LINE does. A test may call it several times, for
    // instance to learn handles from the first drawing and name them in the next script.
    void run(const std::wstring& script)
    {
        answers(script);
        CommandProcessor::instance().run();
    }
    // The start and end points of the lines in model space, in the order the block table record
    // gives them. Line::cast yields null for any other kind of entity, which is how those are
    // skipped.
    std::vector<std::pair<Point3d, Point3d>> lines()
    {
        std::vector<std::pair<Point3d, Point3d>> out;
        for (ObjectId id : BlockTableRecord::cast(db()->modelSpaceId().object())->entityIds())
            if (auto* line = Line::cast(id.object()))
                out.emplace_back(line->startPoint(), line->endPoint());
        return out;
    }
    std::string shown() const { return toUtf8(transcript()); }
};

TEST(CommandAliasesTest, ReadsAliasLinesAndRefusesOthersByLineNumber)
{
    std::vector<std::wstring> refused;
    const auto aliases = CommandAliases::parse(L"; comment\r\n"
                                               L"l,*line\r\n"
                                               L"  CO , *COPY  \n"
                                               L"\n"
                                               L"-LA,*-LAYER\n"
                                               L"Z,ZOOM\n"       // no star
                                               L",*MOVE\n"       // no alias
                                               L"M M,*MOVE\n"    // a blank inside
                                               L"P,*\n"          // no command
                                               L"X;*EXPLODE",    // no comma
                                               &refused);
    // Accepted pairs keep the order of the file, in capitals, without the star and without the
    // blanks around either name. A leading hyphen belongs to the name on both sides.
    const std::vector<std::pair<std::wstring, std::wstring>> expected{
        {L"L", L"LINE"}, {L"CO", L"COPY"}, {L"-LA", L"-LAYER"}};
    EXPECT_EQ(aliases, expected);
    const std::vector<std::wstring> expectedRefused{L"line 6: Z,ZOOM", L"line 7: ,*MOVE", L"line 8: M M,*MOVE",
                                                    L"line 9: P,*", L"line 10: X;*EXPLODE"};
    EXPECT_EQ(refused, expectedRefused);
}

TEST(CommandAliasesTest, LoadsTheFileAndAMissingFileLeavesNone)
{
    // The process id in the name keeps test runs that go on at the same time out of each other's
    // folder.
    const auto folder = std::filesystem::temp_directory_path() / ("alias-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "HostCommandAlias.txt";
    // The three leading bytes are the UTF-8 byte order mark. Unless it is skipped, it becomes part
    // of the first alias and RO is not found. The stream is a temporary, so the file is written
    // and closed before load reads it.
    std::ofstream(file) << "\xEF\xBB\xBF" << "RO,*ROTATE\r\n";
    auto& aliases = CommandAliases::instance();
    EXPECT_TRUE(aliases.load(fromUtf8(file.string())));
    EXPECT_EQ(aliases.commandFor(L"ro"), std::optional<std::wstring>(L"ROTATE"));
    // A failed load also empties the table: the RO read just before is gone, so no alias of an
    // earlier file stays in force.
    EXPECT_FALSE(aliases.load(fromUtf8((folder / "missing.txt").string())));
    EXPECT_TRUE(aliases.all().empty());
    std::filesystem::remove_all(folder);
}

TEST(CommandAliasesTest, FoundAliasFilesKeepOnlyNamesAndFindThemAgain)
{
    fuzzcorpus::expectEveryInputHolds("alias-fuzz", aliasfuzz::aliasFileFault);
}

TEST_F(HostInputTest, AnAliasRunsItsCommandAfterEveryRegisteredName)
{
    // A module's local name "C" keeps its command; the host's alias L
    // draws a line; "_L" asks for a global name and finds none.
    int moduleRuns = 0;
    CommandStack::instance().addCommand(L"HOSTINPUT", L"MODULECIRCLE", L"C", 0, [&] { ++moduleRuns; });
    // The first L becomes LINE and the empty line ends it. Then c has two readings, the module's
    // local name and the alias for CIRCLE; if the alias were looked up first, moduleRuns would
    // stay 0.
    run(L"L\n0,0\n10,0\n\nc\n_L\n");
    EXPECT_EQ(moduleRuns, 1);
    // A fatal check, as the next line indexes the vector; the same guard stands before the other
    // indexed reads in these tests.
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0].second, Point3d(10, 0, 0));
    EXPECT_TRUE(contains(transcript(), L"Unknown command \"_L\"")) << shown();
}

TEST_F(HostInputTest, CommandsListsTheAliasesOfCommandsTheHostHas)
{
    run(L"COMMANDS\n");
    EXPECT_TRUE(contains(transcript(), L"\n  L  LINE\n")) << shown();
    EXPECT_TRUE(contains(transcript(), L"\n  Z  ZOOM\n"));
    EXPECT_FALSE(contains(transcript(), L"NOSUCHCOMMAND"));
}

TEST_F(HostInputTest, HelpPrintsTheCommandsLineAndItsPage)
{
    HelpCommand::setFolder(L"/opt/app");
    std::vector<std::wstring> opened;
    // Takes the place of a real help viewer: the pages asked for are only noted, in order.
    HelpCommand::setViewer([&](const std::wstring& page) { opened.push_back(page); });
    // HELP by a name or an alias; F1 within LINE is help on LINE and the
    // prompt goes on; F1 between commands is the index.
    run(L"HELP\nl\nHELP\nnothing\nLINE\n0,0\nkey F1\n5,0\n\nkey F1\n");
    EXPECT_TRUE(contains(transcript(), L"\nACAD  LINE  LINE  (alias L)\nHelp: /opt/app/HostHelp.html#LINE\n")) << shown();
    EXPECT_TRUE(contains(transcript(), L"No command has the name \"nothing\"."));
    // In the order of the script: HELP with the alias l, HELP with an unknown name, which falls
    // back to the index, F1 inside LINE, and F1 between commands.
    const std::vector<std::wstring> expected{L"/opt/app/HostHelp.html#LINE", L"/opt/app/HostHelp.html",
                                             L"/opt/app/HostHelp.html#LINE", L"/opt/app/HostHelp.html"};
    EXPECT_EQ(opened, expected);
    ASSERT_EQ(lines().size(), 1u) << "LINE went on after F1";
}

TEST_F(HostInputTest, OrthoHoldsAPointToTheNearerAxisOfTheUserSystem)
{
    struct Case {
        double ucsAngleDegrees;
        Point3d base, point, expected; // world
    };
    // Half the square root of 2, the sine and cosine of 45 degrees. For 10,8 the offsets along the
    // turned axes are 18r and -2r, so the first axis wins and the point becomes 18r times (r, r),
    // which is 9,9. For -1,7 they are 6r and 8r, so the second axis wins: 8r times (-r, r) is
    // -4,4.
    const double r = std::sqrt(0.5);
    const Case cases[] = {
        {0, {0, 0, 0}, {10, 3, 0}, {10, 0, 0}},
        {0, {5, 5, 0}, {6, 12, 0}, {5, 12, 0}},
        {0, {0, 0, 0}, {-4, 4, 0}, {-4, 0, 0}}, // a tie takes X
        // A user system turned by 45 degrees: its axes run diagonally.
        {45, {0, 0, 0}, {10, 8, 0}, {9 * r * r * 2, 9 * r * r * 2, 0}},
        {45, {0, 0, 0}, {-1, 7, 0}, {-4, 4, 0}},
    };
    setVar(L"ORTHOMODE", TypedValue(rtype::int16, 1));
    for (const Case& c : cases) {
        setCurrentUcs(Matrix3d::rotation(c.ucsAngleDegrees * std::numbers::pi / 180, Vector3d::kZAxis));
        const Point3d got = OrthoMode::constrain(c.base, c.point);
        // The turned cases pass through sines and cosines, so they are compared with a tolerance.
        EXPECT_NEAR(got.x, c.expected.x, 1e-9) << c.ucsAngleDegrees << " " << c.point.x << "," << c.point.y;
        EXPECT_NEAR(got.y, c.expected.y, 1e-9) << c.ucsAngleDegrees << " " << c.point.x << "," << c.point.y;
    }
    setCurrentUcs(Matrix3d());
    setVar(L"ORTHOMODE", TypedValue(rtype::int16, 0));
    // With the variable at 0 the point comes back unchanged, hence the exact comparison.
    EXPECT_EQ(OrthoMode::constrain(Point3d(0, 0, 0), Point3d(10, 3, 0)), Point3d(10, 3, 0)) << "off";
}

TEST_F(HostInputTest, F8TurnsOrthoOverAndTypedPointsStayAsTyped)
{
    // Ortho is on while LINE takes 10,3. Were typed points constrained too, the line would end at
    // 10,0. The second F8 comes between commands and turns the mode off again.
    run(L"key F8\nLINE\n0,0\n10,3\n\nkey F8\n");
    EXPECT_TRUE(contains(transcript(), L"<Ortho on>")) << shown();
    EXPECT_TRUE(contains(transcript(), L"<Ortho off>"));
    EXPECT_FALSE(OrthoMode::isOn());
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0].second, Point3d(10, 3, 0));
}

TEST_F(HostInputTest, ATransparentCommandRunsAtAPromptAndReturnsToIt)
{
    // The script's event form; a quote stays literal text in a script.
    run(L"LINE\n0,0\ntransparent Z\ne\n10,0\ntransparent LINE\n'ZOOM\n20,0\n\n");
    EXPECT_TRUE(contains(transcript(), L"Resuming LINE command.")) << shown();
    EXPECT_TRUE(contains(transcript(), L"** That command may not be invoked transparently **"));
    EXPECT_TRUE(contains(transcript(), L"ZOOM\nPoint or option keyword required.")) << shown();
    const auto drawn = lines();
    ASSERT_EQ(drawn.size(), 2u) << shown();
    EXPECT_EQ(drawn[1].second, Point3d(20, 0, 0));
}

TEST_F(HostInputTest, TransparentCommandsDoNotNest)
{
    // Each nested level was a real recursion: thousands of them ended the
    // host with SIGSEGV.
    const int nested = 4000;
    // This first ZOOM is allowed and stays at its prompt, so every further one arrives while a
    // transparent command is already running. That makes 4001 requests and exactly 4000 refusals.
    std::wstring script = L"LINE\n0,0\ntransparent ZOOM\n";
    for (int i = 0; i < nested; ++i)
        script += L"transparent ZOOM\n";
    // After all the refusals e still answers the one open ZOOM, and 10,0 goes to the LINE beneath
    // it.
    run(script + L"e\n10,0\n\n");
    const std::wstring refusal = L"** That command may not be invoked transparently **";
    size_t refusals = 0;
    // Each search starts one character past the last hit, which counts every refusal once, since
    // the message cannot overlap itself.
    for (size_t at = transcript().find(refusal); at != std::wstring::npos; at = transcript().find(refusal, at + 1))
        ++refusals;
    EXPECT_EQ(refusals, static_cast<size_t>(nested));
    EXPECT_TRUE(contains(transcript(), L"Resuming LINE command.")) << shown();
    const auto drawn = lines();
    ASSERT_EQ(drawn.size(), 1u) << shown();
    EXPECT_EQ(drawn[0].second, Point3d(10, 0, 0));
}

TEST_F(HostInputTest, PanMovesTheViewByTwoPointsOrADisplacement)
{
    const Point2d centre = doc_->view().center;
    // The view's centre moves against the displacement, so that the drawing follows it. The points
    // 0,0 and 10,5 shift the centre by -10,-5. In the second PAN an Enter in place of the second
    // point makes -3,1 itself the displacement, which shifts the centre by 3,-1.
    run(L"PAN\n0,0\n10,5\n'PAN\n-3,1\n\n");
    EXPECT_NEAR(doc_->view().center.x, centre.x - 10 + 3, 1e-9);
    EXPECT_NEAR(doc_->view().center.y, centre.y - 5 - 1, 1e-9);
}

TEST_F(HostInputTest, TheTerminalTakesAQuotedCommandAsTransparent)
{
    // The answers in turn: LINE and its first point, a transparent ZOOM with its option e, a
    // quoted word that is no command and is refused as a point, the second point, the Enter that
    // ends LINE, and 'PAN with no command running.
    std::deque<std::wstring> typed{L"LINE", L"0,0", L"'ZOOM", L"e", L"'hover 1,2", L"5,0", L"", L"'PAN"};
    // The script has to be out of the way for the lines to come from the terminal source.
    ScriptInput::setCurrent(nullptr);
    CommandLine::instance().setSource(std::make_unique<TerminalLineSource>([&]() -> std::optional<std::wstring> {
        if (typed.empty())
            return std::nullopt;
        std::wstring line = typed.front();
        typed.pop_front();
        return line;
    }));
    CommandProcessor::instance().run();
    // The source reads the local deque by reference, so it is taken out before the deque goes
    // away.
    CommandLine::instance().setSource(nullptr);
    EXPECT_TRUE(contains(transcript(), L"Resuming LINE command.")) << shown();
    EXPECT_TRUE(contains(transcript(), L"hover 1,2\nPoint or option keyword required.")) << shown();
    ASSERT_EQ(lines().size(), 1u);
    // Between commands 'PAN is PAN.
    EXPECT_TRUE(contains(transcript(), L"Specify base point or displacement:"));
}

TEST_F(HostInputTest, APickFirstSelectionIsTakenByTheNextCommandThatSelects)
{
    // Two lines; the first selected between commands, its end dragged by
    // a grip (the selection stays), then erased by ERASE without a prompt.
    // Esc drops a selection: ERASE then asks.
    run(L"LINE\n0,0\n10,0\n\nLINE\n0,5\n10,5\n\n");
    const auto ids = BlockTableRecord::cast(db()->modelSpaceId().object())->entityIds();
    ASSERT_EQ(ids.size(), 2u);
    const std::wstring first = ids[0].handle().toString(), second = ids[1].handle().toString();
    // The window from -1,-1 to 11,1 holds the line at height 0 and misses the one at height 5. The
    // grip line names a handle, a grip index and a displacement: grip 1 is the end point, moved by
    // 2,3 from 10,0 to 12,3.
    run(L"pickfirst w -1,-1 11,1\ngrip #" + first + L" 1 2,3\n");
    EXPECT_EQ(doc_->pickFirst(), ObjectIdArray{ids[0]});
    EXPECT_EQ(Line::cast(ids[0].object())->endPoint(), Point3d(12, 3, 0));
    run(L"ERASE\npickfirst #" + second + L"\n*cancel*\nERASE\n#" + second + L"\n\n");
    EXPECT_TRUE(ids[0].isErased());
    EXPECT_TRUE(ids[1].isErased());
    EXPECT_TRUE(doc_->pickFirst().empty());
    EXPECT_TRUE(contains(transcript(), L"Command: ERASE\nCommand: *cancel*")) << "the first ERASE asked nothing";
    EXPECT_TRUE(contains(transcript(), L"Command: ERASE\nSelect objects: #" + second)) << shown();
    // Any selection line: "p", the previous selection, back after U.
    run(L"U\npickfirst p\n");
    EXPECT_EQ(doc_->pickFirst(), ObjectIdArray{ids[1]});
}

// The window's pick again on the spot of the last pick ("#NEXT instead of
// #LAST"): between commands and at "Select objects:" the next entity takes
// the last one's place, which leaves the selection.
TEST_F(HostInputTest, APickAgainTakesTheNextInPlaceOfTheLast)
{
    run(L"LINE\n0,0\n10,0\n\nLINE\n0,5\n10,5\n\nLINE\n0,9\n10,9\n\n");
    const auto ids = BlockTableRecord::cast(db()->modelSpaceId().object())->entityIds();
    ASSERT_EQ(ids.size(), 3u);
    const std::wstring a = ids[0].handle().toString(), b = ids[1].handle().toString(), c = ids[2].handle().toString();
    run(L"pickfirst #" + a + L"\npickfirst #" + b + L" instead of #" + a + L"\n");
    EXPECT_EQ(doc_->pickFirst(), ObjectIdArray{ids[1]});
    // The cancel empties the pick-first selection, so that ERASE asks. The set then grows to a,
    // then to a and c; picking b instead of a leaves c and b, which are erased while a survives.
    run(L"*cancel*\nERASE\n#" + a + L"\n#" + c + L"\n#" + b + L" instead of #" + a + L"\n\n");
    EXPECT_FALSE(ids[0].isErased());
    EXPECT_TRUE(ids[1].isErased());
    EXPECT_TRUE(ids[2].isErased());
    EXPECT_TRUE(contains(transcript(), L"1 found, 1 removed, 2 total")) << shown();
}

namespace {

// The transforms the dragged selection showed at each cursor move.
std::vector<Matrix3d>& previews()
{
    static std::vector<Matrix3d> seen;
    return seen;
}

// Runs before the host handles the mouse move, so it notes the transform left by the move before.
// An entity of another type under the jig is passed over, and returning false lets the message go
// on.
bool notePreview(WindowMessage* message)
{
    if (message->message == WindowMessage::mouseMove)
        if (const Jig* jig = Jig::dragging())
            if (const auto* shown = dynamic_cast<const TransformedEntities*>(jig->entity()))
                previews().push_back(shown->transform());
    return false;
}

} // namespace

TEST_F(HostInputTest, TransformingCommandsDragTheirSelection)
{
    struct Case {
        const wchar_t* script; // after the selection and the base point 10,0
        Point3d movedStart;    // where the line's start (10,0) is shown at the second sample
        Point3d result;        // the line's start afterwards
    };
    const Case cases[] = {
        {L"MOVE\n#H\n\n10,0\nhover 13,4\nhover 0,0\n20,0\n", {13, 4, 0}, {20, 0, 0}},
        {L"ROTATE\n#H\n\n0,0\nhover 0,7\nhover 1,1\n180\n", {0, 10, 0}, {-10, 0, 0}},
        {L"SCALE\n#H\n\n0,0\nhover 2,0\nhover 1,1\n3\n", {20, 0, 0}, {30, 0, 0}},
        {L"MIRROR\n#H\n\n0,0\nhover 0,5\nhover 1,1\n0,1\nYes\n", {-10, 0, 0}, {-10, 0, 0}},
    };
    registerFilterWinMsg(notePreview);
    for (const Case& c : cases) {
        run(L"LINE\n10,0\n20,0\n\n");
        // Each case draws its own line and names it by handle, so the changes of an earlier case
        // do not matter.
        const ObjectId id = entLast();
        std::wstring script = c.script;
        script.replace(script.find(L"#H"), 2, L"#" + id.handle().toString());
        previews().clear();
        run(script);
        // Two hovers must give two samples; the check is fatal because the second one is read
        // next.
        ASSERT_EQ(previews().size(), 2u) << toUtf8(c.script) << shown();
        const Point3d shownStart = Point3d(10, 0, 0).transformBy(previews()[1]);
        EXPECT_TRUE(shownStart.isEqualTo(c.movedStart)) << toUtf8(c.script) << shownStart.x << "," << shownStart.y;
        EXPECT_TRUE(Line::cast(id.object())->startPoint().isEqualTo(c.result)) << toUtf8(c.script);
    }
    removeFilterWinMsg(notePreview);
}

TEST_F(HostInputTest, ADraggedMoveKeepsTheZOfATypedPoint)
{
    run(L"LINE\n10,0\n20,0\n\n");
    const ObjectId id = entLast();
    // The displacement from 0,0,0 to 5,5,100 takes the start from 10,0 to 15,5,100. A drag that
    // flattened the typed point to the drawing plane would lose the 100.
    run(L"MOVE\n#" + id.handle().toString() + L"\n\n0,0,0\n5,5,100\n");
    EXPECT_EQ(Line::cast(id.object())->startPoint(), Point3d(15, 5, 100)) << shown();
}
