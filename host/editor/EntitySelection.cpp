/*
 * Asks at the command line for one entity and, for a nested pick, goes on into the block reference
 * it gives. entSel() repeats its question until it gets an entity, a keyword, an allowed empty
 * answer or a cancel. nEntSelP() starts from a given point or from entSel(), and innermost()
 * descends from there one reference at a time. Callers give and get points in user coordinates,
 * while picking and descending work in world coordinates.
 */
#include "host/editor/EntitySelection.h"

#include "host/database/Database.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Entity.h"
#include "host/database/entities/AttributeDefinition.h"
#include "host/database/entities/BlockReference.h"
#include "host/graphics/GiHitTester.h"
#include "host/geometry/Extents3d.h"
#include "host/editor/CommandLine.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/CoordinateSystems.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/EntityPicker.h"
#include "host/editor/InitGet.h"
#include "host/editor/InputParser.h"
#include "host/editor/PickedEntities.h"
#include "host/editor/PromptRules.h"
#include "host/editor/ResultCode.h"

namespace cad {

namespace {

// The pick point of an entity named by handle.
Point3d pickPointOf(ObjectId id)
{
    Entity* entity = nullptr;
    if (openObject(entity, id, OpenMode::forRead) != Status::ok)
        return {};
    const Point3d p = EntityPicker::pickPointOf(entity);
    entity->close();
    return p;
}

} // namespace

int entSel(const wchar_t* prompt, ObjectId& entity, Point3d& pickPoint)
{
    // Taken once before the loop, so each repeat of the question goes by the same rules.
    const PromptRules rules = PromptRules::take();
    Document* doc = DocumentManager::instance().curDocument();
    if (!doc)
        return rt::error;
    CommandLine& line = CommandLine::instance();
    for (;;) {
        line.print(prompt ? prompt : L"\nSelect object: ");
        const auto answer = line.read(true, CommandLine::Asking::entity);
        if (!answer.isText()) {
            CommandProcessor::instance().cancelPrompt();
            return rt::cancel;
        }
        if (answer.text.empty()) {
            if (!(rules.flags & initget::noNull))
                return rt::none;
            continue;
        }
        // The readings are tried in a fixed order: handle, point, keyword. An answer that reads as
        // a point but hits nothing is refused, not tried as a keyword.
        if (const auto handle = InputParser::handle(answer.text)) {
            entity = EntityPicker::entityOfHandle(doc->database(), *handle);
            if (!entity.isNull()) {
                pickPoint = worldToUcs(pickPointOf(entity));
                PickedEntities::instance().add({entity});
                return rt::normal;
            }
            line.refuse(L"\nNo entity has the handle " + *handle + L".\n");
            continue;
        }
        if (const auto p = InputParser::point(answer.text, worldToUcs(doc->lastPoint()))) {
            const ObjectIdArray hits = EntityPicker(*doc).pick(ucsToWorld(*p));
            if (!hits.empty()) {
                entity = hits.front();
                pickPoint = *p;
                // Only an answer by point moves the document's last point; a handle leaves it.
                doc->setLastPoint(ucsToWorld(*p));
                PickedEntities::instance().add({entity});
                return rt::normal;
            }
            line.refuse(L"\nNothing found at that point.\n");
            continue;
        }
        if (rules.takeKeyword(answer.text))
            return rt::keyword;
        line.refuse(L"\n*Invalid selection*\nExpects a point or #handle\n");
    }
}

namespace {

// Goes down from a picked block reference to the innermost entity of its
// definition whose drawing passes under the pick box; xform gathers the
// references' transforms, containers the references, innermost first.
ObjectId innermost(ObjectId picked, const Point3d& world, double aperture, const Matrix3d& worldToDisplay,
                   Matrix3d& xform, ObjectIdArray& containers)
{
    // Whatever does not open as a block reference ends the descent and is the result.
    BlockReference* reference = nullptr;
    if (openObject(reference, picked, OpenMode::forRead) != Status::ok)
        return picked;
    // The reference's own transform acts first, then those around it: with an outer shift of 10 in
    // x and a nested one of 2, the inner block's origin lies at x = 12.
    const Matrix3d blockToWorld = xform * reference->blockTransform();
    const ObjectId blockId = reference->blockTableRecord();
    reference->close();
    BlockTableRecord* block = nullptr;
    if (openObject(block, blockId, OpenMode::forRead) != Status::ok)
        return picked;
    const ObjectIdArray ids = block->entityIds();
    block->close();
    // Backwards, so that of overlapping entities the last drawn wins.
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        Entity* entity = nullptr;
        if (openObject(entity, *it, OpenMode::forRead) != Status::ok)
            continue;
        const bool hit = !AttributeDefinition::cast(entity) &&
                         GiHitTester::hitsPoint(entity, blockToWorld.inverse() * world, aperture,
                                                worldToDisplay * blockToWorld);
        entity->close();
        if (hit) {
            // Put in front on the way down, so an outer reference A that holds B ends as B, A.
            // Only a hit changes containers and xform: if nothing inside is met, they describe
            // where the reference lies, without the reference itself.
            containers.insert(containers.begin(), picked);
            xform = blockToWorld;
            return innermost(*it, world, aperture, worldToDisplay, xform, containers);
        }
    }
    return picked;
}

} // namespace

int nEntSelP(const wchar_t* prompt, ObjectId& entity, Point3d& pickPoint, bool pickPointGiven, Matrix3d& xform,
             ObjectIdArray& containers)
{
    // Reset before any return, and because innermost() builds on both.
    containers.clear();
    xform = Matrix3d();
    Document* doc = DocumentManager::instance().curDocument();
    if (!doc)
        return rt::error;
    ObjectId picked;
    if (pickPointGiven) {
        const ObjectIdArray hits = EntityPicker(*doc).pick(ucsToWorld(pickPoint));
        // A given point is not asked for again, so a miss is an error here.
        if (hits.empty())
            return rt::error;
        picked = hits.front();
    } else {
        const int rc = entSel(prompt, picked, pickPoint);
        if (rc != rt::normal)
            return rc;
    }
    EntityPicker picker(*doc);
    entity = innermost(picked, ucsToWorld(pickPoint), picker.aperture(), doc->view().worldToDisplay(), xform,
                       containers);
    return rt::normal;
}

} // namespace cad
