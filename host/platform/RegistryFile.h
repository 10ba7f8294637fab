#pragma once

#include "host/platform/RegistryNode.h"

#include <filesystem>
#include <string>

namespace cad {

// The store file of one registry root: XML, keys as nested elements, values
// with their type number and either their text (strings) or their bytes in
// hexadecimal. Both calls report a failure with a reason and never leave a
// half-written store: the writer replaces the file only once the new one is
// complete on disk.
bool readRegistryFile(const std::filesystem::path& file, RegistryNode& root, std::string& error);
bool writeRegistryFile(const std::filesystem::path& file, const RegistryNode& root, std::string& error);

} // namespace cad
