#pragma once

#include "common/drawing/CFilesWithDrawing.h"

#include <string>

namespace cad {
class Database;
}

// Which content of a file beside the drawing fits it (CFilesWithDrawing:
// the kind's stampRecord): for the routes, the stamp of the routes file's
// graph and routes (CTopologyMap::ToFileBytes). Such a file is written as
// the work is done, before the drawing is saved; the drawing takes the
// stamp of what was written in the same step, so that an undo of the step
// takes the stamp back with it, and a drawing saved before a crash, or a
// routes file copied from another drawing, shows a stamp the file does not
// have. A drawing without the record (one whose files were never written,
// or written before drawings held it) fits any such file. A kind without a
// stamp record (the record of BIM rows, which never goes back) has none.
class CDrawingFileStamp {
public:
    // The drawing's stamp for the kind; empty without one.
    static std::string Read(cad::Database* db, const CFilesWithDrawing::Kind& kind);
    // Records the stamp, unless the drawing holds it already: a change of
    // the drawing, which undo sees.
    static void Write(cad::Database* db, const CFilesWithDrawing::Kind& kind, const std::string& stamp);
};
