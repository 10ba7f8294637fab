#pragma once

#include "host/CadApi.h"
#include "host/editor/AutomationObject.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace cad {

// One connection to the host's automation socket, apart from the socket:
// the request lines it has sent (AutomationWire), answered one answer line
// each, and the objects its calls returned, by reference number. Whatever
// the bytes, a line gets an answer: a line that is no request is answered
// with an error.
class CAD_API AutomationSession {
public:
    // A longer request line ends the connection: the host keeps no more of
    // a line than this.
    static constexpr size_t maxLineBytes = size_t(1) << 20;

    explicit AutomationSession(std::shared_ptr<AutomationObject> application);

    // Takes received bytes and appends the answers of the lines they
    // complete, each with its line end, to answers. False when a line has
    // grown past maxLineBytes: the connection is to be closed.
    bool receive(std::string_view bytes, std::string& answers);
    // The bytes of the incomplete line kept so far.
    size_t pendingBytes() const { return pending_.size(); }
    // The answer line (without its line end) to one request line.
    std::string answer(const std::string& line);

private:
    std::shared_ptr<AutomationObject> application_;
    std::map<int, std::shared_ptr<AutomationObject>> objects_;
    int nextRef_ = 1;
    std::string pending_;
};

} // namespace cad
