#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"
#include "host/geometry/Vector3d.h"

#include <string>

namespace cad {
class Extents3d;
class Text;
} // namespace cad

// Single-line label texts placed beside what they name: along a segment or
// a direction, centred at a polar offset from a point, or beside a box. Each
// text is measured first (CTextUtil::GetTextHeightAndWidth) so that it is
// centred where it belongs; it goes to the working drawing's model space on
// the layer, in the style, height, width factor and colour index given.
// Every operation answers the new text's id, the null id when nothing was
// added.
//
// Labels read from left to right: a direction pointing left (x < 0) is
// turned round; one straight up or down (x exactly 0) keeps its sense.
class CLabelUtil {
public:
    CLabelUtil() = default;
    virtual ~CLabelUtil();

    // At the position, unrotated.
    static cad::ObjectId AddColoredText(const cad::Point3d& position, const std::wstring& text, double height,
                                        double widthFactor, cad::ObjectId textStyleId, int colorIndex,
                                        const std::wstring& layer);
    // Centred on the point at the distance in the direction of the angle.
    static cad::ObjectId AddLabelAtPolarOffset(const cad::Point3d& point, double angle, double distance,
                                               const std::wstring& text, double height, double widthFactor,
                                               cad::ObjectId textStyleId, int colorIndex, const std::wstring& layer);
    // Centred on the point, along the direction, then moved by the offset
    // to the left of the (reading) direction.
    static cad::ObjectId AddLabelAlongDirection(const std::wstring& text, const cad::Point3d& point,
                                                const cad::Vector3d& direction, double offset, double height,
                                                double widthFactor, cad::ObjectId textStyleId, int colorIndex,
                                                const std::wstring& layer);
    // Centred along the direction with its base line through the point,
    // moved by the offset to the left; nothing for an empty text.
    static cad::ObjectId AddLabelOnDirection(const std::wstring& text, const cad::Point3d& point,
                                             const cad::Vector3d& direction, double offset, double height,
                                             double widthFactor, cad::ObjectId textStyleId, int colorIndex,
                                             const std::wstring& layer);
    // On the segment's middle, along it, its base line at the offset on the
    // left (above a segment running left to right); nothing for an empty
    // text.
    static cad::ObjectId AddLabelAlongSegment(const std::wstring& text, const cad::Point3d& start,
                                              const cad::Point3d& end, double offset, double height,
                                              double widthFactor, cad::ObjectId textStyleId, int colorIndex,
                                              const std::wstring& layer);
    // Beside the box at the gap, centred on its side: 0 above, 1 below,
    // 2 left, 3 right; any other side puts the text's start at the centre.
    static cad::ObjectId AddLabelBesideExtents(const cad::Extents3d& extents, const std::wstring& text, int side,
                                               double gap, double height, double widthFactor,
                                               cad::ObjectId textStyleId, int colorIndex, const std::wstring& layer);
    // The same text, new and in no database, for a pen to draw.
    static cad::Text* NewLabelBesideExtents(const cad::Extents3d& extents, const std::wstring& text, int side,
                                            double gap, double height, double widthFactor, cad::ObjectId textStyleId,
                                            int colorIndex);
    // Circled numbers are not available: a message box says so and nothing
    // is drawn.
    static void AddCircleLabel(const cad::Point3d& point, int number, const std::wstring& layer, int scale);
};
