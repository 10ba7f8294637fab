#include "host/editor/Automation.h"

#include "host/editor/AutomationWire.h"
#include "host/editor/HostAutomation.h"
#include "host/platform/CodePage.h"
#include "host/platform/Path.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>

namespace cad {

namespace {

struct Client {
    int fd = -1;
    std::string buffer;
    std::map<int, std::shared_ptr<AutomationObject>> objects;
    int nextRef = 1;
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

AutomationWire::Answer answer(Client& client, const AutomationWire::Request& request)
{
    AutomationWire::Answer a;
    a.id = request.id;
    std::shared_ptr<AutomationObject> target = request.object == 0 ? Automation::application() : nullptr;
    if (request.object != 0) {
        const auto it = client.objects.find(request.object);
        if (it != client.objects.end())
            target = it->second;
    }
    if (!target) {
        a.error = L"unknown object";
        return a;
    }
    const DispatchKind kind = request.kind == "get"   ? DispatchKind::get
                              : request.kind == "put" ? DispatchKind::put
                                                      : DispatchKind::method;
    std::vector<AutomationValue> args;
    for (const auto& v : request.args) {
        if (v.ref >= 0 && client.objects.count(v.ref))
            args.emplace_back(client.objects[v.ref]);
        else
            args.emplace_back(v.value);
    }
    AutomationValue result;
    a.ok = target->invoke(request.dispId, kind, args, result, a.error);
    if (a.ok && result.isObject()) {
        a.result.ref = client.nextRef++;
        client.objects[a.result.ref] = result.object;
    } else if (a.ok) {
        a.result.value = result.value;
    }
    return a;
}

// Answers the complete lines of a client; false when it has gone.
bool serveClient(Client& client)
{
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::recv(client.fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n == 0)
            return false;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                return false;
            break;
        }
        client.buffer.append(chunk, static_cast<size_t>(n));
    }
    for (size_t end; (end = client.buffer.find('\n')) != std::string::npos;) {
        const std::string line = client.buffer.substr(0, end);
        client.buffer.erase(0, end + 1);
        AutomationWire::Request request;
        AutomationWire::Answer a;
        if (AutomationWire::decode(line, request))
            a = answer(client, request);
        else
            a.error = L"malformed request";
        sendAll(client.fd, AutomationWire::encode(a) + "\n");
    }
    return true;
}

} // namespace

std::shared_ptr<AutomationObject> Automation::application()
{
    static const std::shared_ptr<AutomationObject> app = HostAutomation::application();
    return app;
}

std::wstring Automation::socketPath(int pid)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string folder = runtime && *runtime && ::access(runtime, W_OK) == 0 ? runtime : "/tmp";
    return fromUtf8(folder + "/cadhost-" + std::to_string(pid) + ".sock");
}

bool Automation::startServer()
{
    Server& s = server();
    if (s.listenFd >= 0)
        return true;
    s.path = toUtf8(socketPath(static_cast<int>(::getpid())));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (s.path.size() >= sizeof address.sun_path)
        return false;
    std::strcpy(address.sun_path, s.path.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    ::unlink(s.path.c_str());
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0) {
        ::close(fd);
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
    for (int fd; (fd = ::accept4(s.listenFd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
        {
        Client client;
        client.fd = fd;
        s.clients.push_back(std::move(client));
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
