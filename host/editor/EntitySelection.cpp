#include "host/editor/EntitySelection.h"

#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/geometry/Extents3d.h"
#include "host/editor/CommandLine.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/CoordinateSystems.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/EntityPicker.h"
#include "host/editor/InitGet.h"
#include "host/editor/InputParser.h"
#include "host/editor/PromptRules.h"
#include "host/editor/ResultCode.h"

namespace cad {

namespace {

ObjectId entityOfHandle(Database* db, const std::wstring& handle)
{
    ObjectId id;
    if (db->getObjectId(id, false, Handle(handle)) != Status::ok || id.isErased())
        return {};
    Entity* entity = nullptr;
    if (openObject(entity, id, OpenMode::forRead) != Status::ok)
        return {};
    entity->close();
    return id;
}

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
    const PromptRules rules = PromptRules::take();
    Document* doc = DocumentManager::instance().curDocument();
    if (!doc)
        return rt::error;
    CommandLine& line = CommandLine::instance();
    for (;;) {
        line.print(prompt ? prompt : L"\nSelect object: ");
        const auto answer = line.read(true);
        if (!answer.isText()) {
            line.print(L"*Cancel*\n");
            CommandProcessor::instance().noteCancel();
            return rt::cancel;
        }
        if (answer.text.empty()) {
            if (!(rules.flags & initget::noNull))
                return rt::none;
            continue;
        }
        if (const auto handle = InputParser::handle(answer.text)) {
            entity = entityOfHandle(doc->database(), *handle);
            if (!entity.isNull()) {
                pickPoint = worldToUcs(pickPointOf(entity));
                return rt::normal;
            }
            line.print(L"\nNo entity has the handle " + *handle + L".\n");
            continue;
        }
        if (const auto p = InputParser::point(answer.text, worldToUcs(doc->lastPoint()))) {
            const ObjectIdArray hits = EntityPicker(*doc).pick(ucsToWorld(*p));
            if (!hits.empty()) {
                entity = hits.front();
                pickPoint = *p;
                doc->setLastPoint(ucsToWorld(*p));
                return rt::normal;
            }
            line.print(L"\nNothing found at that point.\n");
            continue;
        }
        if (rules.takeKeyword(answer.text))
            return rt::keyword;
        line.print(L"\n*Invalid selection*\nExpects a point or #handle\n");
    }
}

int nEntSelP(const wchar_t* prompt, ObjectId& entity, Point3d& pickPoint, bool pickPointGiven, Matrix3d& xform,
             ObjectIdArray& containers)
{
    containers.clear();
    xform = Matrix3d();
    if (pickPointGiven) {
        Document* doc = DocumentManager::instance().curDocument();
        if (!doc)
            return rt::error;
        const ObjectIdArray hits = EntityPicker(*doc).pick(ucsToWorld(pickPoint));
        if (hits.empty())
            return rt::error;
        entity = hits.front();
        return rt::normal;
    }
    return entSel(prompt, entity, pickPoint);
}

} // namespace cad
