/*
 * Collects vertices in user coordinates, with a bulge and two widths for the segment that leaves
 * each one, and builds a single polyline when input ends. A vertex is added with its outgoing
 * values still open; they are filled in when the next point, a length or Close settles the
 * segment. Arcs take their bulge from the direction in which the path so far ends, so each one
 * depends on the vertices before it. Nothing is in the drawing until the end, where the finished
 * polyline is moved from user to world coordinates.
 */
#include "host/editor/commands/PolylineCommand.h"

#include "host/database/entities/Polyline.h"
#include "host/editor/CoordinateSystems.h"
#include "host/editor/InitGet.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/editor/commands/CommandSupport.h"

#include <cmath>
#include <vector>

namespace cad {

namespace {

// Bulge and widths describe the segment from this vertex to the next. The bulge is the tangent of
// a quarter of the arc's included angle, 0 for a straight line.
struct Vertex {
    Point3d point; // user coordinates
    double bulge = 0;
    double startWidth = 0;
    double endWidth = 0;
};

// The direction in which the path leaves its last vertex.
Vector2d endDirection(const std::vector<Vertex>& v)
{
    // With no segment yet there is no direction to continue, so a first arc starts along the user
    // X axis.
    if (v.size() < 2)
        return {1, 0};
    const Vertex& a = v[v.size() - 2];
    const Point3d& b = v.back().point;
    // For a half circle the bulge is 1 and 2 * atan(1) is 90 degrees: a chord along X leaves along
    // Y. A bulge of 0 leaves the chord as it is.
    Vector2d chord(b.x - a.point.x, b.y - a.point.y);
    // An arc leaves its end turned by half its included angle from the chord.
    chord.rotateBy(2 * std::atan(a.bulge));
    return chord;
}

// The bulge of the arc that starts along the tangent and ends at the second point. Theta is the
// signed angle from tangent to chord, half the included angle, so its half is the quarter the
// bulge needs. With tangent 1,0 and a chord straight up, theta is 90 degrees and the bulge tan(45)
// = 1, a half circle. The length of the tangent does not matter.
double tangentBulge(const Vector2d& tangent, const Point3d& from, const Point3d& to)
{
    const Vector2d chord(to.x - from.x, to.y - from.y);
    const double theta = std::atan2(tangent.x * chord.y - tangent.y * chord.x, tangent.x * chord.x + tangent.y * chord.y);
    return std::tan(theta / 2);
}

} // namespace

void PolylineCommand::run()
{
    Point3d start;
    if (getPoint(nullptr, L"\nSpecify start point: ", start) != rt::normal)
        return;
    std::vector<Vertex> vertices{{start}};
    double startWidth = 0, endWidth = 0;
    bool arcMode = false, closed = false;
    CommandSupport::print(L"\nCurrent line-width is " + CommandSupport::number(startWidth) + L"\n");
    for (;;) {
        const bool canClose = vertices.size() >= 2;
        std::wstring prompt, keywords;
        if (arcMode) {
            prompt = canClose ? L"\nSpecify endpoint of arc or [CLose/Halfwidth/Line/Undo/Width]: "
                              : L"\nSpecify endpoint of arc or [Halfwidth/Line/Undo/Width]: ";
            keywords = canClose ? L"CLose Halfwidth Line Undo Width" : L"Halfwidth Line Undo Width";
        } else {
            prompt = canClose ? L"\nSpecify next point or [Arc/Close/Halfwidth/Length/Undo/Width]: "
                              : L"\nSpecify next point or [Arc/Halfwidth/Length/Undo/Width]: ";
            keywords = canClose ? L"Arc Close Halfwidth Length Undo Width" : L"Arc Halfwidth Length Undo Width";
        }
        initGet(0, keywords.c_str());
        Point3d next;
        // A copy, because adding a vertex can move the vector's storage.
        const Point3d last = vertices.back().point;
        const int rc = getPoint(&last, prompt.c_str(), next);
        // Ends the input but not the command: the vertices given so far still become a polyline
        // below. The returns inside the options drop them.
        if (rc == rt::none || rc == rt::cancel || rc == rt::error)
            break;
        if (rc == rt::keyword) {
            std::wstring kw;
            getInput(kw);
            if (kw == L"Arc" || kw == L"Line") {
                arcMode = kw == L"Arc";
            } else if (kw == L"Close" || kw == L"CLose") {
                // The closing segment belongs to the last vertex, so no vertex is added at the
                // start point; the closed flag draws the segment.
                if (arcMode)
                    vertices.back().bulge = tangentBulge(endDirection(vertices), last, vertices.front().point);
                vertices.back().startWidth = startWidth;
                vertices.back().endWidth = endWidth;
                closed = true;
                break;
            } else if (kw == L"Undo") {
                // The start point is not removed. The vertex that is now last loses its bulge,
                // which belonged to the segment just taken back.
                if (vertices.size() > 1)
                    vertices.pop_back();
                vertices.back().bulge = 0;
            } else if (kw == L"Width" || kw == L"Halfwidth") {
                // Widths are stored in full; Halfwidth shows and takes halves. A stored 4 is
                // offered as 2, and an answer of 3 is stored as 3 / 0.5 = 6.
                const double factor = kw == L"Width" ? 1.0 : 0.5;
                double s = startWidth * factor;
                if (!CommandSupport::askReal(L"\nSpecify starting width <" + CommandSupport::number(s) + L">: ", s,
                                             initget::noNegative))
                    return;
                // The ending width is offered as the starting width just given, so Enter makes a
                // segment of even width.
                double e = s;
                if (!CommandSupport::askReal(L"\nSpecify ending width <" + CommandSupport::number(e) + L">: ", e,
                                             initget::noNegative))
                    return;
                startWidth = s / factor;
                endWidth = e / factor;
            } else if (kw == L"Length") {
                double length = 0;
                initGet(initget::noNull);
                if (getDist(&last, L"\nSpecify length of line: ", length) != rt::normal)
                    return;
                // Goes on in the direction in which the path ends, which after an arc is its
                // tangent there. The unit vector makes the length exact: 5 from 2,1 along X gives
                // 7,1.
                const Vector2d d = endDirection(vertices).normal();
                next = Point3d(last.x + d.x * length, last.y + d.y * length, last.z);
                vertices.back().startWidth = startWidth;
                vertices.back().endWidth = endWidth;
                vertices.push_back({next});
                // The next segment begins as wide as this one ended: after a taper from 0 to 4 it
                // runs from 4 to 4.
                startWidth = endWidth;
            }
            continue;
        }
        Vertex& from = vertices.back();
        from.bulge = arcMode ? tangentBulge(endDirection(vertices), last, next) : 0;
        from.startWidth = startWidth;
        from.endWidth = endWidth;
        vertices.push_back({next});
        startWidth = endWidth;
    }
    // A start point alone makes no entity.
    if (vertices.size() < 2)
        return;
    // The last vertex of an open polyline carries the widths in force.
    if (!closed) {
        vertices.back().startWidth = startWidth;
        vertices.back().endWidth = endWidth;
    }
    auto* pline = new Polyline();
    // The vertices are added as 2D points, so the height of the first one counts for the whole
    // polyline.
    pline->setElevation(vertices.front().point.z);
    for (unsigned i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        pline->addVertexAt(i, Point2d(v.point.x, v.point.y), v.bulge, v.startWidth, v.endWidth);
    }
    pline->setClosed(closed);
    Matrix3d ucs;
    getCurrentUcs(ucs);
    if (!ucs.isEqualTo(Matrix3d()))
        pline->transformBy(ucs);
    CommandSupport::post(pline);
}

} // namespace cad
