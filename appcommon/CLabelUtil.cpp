/*
 * Places single-line texts by measuring them first and working back from the wanted centre or edge
 * to the point where the text starts. The segment form reduces to the direction form with its base
 * line on the point, and that one to the centred form; the two box forms share one position
 * routine. Texts added to the drawing go through AddText, which creates the text and then sets its
 * colour. NewLabelBesideExtents instead returns a text object that it has not added anywhere.
 */
#include "appcommon/CLabelUtil.h"

#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CTextUtil.h"
#include "common/geometry/CGePointUtil.h"

#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"
#include "host/ui/MessageBox.h"

#include <cmath>

namespace label_placement {

struct TextSize {
    double width = 0.0;
    double height = 0.0;
};

TextSize Measure(const std::wstring& text, double height, double widthFactor, cad::ObjectId textStyleId)
{
    TextSize size;
    CTextUtil::GetTextHeightAndWidth(text.c_str(), height, widthFactor, textStyleId, size.width, size.height);
    return size;
}

// The reading direction (unit, never pointing left) and its left side.
struct Frame {
    cad::Vector3d along;
    cad::Vector3d left;
};

Frame ReadingFrame(const cad::Vector3d& direction)
{
    Frame frame;
    frame.along = direction.normal();
    // Turned before left is derived, because left has to be the left side of the direction the
    // text is read in. For (-3, 4, 0) the unit vector (-0.6, 0.8, 0) becomes (0.6, -0.8, 0), and
    // left is then (0.8, 0.6, 0).
    if (frame.along.x < 0.0)
        frame.along = -frame.along;
    // A quarter turn about Z, written out so that it is exact.
    frame.left = cad::Vector3d(-frame.along.y, frame.along.x, frame.along.z);
    return frame;
}

cad::ObjectId AddText(const cad::Point3d& position, const std::wstring& text, double height, double widthFactor,
                      cad::ObjectId textStyleId, double rotation, int colorIndex, const std::wstring& layer)
{
    const cad::ObjectId id =
        CTextUtil::Add(position, text.c_str(), height, widthFactor, textStyleId, rotation, layer.c_str(), nullptr);
    CEntityUtil::SetColor(id, colorIndex);
    return id;
}

// Where a text of the size starts beside the box (AddLabelBesideExtents).
cad::Point3d BesideExtents(const cad::Extents3d& extents, const TextSize& size, int side, double gap)
{
    const cad::Point3d centre = extents.center();
    const double boxWidth = extents.maxPoint().x - extents.minPoint().x;
    const double boxHeight = extents.maxPoint().y - extents.minPoint().y;
    // The start is the text's lower left corner, so above and right add only the gap, while below
    // and left also step back by the text's own size. For a box from (0, 0) to (10, 4), a text 6
    // wide and 2 high and a gap of 1, sides 0 to 3 start at (2, 5), (2, -3), (-7, 1) and (11, 1).
    switch (side) {
    case 0: return cad::Point3d(centre.x - size.width / 2, centre.y + boxHeight / 2 + gap, centre.z);
    case 1: return cad::Point3d(centre.x - size.width / 2, centre.y - boxHeight / 2 - size.height - gap, centre.z);
    case 2: return cad::Point3d(centre.x - boxWidth / 2 - size.width - gap, centre.y - size.height / 2, centre.z);
    case 3: return cad::Point3d(centre.x + boxWidth / 2 + gap, centre.y - size.height / 2, centre.z);
    default: return centre;
    }
}

} // namespace label_placement

CLabelUtil::~CLabelUtil() = default;

cad::ObjectId CLabelUtil::AddColoredText(const cad::Point3d& position, const std::wstring& text, double height,
                                         double widthFactor, cad::ObjectId textStyleId, int colorIndex,
                                         const std::wstring& layer)
{
    return label_placement::AddText(position, text, height, widthFactor, textStyleId, 0.0, colorIndex, layer);
}

cad::ObjectId CLabelUtil::AddLabelAtPolarOffset(const cad::Point3d& point, double angle, double distance,
                                                const std::wstring& text, double height, double widthFactor,
                                                cad::ObjectId textStyleId, int colorIndex, const std::wstring& layer)
{
    const auto size = label_placement::Measure(text, height, widthFactor, textStyleId);
    // The angle is in radians from the X axis and moves only the centre; the text itself stays
    // unrotated. From (0, 0) with angle 0, distance 10 and a text 4 wide and 2 high, the centre is
    // (10, 0) and the text starts at (8, -1).
    const cad::Point3d centre = point + cad::Vector3d(std::cos(angle), std::sin(angle), 0.0) * distance;
    return AddColoredText(cad::Point3d(centre.x - size.width / 2, centre.y - size.height / 2, centre.z), text,
                          height, widthFactor, textStyleId, colorIndex, layer);
}

cad::ObjectId CLabelUtil::AddLabelAlongDirection(const std::wstring& text, const cad::Point3d& point,
                                                 const cad::Vector3d& direction, double offset, double height,
                                                 double widthFactor, cad::ObjectId textStyleId, int colorIndex,
                                                 const std::wstring& layer)
{
    const auto size = label_placement::Measure(text, height, widthFactor, textStyleId);
    const auto frame = label_placement::ReadingFrame(direction);
    // Steps back half the width and half the height to the lower left corner, then out by the
    // offset. Along (1, 0, 0) from the origin, a text 8 wide and 2 high with offset 3 starts at
    // (-4, 2), its centre 3 above the point.
    const cad::Point3d position =
        point - frame.along * (size.width / 2) - frame.left * (size.height / 2) + frame.left * offset;
    // The rotation comes from the turned direction, not the caller's, so that it agrees with the
    // position.
    return label_placement::AddText(position, text, height, widthFactor, textStyleId,
                                    frame.along.convert2d().angle(), colorIndex, layer);
}

cad::ObjectId CLabelUtil::AddLabelOnDirection(const std::wstring& text, const cad::Point3d& point,
                                              const cad::Vector3d& direction, double offset, double height,
                                              double widthFactor, cad::ObjectId textStyleId, int colorIndex,
                                              const std::wstring& layer)
{
    if (text.empty())
        return cad::ObjectId();
    // The point moved to the left by half the text's height, which is the
    // same as that much more offset.
    const double halfHeight = label_placement::Measure(text, height, widthFactor, textStyleId).height / 2;
    return AddLabelAlongDirection(text, point, direction, offset + halfHeight, height, widthFactor, textStyleId,
                                  colorIndex, layer);
}

cad::ObjectId CLabelUtil::AddLabelAlongSegment(const std::wstring& text, const cad::Point3d& start,
                                               const cad::Point3d& end, double offset, double height,
                                               double widthFactor, cad::ObjectId textStyleId, int colorIndex,
                                               const std::wstring& layer)
{
    if (text.empty())
        return cad::ObjectId();
    // Which end comes first matters only when both have the same x: from (10, 0) to (0, 0) the
    // direction is turned round, so a positive offset still puts the label above.
    return AddLabelOnDirection(text, CGePointUtil::GetMiddlePoint(start, end), end - start, offset, height,
                               widthFactor, textStyleId, colorIndex, layer);
}

cad::ObjectId CLabelUtil::AddLabelBesideExtents(const cad::Extents3d& extents, const std::wstring& text, int side,
                                                double gap, double height, double widthFactor,
                                                cad::ObjectId textStyleId, int colorIndex, const std::wstring& layer)
{
    const cad::Point3d position =
        label_placement::BesideExtents(extents, label_placement::Measure(text, height, widthFactor, textStyleId),
                                       side, gap);
    return AddColoredText(position, text, height, widthFactor, textStyleId, colorIndex, layer);
}

cad::Text* CLabelUtil::NewLabelBesideExtents(const cad::Extents3d& extents, const std::wstring& text, int side,
                                             double gap, double height, double widthFactor,
                                             cad::ObjectId textStyleId, int colorIndex)
{
    const cad::Point3d position =
        label_placement::BesideExtents(extents, label_placement::Measure(text, height, widthFactor, textStyleId),
                                       side, gap);
    // Nothing here keeps the pointer, so the caller owns the text. No layer is set on it either,
    // unlike the labels that go through AddText.
    auto* label = new cad::Text(position, text, textStyleId, height, 0.0);
    label->setWidthFactor(widthFactor);
    label->setColorIndex(static_cast<std::uint16_t>(colorIndex), true);
    return label;
}

void CLabelUtil::AddCircleLabel(const cad::Point3d&, int, const std::wstring&, int)
{
    cad::MessageBox::show(L"未实现圆圈标注");
}
