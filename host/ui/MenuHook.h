#pragma once

#include "host/CadApi.h"

#include <cstdint>
#include <functional>

namespace cad {

// A message of a popup menu's own loop, as a message-filter hook sees it:
// mouse messages carry the pointer's screen position, x in the low and y in
// the high 16 bits of lParam.
struct HookMessage {
    static constexpr unsigned mouseMove = 0x0200;
    unsigned message = 0;
    std::uint64_t wParam = 0;
    std::int64_t lParam = 0;
};

// Message-filter hooks (SetWindowsHookEx with WH_MSGFILTER): while a popup
// menu is tracked, the messages of its loop go to the installed procedures,
// newest first, with the code menuCode. A procedure answers true when it
// took the message, which then goes no further (it does not call the next
// hook).
class CAD_API MenuHook {
public:
    static constexpr int menuCode = 2;
    using Procedure = std::function<bool(int code, const HookMessage& message)>;

    // A handle for remove(); never 0.
    static int install(Procedure procedure);
    static bool remove(int handle);
    static bool offer(int code, const HookMessage& message);
};

} // namespace cad
