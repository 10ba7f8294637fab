/*
 * Files a single point and draws a fixed row of shapes laid out from it. The drawing is a
 * sequence: a trait set on the draw context holds until it is set again, so each shape's look
 * depends on the setters before it, and moving a call changes the shapes that follow.
 */
#include "ProxyShapes.h"

#include "host/database/Database.h"
#include "host/database/SymbolTable.h"
#include "host/database/entities/Line.h"
#include "host/filer/DwgFiler.h"
#include "host/geometry/Tol.h"
#include "host/gi/GiCommonDraw.h"
#include "host/gi/GiEdgeData.h"
#include "host/gi/GiTextStyle.h"

CAD_RX_DEFINE_MEMBERS(ProxyShapes)

using namespace cad;

cad::Status ProxyShapes::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = Entity::dwgOutFields(filer); s != Status::ok)
        return s;
    filer->writePoint3d(position);
    return filer->filerStatus();
}

cad::Status ProxyShapes::dwgInFields(DwgFiler* filer)
{
    if (const Status s = Entity::dwgInFields(filer); s != Status::ok)
        return s;
    filer->readPoint3d(&position);
    return filer->filerStatus();
}

bool ProxyShapes::subWorldDraw(GiWorldDraw* wd)
{
    GiGeometry& g = wd->geometry();
    GiSubEntityTraits& traits = wd->subEntityTraits();
    const Vector3d up = Vector3d::kZAxis;
    const auto at = [&](double x, double y) { return position + Vector3d(x, y, 0); };

    // Drawn before any trait is set, so this polyline shows the entity's own properties.
    const Point3d open[] = {at(0, 0), at(10, 0), at(10, 5)};
    g.polyline(3, open);
    traits.setColor(1);
    traits.setFillType(GiFillType::fillNever);
    const Point3d square[] = {at(20, 0), at(24, 0), at(24, 4), at(20, 4)};
    g.polygon(4, square);
    traits.setFillType(GiFillType::fillAlways);
    // Replaces colour 1 for the triangle alone; the setColor(3) after it takes over for the later
    // shapes.
    traits.setTrueColor(Color::fromRgb(10, 200, 30));
    const Point3d triangle[] = {at(30, 0), at(34, 0), at(32, 3)};
    g.polygon(3, triangle);

    traits.setColor(3);
    // An entity outside a database has no tables to search; it still draws everything, just
    // without the layer and linetype changes.
    if (Database* db = database()) {
        if (const auto* layers = SymbolTable::cast(db->layerTableId().object()))
            traits.setLayer(layers->getAt(L"线缆"));
        if (const auto* linetypes = SymbolTable::cast(db->linetypeTableId().object()))
            traits.setLineType(linetypes->getAt(L"DASHED"));
    }
    traits.setLineWeight(LineWeight::w050);
    traits.setLineTypeScale(2.0);
    g.circle(at(40, 0), 3.0, up);
    // Runs from (52, 0) to (50, -2) relative to position: a negative sweep of a quarter turn.
    g.circularArc(at(50, 0), 2.0, up, Vector3d::kXAxis, -kPi / 2.0); // clockwise, down from the right
    const GiTextStyle style(L"txt.shx", L"gbcbig.shx", 2.5, 0.8, 0.2);
    // The direction is +Y, so the text runs upwards; its last character lies beyond 0xFFFF and
    // needs a surrogate pair in UTF-16.
    g.text(at(60, 0), up, Vector3d(0, 1, 0), L"弱电 A\U0001D11E", -1, false, style);

    // A square with a square hole whose bottom edge is hidden.
    const Point3d shell[] = {at(70, 0), at(80, 0), at(80, 10), at(70, 10),
                             at(72, 2), at(78, 2), at(78, 8), at(72, 8)};
    // A positive count opens a face and a negative one adds a hole to it: 4 and its corners 0 to
    // 3, then -4 and corners 4 to 7, which makes the 10 entries passed to shell.
    const std::int32_t faces[] = {4, 0, 1, 2, 3, -4, 4, 5, 6, 7};
    // One entry per edge in the order of the face list. The single 0 hides edge 0-1, the bottom of
    // the outer square and not of the hole.
    const std::uint8_t edges[] = {0, 1, 1, 1, 1, 1, 1, 1};
    GiEdgeData edgeData;
    edgeData.visibility = edges;
    g.shell(8, shell, 10, faces, &edgeData);
    // The two points merely fix a horizontal line without ends.
    g.xline(at(0, -5), at(1, -5));

    // Inside, ByBlock colour and layer 0 take the entity's own.
    Line nested(at(0, 20), at(10, 20));
    nested.setColor(Color::fromIndex(Color::kByBlock));
    // The line is a local object that was never added to a database and ends with this method.
    g.draw(&nested);
    return true;
}
