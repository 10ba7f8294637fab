#include "host/editor/Automation.h"

#include "host/editor/AutomationSession.h"
#include "host/editor/AutomationSocketFolder.h"
#include "host/editor/HostAutomation.h"
#include "host/platform/CodePage.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace cad {

namespace {

struct Client {
    int fd = -1;
    AutomationSession session;
};

struct Server {
    int listenFd = -1;
    std::string path;
    std::vector<Client> clients;
};

Server& server()
{
    static Server s;
    return s;
}

void sendAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (n <= 0) {
            if (n < 0 && errno == EINTR)
                continue;
            return;
        }
        done += static_cast<size_t>(n);
    }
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

// Answers the complete lines of a client; false when it has gone or sent a
// line longer than a request may be.
bool serveClient(Client& client)
{
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::recv(client.fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n == 0)
            return false;
        if (n < 0)
            return errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK;
        std::string answers;
        const bool open = client.session.receive(std::string_view(chunk, static_cast<size_t>(n)), answers);
        sendAll(client.fd, answers);
        if (!open)
            return false;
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
    for (auto& c : s.clients)
        ::close(c.fd);
    s.clients.clear();
    if (s.listenFd >= 0) {
        ::close(s.listenFd);
        ::unlink(s.path.c_str());
        s.listenFd = -1;
    }
}

std::vector<int> Automation::pollDescriptors()
{
    std::vector<int> fds;
    const Server& s = server();
    if (s.listenFd >= 0)
        fds.push_back(s.listenFd);
    for (const auto& c : s.clients)
        fds.push_back(c.fd);
    return fds;
}

void Automation::serve()
{
    Server& s = server();
    if (s.listenFd < 0)
        return;
    for (int fd; (fd = ::accept4(s.listenFd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        if (isOwnUser(fd))
            s.clients.push_back(Client{fd, AutomationSession(application())});
        else
            ::close(fd);
    }
    for (size_t i = 0; i < s.clients.size();) {
        if (serveClient(s.clients[i])) {
            ++i;
        } else {
            ::close(s.clients[i].fd);
            s.clients.erase(s.clients.begin() + static_cast<long>(i));
        }
    }
}

} // namespace cad
