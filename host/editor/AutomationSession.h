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
// each, and the objects its calls returned, by reference number (one
// number an object). Whatever the bytes, a line gets an answer: a line that
// is no request is answered with an error.
class CAD_API AutomationSession {
public:
    // A longer request line ends the connection: the host keeps no more of
    // a line than this.
    static constexpr size_t maxLineBytes = size_t(1) << 20;
    // The objects one connection may hold; a call that would hand out one
    // more is answered with an error (the call itself has been made).
    static constexpr size_t maxObjects = 4096;

    explicit AutomationSession(std::shared_ptr<AutomationObject> application);

    // Takes received bytes; the lines they complete wait to be answered.
    void take(std::string_view bytes);
    // Whether a line waits: a complete one, or one already past
    // maxLineBytes.
    bool lineWaits() const;
    // Answers the line that waits, appending the answer and its line end.
    // False when the line has grown past maxLineBytes: the connection is to
    // be closed.
    bool answerNext(std::string& answers);
    // Takes received bytes and answers every line they complete; false as
    // answerNext.
    bool receive(std::string_view bytes, std::string& answers);
    // The bytes taken and not yet answered.
    size_t pendingBytes() const { return input_.size() - read_; }
    // The answer line (without its line end) to one request line.
    std::string answer(const std::string& line);

private:
    // Where the waiting line ends in input_ (npos: not yet).
    size_t lineEnd() const;
    int referenceTo(const std::shared_ptr<AutomationObject>& object, std::wstring& error);

    std::shared_ptr<AutomationObject> application_;
    std::map<int, std::shared_ptr<AutomationObject>> objects_;
    int nextRef_ = 1;
    // Received bytes, of which the first read_ are answered; up to
    // searched_ they hold no line end after read_.
    std::string input_;
    size_t read_ = 0;
    mutable size_t searched_ = 0;
};

} // namespace cad
