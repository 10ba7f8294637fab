#pragma once

#include "host/editor/Automation.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// The host's side of a test of the automation socket: a runtime folder of
// the test's own, and the host's input loop serving the socket while a
// client (another thread, as another program would) does its part.
class AutomationServing {
public:
    AutomationServing()
        : folder_(std::filesystem::temp_directory_path() / ("cad-automation-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "runtime");
        ::chmod((folder_ / "runtime").c_str(), 0700);
        saved_ = variable("XDG_RUNTIME_DIR");
        ::setenv("XDG_RUNTIME_DIR", (folder_ / "runtime").c_str(), 1);
    }
    ~AutomationServing()
    {
        cad::Automation::stopServer();
        restore("XDG_RUNTIME_DIR", saved_);
        std::filesystem::remove_all(folder_);
    }
    AutomationServing(const AutomationServing&) = delete;
    AutomationServing& operator=(const AutomationServing&) = delete;

    const std::filesystem::path& folder() const { return folder_; }

    static std::optional<std::string> variable(const char* name)
    {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void restore(const char* name, const std::optional<std::string>& value)
    {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }

    // Serves the socket, waiting for nothing but its descriptors, until the
    // client has run to its end.
    static void serveWhile(const std::function<void()>& client)
    {
        int finished[2];
        ASSERT_EQ(::pipe(finished), 0);
        std::thread other([&] {
            client();
            const char done = 1;
            EXPECT_EQ(::write(finished[1], &done, 1), 1);
        });
        for (;;) {
            std::vector<pollfd> fds{{finished[0], POLLIN, 0}};
            const std::vector<pollfd> automation = cad::Automation::pollDescriptors();
            fds.insert(fds.end(), automation.begin(), automation.end());
            ::poll(fds.data(), fds.size(), cad::Automation::pollTimeout());
            cad::Automation::serve();
            if (fds[0].revents)
                break;
        }
        other.join();
        ::close(finished[0]);
        ::close(finished[1]);
    }

    // Serves the socket until nothing more waits on it (what clients that
    // have finished sent and the host has not read yet).
    static void serveWaiting()
    {
        for (;;) {
            std::vector<pollfd> fds = cad::Automation::pollDescriptors();
            if (::poll(fds.data(), fds.size(), 0) <= 0)
                return;
            cad::Automation::serve();
        }
    }

private:
    std::filesystem::path folder_;
    std::optional<std::string> saved_;
};
