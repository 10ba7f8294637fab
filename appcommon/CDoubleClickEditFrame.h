#pragma once

#include <functional>

namespace cad {
class Entity;
}

// What every entity editor behind a double click shares: the document is
// locked, the entity is opened for write and the module's dialogs are
// found while the edit runs; an entity that cannot be written is left as
// the host passed it.
class CDoubleClickEditFrame {
public:
    static void Run(cad::Entity* pEnt, const std::function<void()>& edit);
    // Heights are shown on paper and stored in drawing units.
    static int LabelScale();
};
