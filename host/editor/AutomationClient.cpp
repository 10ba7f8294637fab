/*
 * Makes blocking calls to a host over its Unix socket. connect() opens the socket and checks who
 * is at the other end; invoke() sends one request line, then reads until the answer with the same
 * id arrives or the deadline passes. Bytes that arrive beyond a line stay in buffer_ for the next
 * pass or the next call, and close() empties it so that no text from one connection is read in
 * another. Without a successful connect(), invoke() only returns an error.
 */
#include "host/editor/AutomationClient.h"

#include "host/editor/Automation.h"
#include "host/editor/AutomationWire.h"
#include "host/platform/CodePage.h"
#include "host/platform/ProcessList.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace cad {

AutomationClient::~AutomationClient() { close(); }

std::optional<int> AutomationClient::findHost()
{
    for (const auto& p : processList())
        if (p.name == L"cadhost")
            return p.pid;
    return std::nullopt;
}

bool AutomationClient::connect(int pid)
{
    close();
    const std::string path = toUtf8(Automation::socketPath(pid));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path also needs room for its terminating zero, so one exactly as long as sun_path is
    // refused; the strcpy below relies on this.
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::strcpy(address.sun_path, path.c_str());
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0)
        return false;
    // A socket nobody listens on (a killed host's) refuses; one of another
    // user is no host of ours.
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockopt(fd_, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::geteuid()) {
        close();
        return false;
    }
    return true;
}

void AutomationClient::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    buffer_.clear();
}

AutomationClient::Result AutomationClient::invoke(int object, int dispId, DispatchKind kind,
                                                  const std::vector<Variant>& args, int timeoutMs)
{
    Result result;
    if (fd_ < 0) {
        result.error = L"not connected";
        return result;
    }
    AutomationWire::Request request;
    // The count goes on across reconnects and starts at 1, which leaves 0 free for answers that
    // belong to no request.
    request.id = nextId_++;
    request.object = object;
    request.dispId = dispId;
    request.kind = kind == DispatchKind::get ? "get" : kind == DispatchKind::put ? "put" : "method";
    // Arguments go out as plain values; -1 marks that no object reference is meant.
    for (const auto& a : args)
        request.args.push_back({a, -1});
    const std::string line = AutomationWire::encode(request) + "\n";
    // A host that refused the connection may have closed it before the
    // request went: what it said before it did is still there to be read.
    const bool sent = ::send(fd_, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size());
    // After a failed send the deadline is already now: the loop still takes what has arrived but
    // does not wait for more.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(sent ? timeoutMs : 0);
    for (;;) {
        const size_t end = buffer_.find('\n');
        if (end != std::string::npos) {
            AutomationWire::Answer answer;
            const bool decoded = AutomationWire::decode(buffer_.substr(0, end), answer);
            buffer_.erase(0, end + 1);
            // A host serving too many clients refuses the connection with
            // an error that answers no request (id 0).
            const bool refused = decoded && answer.id == 0 && !answer.ok;
            // The answer to an earlier call that timed out may still come. If call 5 timed out and
            // call 6 waits, the line with id 5 is dropped here and the search goes on.
            if (!decoded || (answer.id != request.id && !refused))
                continue;
            result.ok = answer.ok;
            result.value = answer.result.value;
            result.object = answer.result.ref;
            result.error = answer.error;
            return result;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fd_, POLLIN, 0};
        // A negative timeout would make poll wait without end, so a deadline that has passed
        // becomes 0, which only checks.
        if (::poll(&p, 1, static_cast<int>(std::max<long long>(left.count(), 0))) <= 0) {
            result.error = sent ? L"the host did not answer" : L"the host is gone";
            return result;
        }
        char chunk[4096];
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0 && errno != EINTR) {
            result.error = L"the host is gone";
            return result;
        }
        if (n > 0)
            buffer_.append(chunk, static_cast<size_t>(n));
    }
}

} // namespace cad
