#pragma once

#include "appcommon/CCommand.h"

// SPJKSubwaySystemDrawing: refuses a drawing without a top-level integrated
// video device, loads the topology, asks for the insertion point and has
// CSPJKSubwayLayout draw the first head's device columns in the template;
// the routes the topology could not give are reported.
class CSPJKSubwaySystemDrawingCmd : public CCommand {
public:
    static constexpr const wchar_t* kNoHeadMessage = L"\n没有发现顶级综合视频设备!";
    static constexpr const wchar_t* kNoSpaceMessage = L"\n视频监控模版中标记1与标记2之间的空间不足,无法继续绘制.";

    CSPJKSubwaySystemDrawingCmd();
    ~CSPJKSubwaySystemDrawingCmd() override;

    void Execute() override;
};
