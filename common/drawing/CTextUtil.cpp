/*
 * Creates single-line texts in model space, measures strings, rejustifies and sorts existing
 * texts, and traces text outlines as closed polylines. The Add overloads build a text in memory,
 * adjust it there and post it to model space as the last step; AddInDcs posts what NewInDcs
 * builds. Measuring needs no entity: it strips one stacked group, loads a drawing-time style and
 * asks that style for the box. The readers that take an id open the object for read and pass the
 * pointer to their pointer overload, which holds the logic and the null check. No state is kept
 * between calls.
 */
#include "common/drawing/CTextUtil.h"

#include "common/base/CConvertUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/DrawingSupport.h"
#include "common/geometry/CCoordinateUtil.h"
#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CMathUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/MText.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Matrix3d.h"
#include "host/geometry/Vector2d.h"
#include "host/gi/GiTextStyle.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

// Positions as the measuring counts them: -1 for a character that is absent.
long FirstPosition(const std::wstring& text, wchar_t c)
{
    const std::size_t pos = text.find(c);
    // The signed -1 makes an absent character compare below every real position. npos is the
    // largest unsigned value and would compare above them all, which would turn the order test in
    // WithoutStackedGroup around.
    return pos == std::wstring::npos ? -1 : static_cast<long>(pos);
}

// The text without its first stacked group "{upper^lower}". A "^" and "}"
// without a "{" before them cut everything up to the "}".
std::wstring WithoutStackedGroup(const wchar_t* text)
{
    // A null pointer is measured as an empty string.
    std::wstring measured = text ? text : L"";
    const long open = FirstPosition(measured, L'{');
    const long caret = FirstPosition(measured, L'^');
    const long close = FirstPosition(measured, L'}');
    // In "12{+1^-1}H7" the positions are 2, 5 and 8, so "12" and "H7" are joined to "12H7". In
    // "+1^-1}H7" the brace is absent (-1), the test still holds and "H7" is left. Without a "}"
    // close is -1, the test fails and the text stays whole. Only the first of each character is
    // looked at, so a second group is still measured.
    if (open < caret && caret < close)
        measured = measured.substr(0, open < 0 ? 0 : open) + measured.substr(close + 1);
    return measured;
}

// A new text left-aligned on its base line (a new text's justification), in
// no database.
cad::Text* NewText(const cad::Point3d& position, const wchar_t* text, double height, cad::ObjectId styleId,
                   double rotation)
{
    // The text belongs to the caller until it is posted. A null string becomes an empty text.
    return new cad::Text(position, text ? text : L"", styleId, height, rotation);
}

// The angle, in the plane of the normal, of a direction: what a text with
// that normal needs as rotation to read along it.
double AngleInPlane(const cad::Vector3d& normal, const cad::Vector3d& direction)
{
    // In plane coordinates the normal is the Z axis, so dropping z keeps just the part of the
    // direction that lies in the plane.
    const cad::Vector3d inPlane = cad::Matrix3d::worldToPlane(normal) * direction;
    return cad::Vector2d(inPlane.x, inPlane.y).angle();
}

} // namespace

CTextUtil::~CTextUtil() = default;

cad::ObjectId CTextUtil::Add(const cad::Point3d& ptPosition, const wchar_t* szText, double dHeight,
                             cad::ObjectId textStyleId, double dRotation, const wchar_t* szLayerName,
                             cad::Database* pDb)
{
    return CDwgDatabaseUtil::PostToModelSpace(NewText(ptPosition, szText, dHeight, textStyleId, dRotation),
                                              szLayerName, pDb);
}

cad::ObjectId CTextUtil::Add(const cad::Point3d& ptPosition, const wchar_t* szText, double dHeight,
                             double dWidthFactor, cad::ObjectId textStyleId, double dRotation,
                             const wchar_t* szLayerName, cad::Database* pDb)
{
    cad::Text* text = NewText(ptPosition, szText, dHeight, textStyleId, dRotation);
    // Set before posting, while the text is still in memory, so it need not be opened for write
    // again.
    text->setWidthFactor(dWidthFactor);
    return CDwgDatabaseUtil::PostToModelSpace(text, szLayerName, pDb);
}

cad::ObjectId CTextUtil::Add(const cad::Point3d& ptPosition, const wchar_t* szText, double dx, double dy,
                             double dHeight, cad::ObjectId textStyleId, double dRotation,
                             const wchar_t* szLayerName, cad::Database* pDb)
{
    cad::Text* text = NewText(ptPosition, szText, dHeight, textStyleId, dRotation);
    // A dx of 0 counts as left, and a dy of 0 or more leaves the new text on its base line. With
    // the point (100, 50), dx -5 and dy -2 the text is right-justified, hangs from its top and is
    // anchored at (95, 48), so it grows left and down.
    text->setHorizontalMode(dx < 0 ? cad::TextHorzMode::right : cad::TextHorzMode::left);
    if (dy < 0)
        text->setVerticalMode(cad::TextVertMode::top);
    const cad::Point3d anchor(ptPosition.x + dx, ptPosition.y + dy, ptPosition.z);
    // Both points get the same anchor, so they agree whichever justification was chosen above.
    text->setPosition(anchor);
    text->setAlignmentPoint(anchor);
    return CDwgDatabaseUtil::PostToModelSpace(text, szLayerName, pDb);
}

cad::ObjectId CTextUtil::AddInDcs(const cad::Point3d& ptPosition, const wchar_t* szText, double dHeight,
                                  double dRotation, double dWidthFactor, const wchar_t* szLayerName,
                                  cad::Database* pDb)
{
    return CDwgDatabaseUtil::PostToModelSpace(NewInDcs(ptPosition, szText, dHeight, dRotation, dWidthFactor),
                                              szLayerName, pDb);
}

cad::Text* CTextUtil::NewInDcs(const cad::Point3d& ptPosition, const wchar_t* szText, double dHeight,
                               double dRotation, double dWidthFactor)
{
    // dRotation only fills the constructor's argument here; setRotation below overwrites it on
    // every call. The null style id stands for the current style.
    cad::Text* text = NewText(ptPosition, szText, dHeight, cad::ObjectId(), dRotation);
    const cad::Vector3d viewZ = CCoordinateUtil::GetCurrentDcsZAxis();
    // The normal and the rotation belong together: the angle set below is measured in the plane of
    // this same normal, so changing one without the other turns the text away from the view's X
    // axis.
    text->setNormal(viewZ);
    text->setPosition(ptPosition);
    // Read along the view's X axis, so the label faces the viewer whatever
    // the twist or direction of the view.
    text->setRotation(AngleInPlane(viewZ, CCoordinateUtil::GetCurrentDcsXAxis()));
    // A factor of 0.8 narrows the text; 1.0 or 1.5 is ignored and the text keeps the factor it was
    // created with.
    if (dWidthFactor < 1.0)
        text->setWidthFactor(dWidthFactor);
    return text;
}

bool CTextUtil::GetTextHeightAndWidth(const wchar_t* szText, double dHeight, double dWidthFactor,
                                      const cad::ObjectId& textStyleId, double& dWidth, double& dTextHeight)
{
    // Cleared before the style is loaded, so the early return leaves zeros and not the caller's
    // old values.
    dWidth = dTextHeight = 0.0;
    cad::GiTextStyle style;
    if (!drawing_support::LoadTextStyle(textStyleId, style))
        return false;
    style.setTextSize(dHeight);
    style.setXScale(dWidthFactor);
    style.loadStyleRec(cad::workingDatabase());
    // The stacked group is removed from the measured string only; szText itself is not changed.
    const cad::Point2d extents = style.extents(WithoutStackedGroup(szText), true, false);
    dWidth = extents.x;
    dTextHeight = extents.y;
    return true;
}

bool CTextUtil::GetTextHeightAndWidth(const wchar_t* szText, double dHeight, double dWidthFactor,
                                      const cad::ObjectId& textStyleId, double& dWidth, double& dTextHeight,
                                      double& dBottom)
{
    dWidth = dTextHeight = dBottom = 0.0;
    cad::GiTextStyle style;
    if (!drawing_support::LoadTextStyle(textStyleId, style))
        return false;
    style.loadStyleRec(cad::workingDatabase());
    style.setTextSize(dHeight);
    style.setXScale(dWidthFactor);
    cad::Point2d low, high;
    // The box is given by two corners relative to the base line, so the sizes are differences.
    // With low.y -0.5 and high.y 2.0 the height is 2.5 and dBottom is -0.5; the part above the
    // base line is dTextHeight + dBottom, here 2.0.
    style.extentsBox(WithoutStackedGroup(szText), false, low, high);
    dWidth = high.x - low.x;
    dTextHeight = high.y - low.y;
    dBottom = low.y;
    return true;
}

void CTextUtil::SetAlignment(cad::ObjectId textId, cad::TextHorzMode horzMode, cad::TextVertMode vertMode)
{
    cad::ObjectGuard<cad::Text> text(textId, cad::OpenMode::forWrite);
    if (!text)
        return;
    // Read before the modes change, so the anchor is the insertion point the text had under its
    // old justification. It is written to both points afterwards, which keeps them equal for any
    // pair of modes.
    const cad::Point3d insertion = text->position();
    text->setHorizontalMode(horzMode);
    text->setVerticalMode(vertMode);
    text->setPosition(insertion);
    text->setAlignmentPoint(insertion);
}

std::wstring CTextUtil::GetTextString(const cad::Text* pText)
{
    return pText ? pText->textString() : std::wstring();
}

std::wstring CTextUtil::GetTextString(const cad::ObjectId& textId)
{
    cad::ObjectGuard<cad::Text> text(textId, cad::OpenMode::forRead);
    // When the open fails the pointer is null, and the pointer overload answers with an empty
    // string.
    return GetTextString(text.object());
}

std::wstring CTextUtil::GetMTextString(const cad::MText* pMText)
{
    if (!pMText)
        return {};
    cad::EntityArray pieces;
    // Exploding breaks the multiline text into simple entities with the formatting already
    // applied, so no format codes have to be parsed here. The pieces are new objects in no
    // database and belong to this method.
    pMText->explode(pieces);
    std::wstring joined;
    for (cad::Entity* piece : pieces) {
        if (const auto* text = cad::Text::cast(piece))
            joined += text->textString();
        // Every piece is deleted, also one that is no text and added nothing to the result. This
        // must come after textString has been read.
        delete piece;
    }
    return joined;
}

std::wstring CTextUtil::GetMTextString(const cad::ObjectId& mtextId)
{
    cad::ObjectGuard<cad::MText> mtext(mtextId, cad::OpenMode::forRead);
    return GetMTextString(mtext.object());
}

cad::Polyline* CTextUtil::GetTextBox(const cad::Text* pText)
{
    if (!pText)
        return nullptr;
    // The base-line start and the rotation as the text's list gives them
    // (the list carries drawing-file units: the angle in degrees).
    const cad::ResBuf groups = pText->groupList();
    // Group 10 is the start point and group 50 the rotation. If one is absent, the origin (0, 0)
    // or the angle 0 is used.
    const cad::TypedValue* start = groups.find(10);
    const cad::TypedValue* angle = groups.find(50);
    const cad::Point2d origin = start ? CConvertUtil::ToPoint2d(start->asPoint()) : cad::Point2d();
    const double rotation = angle ? CConvertUtil::AngleToRadian(angle->asReal()) : 0.0;
    cad::Point3d lowerLeft, upperRight;
    // The box comes back unturned and relative to the text's start, which is why origin and
    // rotation are applied to the corners below.
    if (pText->textBox(lowerLeft, upperRight) != cad::Status::ok)
        return nullptr;
    cad::Point2dArray corners{{lowerLeft.x, lowerLeft.y},
                              {upperRight.x, lowerLeft.y},
                              {upperRight.x, upperRight.y},
                              {lowerLeft.x, upperRight.y}};
    // Each corner is first moved to the origin and then turned about it. With the origin (10, 5)
    // and a quarter turn, the corner (4, 0) becomes (14, 5) and then (10, 9).
    for (cad::Point2d& corner : corners)
        corner = (origin + corner.asVector()).rotateBy(rotation, origin);
    return CPolylineUtil::NewPolyline(corners, true);
}

cad::Polyline* CTextUtil::GetTextBox(const cad::ObjectId& textId)
{
    cad::ObjectGuard<cad::Text> text(textId, cad::OpenMode::forRead);
    return GetTextBox(text.object());
}

namespace {

// The corners of an MText's box, named as the vertex orders name them.
struct MTextCorners {
    cad::Point2d topLeft, topRight, bottomLeft, bottomRight;
};

MTextCorners CornersOf(const cad::MText& mtext)
{
    // Attachments count from 1 at top left to 9 at bottom right, row by row, so (attachment - 1)
    // splits into a column by % 3 and a row by / 3.
    const int attachment = static_cast<int>(mtext.attachment());
    const double width = mtext.actualWidth();
    const double height = mtext.actualHeight();
    const double rotation = mtext.rotation();
    const double right = rotation, up = rotation + CMathUtil::PI() / 2;
    // How far the location lies from the left edge and from the bottom edge,
    // as fractions of the width and height.
    const double column = ((attachment - 1) % 3) * 0.5;
    // The division is between integers and must stay so. Middle right is 6: the column is (5 % 3)
    // * 0.5 = 1.0 and the row is 1.0 - (5 / 3) * 0.5 = 0.5.
    const double row = 1.0 - ((attachment - 1) / 3) * 0.5;
    MTextCorners c;
    const cad::Point2d location = CConvertUtil::ToPoint2d(mtext.location());
    // Negative distances lead back from the location to the bottom left corner, and the other
    // three follow from that one. For middle right at (20, 10), unrotated, 10 wide and 4 high,
    // bottomLeft is (10, 8) and topRight is (20, 12).
    c.bottomLeft = CGePointUtil::PolarPoint(CGePointUtil::PolarPoint(location, right, -column * width), up,
                                            -row * height);
    c.bottomRight = CGePointUtil::PolarPoint(c.bottomLeft, right, width);
    c.topRight = CGePointUtil::PolarPoint(c.bottomRight, up, height);
    c.topLeft = CGePointUtil::PolarPoint(c.bottomLeft, up, height);
    return c;
}

} // namespace

// The rectangle is the same for each row of the table; only the first vertex and the direction
// differ. Top left runs clockwise, the other eight counterclockwise. The rows are indexed by
// attachment - 1, so their order must follow the attachment values.
cad::Polyline* CTextUtil::GetMTextBox(const cad::MText* pMText)
{
    if (!pMText)
        return nullptr;
    const MTextCorners c = CornersOf(*pMText);
    // The vertex order each attachment starts its rectangle with.
    const cad::Point2dArray orders[] = {
        {c.topLeft, c.topRight, c.bottomRight, c.bottomLeft},     // top left
        {c.topLeft, c.bottomLeft, c.bottomRight, c.topRight},     // top center
        {c.topRight, c.topLeft, c.bottomLeft, c.bottomRight},     // top right
        {c.bottomLeft, c.bottomRight, c.topRight, c.topLeft},     // middle left
        {c.bottomLeft, c.bottomRight, c.topRight, c.topLeft},     // middle center
        {c.bottomRight, c.topRight, c.topLeft, c.bottomLeft},     // middle right
        {c.bottomLeft, c.bottomRight, c.topRight, c.topLeft},     // bottom left
        {c.bottomLeft, c.bottomRight, c.topRight, c.topLeft},     // bottom center
        {c.bottomRight, c.topRight, c.topLeft, c.bottomLeft},     // bottom right
    };
    // The host keeps the attachment within its nine values.
    return CPolylineUtil::NewPolyline(orders[pMText->attachment() - 1], true);
}

void CTextUtil::SortByAxis(cad::ObjectIdArray& textIds, bool bByX, bool bDescending)
{
    // A multimap keeps texts with the same coordinate, and equal keys stay in the order they were
    // added.
    std::multimap<double, cad::ObjectId> byKey;
    for (const cad::ObjectId& id : textIds) {
        cad::ObjectGuard<cad::Text> text(id, cad::OpenMode::forRead);
        if (text)
            byKey.emplace(bByX ? text->position().x : text->position().y, id);
    }
    // The list is refilled from the map alone, so ids that failed to open as texts drop out here.
    textIds.clear();
    for (const auto& [key, id] : byKey)
        textIds.push_back(id);
    // Reversing also turns the order of equal keys. Texts A, B, C with keys 5, 2, 5 sort to B, A,
    // C, and descending to C, A, B.
    if (bDescending)
        std::reverse(textIds.begin(), textIds.end());
}
