#pragma once

#include "appcommon/CCommand.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <string>
#include <vector>

class CDevice;
class CStationModel;
class CTopologyMap;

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

    // The whole drawing for the head device at the point: the template and
    // the devices linked under the head in columns (CSPJKSubwayLayout), the
    // model holding all the drawing's devices; posted. A row that cannot fit
    // between the template's markers ends it with the notice.
    void DrawDeviceColumns(const CDevice& head, const CStationModel& model, const cad::Point3d& point,
                           const CTopologyMap& topology, std::vector<std::wstring>& reportLines) const;
    // SPJK.dwg of the templates' folder copied to the point at scale 1,
    // markers and all; the new ids out. False when it cannot be read.
    bool InsertTemplate(const cad::Point3d& point, cad::ObjectIdArray& ids) const;
};
