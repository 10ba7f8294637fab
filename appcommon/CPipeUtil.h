#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

namespace cad {
class BlockReference;
}
class OstrelCable;
class OstrelCablePath;

// Fits the ends of conduit paths and cables to the outlines of the device
// blocks they start or end in: a run drawn from device to device begins at
// a block's insertion point, yet should show only from where it leaves the
// block to where it enters the next.
//
// Both operations take the entity open for write and give the end point it
// has afterwards; a block reference that does not open, or yields no point,
// changes nothing.
class CPipeUtil {
public:
    CPipeUtil() = default;
    virtual ~CPipeUtil();

    // Moves the start (or end) onto the block: to the path's point nearest
    // one of the block's attribute positions or, for a block without
    // attributes, one of the places the path (extended) crosses the block;
    // of these the one farthest along the path for the start, the one
    // nearest its beginning for the end.
    static cad::Point3d MovePathEndToBlock(OstrelCablePath* pPath, bool bAtStart, const cad::ObjectId& blkRefId);
    // The same with a reference the caller holds (one built in memory for a
    // device entity's symbol, say); null changes nothing.
    static cad::Point3d MovePathEndToReference(OstrelCablePath* pPath, bool bAtStart,
                                               const cad::BlockReference* pBlkRef);
    // Cuts the cable where it leaves the block at its start (or first enters
    // the block at its end) and drops the part inside. A cut at a vertex the
    // cable ends at leaves it whole (giving its end point).
    static cad::Point3d TrimCableEndToBlock(OstrelCable* pCable, bool bAtStart, const cad::ObjectId& blkRefId);
    // The same with a reference the caller holds (a copy a drawing pen keeps
    // until it posts); null changes nothing.
    static cad::Point3d TrimCableEndToReference(OstrelCable* pCable, bool bAtStart, const cad::BlockReference* pBlkRef);
};
