#pragma once

namespace cad {

// What a file system entry that is no regular file is, as messages name it
// ("a folder", "a named pipe", "a socket", "a device"); nullptr for a
// regular file. mode is a stat's st_mode.
const wchar_t* fileKindOf(unsigned mode);

} // namespace cad
