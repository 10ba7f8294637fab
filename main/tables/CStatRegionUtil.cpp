/*
 * Turns one prompt into the id of a region polyline. A picked point leads to a second corner and a
 * new rectangle; a keyword leads to an existing polyline or to drawing one.
 */
#include "main/tables/CStatRegionUtil.h"

#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/entities/Polyline.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"

#include <string>

CStatRegionUtil::~CStatRegionUtil() = default;

cad::ObjectId CStatRegionUtil::PromptRegion(bool& bMadeHere)
{
    // Starts as false, so after a cancel at the first prompt or a picked polyline the caller has
    // nothing to erase. Only the two branches that add a polyline set it.
    bMadeHere = false;
    cad::initGet(0, L"P D");
    cad::Point3d ptFirst;
    const int nCode =
        CGetPointUtil::GetPointReturnCode(L"\n拾取统计范围的第一个角点或[选择多段线(P)/绘制多段线(D)]:", ptFirst);
    if (nCode == cad::rt::normal) {
        cad::Point3d ptSecond;
        if (!CGetPointUtil::GetCorner(ptFirst, L"\n指定第二个角点:", ptSecond))
            return {};
        bMadeHere = true;
        return CPolylineUtil::AddRectangle(ptFirst.convert2d(), ptSecond.convert2d(), 0.0);
    }
    if (nCode != cad::rt::keyword)
        return {};
    std::wstring strKeyword;
    // The return code says only that a keyword was entered; which one has to be fetched
    // separately.
    cad::getInput(strKeyword);
    if (strKeyword == L"P") {
        cad::Entity* pEnt = nullptr;
        if (!CSelectUtil::PromptSelectEntity(L"\n选择多段线:", pEnt, cad::Polyline::desc(), false))
            return {};
        // The id is read before the entity is closed, and the caller gets the polyline closed.
        const cad::ObjectId id = pEnt->objectId();
        pEnt->close();
        return id;
    }
    if (strKeyword == L"D") {
        bMadeHere = true;
        return CPolylineUtil::AddPolylineByUserInput();
    }
    return {};
}
