#pragma once

#include "host/CadApi.h"
#include "host/data/Variant.h"
#include "host/editor/AutomationObject.h"

#include <optional>
#include <string>
#include <vector>

namespace cad {

// Calls a running host's automation interface from another program over
// the host's socket (Automation::socketPath). Object 0 is the host's
// application; objects returned by calls get reference numbers.
class CAD_API AutomationClient {
public:
    struct Result {
        bool ok = false;
        Variant value;
        int object = -1; // a reference when the result is an object
        std::wstring error;
    };

    AutomationClient() = default;
    ~AutomationClient();
    AutomationClient(const AutomationClient&) = delete;
    AutomationClient& operator=(const AutomationClient&) = delete;

    // The first running process named "cadhost" (in process-id order).
    static std::optional<int> findHost();
    // False when no host listens for that process.
    bool connect(int pid);
    bool isConnected() const { return fd_ >= 0; }
    void close();
    // Waits for the answer at most timeoutMs milliseconds. A host that
    // serves as many clients as it may refuses with the error "too many
    // clients".
    Result invoke(int object, int dispId, DispatchKind kind, const std::vector<Variant>& args = {},
                  int timeoutMs = 10000);

private:
    int fd_ = -1;
    long long nextId_ = 1;
    std::string buffer_;
};

} // namespace cad
