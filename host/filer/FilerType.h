#pragma once

namespace cad {

// Why objects are being filed; readers may act on it (a copy does not take
// over ownership links, a file read may meet newer versions).
enum class FilerType { file, copy, undo, idXlate, deepClone, wblockClone, purge, idFiler };

} // namespace cad
