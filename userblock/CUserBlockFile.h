#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

// The drawing file of a user block: entities picked in the working drawing
// and a base point, written as "\Block\UserBlock\<id>.dwg" below the
// application folder with the base point as the file's origin.
class CUserBlockFile {
public:
    CUserBlockFile() = default;
    virtual ~CUserBlockFile();

    // Asks for the entities, then for the base point (Enter: the middle of
    // the visible entities' extents at z = 0). False, with nothing kept,
    // when nothing is selected or the point prompt is cancelled.
    bool Pick();
    // Writes the picked entities as the block's file, replacing the old one
    // only when the new one is complete; false, with the library's message,
    // when the block write or the save fails.
    bool Write(int userBlockId) const;

    const cad::Point3d& BasePoint() const { return m_base; }

private:
    cad::ObjectIdArray m_ids;
    cad::Point3d m_base;
};
