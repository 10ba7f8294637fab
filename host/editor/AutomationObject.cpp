/*
 * Gives automation objects their default identity, which is their address.
 */
#include "host/editor/AutomationObject.h"

namespace cad {

AutomationObject::~AutomationObject() = default;

bool AutomationObject::sameAs(const AutomationObject& other) const { return this == &other; }

} // namespace cad
