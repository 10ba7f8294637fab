#pragma once

#include "host/base/Status.h"

#include <string>

namespace cad {

class Database;

// Adds linetypes of a linetype file to a drawing's linetype table: the one
// named (wildcards * and ? allowed, case ignored) or all with "*". A bare
// file name is looked up in the support folders. Text elements take the
// drawing's text style of their name (Standard when it lacks one); shape
// elements keep their length and scale without a shape. Linetypes the
// drawing already has are left as they are.
// Results: ok; duplicateKey when the one linetype asked for exists already;
// keyNotFound when the file has no such linetype; fileNotFound; noDatabase
// (null database and no working one); or the status of opening the table.
CAD_API Status loadLineTypeFile(const std::wstring& name, const std::wstring& fileName, Database* db = nullptr);

} // namespace cad
