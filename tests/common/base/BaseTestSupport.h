#pragma once

#include "host/platform/CodePage.h"
#include "host/platform/CommandLineOutput.h"
#include "host/ui/UiDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <cstdlib>
#include <unistd.h>

// Points the process's registry at a folder of its own before anything opens
// it, so test processes running side by side do not share a store. The
// folder goes when the process ends.
inline void UsePrivateRegistry()
{
    struct Folder {
        Folder()
        {
            path = std::filesystem::temp_directory_path() / ("common-base-registry-" + std::to_string(::getpid()));
            std::filesystem::remove_all(path);
            ::setenv("CADHOST_REGISTRY", path.c_str(), 1);
        }
        ~Folder()
        {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
        std::filesystem::path path;
    };
    static Folder folder;
}

// The texts of the message boxes the UI driver has shown so far.
inline std::vector<std::wstring> ShownMessageBoxes()
{
    std::vector<std::wstring> shown;
    for (const auto& line : cad::UiDriver::current().transcript())
        if (line.starts_with(L"message box") && !line.starts_with(L"message box unanswered") &&
            !line.starts_with(L"message box answered"))
            shown.push_back(line.substr(line.find(L": ") + 2));
    return shown;
}

// Collects what is printed to the command line while it lives.
class CommandLineCapture {
public:
    CommandLineCapture()
    {
        cad::setCommandLineSink([this](const std::wstring& text) { m_text += text; });
    }
    ~CommandLineCapture() { cad::setCommandLineSink(nullptr); }
    const std::wstring& Text() const { return m_text; }

private:
    std::wstring m_text;
};

// A fresh folder for each test, removed afterwards, and a scripted UI driver
// whose transcript shows the message boxes the code under test raised.
class BaseFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("common-base-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        cad::UiDriver::install(nullptr);
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // The system's form of a path inside the test folder.
    std::wstring Path(const std::wstring& name = L"") const
    {
        const std::wstring base = cad::fromUtf8(folder_.string());
        return name.empty() ? base : base + L"/" + name;
    }
    std::filesystem::path FsPath(const std::wstring& name) const { return folder_ / cad::toUtf8(name); }

    std::string ReadBytes(const std::wstring& name) const
    {
        std::ifstream in(FsPath(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void WriteBytes(const std::wstring& name, const std::string& bytes) const
    {
        std::ofstream(FsPath(name), std::ios::binary) << bytes;
    }

    // Names of every entry of the test folder, to see that no temporary file
    // was left behind.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::vector<std::wstring> MessageBoxes() { return ShownMessageBoxes(); }

    std::filesystem::path folder_;
};
