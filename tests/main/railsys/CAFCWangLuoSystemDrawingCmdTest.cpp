#include "main/railsys/CAFCWangLuoSystemDrawingCmd.h"

#include "main/sysdwg/SysDwgTestSupport.h"

#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"

#include <gtest/gtest.h>

namespace {

// The command run as the host runs it, on a drawing without a file (so
// without a topology), with or without a scale record.
class AfcNetworkRunTest : public SysDwgTest {
protected:
    bool sentSetDwgScale() const
    {
        std::wstring typed;
        return cad::CommandLine::instance().hasTypedText() &&
               cad::getString(false, L"\n命令:", typed) == cad::rt::normal && typed == L"SetDwgScale";
    }
};

TEST_F(AfcNetworkRunTest, WithoutAScaleOrATopologyTheCommandSaysSoAndDrawsNothing)
{
    for (const bool scaled : {false, true}) {
        SCOPED_TRACE(scaled ? "scaled" : "no scale");
        TearDown();
        SetUp();
        if (scaled)
            CDwgScaleUtil::SetScale(1, 100, db());
        answers(L"0,0\n");
        CAFCWangLuoSystemDrawingCmd().Execute();
        EXPECT_EQ(printed(L"绘图比例未设置.\n请设置绘图比例后重试."), !scaled);
        EXPECT_EQ(sentSetDwgScale(), !scaled);
        EXPECT_EQ(printed(L"加载拓扑关系失败, 必须首先在连接关系属性中计算所有线缆路径和长度."), scaled);
        EXPECT_FALSE(printed(L"指定系统图的插入点"));
        EXPECT_TRUE(CLayerUtil::GetLayerId(L"AFC网络系统图", db()).isNull());
    }
}

} // namespace
