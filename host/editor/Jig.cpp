/*
 * Runs a drag: drag() calls the derived class's sampler(), whose acquire functions all end in
 * acquire(), and a normal status leads to update() and a redraw through JigPreview. acquire()
 * takes the point that motion() left in sample_, or else reads answers from the command line until
 * one is accepted or the prompt is cancelled. Jigs that drag inside one another form a chain
 * through outer_, with the innermost at current(). Points are passed in and out in world
 * coordinates, while parsing and angles use user coordinates.
 */
#include "host/editor/Jig.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/editor/CommandLine.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/CoordinateSystems.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/HostErrors.h"
#include "host/editor/InputParser.h"
#include "host/editor/JigPreview.h"
#include "host/editor/PromptRules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cad {

namespace {

// Returned by reference so that drag() and the destructor can assign to it.
Jig*& current()
{
    static Jig* jig = nullptr;
    return jig;
}

Point3d lastPointWorld()
{
    const Document* doc = DocumentManager::instance().curDocument();
    return doc ? doc->lastPoint() : Point3d();
}

// The angle lies in the user XY plane and z is ignored. atan2 answers from -pi to pi, so a
// negative result gets a full turn added: from (0,0) to (0,-1) it gives -pi/2, returned as 3*pi/2.
double angleInUcs(const Point3d& fromWorld, const Point3d& toWorld)
{
    const Point3d a = worldToUcs(fromWorld), b = worldToUcs(toWorld);
    double angle = std::atan2(b.y - a.y, b.x - a.x);
    if (angle < 0)
        angle += 2 * std::numbers::pi;
    return angle;
}

} // namespace

Jig::Jig() = default;

Jig::~Jig()
{
    // A jig destroyed during its own drag would otherwise leave current() pointing at a dead
    // object.
    if (current() == this)
        current() = outer_;
}

Jig* Jig::dragging() { return current(); }

void Jig::setKeywordList(const std::wstring& keywords)
{
    keywordSpec_ = keywords;
    keywords_ = KeywordList(keywords);
}

Jig::DragStatus Jig::drag()
{
    outer_ = current();
    current() = this;
    // Stays cancel unless sampler() returns a status.
    DragStatus status = DragStatus::cancel;
    guarded(L"jig", [&] {
        status = sampler();
        if (status == DragStatus::normal)
            updateAndShow();
    });
    current() = outer_;
    return status;
}

void Jig::motion(const Point3d& ucsPoint)
{
    sample_ = ucsPoint;
    guarded(L"jig", [&] {
        if (sampler() == DragStatus::normal)
            updateAndShow();
    });
    // Without the reset, the next acquire call would take this old point again instead of reading
    // an answer.
    sample_.reset();
}

void Jig::updateAndShow()
{
    update();
    JigPreview::show(entity());
}

ObjectId Jig::append()
{
    Entity* ent = entity();
    Database* db = workingDatabase();
    BlockTableRecord* space = nullptr;
    if (!ent || !db || openObject(space, db->currentSpaceId(), OpenMode::forWrite) != Status::ok)
        return {};
    ObjectId id;
    const Status s = space->appendEntity(id, ent);
    space->close();
    if (s != Status::ok)
        return {};
    // Reached only after a successful append; on the failure paths above the entity stays with the
    // jig.
    ent->close();
    return id;
}

Jig::DragStatus Jig::acquirePoint(Point3d& point) { return acquire(Kind::point, nullptr, &point, nullptr, nullptr); }

Jig::DragStatus Jig::acquirePoint(Point3d& point, const Point3d& base)
{
    return acquire(Kind::point, &base, &point, nullptr, nullptr);
}

Jig::DragStatus Jig::acquireDist(double& distance) { return acquire(Kind::distance, nullptr, nullptr, &distance, nullptr); }

Jig::DragStatus Jig::acquireDist(double& distance, const Point3d& base)
{
    return acquire(Kind::distance, &base, nullptr, &distance, nullptr);
}

Jig::DragStatus Jig::acquireAngle(double& angle) { return acquire(Kind::angle, nullptr, nullptr, &angle, nullptr); }

Jig::DragStatus Jig::acquireAngle(double& angle, const Point3d& base)
{
    return acquire(Kind::angle, &base, nullptr, &angle, nullptr);
}

Jig::DragStatus Jig::acquireString(std::wstring& text) { return acquire(Kind::text, nullptr, nullptr, nullptr, &text); }

Jig::DragStatus Jig::acquire(Kind kind, const Point3d* base, Point3d* point, double* value, std::wstring* text)
{
    // Without a base, distances, angles and relative input count from the document's last point.
    const Point3d from = base ? *base : lastPointWorld();
    // Gives a point answer (world) to what is acquired; false when refused.
    auto takePoint = [&](Point3d world) {
        // Unless 3D input is on, the point drops to the user XY plane: with user and world axes
        // the same, (3,4,5) becomes (3,4,0), at distance 5 from (0,0,0).
        if (!(controls_ & accept3dCoordinates)) {
            Point3d ucs = worldToUcs(world);
            ucs.z = 0;
            world = ucsToWorld(ucs);
        }
        if (point)
            *point = world;
        if (kind == Kind::distance)
            *value = from.distanceTo(world);
        if (kind == Kind::angle)
            *value = angleInUcs(from, world);
        return true;
    };
    // Inside motion() nothing is read from the command line. A cursor point cannot supply text, so
    // noChange makes motion() skip the update.
    if (sample_) {
        if (kind == Kind::text)
            return DragStatus::noChange;
        takePoint(ucsToWorld(*sample_));
        return DragStatus::normal;
    }
    CommandLine& line = CommandLine::instance();
    const std::wstring invalid = kind == Kind::point      ? L"Invalid point."
                                 : kind == Kind::distance ? L"Requires numeric distance or second point."
                                                          : L"Requires valid numeric angle or second point.";
    for (;;) {
        line.print(prompt_.empty() || prompt_.front() == L'\n' ? prompt_ : L"\n" + prompt_);
        // The rubber band needs an explicit base; the last point that stands in for a missing one
        // gets none.
        const auto answer = kind == Kind::text
                                ? line.read((controls_ & anyBlankTerminatesInput) != 0)
                                : line.read(true, CommandLine::Asking::point,
                                            base ? std::optional(CommandLine::RubberBand{*base}) : std::nullopt);
        if (!answer.isText()) {
            CommandProcessor::instance().cancelPrompt();
            return DragStatus::cancel;
        }
        if (kind == Kind::text) {
            *text = answer.text;
            return DragStatus::normal;
        }
        if (answer.text.empty()) {
            if (controls_ & nullResponseAccepted)
                return DragStatus::none;
            line.refuse(L"\n" + invalid + L"\n");
            continue;
        }
        // Numbers are tried before points, and typed angles are in degrees, so 90 is stored as
        // pi/2. Text such as "3,4" is no single number and falls through to the point parser.
        if (kind != Kind::point) {
            if (const auto number = InputParser::real(answer.text)) {
                const double v = kind == Kind::angle ? *number * std::numbers::pi / 180.0 : *number;
                if ((controls_ & noZeroResponseAccepted && v == 0) || (controls_ & noNegativeResponseAccepted && v < 0)) {
                    line.refuse(L"\nValue must be positive and nonzero.\n");
                    continue;
                }
                *value = v;
                return DragStatus::normal;
            }
        }
        // The parser works in user coordinates, so the start point is converted going in and the
        // answer coming out; "@1,0" means one unit along the user X axis from there.
        if (const auto p = InputParser::point(answer.text, worldToUcs(from))) {
            const Point3d world = ucsToWorld(*p);
            takePoint(world);
            if (!(controls_ & dontUpdateLastPoint))
                if (Document* doc = DocumentManager::instance().curDocument())
                    doc->setLastPoint(world);
            return DragStatus::normal;
        }
        if (const auto keyword = keywords_.match(answer.text)) {
            PromptRules::setLastKeyword(*keyword);
            // match() answers with the global name when there are global names, so the index must
            // be sought in that same list. With "Yes No", typing "n" finds "No" at index 1, which
            // gives keyword2.
            const auto& names = keywords_.globalNames().empty() ? keywords_.localNames() : keywords_.globalNames();
            const auto index = std::find(names.begin(), names.end(), *keyword) - names.begin();
            return static_cast<DragStatus>(static_cast<int>(DragStatus::keyword1) + index);
        }
        if (controls_ & acceptOtherInputString) {
            PromptRules::setLastKeyword(answer.text);
            return DragStatus::other;
        }
        line.refuse(L"\n" + invalid + L"\n");
    }
}

} // namespace cad
