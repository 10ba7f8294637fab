#pragma once

#include "host/base/ResBuf.h"

#include <map>
#include <string>
#include <string_view>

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
    // The version and code page of the files the host writes.
    static constexpr std::string_view kWrittenVersion = "AC1015";
    static constexpr std::string_view kWrittenCodePage = "ANSI_936";

    // $ACADVER and $DWGCODEPAGE first, $HANDSEED last.
    static void write(const Database& db, DxfFiler& out);
    static bool isHostVariable(const std::wstring& name);
};

} // namespace cad
