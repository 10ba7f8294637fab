/*
 * Measures, places, draws and builds the names of device entities, and adjusts the transform of
 * their outlines. GetNamePosition measures a name with GetTextSize and centres it on the outline;
 * ExplodeOutlineAndName passes that position to NewText, so the exploded name lands there. The
 * functions keep no state between calls.
 */
#include "entities/device/DeviceEntitySupport.h"

#include "entities/device/OstrelDeviceCollection.h"

#include "common/drawing/CTextStyleUtil.h"
#include "common/drawing/CTextUtil.h"
#include "common/geometry/CGePointUtil.h"
#include "host/database/Database.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/gi/GiCommonDraw.h"
#include "host/gi/GiTextStyle.h"
#include "host/platform/CommandLineOutput.h"

namespace DeviceEntitySupport {

cad::Vector2d GetTextSize(const std::wstring& strText, double dHeight, double dWidthFactor,
                          const cad::ObjectId& textStyleId)
{
    double width = 0.0;
    double height = 0.0;
    CTextUtil::GetTextHeightAndWidth(strText.c_str(), dHeight, dWidthFactor, textStyleId, width, height);
    return {width, height};
}

void DrawRawText(cad::GiWorldDraw* pWd, const cad::Point3d& ptPosition, const cad::Vector3d& direction,
                 const std::wstring& strText, double dHeight, double dWidthFactor, const cad::ObjectId& textStyleId)
{
    cad::GiTextStyle style;
    CTextStyleUtil::GetAcGiTextStyle(textStyleId, dHeight, dWidthFactor, style);
    // -1 takes the whole string instead of a character count, and true asks for raw text.
    pWd->geometry().text(ptPosition, cad::Vector3d::kZAxis, direction, strText, -1, true, style);
}

cad::Text* NewText(const cad::Point3d& ptPosition, const std::wstring& strText, double dHeight, double dWidthFactor,
                   const cad::ObjectId& textStyleId)
{
    cad::ObjectId styleId = textStyleId;
    // With no working drawing a null style stays null.
    if (const cad::Database* db = cad::workingDatabase(); styleId.isNull() && db)
        styleId = db->textstyle();
    auto* text = new cad::Text(ptPosition, strText, styleId, dHeight, 0.0);
    text->setWidthFactor(dWidthFactor);
    return text;
}

bool GetNamePosition(const OstrelDeviceCollection& holder, const cad::Polyline& outline, const std::wstring& strName,
                     cad::Point3d& ptPosition)
{
    cad::Extents3d extents;
    if (outline.getGeomExtents(extents) != cad::Status::ok)
        return false;
    const cad::Point3d middle = CGePointUtil::GetMiddlePoint(extents.minPoint(), extents.maxPoint());
    const double width =
        GetTextSize(strName, holder.GetTextHeight(), holder.GetWidthFactor(), holder.GetTextStyleId()).x;
    // The text starts at its left end, so half its width is taken off the middle: extents from x 0
    // to 1000 and a name 300 wide give 500 - 150 = 350.
    ptPosition = cad::Point3d(middle.x - width / 2.0, middle.y, 0.0);
    return true;
}

void ExplodeOutlineAndName(const OstrelDeviceCollection& holder, std::unique_ptr<cad::Polyline> outline,
                           const std::wstring& strName, cad::EntityArray& entitySet)
{
    cad::Point3d position;
    // The position is worked out before release(), which leaves the unique_ptr empty. An outline
    // without extents still goes into the set; only the name is then left out.
    const bool hasName = GetNamePosition(holder, *outline, strName, position);
    outline->setPropertiesFrom(&holder);
    entitySet.push_back(outline.release());
    if (!hasName)
        return;
    cad::Text* name =
        NewText(position, strName, holder.GetTextHeight(), holder.GetWidthFactor(), holder.GetTextStyleId());
    name->setPropertiesFrom(&holder);
    entitySet.push_back(name);
}

void ListRoomInfo(const std::wstring& strName, double dTextHeight, const cad::ObjectId& textStyleId,
                  double dWidthFactor)
{
    std::wstring styleName;
    CTextStyleUtil::GetName(textStyleId, styleName);
    cad::print(L"\n房间信息");
    cad::print(L"\n\t名称:%s, 字高:%.2f, 字体样式:%s, 文字宽高比:%.2f", strName.c_str(), dTextHeight,
               styleName.c_str(), dWidthFactor);
}

cad::Matrix3d GetPlanTransform(const cad::Matrix3d& xform)
{
    cad::Matrix3d plan = xform;
    // Row 2 gives the new z. With 1 on its diagonal and no offset, a scale of 2 with a move by
    // (10, 5, 7) takes (1, 1, 0) to (12, 7, 0) instead of (12, 7, 7).
    plan.entry[2][2] = 1.0;
    plan.entry[2][3] = 0.0;
    return plan;
}

} // namespace DeviceEntitySupport
