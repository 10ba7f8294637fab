#pragma once

#include <string>

namespace cad {
class Database;
}

// Which routes a drawing fits: the stamp of its routes file's graph and
// routes (CTopologyMap::ToFileBytes), kept in the drawing, in the Xrecord
// "WCS_ROUTES_STAMP" of its named-object dictionary. The routes file is
// written as the lengths are computed, before the drawing is saved; the
// drawing takes the stamp of what was written in the same step, so that an
// undo of the step takes the stamp back with it, and a drawing saved before
// a crash, or a routes file copied from another drawing, shows a stamp the
// file does not have. A drawing without the record (one whose routes were
// never computed, or computed before drawings held it) fits any routes file.
class CDrawingRoutesStamp {
public:
    // The drawing's stamp; empty without one.
    static std::string Read(cad::Database* db);
    // Records the stamp, unless the drawing holds it already.
    static void Write(cad::Database* db, const std::string& stamp);
};
