#pragma once

#include <cstdint>

namespace cad::inputLimit {

// The most a file of each kind that is read whole may hold (InputFile). A
// file named by a person or another file may be another user's sparse file,
// which claims gigabytes on no disk space; held whole and decoded, it would
// take several times that in memory and end the session with its work. Each
// limit lies far above what the system writes or ships for that kind, and
// keeps what reading it holds (up to about 17 bytes for each byte of an INI
// file, decoded and split into lines) well within a workstation's memory.
constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

// INI and settings files, the registry file, project and module lists.
constexpr std::uint64_t settings = 8 * kMiB;
// Texts read as lines: comma-separated tables, layer and material lists,
// linetype, hatch pattern and menu files.
constexpr std::uint64_t text = 32 * kMiB;
// The dialog and text resources a module ships.
constexpr std::uint64_t resources = 16 * kMiB;
// Pictures: icons, previews, raster images.
constexpr std::uint64_t image = 64 * kMiB;
// A file stored into a database field as it stands.
constexpr std::uint64_t storedFile = 64 * kMiB;
// A workbook in the older format, held whole for its check and the library.
constexpr std::uint64_t workbook = 128 * kMiB;

} // namespace cad::inputLimit
