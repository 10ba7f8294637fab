/*
 * Runs three system drawing commands from one table on a drawing that has no scale, then checks
 * the printed message, the command text left waiting, the empty dialog transcript and that neither
 * system drawing layer was made. Each row gets its own fixture cycle, so the output of one command
 * cannot satisfy the checks of the next.
 */
#include "main/railsys/CGongWuZhuanYongSystemDrawingCmd.h"
#include "main/railsys/CPDSSubwaySystemDrawingCmd.h"
#include "main/railsys/CPdsRailwaySystemDrawingCmd.h"
#include "main/sysdwg/SysDwgTestSupport.h"

#include "common/drawing/CLayerUtil.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The commands on a drawing without a scale record: each says so in its own
// words, sends SetDwgScale and shows no dialog.
class PdsDrawingCmdTest : public SysDwgTest {};

TEST_F(PdsDrawingCmdTest, WithoutAScaleOnlyTheMessageAndSetDwgScale)
{
    struct Case {
        const char* what;
        std::function<void()> run;
        const wchar_t* message;
    };
    const Case cases[] = {
        {"metro cabling", [] { CPDSSubwaySystemDrawingCmd().Execute(); }, L"绘图比例未设置.\n请设置绘图比例后重试."},
        {"metro telephone", [] { CGongWuZhuanYongSystemDrawingCmd().Execute(); },
         L"绘图比例未设置.\n请设置绘图比例后重试."},
        {"railway cabling", [] { CPdsRailwaySystemDrawingCmd().Execute(); }, L"绘图比例未设置,请设置绘图比例后重试."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // gtest has called SetUp before the body and calls TearDown after it, so this order keeps
        // the calls paired.
        TearDown();
        SetUp();
        c.run();
        EXPECT_TRUE(printed(c.message));
        std::wstring typed;
        // The waiting text is tested first, so getString is not reached when there is nothing to
        // read.
        EXPECT_TRUE(cad::CommandLine::instance().hasTypedText() &&
                    cad::getString(false, L"\n命令:", typed) == cad::rt::normal && typed == L"SetDwgScale");
        EXPECT_TRUE(cad::UiDriver::current().transcript().empty()) << "no dialog, no message box";
        EXPECT_TRUE(CLayerUtil::GetLayerId(L"PDS系统图", db()).isNull());
        EXPECT_TRUE(CLayerUtil::GetLayerId(L"公务专用电话系统图", db()).isNull());
    }
}

} // namespace
