#pragma once

#include "host/CadApi.h"

#include <functional>
#include <vector>

namespace cad {

class EditorReactor;

// The editor's reactors and their notification.
class CAD_API Editor {
public:
    static Editor& instance();

    void addReactor(EditorReactor* reactor);
    void removeReactor(EditorReactor* reactor);
    const std::vector<EditorReactor*>& reactors() const { return reactors_; }

    // Calls every reactor still registered (a reactor may remove itself);
    // exceptions are reported and do not stop the others.
    void notify(const std::function<void(EditorReactor*)>& call);

private:
    Editor() = default;
    std::vector<EditorReactor*> reactors_;
};

} // namespace cad
