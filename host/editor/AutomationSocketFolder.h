#pragma once

#include "host/CadApi.h"

#include <string>

namespace cad {

// The folder of the automation sockets: one only its user may enter, so no
// other user reaches a socket, not even in the moment between its creation
// and its chmod. $XDG_RUNTIME_DIR when it is such a folder, else
// cadhost-UID in the temporary folder ($TMPDIR, else /tmp), made 0700.
class CAD_API AutomationSocketFolder {
public:
    static std::string path();
    // Makes the folder where it is missing; false, with the reason, when it
    // is not a folder of the user's own (a link, another owner) or cannot be
    // made. A folder of the user's own that others may enter is closed to
    // them.
    static bool prepare(std::string& error);
    // Removes the sockets (cadhost-PID.sock) of processes that no longer
    // exist, left by hosts that were killed.
    static void removeStaleSockets();
};

} // namespace cad
