#pragma once

#include "host/CadApi.h"
#include "host/editor/AutomationObject.h"

#include <memory>
#include <string>
#include <vector>

namespace cad {

// The host's automation interface: in-process for modules (application()),
// and for other programs of the same user over a local socket of this
// process (cadhost-<pid>.sock in AutomationSocketFolder), in the form of
// AutomationWire, one AutomationSession a connection. Calls from the socket
// run on the host's thread whenever it waits for input (serve()).
class CAD_API Automation {
public:
    static std::shared_ptr<AutomationObject> application();

    static std::wstring socketPath(int pid);
    // Listens on this process's socket (0600, in a folder only the user
    // may enter), after removing the sockets of hosts that no longer run;
    // false when it cannot.
    static bool startServer();
    static void stopServer();
    // The sockets to wait on besides the input.
    static std::vector<int> pollDescriptors();
    // Accepts connections (closing those of other users) and answers the
    // complete requests that are waiting, without blocking.
    static void serve();
};

} // namespace cad
