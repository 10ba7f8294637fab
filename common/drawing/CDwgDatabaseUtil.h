#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/base/Handle.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Point3d.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cad {
class Database;
class Entity;
} // namespace cad

// A drawing database as a whole: posting new entities, handles and ids,
// the entities of model space and their extents.
//
// Posting: the entity must be new (in no database). On success it is
// closed and belongs to the drawing; the caller keeps only the id.
// PostToModelSpace deletes an entity the host refuses to append;
// PostToCurrentLayout never deletes one. A layer name that the drawing
// lacks is ignored.
//
// Every operation works on the database it is given; a null database means
// the working database.
class VRELCOMMONLIB_API CDwgDatabaseUtil {
public:
    CDwgDatabaseUtil() = default;
    virtual ~CDwgDatabaseUtil();

    static std::wstring GetCurrentFileName();

    // The null id for a null entity, for an entity already in a database
    // (left as it is), and when model space cannot be opened for write
    // (the entity stays the caller's).
    static cad::ObjectId PostToModelSpace(cad::Entity* pEnt, const wchar_t* szLayerName = nullptr,
                                          cad::Database* pDb = nullptr);
    // One id per entity in input order, null for an entity that could not be
    // appended (deleted) and for a null entry; empty when model space cannot
    // be opened.
    static cad::ObjectIdArray PostToModelSpace(std::vector<cad::Entity*> entities, const wchar_t* szLayerName = nullptr,
                                               cad::Database* pDb = nullptr);
    // The same with a layer per entity (null or empty: the entity's own);
    // when model space cannot be opened the entities are deleted.
    static cad::ObjectIdArray PostToModelSpace(std::vector<cad::Entity*> entities,
                                               const std::vector<const wchar_t*>& layers, cad::Database* pDb = nullptr);
    // Into the block of the database's current layout (model space while the
    // Model tab is current). On failure the entity stays the caller's, open.
    static cad::ObjectId PostToCurrentLayout(cad::Entity* pEnt, const wchar_t* szLayerName = nullptr,
                                             cad::Database* pDb = nullptr);

    // The database of an open document of that file name (the last match in
    // document order); pDb is set only on success.
    static bool GetOpenedDwgDatabase(const std::wstring& strFileName, cad::Database*& pDb);

    // Model space, erased entities left out.
    static int GetEntityCount(cad::Database* pDb);
    // In model-space order; with a layer name only the entities on it, and
    // nothing when the drawing has no such layer.
    static cad::ObjectIdArray GetAllEntityIds(const wchar_t* szLayerName, cad::Database* pDb);
    // The union of the extents of the visible entities; empty when nothing
    // contributes.
    static cad::Extents3d GetEntityArrayExtent(const cad::ObjectIdArray& ids);
    static cad::Extents3d GetModelSpaceExtent(cad::Database* pDb);

    // The null id when no object of the database has the handle.
    static cad::ObjectId HandleToObjectId(const cad::Handle& handle, cad::Database* pDb);
    // The raw value of the id of the handle (hexadecimal text) in the
    // database, 0 when there is no such object.
    static std::int64_t HandleToOldId(const wchar_t* szHandle, cad::Database* pDb);
    // The handle text of a raw id value; empty when the value names no live
    // object of the database.
    static std::wstring OldIdToHandle(std::int64_t oldId, cad::Database* pDb);

    // Cleans a drawing that is to become a block file: every block reference
    // exploded, everything on layer "0" in its displayed colour, the other
    // layers, the unused definitions and the annotation scale list removed;
    // with bNormalize the content scaled by 1 / (the larger of its width and
    // height) about the base point (not when it has no size), and with a
    // layer name everything put on that layer (made with colour 7 when
    // missing).
    static void ProcessBlockDwgFile(cad::Database* pDb, const cad::Point3d& ptBase, bool bNormalize,
                                    const wchar_t* szLayerName);

private:
    static void DelelteAcadScaleListDictionary(cad::Database* pDb);
};
