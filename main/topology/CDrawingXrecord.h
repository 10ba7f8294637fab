#pragma once

#include "host/base/ResBuf.h"

#include <string>

namespace cad {
class Database;
}

// An Xrecord of the drawing's named-object dictionary that the module keeps
// of its own (the stamp of the routes that fit the drawing, the work whose
// BIM rows the drawing holds the objects of): read as its values, written
// whole. Whether a write is a change, and whether undo sees it, is the
// caller's to arrange.
class CDrawingXrecord {
public:
    // Its values; none without the record.
    static cad::ResBuf Read(cad::Database* db, const std::wstring& name);
    // Gives it the values, the record made where it is missing.
    static void Write(cad::Database* db, const std::wstring& name, const cad::ResBuf& values);
};
