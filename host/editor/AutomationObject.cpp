#include "host/editor/AutomationObject.h"

namespace cad {

AutomationObject::~AutomationObject() = default;

} // namespace cad
