#pragma once

// Pieces shared by the sources of CBlockUtil; not exported.

#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/OpenMode.h"

#include <functional>
#include <memory>
#include <string>

namespace cad {
class Attribute;
class BlockReference;
class Entity;
} // namespace cad

namespace block_support {

// A drawing database made for one operation, deleted by its owner.
using SideDatabase = std::unique_ptr<cad::Database>;

// A new side database holding the drawing of a file; the status of the
// read in status. Null when the file could not be read.
SideDatabase ReadDrawing(const std::wstring& file, cad::FileShareMode shareMode, cad::Status& status);

// Calls fn with each attribute of the reference in order (those in the
// database opened in the mode, those a new reference holds in memory as they
// are) until fn answers false. Attributes that do not open are skipped.
void ForEachAttribute(const cad::BlockReference* reference, cad::OpenMode mode,
                      const std::function<bool(cad::Attribute&)>& fn);

// Calls fn with each entity of a block definition, erased ones skipped,
// opened in the mode; entities that do not open are skipped.
void ForEachBlockEntity(cad::ObjectId blockId, cad::OpenMode mode, const std::function<void(cad::Entity&)>& fn);

bool TagsMatch(const std::wstring& a, const std::wstring& b);

} // namespace block_support
