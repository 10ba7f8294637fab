#include "host/editor/LineSource.h"

namespace cad {

LineSource::~LineSource() = default;

} // namespace cad
