// The automation socket as other programs and other users meet it: any
// bytes get answers or a closed connection and the host lives on, the
// socket lies in a folder only its user may enter, connections of other
// users are closed unanswered, sockets of killed hosts are removed, and
// many clients, or clients that hold lines open, neither exhaust the host
// nor make it spin.
#include "AutomationServing.h"
#include "EditorFixture.h"

#include "fuzz/AutomationRequestCheck.h"
#include "fuzz/FuzzCorpus.h"
#include "host/editor/Automation.h"
#include "host/editor/AutomationClient.h"
#include "host/editor/AutomationSession.h"
#include "host/platform/CodePage.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>

using namespace cad;
namespace fs = std::filesystem;

namespace {

const std::string kVersionRequest = R"({"id":1,"object":0,"dispid":12,"kind":"get"})" "\n";

bool connectSocket(int fd, const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

int connectTo(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && !connectSocket(fd, path)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether the host has kept the connection (it sent nothing to read).
bool isOpen(int fd)
{
    char byte = 0;
    return ::recv(fd, &byte, 1, MSG_DONTWAIT) < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
}

// Sends the bytes, then reads until the host closes the connection or has
// answered the given number of lines.
std::string talk(int fd, const std::string& bytes, size_t lines)
{
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    std::string answers;
    std::array<char, 4096> chunk{};
    while (static_cast<size_t>(std::count(answers.begin(), answers.end(), '\n')) < lines) {
        const ssize_t n = ::recv(fd, chunk.data(), chunk.size(), 0);
        if (n <= 0)
            break;
        answers.append(chunk.data(), static_cast<size_t>(n));
    }
    return answers;
}

std::string ownSocket()
{
    return toUtf8(Automation::socketPath(static_cast<int>(::getpid())));
}

// Runs a command and gives what it printed.
std::string output(const std::string& command)
{
    std::string printed;
    FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    for (size_t n; pipe && (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        printed.append(buffer.data(), n);
    if (pipe)
        ::pclose(pipe);
    return printed;
}

} // namespace

class AutomationSocket : public EditorFixture {
protected:
    AutomationServing serving_;
};

TEST_F(AutomationSocket, MalformedRequestsAreAnsweredWithAnErrorAndTheHostLivesOn)
{
    ASSERT_TRUE(Automation::startServer());
    const std::string malformed[] = {
        R"({"id":"x","object":0,"dispid":12,"kind":"get"})", // once ended the host
        R"({"id":1,"object":"0","dispid":12,"kind":"get"})",
        R"({"id":1,"object":0,"dispid":12.5,"kind":"get"})",
        R"({"id":1,"object":0,"dispid":99999999999,"kind":"get"})",
        R"({"id":1,"object":0,"kind":"get"})",
        R"({"id":1,"object":0,"dispid":12})",
        R"({"id":1,"object":0,"dispid":12,"kind":"get","args":{}})",
        R"({"id":1,"object":0,"dispid":12,"kind":"get","args":[{"type":"int","value":"1"}]})",
        R"({"id":1,"object":0,"dispid":12,"kind":"get","args":[{"type":"object","ref":1e400}]})",
        "{\"id\":1,\"object\":0,\"dispid\":12,\"kind\":\"g\xff\xfe\"}",
        "not json",
        "[1,2",
        "",
        std::string(100000, '[') + std::string(100000, ']'),
    };
    std::string sent;
    for (const std::string& line : malformed)
        sent += line + "\n";
    sent += R"({"id":7,"object":0,"dispid":12,"kind":"get"})" "\n";
    std::string answers;
    AutomationServing::serveWhile([&] {
        const int fd = connectTo(ownSocket());
        answers = talk(fd, sent, std::size(malformed) + 1);
        ::close(fd);
    });
    std::string_view rest = answers;
    for (const std::string& line : malformed) {
        const size_t end = rest.find('\n');
        ASSERT_NE(end, std::string_view::npos) << line.substr(0, 60);
        AutomationWire::Answer answer;
        ASSERT_TRUE(AutomationWire::decode(std::string(rest.substr(0, end)), answer)) << line.substr(0, 60);
        EXPECT_FALSE(answer.ok) << line.substr(0, 60);
        EXPECT_EQ(answer.error, L"malformed request") << line.substr(0, 60);
        rest.remove_prefix(end + 1);
    }
    AutomationWire::Answer version;
    ASSERT_TRUE(AutomationWire::decode(std::string(rest.substr(0, rest.find('\n'))), version));
    EXPECT_TRUE(version.ok);
    EXPECT_EQ(version.id, 7);
    EXPECT_EQ(version.result.value.text().substr(0, 4), L"18.0");
}

TEST_F(AutomationSocket, ALineLongerThanTheBoundClosesTheConnection)
{
    ASSERT_TRUE(Automation::startServer());
    const std::string request = R"({"id":3,"object":0,"dispid":12,"kind":"get"})" "\n";
    std::string answers;
    bool closed = false;
    AutomationServing::serveWhile([&] {
        const int fd = connectTo(ownSocket());
        answers = talk(fd, request + std::string(AutomationSession::maxLineBytes + 1, ' '), 2);
        closed = talk(fd, {}, 1).empty();
        ::close(fd);
    });
    // The request before it is answered; then the host closes without
    // keeping the line.
    EXPECT_EQ(std::count(answers.begin(), answers.end(), '\n'), 1) << answers;
    EXPECT_TRUE(closed);
    EXPECT_EQ(Automation::pollDescriptors().size(), 1u) << "only the listening socket is left";
}

TEST_F(AutomationSocket, TheSocketIsTheUsersAloneWhateverTheUmask)
{
    const mode_t saved = ::umask(0);
    const bool started = Automation::startServer();
    ::umask(saved);
    ASSERT_TRUE(started);
    struct stat socket {}, folder {};
    ASSERT_EQ(::lstat(ownSocket().c_str(), &socket), 0);
    ASSERT_EQ(::lstat(fs::path(ownSocket()).parent_path().c_str(), &folder), 0);
    EXPECT_TRUE(S_ISSOCK(socket.st_mode));
    EXPECT_EQ(socket.st_mode & 0777, 0600u);
    EXPECT_EQ(folder.st_mode & 077, 0u);
    EXPECT_EQ(fs::path(ownSocket()).parent_path(), serving_.folder() / "runtime");
}

TEST_F(AutomationSocket, WithoutAPrivateRuntimeFolderTheSocketGoesIntoAFolderOfTheUsersOwn)
{
    const auto savedTmp = AutomationServing::variable("TMPDIR");
    const fs::path tmp = serving_.folder() / "tmp";
    fs::create_directories(tmp);
    ::setenv("TMPDIR", tmp.c_str(), 1);
    const fs::path own = tmp / ("cadhost-" + std::to_string(::geteuid()));
    // A runtime folder others may enter is not used.
    ::chmod((serving_.folder() / "runtime").c_str(), 0755);
    ASSERT_TRUE(Automation::startServer());
    EXPECT_EQ(fs::path(ownSocket()).parent_path(), own);
    struct stat folder {};
    ASSERT_EQ(::lstat(own.c_str(), &folder), 0);
    EXPECT_TRUE(S_ISDIR(folder.st_mode));
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    Automation::stopServer();

    // A folder of that name planted as a link, or one of another owner, is
    // refused, and nothing is created through it.
    fs::remove_all(own);
    fs::create_directories(tmp / "elsewhere");
    fs::create_directory_symlink(tmp / "elsewhere", own);
    EXPECT_FALSE(Automation::startServer());
    EXPECT_TRUE(fs::is_empty(tmp / "elsewhere"));
    fs::remove(own);
    if (::geteuid() == 0) {
        fs::create_directory(own);
        ASSERT_EQ(::chown(own.c_str(), 65534, 65534), 0);
        EXPECT_FALSE(Automation::startServer());
        EXPECT_TRUE(fs::is_empty(own));
    }
    AutomationServing::restore("TMPDIR", savedTmp);
}

TEST_F(AutomationSocket, SocketsOfKilledHostsAreRemovedAndNotAnswered)
{
    // A process that has ended, and a socket left under its number.
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    ASSERT_TRUE(Automation::startServer());
    Automation::stopServer();
    const fs::path folder = fs::path(ownSocket()).parent_path();
    const std::string stale = (folder / ("cadhost-" + std::to_string(gone) + ".sock")).string();
    const std::string living = (folder / ("cadhost-" + std::to_string(::getppid()) + ".sock")).string();
    for (const std::string& path : {stale, living}) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    }
    // Nobody answers on the socket left behind: a client passes it over.
    AutomationClient client;
    EXPECT_FALSE(client.connect(gone));

    ASSERT_TRUE(Automation::startServer());
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(living)) << "the socket of a process that exists is not touched";
    fs::remove(living);
}

TEST_F(AutomationSocket, ConnectionsOfAnotherUserAreClosedUnanswered)
{
    if (::geteuid() != 0 || !fs::exists("/usr/bin/setpriv") || !fs::exists("/usr/bin/python3"))
        GTEST_SKIP() << "needs root, setpriv and python3 to act as a second user";
    ASSERT_TRUE(Automation::startServer());
    const std::string client = serving_.folder() / "client.py";
    std::ofstream(client) << R"(import socket, sys
s = socket.socket(socket.AF_UNIX)
try:
    s.connect(sys.argv[1])
except OSError as e:
    print("refused", e.errno)
    sys.exit()
try:
    s.sendall(b'{"id":1,"object":0,"dispid":12,"kind":"get"}\n')
    answer = s.recv(4096)
except (BrokenPipeError, ConnectionResetError):
    answer = b''
print("answer", answer)
)";
    ::chmod(serving_.folder().c_str(), 0755);
    ::chmod(client.c_str(), 0644);
    const std::string asNobody = "/usr/bin/setpriv --reuid 65534 --regid 65534 --clear-groups ";
    // Able to pass any file mode, the second user reaches the socket: the
    // host checks who connected.
    const std::string passingModes = "--inh-caps +dac_override --ambient-caps +dac_override ";
    std::string plain, privileged;
    AutomationServing::serveWhile([&] {
        plain = output(asNobody + "/usr/bin/python3 " + client + " " + ownSocket());
        privileged = output(asNobody + passingModes + "/usr/bin/python3 " + client + " " + ownSocket());
    });
    EXPECT_EQ(plain, "refused " + std::to_string(EACCES) + "\n");
    if (privileged.starts_with("refused"))
        GTEST_SKIP() << "the second user cannot be given the capability here: " << privileged;
    EXPECT_EQ(privileged, "answer b''\n");
}

TEST_F(AutomationSocket, ClientsPastTheBoundAreRefusedUntilOneLeaves)
{
    ASSERT_TRUE(Automation::startServer());
    std::vector<int> served;
    AutomationClient::Result refused, late;
    AutomationServing::serveWhile([&] {
        for (size_t i = 0; i < Automation::maxClients; ++i) {
            served.push_back(connectTo(ownSocket()));
            EXPECT_NE(talk(served.back(), kVersionRequest, 1).find(R"("ok":true)"), std::string::npos) << i;
        }
    });
    // The host refuses and closes before the client's request goes: the
    // client still reads why.
    AutomationClient early;
    ASSERT_TRUE(early.connect(::getpid()));
    AutomationServing::serveWaiting();
    EXPECT_EQ(early.invoke(0, 12, DispatchKind::get, {}, 5000).error, L"too many clients");
    AutomationServing::serveWhile([&] {
        AutomationClient client;
        ASSERT_TRUE(client.connect(::getpid()));
        refused = client.invoke(0, 12, DispatchKind::get, {}, 5000);
        ::close(served.back());
        ASSERT_TRUE(client.connect(::getpid()));
        late = client.invoke(0, 12, DispatchKind::get, {}, 5000);
    });
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, L"too many clients");
    EXPECT_TRUE(late.ok) << toUtf8(late.error);
    served.pop_back();
    for (const int fd : served)
        ::close(fd);
}

TEST_F(AutomationSocket, IncompleteLinesOfAllClientsTogetherStayWithinTheBound)
{
    ASSERT_TRUE(Automation::startServer());
    // Each line just short of the bound of one line, none ended.
    const std::string almostALine(AutomationSession::maxLineBytes - 1, 'x');
    std::vector<int> holding;
    std::string version;
    AutomationServing::serveWhile([&] {
        for (int i = 0; i < 24; ++i) {
            holding.push_back(connectTo(ownSocket()));
            talk(holding.back(), almostALine, 0);
        }
        const int fd = connectTo(ownSocket());
        version = talk(fd, kVersionRequest, 1);
        ::close(fd);
    });
    AutomationServing::serveWaiting();
    // Clients are closed, the one holding the most first, only until the
    // rest fit: as many whole lines as the bound holds stay.
    EXPECT_EQ(static_cast<size_t>(std::count_if(holding.begin(), holding.end(), isOpen)),
              Automation::maxHeldBytes / almostALine.size());
    EXPECT_NE(version.find(R"("ok":true)"), std::string::npos) << version;
    for (const int fd : holding)
        ::close(fd);
}

TEST_F(AutomationSocket, WhileNoDescriptorIsLeftTheListenerIsLeftOutOfTheWait)
{
    ASSERT_TRUE(Automation::startServer());
    const std::string path = ownSocket();
    const int first = connectTo(path);
    const int waiting = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    Automation::serve();
    ASSERT_EQ(Automation::pollDescriptors().size(), 2u) << "the listener and the first client";

    // The lowest free descriptor becomes the limit: accept finds none.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ::close(lowestFree);
    rlimit tight = saved;
    tight.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    ASSERT_TRUE(connectSocket(waiting, path));
    Automation::serve();
    // The waiting connection keeps the listener readable; the host waits
    // on it no more, so nothing wakes it (it once woke at once, for ever).
    std::vector<pollfd> fds = Automation::pollDescriptors();
    const int ready = ::poll(fds.data(), fds.size(), 0);
    const int timeout = Automation::pollTimeout();
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    EXPECT_EQ(ready, 0);
    EXPECT_GT(timeout, 0) << "the listener is tried again after a while";

    // A client leaving gives a descriptor back: the waiting one is served.
    ::close(first);
    std::string answer;
    AutomationServing::serveWhile([&] { answer = talk(waiting, kVersionRequest, 1); });
    EXPECT_NE(answer.find(R"("ok":true)"), std::string::npos) << answer;
    ::close(waiting);
}

TEST_F(AutomationSocket, InputAtTheTerminalGoesFirstBetweenTwoAnswers)
{
    ASSERT_TRUE(Automation::startServer());
    const int fd = connectTo(ownSocket());
    std::string sent;
    for (int i = 0; i < 10; ++i)
        sent += kVersionRequest;
    ASSERT_EQ(::send(fd, sent.data(), sent.size(), MSG_NOSIGNAL), static_cast<ssize_t>(sent.size()));
    Automation::serve();
    int typed[2];
    ASSERT_EQ(::pipe(typed), 0);
    char key = 'a';
    ASSERT_EQ(::write(typed[1], &key, 1), 1);
    Automation::serve({typed[0]});
    EXPECT_TRUE(isOpen(fd)) << "nothing answered while a key waits";
    EXPECT_EQ(Automation::pollTimeout(), 0) << "the requests read wait for their answers";

    ASSERT_EQ(::read(typed[0], &key, 1), 1);
    Automation::serve({typed[0]});
    const std::string answers = talk(fd, {}, 10);
    EXPECT_EQ(std::count(answers.begin(), answers.end(), '\n'), 10) << answers;
    EXPECT_EQ(Automation::pollTimeout(), -1);
    ::close(fd);
    ::close(typed[0]);
    ::close(typed[1]);
}

TEST(AutomationFuzzRegressionTest, FoundRequestsAreAnsweredOrCloseTheConnection)
{
    fuzzcorpus::expectEveryInputHolds("automation-fuzz", automationfuzz::automationRequestFault);
}
