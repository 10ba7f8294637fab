#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace cad {
class DoubleClickEdit;
class RxClass;
}

// The module's double-click handlers, each attached to its entity class
// from load to unload. The handlers stay the module's: they are deleted
// once taken off their classes.
class PlanDoubleClickHandlers {
public:
    static void AttachAll();
    // Takes the handlers off the host's block reference class, and off the
    // entity module's classes while that module is loaded (when it is gone
    // its classes went with their extensions).
    static void DetachAll();

private:
    static void Attach(cad::RxClass* entityClass, std::unique_ptr<cad::DoubleClickEdit> handler);
    static std::vector<std::pair<cad::RxClass*, std::unique_ptr<cad::DoubleClickEdit>>>& Attached();
};
