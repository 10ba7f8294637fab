// The drawing set-up the benchmarks share: a new document held as a command
// holds it, a plain symbol block, and entities appended to a block.
#pragma once

#include "common/drawing/CBlockUtil.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Circle.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"

#include <string>

// A new document, locked as a command holds it, its drawing made the
// working one.
inline cad::Database* NewWorkingDrawing()
{
    cad::Document* doc = cad::DocumentManager::instance().newDocument();
    cad::DocumentManager::instance().lockDocument(doc);
    cad::Database* db = doc->database();
    cad::setWorkingDatabase(db);
    return db;
}

// A block definition of the name holding one circle of the radius about
// the origin.
inline cad::ObjectId AddCircleSymbol(const std::wstring& name, double radius, cad::Database* db)
{
    return CBlockUtil::AddBlockDef(name, {new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, radius)}, db);
}

// Appends the entity to the block closed; a refused one is deleted.
inline cad::ObjectId AppendBenchEntity(cad::BlockTableRecord* space, cad::Entity* entity)
{
    cad::ObjectId id;
    if (space->appendEntity(id, entity) == cad::Status::ok)
        entity->close();
    else
        delete entity;
    return id;
}

// The same to the model space of the drawing.
inline cad::ObjectId AppendToModelSpace(cad::Database* db, cad::Entity* entity)
{
    cad::ObjectGuard<cad::BlockTableRecord> space(db->modelSpaceId(), cad::OpenMode::forWrite);
    return AppendBenchEntity(space.object(), entity);
}
