/*
 * Reads drawings into side databases and walks the attributes of a reference or the entities of a
 * block definition, so that callers need not open and close objects themselves. An object opened
 * here is closed again once fn returns, so fn must not keep a pointer to it.
 */
#include "common/drawing/BlockSupport.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/entities/Attribute.h"
#include "host/database/entities/BlockReference.h"
#include "host/platform/TextCase.h"

namespace block_support {

SideDatabase ReadDrawing(const std::wstring& file, cad::FileShareMode shareMode, cad::Status& status)
{
    auto db = std::make_unique<cad::Database>(false, true);
    status = db->readDwgFile(file, shareMode, false, std::wstring());
    return status == cad::Status::ok ? std::move(db) : nullptr;
}

void ForEachAttribute(const cad::BlockReference* reference, cad::OpenMode mode,
                      const std::function<bool(cad::Attribute&)>& fn)
{
    if (!reference)
        return;
    for (auto it = reference->attributeIterator(); !it->done(); it->step()) {
        // An attribute held in memory is handed over directly; one without such an entity is
        // opened by its id.
        if (cad::Entity* inMemory = it->entity()) {
            if (auto* attribute = cad::Attribute::cast(inMemory); attribute && !fn(*attribute))
                return;
            continue;
        }
        cad::ObjectGuard<cad::Attribute> attribute(it->objectId(), mode);
        if (attribute && !fn(*attribute.object()))
            return;
    }
}

void ForEachBlockEntity(cad::ObjectId blockId, cad::OpenMode mode, const std::function<void(cad::Entity&)>& fn)
{
    // The ids are copied and the definition closed first, so it is not held open while fn runs.
    cad::ObjectIdArray ids;
    {
        cad::ObjectGuard<cad::BlockTableRecord> block(blockId, cad::OpenMode::forRead);
        if (!block)
            return;
        ids = block->entityIds();
    }
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<cad::Entity> entity(id, mode);
        if (entity)
            fn(*entity.object());
    }
}

bool TagsMatch(const std::wstring& a, const std::wstring& b) { return cad::equalsNoCase(a, b); }

} // namespace block_support
