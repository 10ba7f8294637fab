/*
 * Draws a title, a text with one or two rules under it, into the working database along the user X
 * axis. Both DrawTitle overloads measure the text with Frame and draw through AddTitle and
 * AddRules. The first centres the title over a table and works upwards from the insertion point;
 * the second starts at the text position and works down to the rules. The ids come back in drawing
 * order: rules before text in the first, text before rules in the second.
 */
#include "common/drawing/CDwgTableUtil.h"

#include "common/drawing/CTextUtil.h"
#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CMathUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/Database.h"
#include "host/editor/CoordinateSystems.h"

#include <cmath>

namespace {

// The sizes of a title: the text height h, the title's width w, the rule
// offset e = 0.15h and the rule overhang m = 0.8h, along the direction a of
// the user X axis (up is a + pi/2).
struct TitleFrame {
    double angle;
    double up;
    double width;
    double offset;
    double overhang;
};

TitleFrame Frame(const std::wstring& title, double height, double widthFactor, cad::ObjectId styleId)
{
    cad::Point3d xAxis(1.0, 0.0, 0.0);
    cad::trans(cad::Point3d(1.0, 0.0, 0.0), cad::coordsys::user, cad::coordsys::world, true, xAxis);
    // The angle is in radians in the world XY plane: a user system turned by 90 degrees about Z
    // has the X axis (0, 1, 0), which gives pi/2.
    const double angle = std::atan2(xAxis.y, xAxis.x);
    double width = 0.0, textHeight = 0.0, bottom = 0.0;
    // Only the width is used; the measured height and bottom are just outputs that the call
    // requires.
    CTextUtil::GetTextHeightAndWidth(title.c_str(), height, widthFactor, styleId, width, textHeight, bottom);
    return {angle, angle + CMathUtil::PI() / 2.0, width, 0.15 * height, 0.8 * height};
}

cad::Point3d Polar(const cad::Point3d& p, double angle, double distance)
{
    return CGePointUtil::PolarPoint(p, angle, distance);
}

cad::ObjectId AddRule(const cad::Point3d& start, const cad::Point3d& end, double width, const wchar_t* layer)
{
    return CPolylineUtil::Add(start, end, width, layer, cad::workingDatabase());
}

// The rules under a title: the thin one from a to b (unless single line),
// then the thick one raised by the offset.
void AddRules(const TitleFrame& f, const cad::Point3d& a, bool singleLine, double thickWidth, const wchar_t* layer,
              cad::ObjectIdArray& ids)
{
    // The rules reach past the text by the overhang at both ends: a title 40 wide at text height
    // 10 gets rules of 40 + 2 * 8 = 56.
    const cad::Point3d b = Polar(a, f.angle, f.width + 2.0 * f.overhang);
    if (!singleLine)
        ids.push_back(AddRule(a, b, 0.0, layer));
    ids.push_back(AddRule(Polar(a, f.up, f.offset), Polar(b, f.up, f.offset), thickWidth, layer));
}

cad::ObjectId AddTitle(const cad::Point3d& position, const std::wstring& title, double height, double widthFactor,
                       cad::ObjectId styleId, const TitleFrame& f, const wchar_t* layer)
{
    return CTextUtil::Add(position, title.c_str(), height, widthFactor, styleId, f.angle, layer,
                          cad::workingDatabase());
}

} // namespace

CDwgTableUtil::~CDwgTableUtil() = default;

cad::ObjectIdArray CDwgTableUtil::DrawTitle(const cad::Point3d& ptInsert, double dTableWidth,
                                            const std::wstring& strTitle, double dTextHeight, double dWidthFactor,
                                            cad::ObjectId textStyleId, bool bSingleLine, double dThickLineWidth,
                                            const wchar_t* szLayerName)
{
    const TitleFrame f = Frame(strTitle, dTextHeight, dWidthFactor, textStyleId);
    // Centres the rules on the table: for a table 100 wide and rules of 56 they start (100 - 56) /
    // 2 = 22 along. Rules wider than the table give a negative start and stay centred.
    const cad::Point3d start = Polar(ptInsert, f.angle, (dTableWidth - f.width - 2.0 * f.overhang) / 2.0);
    const cad::Point3d a = Polar(start, f.up, f.offset);
    cad::ObjectIdArray ids;
    AddRules(f, a, bSingleLine, dThickLineWidth, szLayerName, ids);
    // At text height 10 the thin rule lies 1.5 above the insertion point, the thick one 3 and the
    // text 4.5, starting 8 in from the end of the rules.
    const cad::Point3d title = Polar(Polar(Polar(a, f.up, f.offset), f.angle, f.overhang), f.up, f.offset);
    ids.push_back(AddTitle(title, strTitle, dTextHeight, dWidthFactor, textStyleId, f, szLayerName));
    return ids;
}

cad::ObjectIdArray CDwgTableUtil::DrawTitle(const cad::Point3d& ptPosition, const std::wstring& strTitle,
                                            double dTextHeight, double dWidthFactor, cad::ObjectId textStyleId,
                                            bool bSingleLine, double dThickLineWidth, const wchar_t* szLayerName)
{
    const TitleFrame f = Frame(strTitle, dTextHeight, dWidthFactor, textStyleId);
    cad::ObjectIdArray ids;
    ids.push_back(AddTitle(ptPosition, strTitle, dTextHeight, dWidthFactor, textStyleId, f, szLayerName));
    // Two offsets down, because AddRules raises the thick rule by one: at text height 10 the thin
    // rule lies 3 below the text position and the thick one 1.5.
    const cad::Point3d below = Polar(ptPosition, f.angle - CMathUtil::PI() / 2.0, 2.0 * f.offset);
    AddRules(f, Polar(below, f.angle, -f.overhang), bSingleLine, dThickLineWidth, szLayerName, ids);
    return ids;
}
