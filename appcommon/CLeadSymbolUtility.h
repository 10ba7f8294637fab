#pragma once

#include "appcommon/CLeadSymbolData.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <vector>

namespace cad {
class Database;
class Entity;
} // namespace cad

// Lead symbols drawn as plain block references: the three blocks (from, to,
// from and to) come from the block folder's "LeadSymbol" files the first
// time a drawing needs them and are inserted on the lead-symbol layer at the
// drawing's scale.
//
// No description is kept on the references, so none is read back: no
// reference counts as a lead symbol for the readers and selections.
class CLeadSymbolUtility {
public:
    CLeadSymbolUtility() = default;
    virtual ~CLeadSymbolUtility();

    // The kind's block definition in the working drawing, brought in from
    // its file when the drawing lacks it; null when the file cannot be
    // loaded (a message box has said why).
    static cad::ObjectId GetLeadSymbolBlockId(int kind);
    // A reference of the kind's block at (x, y, the elevation), scaled by
    // 1 / the information scale, in the drawing given (null: the working
    // one), which gets the block when it lacks it. Null when the block
    // cannot be had.
    static cad::ObjectId InsertLeadSymbol(const CLeadSymbolData& data, double x, double y, cad::Database* db);

    // The insertion point of a block reference; the origin for anything else.
    static cad::Point3d GetLeadSymbolPosition(const cad::Entity* entity);
    static cad::Point3d GetLeadSymbolPoint(const cad::Entity* entity);

    static bool IsLeadSymbol(const cad::Entity* entity);
    // Empties the ids, then takes the model-space lead symbols of the
    // working drawing; true when there are any.
    static bool SelectLeadSymbols(cad::ObjectIdArray& ids);
    // Appends each lead symbol's position and elevation.
    static bool GetLeadSymbolPoints(cad::Point3dArray& points, std::vector<double>& elevations);

    static bool GetLeadSymbolData(const cad::Entity* entity, CLeadSymbolData& data);
    static bool GetLeadSymbolData(const cad::ObjectId& id, CLeadSymbolData& data);
    static bool SetLeadSymbolData(cad::Entity* entity, const CLeadSymbolData& data);
    static bool SetLeadSymbolData(const cad::ObjectId& id, const CLeadSymbolData& data);
};
