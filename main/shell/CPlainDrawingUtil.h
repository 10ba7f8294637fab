#pragma once

namespace cad {
class Database;
class Entity;
} // namespace cad

// Turns the system's custom entities of a drawing's model space into the
// plain host entities they are drawn with, so that a CAD program without
// the system's modules shows and plots the drawing as it looks here.
class CPlainDrawingUtil {
public:
    CPlainDrawingUtil() = default;
    virtual ~CPlainDrawingUtil();

    // Tables, tray runs and fittings, devices, rooms, cabinets, cables,
    // conduits, extents, dimensions, lead symbols and leaders (subclasses
    // included). Axis grids, location extents, smart cables and link trees
    // are not among them.
    static bool IsExplodedKind(const cad::Entity* pEntity);
    // Explodes every such entity of the database's model space once (pieces
    // are not exploded further) onto the entity's layer, and erases it; an
    // entity that gives no pieces, or does not open, stays as it is. The
    // database is the working one meanwhile. Answers the number exploded.
    static int ExplodeCustomEntities(cad::Database* pDb);

private:
    static bool ExplodeOne(cad::Entity* pEntity, cad::Database* pDb);
};
