/*
 * Builds a room entity from an outline and a name. The outline is drawn, picked or spanned by two
 * corners, and each way ends in the same pair of arrays, vertices and bulges, read from a
 * polyline. Polylines made by the command itself are erased after reading, while a picked one
 * stays. Execute checks the drawing scale first and posts the room once it has both a name and at
 * least one vertex.
 */
#include "plan/device/CDefineLocationExtentCmd.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CGetInputUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/drawing/CTextUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "entities/device/OstrelRDRoom.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"

namespace {

// The values are the positions of the keywords in "D S C", because Execute casts the returned
// index straight to this type. The keyword list and these values must change together.
enum class RoomOutlineMethod { draw = 0, pick = 1, corners = 2 };
constexpr double kRoomTextHeight = 3.5;
constexpr double kRoomWidthFactor = 0.7;

} // namespace

CDefineLocationExtentCmd::CDefineLocationExtentCmd() = default;

CDefineLocationExtentCmd::~CDefineLocationExtentCmd() = default;

void CDefineLocationExtentCmd::GetPolylineVerts(const cad::Entity* pEnt, cad::Point2dArray& vertices,
                                                cad::DoubleArray& bulges)
{
    const auto* polyline = cad::Polyline::cast(pEnt);
    if (!polyline)
        return;
    for (unsigned i = 0; i < polyline->numVerts(); ++i) {
        cad::Point2d point;
        double bulge = 0.0;
        // Both values are read before either is stored, so a failed read cannot shift the bulges
        // against their vertices.
        if (polyline->getPointAt(i, point) != cad::Status::ok || polyline->getBulgeAt(i, bulge) != cad::Status::ok)
            continue;
        vertices.push_back(point);
        bulges.push_back(bulge);
    }
}

void CDefineLocationExtentCmd::TakeAndErase(const cad::ObjectId& polylineId, cad::Point2dArray& vertices,
                                            cad::DoubleArray& bulges)
{
    // Opened for writing because the polyline is erased below. If it cannot be opened, the arrays
    // stay as they were, and an empty vertex array later stops Execute.
    cad::ObjectGuard<cad::Polyline> polyline(polylineId, cad::OpenMode::forWrite);
    if (!polyline)
        return;
    GetPolylineVerts(polyline.object(), vertices, bulges);
    polyline->erase();
}

bool CDefineLocationExtentCmd::GetDrawnOutline(cad::Point2dArray& vertices, cad::DoubleArray& bulges)
{
    const cad::ObjectId drawn = CPolylineUtil::AddPolylineByUserInput();
    // A null id means nothing was drawn, and false makes Execute stop before it asks for a name.
    if (drawn.isNull())
        return false;
    TakeAndErase(drawn, vertices, bulges);
    return true;
}

void CDefineLocationExtentCmd::GetPickedOutline(cad::Point2dArray& vertices, cad::DoubleArray& bulges)
{
    cad::Entity* pPicked = nullptr;
    if (!CSelectUtil::PromptSelectEntity(L"\n请选择一个作为房屋边界的多段线:", pPicked, cad::Polyline::desc()))
        return;
    // The user's own polyline is just read here, unlike the temporary ones that go through
    // TakeAndErase.
    GetPolylineVerts(pPicked, vertices, bulges);
    pPicked->close();
}

void CDefineLocationExtentCmd::GetRectangleOutline(cad::Point2dArray& vertices, cad::DoubleArray& bulges)
{
    cad::Point3d first;
    cad::Point3d second;
    if (!CGetPointUtil::GetPoint(L"\n请指定矩形第一角点:", first) ||
        !CGetPointUtil::GetCorner(first, L"\n请指定矩形第二角点:", second))
        return;
    // The rectangle exists as a polyline just long enough to be read back, so it needs no separate
    // code for its vertices and bulges. Bulges are kept with the vertices because the other two
    // ways can yield arcs.
    TakeAndErase(CPolylineUtil::AddRectangle(cad::Point2d(first.x, first.y), cad::Point2d(second.x, second.y), 0.0),
                 vertices, bulges);
}

bool CDefineLocationExtentCmd::GetRoomName(std::wstring& name)
{
    int source = 0;
    // The index follows "I S": 0 is typing the name, which is also the default, and 1 is taking it
    // from a text in the drawing.
    if (!CGetInputUtil::GetKeyword(L"\n选择房屋名称来源[手动输入(I)/选择文字(S)]", L"I S", L"手动输入(I)", 0, source))
        return false;
    if (source == 0)
        return CGetInputUtil::GetString(L"\n请输入房屋的名称:", L"信息机房", name);
    cad::Entity* pText = nullptr;
    if (!CSelectUtil::PromptSelectEntity(L"\n选择房间名称:", pText, cad::Text::desc()))
        return false;
    // The text is copied into name before the entity is closed, so the name does not depend on it
    // afterwards.
    name = CTextUtil::GetTextString(cad::Text::cast(pText));
    pText->close();
    return true;
}

void CDefineLocationExtentCmd::Execute()
{
    cad::Database* db = cad::workingDatabase();
    int infoScale = 1;
    int labelScale = 1;
    if (!CDwgScaleUtil::GetScale(infoScale, labelScale, db)) {
        CDwgScaleUtil::RefuseWithoutScale(L"绘图比例未设置.\n请设置绘图比例后重试.");
        return;
    }
    int method = 0;
    if (!CGetInputUtil::GetKeyword(L"\n选择指定边界的方式[绘制多段线(D)/选择已经存在的多段线(S)/两点绘制(C)]", L"D S C",
                                   L"绘制多段线(D)", 0, method))
        return;
    cad::Point2dArray vertices;
    cad::DoubleArray bulges;
    switch (static_cast<RoomOutlineMethod>(method)) {
    case RoomOutlineMethod::draw:
        if (!GetDrawnOutline(vertices, bulges))
            return;
        break;
    case RoomOutlineMethod::pick:
        GetPickedOutline(vertices, bulges);
        break;
    case RoomOutlineMethod::corners:
        GetRectangleOutline(vertices, bulges);
        break;
    }
    std::wstring name;
    // The pick and rectangle ways return no result, so a cancel there shows up here as an empty
    // vertex array. The name is asked for first in either case.
    if (!GetRoomName(name) || vertices.empty())
        return;
    // The room's text grows with the label scale: 3.5 at scale 100 gives 350.
    CDwgDatabaseUtil::PostToModelSpace(new OstrelRDRoom(vertices, bulges, name.c_str(), cad::ObjectId(),
                                                        kRoomTextHeight * labelScale, kRoomWidthFactor),
                                       nullptr, db);
}
