#pragma once

#include "host/base/ResBuf.h"

#include <map>
#include <string>

namespace cad {

class Database;
class DxfFiler;

// The header variables of a drawing file: those the host understands go to
// and come from the database's own fields, every other one is kept in
// Database::otherHeaderVars with its groups and written back. A value the
// host refuses (a layer that does not exist, a unit out of range) is kept
// the same way.
class CAD_API DxfHeaderVariables {
public:
    static void apply(Database& db, const std::map<std::wstring, ResBuf>& vars);
    // $ACADVER AC1015 and $DWGCODEPAGE ANSI_936 first, $HANDSEED last.
    static void write(const Database& db, DxfFiler& out);
    static bool isHostVariable(const std::wstring& name);
};

} // namespace cad
