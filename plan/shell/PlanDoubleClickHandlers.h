#pragma once

// The module's double-click editing: block references (not available) and
// group labels, attached to their classes at load and taken off at unload.
void AttachPlanDoubleClickHandlers();
void DetachPlanDoubleClickHandlers();
