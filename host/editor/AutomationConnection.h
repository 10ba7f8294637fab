#pragma once

#include "host/CadApi.h"
#include "host/editor/AutomationObject.h"
#include "host/editor/AutomationSession.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace cad {

// One client of the automation socket on the host's side. The host never
// waits for it: it reads what has come and sends what the client has room
// for. Answers the client has not read yet wait in a queue of its own, and
// a client that lets more than maxQueuedBytes wait (one that sends requests
// and reads nothing) is dropped as soon as its queue passes the bound,
// since the host would otherwise hold them all for it. Lines are answered
// one at a time, and a turn gives way between two answers to whatever else
// waits (the terminal, a signal); the lines it leaves wait (hasWork()),
// and nothing more is read meanwhile.
class CAD_API AutomationConnection {
public:
    static constexpr size_t maxQueuedBytes = size_t(1) << 20;
    // What one turn reads from a client, so that a busy client keeps
    // neither the others nor the person at the terminal waiting.
    static constexpr size_t readBytesPerTurn = size_t(64) << 10;

    // Takes the connected socket, which it closes.
    AutomationConnection(int fd, std::shared_ptr<AutomationObject> application);
    ~AutomationConnection();
    AutomationConnection(const AutomationConnection&) = delete;
    AutomationConnection& operator=(const AutomationConnection&) = delete;

    int descriptor() const { return fd_; }
    // What to wait for (poll events): requests while the client may send
    // more and no line waits, room for its answers while some wait.
    short events() const;
    // Whether lines wait to be answered: nothing will wake the host for
    // them, so it must not wait before it serves the client again.
    bool hasWork() const;
    // One turn: reads requests, answers them, sends what the client takes,
    // stopping between two answers once othersWait() says so. False when
    // the connection is to be closed: the client has gone, sent a line
    // longer than a request may be, let its answers pass the bound, or
    // ended its requests and has all its answers.
    bool serve(const std::function<bool()>& othersWait);
    // What the host keeps for the client: its incomplete line and its
    // unsent answers.
    size_t heldBytes() const;

private:
    bool receive(const std::function<bool()>& othersWait);
    bool answerWaiting(const std::function<bool()>& othersWait);
    bool send();
    size_t unsentBytes() const;
    void dropSent();

    int fd_;
    AutomationSession session_;
    // Answers, of which the first sent_ bytes have gone.
    std::string queued_;
    size_t sent_ = 0;
    bool requestsEnded_ = false;
};

} // namespace cad
