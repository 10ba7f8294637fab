// The five layer commands on a drawing with layers 0, A, B, C (frozen) and
// D, driven by scripted answers.

#include "common/drawing/DrawingTestFixture.h"

#include "common/commands/LayerVisibilityCommands.h"
#include "common/drawing/CLayerUtil.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/entities/Line.h"

#include <functional>
#include <set>
#include <vector>

namespace {

// Drives the layer commands through a table of cases and compares which of these five layers end
// up off. A case is a list of steps, each either setting the off flags directly or queuing answers
// and running a command; offLayers then reads the flags back. The cases share one drawing, so
// states saved by one are still there for the next. For that reason each case begins by setting
// all the flags and those that save use names of their own.
const std::vector<std::wstring> kLayers = {L"0", L"A", L"B", L"C", L"D"};

} // namespace

class LayerVisibilityCommandsTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        for (const std::wstring& name : kLayers)
            CLayerUtil::CreateIfNotExist(name, 7, db());
        // C is frozen once here and is expected to stay so through all the cases, which shows that
        // the commands handle off and frozen separately.
        layer(L"C", [](cad::LayerTableRecord& l) { l.setIsFrozen(true); });
        lineOnA_ = addLine(L"A", 0);
        secondLineOnA_ = addLine(L"A", 10);
        lineOnB_ = addLine(L"B", 20);
    }

    cad::ObjectId addLine(const wchar_t* layerName, double y)
    {
        auto* line = new cad::Line(cad::Point3d(0, y, 0), cad::Point3d(5, y, 0));
        line->setLayer(layerName);
        return add(line);
    }
    void layer(const std::wstring& name, const std::function<void(cad::LayerTableRecord&)>& change) const
    {
        cad::ObjectGuard<cad::LayerTableRecord> record(CLayerUtil::GetLayerId(name, db()), cad::OpenMode::forWrite);
        // A failed assertion leaves only this helper, not the test; it is here so that a missing
        // layer is reported before the record is used.
        ASSERT_TRUE(record);
        change(*record.object());
    }
    void setOff(const std::set<std::wstring>& off) const
    {
        // Layers not named are turned on, so the result does not depend on the step before: after
        // {B}, setting {A} leaves A alone off.
        for (const std::wstring& name : kLayers)
            layer(name, [&](cad::LayerTableRecord& l) { l.setIsOff(off.contains(name)); });
    }
    std::set<std::wstring> offLayers() const
    {
        std::set<std::wstring> off;
        for (const std::wstring& name : kLayers)
            layer(name, [&](cad::LayerTableRecord& l) {
                if (l.isOff())
                    off.insert(name);
            });
        return off;
    }

    cad::ObjectId lineOnA_, secondLineOnA_, lineOnB_;
};

TEST_F(LayerVisibilityCommandsTest, SwitchSaveAndLoadLayerStates)
{
    // A step either switches layers directly or runs a command on answers.
    struct Step {
        std::function<void()> command;
        std::wstring answers;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::set<std::wstring> off;
        const wchar_t* printed;
    };
    // The names are captured by value because the step runs later, when the argument is gone.
    const auto off = [this](std::set<std::wstring> names) { return Step{[this, names] { setOff(names); }, L""}; };
    // Both lines on A in one selection, so the same layer turns up twice.
    const std::wstring pickA = pick(lineOnA_) + L" " + pick(secondLineOnA_) + L"\n\n";
    // Were names matched without regard to case, saving a1 would replace A1 and loading A1 would
    // give B, not A. Loading also turns layers on: with onlyA saved while A was off, D is off
    // before the load and on after it. LayerOffOther starts with the picked layer A off and has to
    // turn it on. When it is cancelled there is no picked layer to spare, and all five are
    // expected off.
    const Case cases[] = {
        {"an empty name is a name", {off({L"A"}), {SaveLayerStatusCommand, L"\n"}, off({}), {LoadLayerStatusCommand, L"\n"}},
         {L"A"}, nullptr},
        {"A1 and a1 are two states",
         {off({L"A"}), {SaveLayerStatusCommand, L"A1\n"}, off({L"B"}), {SaveLayerStatusCommand, L"a1\n"},
          {LoadLayerStatusCommand, L"A1\n"}},
         {L"A"}, nullptr},
        {"saving again replaces the state",
         {off({L"A"}), {SaveLayerStatusCommand, L"again\n"}, off({L"B"}), {SaveLayerStatusCommand, L"again\n"},
          off({}), {LoadLayerStatusCommand, L"again\n"}},
         {L"B"}, nullptr},
        {"a state with no layer off turns every layer on",
         {off({}), {SaveLayerStatusCommand, L"none\n"}, off({L"0", L"A", L"B", L"D"}),
          {LoadLayerStatusCommand, L"none\n"}},
         {}, nullptr},
        {"a layer the state does not name is turned on",
         {off({L"A"}), {SaveLayerStatusCommand, L"onlyA\n"}, off({L"D"}), {LoadLayerStatusCommand, L"onlyA\n"}},
         {L"A"}, nullptr},
        {"an unknown name changes nothing",
         {off({L"B"}), {LoadLayerStatusCommand, L"nosuch\n"}}, {L"B"}, L"\n未找到所要加载的图层状态."},
        {"a cancelled save stores nothing",
         {off({L"B"}), {SaveLayerStatusCommand, L"*cancel*\n"}, {LoadLayerStatusCommand, L"*cancel*\n"}}, {L"B"},
         nullptr},
        {"LAYERONALL clears only the off flag", {off({L"A", L"C"}), {LayerOnAllCommand, L""}}, {}, nullptr},
        {"LayerOffEnts turns the picked layer off once", {off({}), {LayerOffEntsCommand, pickA}}, {L"A"}, nullptr},
        {"LayerOffEnts cancelled changes nothing", {off({L"D"}), {LayerOffEntsCommand, L"*cancel*\n"}}, {L"D"},
         nullptr},
        {"LayerOffOther keeps only the picked layers", {off({L"A"}), {LayerOffOtherCommand, pickA}},
         {L"0", L"B", L"C", L"D"}, nullptr},
        {"LayerOffOther cancelled turns every layer off", {off({}), {LayerOffOtherCommand, L"*cancel*\n"}},
         {L"0", L"A", L"B", L"C", L"D"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both message checks below search the transcript, so text from earlier cases has to go
        // first.
        cad::CommandLine::instance().clearTranscript();
        for (const Step& step : c.steps) {
            answers(step.answers);
            step.command();
        }
        EXPECT_EQ(offLayers(), c.off);
        // Checked after each case, including the one where LAYERONALL clears C's off flag while it
        // is frozen.
        layer(L"C", [](cad::LayerTableRecord& l) { EXPECT_TRUE(l.isFrozen()); });
        if (c.printed) {
            EXPECT_TRUE(printed(c.printed)) << testing::PrintToString(transcript());
        } else {
            // A case that expects no message still has to show that its load did not miss the
            // saved state.
            EXPECT_FALSE(printed(L"未找到"));
        }
    }
}
