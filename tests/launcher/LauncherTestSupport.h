/*
 * Gives a launcher test its surroundings and the helpers to fill and inspect them. A test usually
 * writes its state with Set and Install, loads a Script, runs the code under test and then reads
 * Get, Messages or Logged. Set and Get open the ini file by its path on each call, so they work on
 * the same file as the launcher code. The script and the driver are shared by the whole process,
 * so both are reset before each test.
 */
#pragma once

#include "common/base/CIniFile.h"
#include "host/platform/CodePage.h"
#include "host/platform/Registry.h"
#include "host/ui/Resources.h"
#include "host/ui/ScriptInput.h"
#include "host/ui/UiDriver.h"
#include "launcher/LauncherFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

// A launcher folder and a registry store of the test's own, the launcher's
// dialogs from the source tree, and a scripted UI driver whose transcript
// shows the message boxes.
class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps parallel runs apart, and the suite and test names separate the
        // tests within one process. A folder left behind under the same name is emptied first.
        folder_ = std::filesystem::temp_directory_path() /
                  ("launcher-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "registry");
        registry_ = std::make_unique<cad::Registry>(folder_ / "registry");
        // Without the variable the resources are looked up below the working directory, so the
        // tests then have to start in the source root.
        const char* source = std::getenv("WCS_SOURCE_DIR");
        cad::Resources::instance().setFolder(std::filesystem::path(source ? source : ".") / "resources");
        ASSERT_TRUE(cad::Resources::instance().load(L"cadlauncher"));
        // Messages and Logged search the whole transcript, so lines of an earlier test must not
        // remain in the driver.
        cad::UiDriver::install(nullptr);
        cad::ScriptInput::setCurrent(nullptr);
    }
    void TearDown() override
    {
        // The current script points to the member input_, so it has to be cleared before the
        // fixture is destroyed.
        cad::ScriptInput::setCurrent(nullptr);
        // The store lies inside the folder and is therefore released before the folder is deleted.
        // The error code keeps a failed removal from throwing.
        registry_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    std::wstring Dir() const { return cad::fromUtf8(folder_.string()); }
    std::wstring Path(const std::string& name) const { return cad::fromUtf8((folder_ / name).string()); }
    cad::Registry& Registry() { return *registry_; }
    CIniFile Ini() const { return CIniFile(LauncherIniPath(Dir())); }
    void Set(const std::wstring& key, const std::wstring& value) const
    {
        // A failed assertion leaves only this helper; the calling test continues with the failure
        // recorded.
        ASSERT_TRUE(Ini().SetValueOfKey(kLauncherSection, key, value));
    }
    std::wstring Get(const std::wstring& key) const
    {
        // The start value tells a result that was never filled in from a stored empty text.
        std::wstring value = L"(missing)";
        Ini().GetValueOfKey(kLauncherSection, key, value, 1 << 20);
        return value;
    }
    // An installation key of HKEY_LOCAL_MACHINE with its AcadLocation.
    void Install(const std::wstring& key, const std::wstring& location)
    {
        // Installing a key a second time replaces its location.
        ASSERT_TRUE(registry_->createKey(cad::RegistryRoot::localMachine, key).setString(L"AcadLocation", location));
    }
    void Script(const std::wstring& text)
    {
        input_.loadText(text);
        cad::ScriptInput::setCurrent(&input_);
    }
    // The texts of the message boxes shown so far.
    static std::vector<std::wstring> Messages()
    {
        std::vector<std::wstring> shown;
        // Only lines that begin with this marker count, so a box with another title is left out;
        // the marker is cut off and the text remains.
        const std::wstring marker = L"message box \"cadlauncher\": ";
        for (const auto& line : cad::UiDriver::current().transcript())
            if (line.starts_with(marker))
                shown.push_back(line.substr(marker.size()));
        return shown;
    }
    static bool Logged(const std::wstring& part)
    {
        for (const auto& line : cad::UiDriver::current().transcript())
            if (line.find(part) != std::wstring::npos)
                return true;
        return false;
    }

    std::filesystem::path folder_;
    std::unique_ptr<cad::Registry> registry_;
    cad::ScriptInput input_;
};

inline constexpr wchar_t kKey2010[] = L"SOFTWARE\\Autodesk\\AutoCAD\\R18.0\\ACAD-8001:804";
inline constexpr wchar_t kKey2011[] = L"SOFTWARE\\Autodesk\\AutoCAD\\R18.1\\ACAD-9001:804";
inline constexpr wchar_t kKey2008[] = L"SOFTWARE\\Autodesk\\AutoCAD\\R17.1\\ACAD-6001:804";
// The two 2012 keys differ only in the language id at the end, 804 for Chinese and 409 for
// English, so both can be installed side by side.
inline constexpr wchar_t kKey2012Chinese[] = L"SOFTWARE\\Autodesk\\AutoCAD\\R18.2\\ACAD-A001:804";
inline constexpr wchar_t kKey2012English[] = L"SOFTWARE\\Autodesk\\AutoCAD\\R18.2\\ACAD-A001:409";
