#pragma once

// Dimension variable overrides as drawing files keep them: in the extended
// data of application "ACAD", a section "DSTYLE" { code, value ... }.
// Internal to the host.

#include "host/base/ResBuf.h"

#include <map>

namespace cad {

class Database;

namespace dimvars {

constexpr const wchar_t* kApp = L"ACAD";

// The overrides of an "ACAD" extended-data chain, by variable code; handles
// of object-valued variables come back as ids of the database.
std::map<int, TypedValue> read(const ResBuf& acadChain, Database* db);
// The chain with its DSTYLE section replaced by the overrides (dropped when
// there are none); the chain's other data is kept.
ResBuf write(const ResBuf& acadChain, const std::map<int, TypedValue>& overrides);
// The value converted to the type the variable's code calls for; false for
// codes that are no dimension variables.
bool normalize(TypedValue& value);

} // namespace dimvars

} // namespace cad
