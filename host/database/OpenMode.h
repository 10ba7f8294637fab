#pragma once

namespace cad {

enum class OpenMode { forRead, forWrite, forNotify };

} // namespace cad
