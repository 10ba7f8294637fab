#pragma once

#include "host/CadApi.h"
#include "host/editor/AutomationObject.h"

#include <poll.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace cad {

// The host's automation interface: in-process for modules (application()),
// and for other programs of the same user over a local socket of this
// process (cadhost-<pid>.sock in AutomationSocketFolder), in the form of
// AutomationWire, one AutomationConnection a client. Calls from the socket
// run on the host's thread whenever it waits for input (serve()), which
// never waits for a client.
class CAD_API Automation {
public:
    // Clients served at once; a connection past them is refused.
    static constexpr size_t maxClients = 64;
    // What all clients together may make the host keep (incomplete request
    // lines, unsent answers): past it the client that holds the most is
    // dropped.
    static constexpr size_t maxHeldBytes = size_t(16) << 20;

    static std::shared_ptr<AutomationObject> application();

    static std::wstring socketPath(int pid);
    // Listens on this process's socket (0600, in a folder only the user
    // may enter), after removing the sockets of hosts that no longer run;
    // false when it cannot.
    static bool startServer();
    static void stopServer();
    // The sockets to wait on besides the input, with their events.
    static std::vector<pollfd> pollDescriptors();
    // How long a wait on them may last, in milliseconds (-1: as long as
    // it takes; 0 while requests already read wait for their answers).
    // While no descriptor is left for a new connection the listener, which
    // stays readable, is left out of the wait and tried again after a while
    // (or once a client leaves).
    static int pollTimeout();
    // Accepts connections (closing those of other users, and refusing
    // those past maxClients) and answers the complete requests that are
    // waiting, without blocking. It gives way between two answers once a
    // signal of the session (SessionSignals) or input on one of the urgent
    // descriptors (the terminal) waits; the rest is answered next time.
    static void serve(const std::vector<int>& urgent = {});
};

} // namespace cad
