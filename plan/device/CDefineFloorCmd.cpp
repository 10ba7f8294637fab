/*
 * Asks for a floor's base point, number, description and two opposite corners, then posts a floor
 * extent entity to model space. The entity is created last, so a cancelled prompt leaves no floor
 * behind. The text height follows the drawing's information scale, and the layer is made on first
 * use.
 */
#include "plan/device/CDefineFloorCmd.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CGetInputUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "entities/device/OstrelFloorExtent.h"
#include "host/database/Database.h"

#include <algorithm>

namespace {

constexpr const wchar_t* kFloorLayer = L"楼层";
constexpr int kFloorLayerColor = 8;

} // namespace

CDefineFloorCmd::CDefineFloorCmd() = default;

CDefineFloorCmd::~CDefineFloorCmd() = default;

int CDefineFloorCmd::GetTextHeight(int nInfoScale)
{
    // Whole-number division drops the fraction: scale 100 gives 3 and scale 150 gives 2.
    return 300 / (nInfoScale == 0 ? 1 : nInfoScale);
}

void CDefineFloorCmd::Execute()
{
    cad::Point3d base;
    std::wstring number;
    std::wstring description;
    if (!CGetPointUtil::GetPoint(L"\n指定楼层的基准点:", base) ||
        !CGetInputUtil::GetString(L"\n输入楼层(范围)编号:", L"", number) ||
        !CGetInputUtil::GetString(L"\n输入楼层描述:", L"", description))
        return;
    // The result of the call is not checked; if the scale stays at 1, the text height is 300.
    int infoScale = 1;
    CDwgScaleUtil::GetCurDwgInfoScale(infoScale);
    const int textHeight = GetTextHeight(infoScale);
    cad::Database* db = cad::workingDatabase();
    const cad::ObjectId styleId = CTextStyleUtil::Add(L"弱电标注", L"txt.shx", L"gbcbig.shx", 1.0, db);

    cad::Point3d first;
    cad::Point3d second;
    if (!CGetPointUtil::GetPoint(L"\n指定楼层范围的第一个角点:", first) ||
        !CGetPointUtil::GetCorner(first, L"\n指定第二个角点:", second))
        return;
    // Colour and the non-plotting flag are set just when the layer is created, so later changes
    // the user makes to it survive.
    if (!CLayerUtil::Exist(kFloorLayer, db)) {
        CLayerUtil::Add(kFloorLayer, kFloorLayerColor, db);
        CLayerUtil::SetIsPlottable(kFloorLayer, false);
    }
    // The corners may be picked in any order: (10,5) and (2,9) give X from 2 to 10 and Y from 5 to
    // 9.
    const double minX = std::min(first.x, second.x);
    const double maxX = std::max(first.x, second.x);
    const double minY = std::min(first.y, second.y);
    const double maxY = std::max(first.y, second.y);
    // Clockwise from the lower left corner, without repeating it at the end. The four zero bulges
    // below pair with these four vertices and make straight edges.
    const cad::Point2dArray outline{{minX, minY}, {minX, maxY}, {maxX, maxY}, {maxX, minY}};
    CDwgDatabaseUtil::PostToModelSpace(new OstrelFloorExtent(base, outline, cad::DoubleArray(4, 0.0), number.c_str(),
                                                             description.c_str(), styleId, textHeight,
                                                             0.5 * textHeight),
                                       kFloorLayer, db);
}
