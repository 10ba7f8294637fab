#include "host/editor/AutomationConnection.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>

namespace cad {

namespace {

bool wouldBlock() { return errno == EAGAIN || errno == EWOULDBLOCK; }

} // namespace

AutomationConnection::AutomationConnection(int fd, std::shared_ptr<AutomationObject> application)
    : fd_(fd), session_(std::move(application))
{
}

AutomationConnection::~AutomationConnection() { ::close(fd_); }

short AutomationConnection::events() const
{
    return static_cast<short>((requestsEnded_ || hasWork() ? 0 : POLLIN) | (unsentBytes() == 0 ? 0 : POLLOUT));
}

bool AutomationConnection::hasWork() const { return session_.lineWaits(); }

bool AutomationConnection::serve(const std::function<bool()>& othersWait)
{
    if (!answerWaiting(othersWait) || (!requestsEnded_ && !receive(othersWait)))
        return false;
    return send() && !(requestsEnded_ && unsentBytes() == 0 && !hasWork());
}

size_t AutomationConnection::heldBytes() const { return session_.pendingBytes() + queued_.size(); }

size_t AutomationConnection::unsentBytes() const { return queued_.size() - sent_; }

bool AutomationConnection::receive(const std::function<bool()>& othersWait)
{
    std::array<char, 4096> chunk{};
    for (size_t taken = 0; taken < readBytesPerTurn && !hasWork();) {
        const ssize_t n = ::recv(fd_, chunk.data(), chunk.size(), MSG_DONTWAIT);
        if (n == 0) {
            // It may still read the answers to what it sent.
            requestsEnded_ = true;
            return true;
        }
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return wouldBlock();
        }
        taken += static_cast<size_t>(n);
        session_.take(std::string_view(chunk.data(), static_cast<size_t>(n)));
        if (!answerWaiting(othersWait))
            return false;
    }
    return true;
}

bool AutomationConnection::answerWaiting(const std::function<bool()>& othersWait)
{
    // Each answer is sent, or counted against the bound, before the next
    // is made: a chunk of short requests for large answers must not make
    // them all first.
    while (hasWork() && !othersWait())
        if (!session_.answerNext(queued_) || !send() || unsentBytes() > maxQueuedBytes)
            return false;
    return true;
}

bool AutomationConnection::send()
{
    while (unsentBytes() > 0) {
        const ssize_t n = ::send(fd_, queued_.data() + sent_, unsentBytes(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            dropSent();
            return wouldBlock();
        }
        sent_ += static_cast<size_t>(n);
    }
    dropSent();
    return true;
}

void AutomationConnection::dropSent()
{
    // The sent part goes once it is half the queue, so that a client taking
    // its answers a little at a time does not make each send move them all.
    if (sent_ == queued_.size() || sent_ > queued_.size() / 2) {
        queued_.erase(0, sent_);
        sent_ = 0;
    }
}

} // namespace cad
