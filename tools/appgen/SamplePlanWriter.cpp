/*
 * Turns the JSON description of a building into a plan drawing and a plan.json that ties rooms and
 * axes to it. write prepares text styles, linetypes and the AXIS layer, then has one PlanBuilder
 * draw axes, walls, openings, rooms and title in turn. The walls must precede the openings, since
 * the list that drawWalls builds tells each door and window the direction of its wall. The builder
 * adds axis positions and the handles of room entities to the JSON while drawing, and the drawing
 * is saved before that JSON is written.
 */
#include "tools/appgen/SamplePlanWriter.h"

#include "common/drawing/CDwgScaleUtil.h"
#include "host/base/Handle.h"
#include "host/editor/Views.h"
#include "host/geometry/Point3d.h"
#include "host/platform/AtomicFile.h"
#include "host/platform/CodePage.h"
#include "tools/appgen/ContentDrawing.h"
#include "tools/appgen/GeneratedFiles.h"
#include "tools/appgen/SeedCatalog.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace {

using Json = nlohmann::json;

constexpr double kAxisOverhang = 2000.0;
constexpr double kBubbleRadius = 400.0;
constexpr double kRoomNameHeight = 500.0;
// Tolerance in drawing units for treating coordinates as equal, and also the shortest piece of
// wall worth drawing.
constexpr double kOnLine = 1.0;
const wchar_t* const kBubbleBlock = L"_AXISO";

// A straight wall along one axis direction: its centre line from a to b
// (a < b) at the fixed coordinate, and its thickness.
struct PlanWall {
    bool horizontal = true;
    // A y coordinate for a horizontal wall and an x for a vertical one; a and b run along the
    // other coordinate.
    double fixed = 0.0;
    double a = 0.0;
    double b = 0.0;
    double thickness = 0.0;
};

// A door or window: the middle of its opening on a wall and its width.
struct PlanOpening {
    cad::Point2d at;
    double width = 0.0;
};

std::string handleOf(cad::ObjectId id) { return cad::toUtf8(id.handle().toString()); }

cad::Point2d planPoint(const Json& xy) { return cad::Point2d(xy.at(0).get<double>(), xy.at(1).get<double>()); }

// Tests against the centre line, not the wall's area: a point 100 off the line of a 240 thick wall
// does not lie on it. Along the wall, the ends are widened by the tolerance.
bool liesOnWall(const PlanWall& wall, const cad::Point2d& p)
{
    const double across = wall.horizontal ? p.y : p.x, along = wall.horizontal ? p.x : p.y;
    return std::abs(across - wall.fixed) < kOnLine && along > wall.a - kOnLine && along < wall.b + kOnLine;
}

// The rectangle of a piece of wall from s to e along it.
void drawWallPiece(ContentDrawing& drawing, const PlanWall& wall, double s, double e)
{
    // Also drops negative lengths, which arise when an opening reaches past the end of the wall or
    // two openings overlap.
    if (e - s < kOnLine)
        return;
    const double h = wall.thickness / 2;
    if (wall.horizontal)
        drawing.rectangle(cad::Point2d(s, wall.fixed - h), cad::Point2d(e, wall.fixed + h));
    else
        drawing.rectangle(cad::Point2d(wall.fixed - h, s), cad::Point2d(wall.fixed + h, e));
}

// The wall in pieces between the openings that lie on it.
void drawWall(ContentDrawing& drawing, const PlanWall& wall, const std::vector<PlanOpening>& openings)
{
    std::vector<std::pair<double, double>> gaps;
    for (const PlanOpening& o : openings)
        if (liesOnWall(wall, o.at)) {
            const double c = wall.horizontal ? o.at.x : o.at.y;
            gaps.emplace_back(c - o.width / 2, c + o.width / 2);
        }
    // Openings arrive with doors before windows, not by position, and the walk below needs them in
    // ascending order.
    std::sort(gaps.begin(), gaps.end());
    // Walks from gap to gap: a wall from 0 to 6000 with a 900 wide opening at 1500 has the gap
    // 1050 to 1950 and leaves the pieces 0 to 1050 and 1950 to 6000.
    double from = wall.a;
    for (const auto& [s, e] : gaps) {
        drawWallPiece(drawing, wall, from, s);
        from = e;
    }
    drawWallPiece(drawing, wall, from, wall.b);
}

// A door leaf and its swing: hinge at one jamb, the leaf standing square
// to the wall on the swing side, the arc back to the other jamb.
void drawDoorLeaf(ContentDrawing& drawing, bool horizontalWall, const cad::Point2d& hinge, double width,
                  double towards, int swing)
{
    // Directions in degrees: along the wall towards the other jamb, and the
    // leaf's direction on the swing side.
    const double along = horizontalWall ? (towards > 0 ? 0.0 : 180.0) : (towards > 0 ? 90.0 : 270.0);
    // A positive swing opens towards +y from a horizontal wall and towards +x from a vertical one;
    // zero counts as negative.
    const double leaf = horizontalWall ? (swing > 0 ? 90.0 : 270.0) : (swing > 0 ? 0.0 : 180.0);
    const double rad = leaf * 3.14159265358979323846 / 180.0;
    drawing.line(hinge, cad::Point2d(hinge.x + width * std::cos(rad), hinge.y + width * std::sin(rad)));
    // The quarter between the two directions, counter-clockwise.
    double start = along, end = leaf;
    // Counter-clockwise from start to end is either 90 or 270 degrees, and the swap picks the
    // quarter. With along 180 and leaf 90 the sweep is 270, so the arc runs from 90 to 180
    // instead. Adding 360 keeps the argument of fmod positive, as fmod keeps its sign.
    if (std::fmod(end - start + 360.0, 360.0) > 180.0)
        std::swap(start, end);
    drawing.arc(hinge, width, start, end);
}

void drawDoor(ContentDrawing& drawing, const Json& door, bool horizontalWall)
{
    const cad::Point2d at = planPoint(door.at("at"));
    const double width = door.at("width").get<double>();
    const int swing = door.at("swing").get<int>();
    // The low jamb is the one with the smaller coordinate along the wall, and it holds the hinge
    // when the description names none.
    const bool high = door.value("hinge", std::string("low")) == "high";
    const auto jamb = [&](double offset) {
        return horizontalWall ? cad::Point2d(at.x + offset, at.y) : cad::Point2d(at.x, at.y + offset);
    };
    // A double door ignores the hinge key: an 1800 wide one at 3000 gets hinges at 2100 and 3900,
    // with two leaves of 900 that meet in the middle.
    if (door.value("double", false)) {
        drawDoorLeaf(drawing, horizontalWall, jamb(-width / 2), width / 2, 1.0, swing);
        drawDoorLeaf(drawing, horizontalWall, jamb(width / 2), width / 2, -1.0, swing);
    } else if (high) {
        drawDoorLeaf(drawing, horizontalWall, jamb(width / 2), width, -1.0, swing);
    } else {
        drawDoorLeaf(drawing, horizontalWall, jamb(-width / 2), width, 1.0, swing);
    }
}

// Four lines along the opening (the wall's faces and the glazing) and the
// two jambs.
void drawWindow(ContentDrawing& drawing, const PlanOpening& window, bool horizontalWall, double thickness)
{
    const double h = thickness / 2, w = window.width / 2;
    // A 240 thick wall gives the offsets -120, -40, 40 and 120. Only lengthwise lines are drawn
    // here; the short ends of the wall pieces beside the gap close the opening.
    for (double offset : {-h, -h / 3, h / 3, h}) {
        if (horizontalWall)
            drawing.line(cad::Point2d(window.at.x - w, window.at.y + offset),
                         cad::Point2d(window.at.x + w, window.at.y + offset));
        else
            drawing.line(cad::Point2d(window.at.x + offset, window.at.y - w),
                         cad::Point2d(window.at.x + offset, window.at.y + w));
    }
}

// Draws one building into one drawing and keeps the axis coordinates and walls that its steps
// share. The first and last axis of each direction are taken as the outermost, so the description
// must list at least one per direction, in ascending order. Both constructor arguments are held by
// reference and must outlive the builder.
class PlanBuilder {
public:
    PlanBuilder(const Json& building, ContentDrawing& drawing) : b_(building), d_(drawing)
    {
        for (const Json& a : b_.at("axes").at("vertical"))
            xs_.push_back(a.at(1).get<double>());
        for (const Json& a : b_.at("axes").at("horizontal"))
            ys_.push_back(a.at(1).get<double>());
        exterior_ = b_.at("exteriorWall").get<double>();
        partition_ = b_.at("partitionWall").get<double>();
    }

    void drawAxes(Json& plan)
    {
        // The bubble block has to be defined before axis inserts it, and drawing must return to
        // model space before the first axis line.
        d_.drawIntoBlock(kBubbleBlock);
        d_.useLayer(L"0", 7);
        // Colour 0 is ByBlock, so a bubble takes the colour of its insert; 256 below returns to
        // ByLayer for the axes themselves.
        d_.useColor(0);
        d_.circle(cad::Point2d(0, 0), kBubbleRadius);
        d_.attributeDefinition(L"A", L"轴号", L"1", cad::Point2d(0, 0), 500.0, L"mc", false);
        d_.drawIntoModelSpace();
        d_.useLayer(L"AXIS", 1);
        d_.useColor(256);
        // Lines run past the outermost axes of the other direction: with vertical axes from 0 to
        // 36000, the horizontal ones run from -2000 to 38000.
        const double x0 = xs_.front() - kAxisOverhang, x1 = xs_.back() + kAxisOverhang;
        const double y0 = ys_.front() - kAxisOverhang, y1 = ys_.back() + kAxisOverhang;
        for (const Json& a : b_.at("axes").at("vertical")) {
            const double x = a.at(1).get<double>();
            axis(a.at(0).get<std::string>(), cad::Point2d(x, y0), cad::Point2d(x, y1), cad::Point2d(0, kBubbleRadius));
            plan["axes"]["vertical"].push_back({a.at(0), x});
        }
        for (const Json& a : b_.at("axes").at("horizontal")) {
            const double y = a.at(1).get<double>();
            axis(a.at(0).get<std::string>(), cad::Point2d(x0, y), cad::Point2d(x1, y), cad::Point2d(kBubbleRadius, 0));
            plan["axes"]["horizontal"].push_back({a.at(0), y});
        }
    }

    void drawWalls()
    {
        // Doors and windows cut walls alike, so drawWall gets them in one list and picks those on
        // its own centre line.
        std::vector<PlanOpening> openings;
        for (const char* kind : {"doors", "windows"})
            for (const Json& o : b_.at(kind))
                openings.push_back({planPoint(o.at("at")), o.at("width").get<double>()});
        const double h = exterior_ / 2;
        // The horizontal walls take the corners and the vertical ones stop at their inner faces,
        // so outlines do not overlap. With axes 0 to 36000 by 0 to 12000 and a thickness of 240,
        // the former run from -120 to 36120 and the latter from 120 to 11880.
        walls_ = {{true, ys_.front(), xs_.front() - h, xs_.back() + h, exterior_},
                  {true, ys_.back(), xs_.front() - h, xs_.back() + h, exterior_},
                  {false, xs_.front(), ys_.front() + h, ys_.back() - h, exterior_},
                  {false, xs_.back(), ys_.front() + h, ys_.back() - h, exterior_}};
        // Partitions start at this index; only they are shortened below, while the exterior walls
        // keep their ends.
        const std::size_t exteriorCount = walls_.size();
        for (const Json& p : b_.at("partitions")) {
            const double ax = p.at(0).get<double>(), ay = p.at(1).get<double>();
            const double bx = p.at(2).get<double>(), by = p.at(3).get<double>();
            // Partitions may be given from either end, as min and max restore a < b. One that is
            // not horizontal is taken as vertical at the x of its first point.
            const bool horizontal = std::abs(ay - by) < kOnLine;
            walls_.push_back(horizontal ? PlanWall{true, ay, std::min(ax, bx), std::max(ax, bx), partition_}
                                        : PlanWall{false, ax, std::min(ay, by), std::max(ay, by), partition_});
        }
        // A partition stops at the face of the wall it meets, so that no
        // wall outline runs through another.
        for (std::size_t i = exteriorCount; i < walls_.size(); ++i)
            for (std::size_t j = 0; j < walls_.size(); ++j) {
                PlanWall& w = walls_[i];
                const PlanWall& other = walls_[j];
                if (i == j || other.horizontal == w.horizontal)
                    continue;
                const auto endAt = [&](double along) {
                    return w.horizontal ? cad::Point2d(along, w.fixed) : cad::Point2d(w.fixed, along);
                };
                // Only an end on the other wall's centre line moves: a partition starting at x 0
                // on a 240 thick wall begins at 120 instead. A wall crossed midway changes
                // nothing. Drawing waits until every partition has been trimmed.
                if (liesOnWall(other, endAt(w.a)) && std::abs(other.fixed - w.a) < kOnLine)
                    w.a += other.thickness / 2;
                if (liesOnWall(other, endAt(w.b)) && std::abs(other.fixed - w.b) < kOnLine)
                    w.b -= other.thickness / 2;
            }
        d_.useLayer(L"WALL", 7);
        for (const PlanWall& w : walls_)
            drawWall(d_, w, openings);
        d_.useLayer(L"COLUMN", 8);
        const double c = b_.at("column").get<double>() / 2;
        for (double x : xs_)
            for (double y : ys_) {
                d_.fill({{x - c, y - c}, {x + c, y - c}, {x + c, y + c}, {x - c, y + c}}, {});
                d_.rectangle(cad::Point2d(x - c, y - c), cad::Point2d(x + c, y + c));
            }
    }

    void drawOpenings()
    {
        d_.useLayer(L"DOOR", 3);
        // The description gives no direction for a door; it comes from the wall under it, so
        // drawWalls must have run.
        for (const Json& door : b_.at("doors"))
            drawDoor(d_, door, wallUnder(planPoint(door.at("at"))).horizontal);
        d_.useLayer(L"WINDOW", 4);
        for (const Json& w : b_.at("windows")) {
            const PlanOpening window{planPoint(w.at("at")), w.at("width").get<double>()};
            const PlanWall& wall = wallUnder(window.at);
            drawWindow(d_, window, wall.horizontal, wall.thickness);
        }
    }

    void drawRooms(Json& plan, cad::ObjectId nameStyle)
    {
        d_.useLayer(L"ROOM", 2);
        d_.useTextStyle(nameStyle);
        for (const Json& room : b_.at("rooms")) {
            const Json& box = room.at("box");
            const double x1 = box.at(0).get<double>(), y1 = box.at(1).get<double>();
            const double x2 = box.at(2).get<double>(), y2 = box.at(3).get<double>();
            // Room boxes are given on wall centre lines, and the outline is drawn on the inner
            // faces. With walls of 240 outside and 120 inside, a box from the outer axis at 0 to a
            // partition at 6000 becomes 120 to 5940.
            const cad::Point2d lo(x1 + insetAt(x1, false), y1 + insetAt(y1, true));
            const cad::Point2d hi(x2 - insetAt(x2, false), y2 - insetAt(y2, true));
            const cad::ObjectId outline = d_.rectangle(lo, hi);
            const std::wstring name = cad::fromUtf8(room.at("name").get<std::string>());
            const cad::ObjectId text =
                d_.text(name, cad::Point2d((lo.x + hi.x) / 2, (lo.y + hi.y) / 2), kRoomNameHeight, L"mc");
            // The handles name the entities just drawn, so plan.json belongs with the drawing of
            // the same run.
            plan["rooms"].push_back(
                {{"name", room.at("name")}, {"polyline", handleOf(outline)}, {"text", handleOf(text)}});
        }
    }

    void drawTitle(cad::ObjectId style)
    {
        d_.useLayer(L"TEXT", 7);
        d_.useTextStyle(style);
        // The lower bubbles reach 2800 below the first horizontal axis, the overhang plus one
        // bubble diameter; the title sits at 5000 to stay clear of them.
        const double x = (xs_.front() + xs_.back()) / 2, y = ys_.front() - kAxisOverhang - 3000.0;
        d_.text(cad::fromUtf8(b_.at("title").get<std::string>()), cad::Point2d(x, y), 1000.0, L"bc");
        d_.polyline({{x - 7000, y - 300}, {x + 7000, y - 300}}, {}, false, 60.0);
        d_.text(L"1:100", cad::Point2d(x + 7300, y), 600.0, L"bl");
    }

private:
    void axis(const std::string& name, const cad::Point2d& from, const cad::Point2d& to, const cad::Point2d& beyond)
    {
        d_.line(from, to);
        const std::wstring label = cad::fromUtf8(name);
        // The centre lies one radius beyond the line's end, so the circle touches the line without
        // being crossed: an axis starting at y -2000 has its lower bubble at -2400.
        d_.insert(kBubbleBlock, cad::Point2d(from.x - beyond.x, from.y - beyond.y), 1.0, 0.0, {{L"A", label}});
        d_.insert(kBubbleBlock, cad::Point2d(to.x + beyond.x, to.y + beyond.y), 1.0, 0.0, {{L"A", label}});
    }

    // Half the thickness of the wall whose centre line is at that
    // coordinate: the exterior wall on the outermost axes.
    double insetAt(double value, bool isY) const
    {
        // Decided by coordinate alone, without looking at walls_: any value within the tolerance
        // of the first or last axis gets the exterior thickness.
        const std::vector<double>& axes = isY ? ys_ : xs_;
        const bool outer = std::abs(value - axes.front()) < kOnLine || std::abs(value - axes.back()) < kOnLine;
        return (outer ? exterior_ : partition_) / 2;
    }

    // Returns the first match, with exterior walls ahead of partitions. The reference points into
    // walls_ and would dangle if the list were rebuilt.
    const PlanWall& wallUnder(const cad::Point2d& p) const
    {
        for (const PlanWall& w : walls_)
            if (liesOnWall(w, p))
                return w;
        throw std::runtime_error("an opening of the sample plan lies on no wall");
    }

    const Json& b_;
    ContentDrawing& d_;
    std::vector<double> xs_, ys_;
    double exterior_ = 0.0, partition_ = 0.0;
    std::vector<PlanWall> walls_;
};

} // namespace

void SamplePlanWriter::write(const std::filesystem::path& description, const SeedCatalog& seed, GeneratedFiles& files)
{
    std::ifstream in(description);
    // An unreadable or malformed description makes parse throw before anything is drawn.
    const Json building = Json::parse(in);
    ContentDrawing drawing;
    drawing.ensureTextStyle(L"宋体", L"simsun.ttf", L"");
    // Only this style's id is kept, for the room names and the title; the other two are just made
    // available in the drawing.
    const cad::ObjectId hz8 = drawing.ensureTextStyle(L"HZ8", L"txt.shx", L"hztxt.shx");
    drawing.ensureTextStyle(L"弱电标注", L"txt.shx", L"gbcbig.shx");
    for (const std::wstring& linetype : seed.pipeLinetypes())
        if (!drawing.loadLinetype(linetype))
            throw std::runtime_error("the conduit linetype " + cad::toUtf8(linetype) + " is not in acadiso.lin");
    // drawAxes selects this layer with a colour only, so its linetype is set here beforehand.
    drawing.ensureLayer(L"AXIS", 1, L"CENTER");

    const std::wstring relative = L"Samples/office/" + cad::fromUtf8(building.at("drawing").get<std::string>());
    // The lists start as empty arrays, so a building without rooms still yields a "rooms" key for
    // readers of plan.json.
    Json plan = {{"drawing", building.at("drawing")}, {"rooms", Json::array()},
                 {"axes", {{"vertical", Json::array()}, {"horizontal", Json::array()}}},
                 {"corridor", building.at("corridor")}, {"elevations", building.at("elevations")}};
    PlanBuilder builder(building, drawing);
    builder.drawAxes(plan);
    builder.drawWalls();
    builder.drawOpenings();
    builder.drawRooms(plan, hz8);
    builder.drawTitle(hz8);
    // Scale, base point and view are set on the database before save, so that they go into the
    // file.
    CDwgScaleUtil::SetScale(1, 100, &drawing.database());
    drawing.setBase(cad::Point3d(0.0, 0.0, 0.0));
    cad::Views::zoomExtents(drawing.database());
    if (!drawing.save(files.pathOf(relative)))
        throw std::runtime_error("cannot write the sample plan");
    files.record(relative);
    const std::wstring planJson = L"Samples/office/plan.json";
    // Written only after the drawing was saved, so a failed save leaves no new plan.json
    // describing it.
    if (!cad::writeFileAtomically(files.pathOf(planJson), plan.dump(1) + "\n"))
        throw std::runtime_error("cannot write plan.json");
    files.record(planJson);
}
