/*
 * Checks how the two broadcast system drawing commands give up when the drawing has no scale: they
 * print a message, leave a command for the host to run, and touch neither the dialogs nor the
 * layers.
 */
#include "main/railsys/CGuangBoRailwaySystemDrawingCmd.h"
#include "main/railsys/CGuangBoSubwaySystemDrawingCmd.h"

#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/DrawingTestFixture.h"
#include "host/editor/CommandLine.h"
#include "host/ui/UiDriver.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class GuangBoDrawingCmdTest : public DrawingTest {};

// Without a scale record neither command asks anything: the message, then
// SetDwgScale for the host.
TEST_F(GuangBoDrawingCmdTest, WithoutAScaleOnlyTheMessageAndSetDwgScale)
{
    struct Case {
        const char* what;
        std::function<void()> run;
        const wchar_t* message;
        const wchar_t* otherMessage;
    };
    // The two messages differ just in punctuation and a line break, so each case also rules out
    // the other command's wording.
    const Case cases[] = {
        {"metro", [] { CGuangBoSubwaySystemDrawingCmd().Execute(); }, L"绘图比例未设置.\n请设置绘图比例后重试.",
         L"绘图比例未设置,请设置绘图比例后重试."},
        {"railway", [] { CGuangBoRailwaySystemDrawingCmd().Execute(); }, L"绘图比例未设置,请设置绘图比例后重试.",
         L"绘图比例未设置.\n请设置绘图比例后重试."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both transcripts are cleared per case, or the first command's output would count for the
        // second.
        cad::CommandLine::instance().clearTranscript();
        cad::UiDriver::current().clearTranscript();
        c.run();
        EXPECT_TRUE(cad::UiDriver::current().transcript().empty()) << "no dialog, no message box";
        EXPECT_TRUE(printed(c.message));
        EXPECT_FALSE(printed(c.otherMessage));
        EXPECT_FALSE(printed(L"指定系统图的插入点"));
        EXPECT_EQ(cad::CommandLine::instance().read(true).text, L"SetDwgScale");
        // The drawing's layer must not exist yet, so the command stopped before changing the
        // drawing.
        EXPECT_TRUE(CLayerUtil::GetLayerId(L"广播系统图", db()).isNull());
    }
}

} // namespace
