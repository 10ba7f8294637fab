#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

namespace cad {
class Database;
}

// Point entities and marks that show a position. The marks are sized from
// the current view height (VIEWSIZE) when they are made, so that they look
// the same at any zoom.
class VRELCOMMONLIB_API CPointUtil {
public:
    CPointUtil() = default;
    virtual ~CPointUtil();

    // A point entity posted to model space (CDwgDatabaseUtil::PostToModelSpace:
    // a null database means the working one).
    static cad::ObjectId Add(const cad::Point3d& ptPosition, const wchar_t* szLayerName = nullptr,
                             cad::Database* pDb = nullptr);
    // A red cross on the screen only (temporary vectors, gone with the next
    // redraw) at a position in world coordinates, its arms 0.05 of the view
    // height along the diagonals; with bRedraw the screen is redrawn first,
    // which takes earlier marks away.
    static void AddTempMarkPoint(const cad::Point3d& ptPosition, bool bRedraw);
    // A cross of two lines at Z = 0 on the current layer of the working
    // drawing, half a side of view height / 35; the ids in drawing order
    // (a null id for a line that could not be added).
    static cad::ObjectIdArray AddMarkPoint(const cad::Point3d& ptPosition);
    // Moves the lines of a mark so that their midpoints land on the
    // position in X and Y; ids that are no lines or do not open for write
    // are passed over.
    static void MoveMarkTo(const cad::ObjectIdArray& markIds, const cad::Point3d& ptPosition);
};
