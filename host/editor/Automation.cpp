#include "host/editor/Automation.h"

#include "host/editor/AutomationConnection.h"
#include "host/editor/AutomationSocketFolder.h"
#include "host/editor/AutomationWire.h"
#include "host/editor/HostAutomation.h"
#include "host/platform/CodePage.h"
#include "host/platform/SessionSignals.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>

namespace cad {

namespace {

using Clock = std::chrono::steady_clock;

// How long the listener rests after accept found no descriptor left.
constexpr auto kAcceptRetry = std::chrono::seconds(1);

struct Server {
    int listenFd = -1;
    std::string path;
    std::vector<std::unique_ptr<AutomationConnection>> clients;
    // Set while accept fails (no descriptor left, mostly): the listener
    // stays readable then, and waiting on it would only spin.
    std::optional<Clock::time_point> acceptRetry;
    // A call may wait for input itself (a module's start-up asking
    // something): the socket is not served again meanwhile.
    bool serving = false;
};

Server& server()
{
    static Server s;
    return s;
}

// Only the host's own user may call it: a call can load a module, that is
// run code as that user.
bool isOwnUser(int fd)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
           peer.uid == ::geteuid();
}

// Tells a connection past the clients served why it ends, and ends it.
void refuse(int fd)
{
    AutomationWire::Answer answer;
    answer.error = L"too many clients";
    const std::string line = AutomationWire::encode(answer) + "\n";
    // A fresh connection has room for one line; if not, it just ends.
    ::send(fd, line.data(), line.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    ::close(fd);
}

// Drops the clients that hold the most until all together hold no more
// than the bound.
void boundHeldBytes(Server& s)
{
    const auto held = [](const std::unique_ptr<AutomationConnection>& c) { return c ? c->heldBytes() : 0; };
    for (;;) {
        size_t total = 0;
        for (const auto& c : s.clients)
            total += held(c);
        if (total <= Automation::maxHeldBytes)
            return;
        std::max_element(s.clients.begin(), s.clients.end(),
                         [&](const auto& a, const auto& b) { return held(a) < held(b); })
            ->reset();
    }
}

// Whether input on one of the descriptors, or a signal of the session,
// waits.
bool inputWaits(std::vector<pollfd>& fds)
{
    for (pollfd& p : fds)
        p.revents = 0;
    return ::poll(fds.data(), fds.size(), 0) > 0;
}

// A turn for each client; those that have gone, or are to be dropped, give
// their places back.
void serveClients(Server& s, const std::vector<int>& urgent)
{
    std::vector<pollfd> waited{{SessionSignals::descriptor(), POLLIN, 0}};
    for (const int fd : urgent)
        waited.push_back({fd, POLLIN, 0});
    const auto othersWait = [&waited] { return inputWaits(waited); };
    for (auto& c : s.clients) {
        if (c && !c->serve(othersWait))
            c.reset();
        boundHeldBytes(s);
    }
    if (std::erase(s.clients, nullptr) > 0)
        s.acceptRetry.reset();
}

void acceptClients(Server& s)
{
    if (s.acceptRetry && Clock::now() < *s.acceptRetry)
        return;
    s.acceptRetry.reset();
    // A bounded turn, whatever comes: the listener stays readable and the
    // next turn takes the rest.
    for (size_t turn = 0; turn < Automation::maxClients; ++turn) {
        const int fd = ::accept4(s.listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0 && (errno == EINTR || errno == ECONNABORTED))
            continue;
        if (fd < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                s.acceptRetry = Clock::now() + kAcceptRetry;
            return;
        }
        if (!isOwnUser(fd)) {
            ::close(fd);
        } else if (s.clients.size() < Automation::maxClients) {
            s.clients.push_back(std::make_unique<AutomationConnection>(fd, Automation::application()));
        } else {
            // One refusal a turn: the clients are served again before the
            // next connection is counted, so one that has just left makes
            // room for it.
            refuse(fd);
            return;
        }
    }
}

std::optional<sockaddr_un> socketAddress(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

} // namespace

std::shared_ptr<AutomationObject> Automation::application()
{
    static const std::shared_ptr<AutomationObject> app = HostAutomation::application();
    return app;
}

std::wstring Automation::socketPath(int pid)
{
    return fromUtf8(AutomationSocketFolder::path() + "/cadhost-" + std::to_string(pid) + ".sock");
}

bool Automation::startServer()
{
    Server& s = server();
    if (s.listenFd >= 0)
        return true;
    std::string error;
    if (!AutomationSocketFolder::prepare(error)) {
        std::fprintf(stderr, "cadhost: no automation socket: %s\n", error.c_str());
        return false;
    }
    AutomationSocketFolder::removeStaleSockets();
    s.path = toUtf8(socketPath(static_cast<int>(::getpid())));
    const auto address = socketAddress(s.path);
    if (!address)
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    ::unlink(s.path.c_str());
    // The folder keeps others out; the mode does so too, whatever the umask.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
        ::chmod(s.path.c_str(), 0600) != 0 || ::listen(fd, 4) != 0) {
        ::close(fd);
        ::unlink(s.path.c_str());
        return false;
    }
    s.listenFd = fd;
    return true;
}

void Automation::stopServer()
{
    Server& s = server();
    s.clients.clear();
    s.acceptRetry.reset();
    if (s.listenFd >= 0) {
        ::close(s.listenFd);
        ::unlink(s.path.c_str());
        s.listenFd = -1;
    }
}

std::vector<pollfd> Automation::pollDescriptors()
{
    std::vector<pollfd> fds;
    const Server& s = server();
    if (s.serving)
        return fds;
    if (s.listenFd >= 0 && !s.acceptRetry)
        fds.push_back({s.listenFd, POLLIN, 0});
    for (const auto& c : s.clients)
        fds.push_back({c->descriptor(), c->events(), 0});
    return fds;
}

int Automation::pollTimeout()
{
    const Server& s = server();
    if (s.serving)
        return -1;
    if (std::any_of(s.clients.begin(), s.clients.end(), [](const auto& c) { return c->hasWork(); }))
        return 0;
    if (!s.acceptRetry)
        return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*s.acceptRetry - Clock::now());
    return static_cast<int>(std::max<long long>(left.count(), 0));
}

void Automation::serve(const std::vector<int>& urgent)
{
    Server& s = server();
    if (s.listenFd < 0 || s.serving)
        return;
    s.serving = true;
    serveClients(s, urgent);
    acceptClients(s);
    s.serving = false;
}

} // namespace cad
