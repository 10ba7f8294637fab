#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

class CUserBlock;

// InsertUserBlock: a user block chosen in the selection dialog, placed with
// the jig again and again; each placement starts with the rotation and
// scale the last one ended with.
class CInsertUserBlockCmd {
public:
    CInsertUserBlockCmd() = default;
    virtual ~CInsertUserBlockCmd();

    void Execute();

    // The block's definition in the working drawing, read from its file
    // when the drawing lacks it (the file is read once per drawing); null
    // when the file is missing or unreadable (the block utility has said
    // so).
    static cad::ObjectId DefinitionOf(const CUserBlock& block, const wchar_t* file);
    // One placement: a reference with the definition's attributes, exploded
    // (attributes as texts) or tagged with "User_Block"; false when the
    // reference could not be added.
    static bool Place(const cad::ObjectId& blockDefId, const CUserBlock& block, const cad::Point3d& point,
                      double scale, double rotation, bool explode);
};
