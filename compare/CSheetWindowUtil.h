#pragma once

#include "compare/CSheetWindow.h"

#include "host/base/ObjectId.h"

#include <string>
#include <vector>

namespace cad {
class Database;
class Entity;
class Point3d;
class Polyline;
} // namespace cad

// The services the three split commands share: how two boxes lie, which
// model-space objects a window takes, writing a window to a drawing file,
// cutting a drawing at a closed boundary, and finding sheets by how all
// objects group.
class CSheetWindowUtil {
public:
    // From the first box's point of view.
    enum Relation { kApart = 0, kInside = 1, kContains = 2, kOverlap = 3 };

    static int GetBoxRelation(const CSheetWindow& first, const CSheetWindow& second, double tolerance);
    // The window spanned by the corners against the entity's extents;
    // kApart when it has none.
    static int GetEntityWindowRelation(const cad::Point3d& corner, const cad::Point3d& opposite,
                                       const cad::Entity* pEnt, double tolerance);
    // A model-space object with its extents, read once for many windows.
    struct EntityBox {
        cad::ObjectId id;
        CSheetWindow box;
    };
    // In model-space order; objects without extents left out (no window
    // takes them).
    static std::vector<EntityBox> GetModelSpaceBoxes(cad::Database* pDb);

    // Objects the window contains or overlaps (not those whose extents hold
    // the whole window), in model-space order; with the centre test only
    // those whose extents' centre lies in the window.
    static cad::ObjectIdArray CollectEntitiesInWindow(cad::Database* pDb, const CSheetWindow& window,
                                                      bool centreTest);
    static cad::ObjectIdArray CollectEntitiesInWindow(const std::vector<EntityBox>& boxes,
                                                      const CSheetWindow& window, bool centreTest);
    // Writes the window's objects (centre test) to the window's path, an
    // existing file kept as its backup (DxfFile::backupPath). False with an empty reason when
    // the window holds nothing; false with the reason when the copy or the
    // save failed. The drawing's reactors are told of a file written from
    // it (DatabaseReactor::beginSave, not saved), so the sheet holds what a
    // save of the drawing would (a comparison's colours never).
    static bool WriteWindowToFile(cad::Database* pDb, const CSheetWindow& window, std::wstring& error);
    static bool WriteWindowToFile(cad::Database* pDb, const std::vector<EntityBox>& boxes,
                                  const CSheetWindow& window, std::wstring& error);
    // Saves a sheet drawing made aside at path, an existing file kept as
    // its backup; false with the reason when it was not saved.
    static bool SaveSheetDrawing(cad::Database* pSheet, const std::wstring& path, std::wstring& error);
    // Cuts the drawing's model space at a closed polyline (not in the
    // drawing): what lies outside goes, curves crossing it are cut.
    static void ClipEntitiesToBoundary(const cad::Polyline* pBoundary, cad::Database* pDb);
    // One window per group of objects whose extents touch or overlap.
    static void FindSheetsByPosition(cad::Database* pDb, std::vector<CSheetWindow>& windows, double tolerance);
};
