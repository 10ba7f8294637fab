#pragma once

#include "host/platform/CodePage.h"
#include "host/platform/Path.h"
#include "host/ui/ResourceScope.h"
#include "host/ui/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

// A scratch folder for menu files (and their MenuIcon folder) and the
// module's resources made current.
class ScreenMenuFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = std::filesystem::temp_directory_path() /
                   ("screenmenu-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder / "MenuIcon");
        const char* source = std::getenv("WCS_SOURCE_DIR");
        m_source = std::filesystem::path(source ? source : ".");
        cad::Resources::instance().setFolder(m_source / "resources");
        m_resources = std::make_unique<cad::ResourceScope>(L"VrelScreenMenu");
    }
    void TearDown() override
    {
        m_resources.reset();
        std::filesystem::remove_all(m_folder);
    }
    std::wstring WriteMenu(const std::string& text)
    {
        std::ofstream(m_folder / "VrelMenu.mnu", std::ios::binary) << "\xEF\xBB\xBF" << text;
        return cad::fromFsPath(m_folder / "VrelMenu.mnu");
    }

    std::filesystem::path m_folder;
    std::filesystem::path m_source;
    std::unique_ptr<cad::ResourceScope> m_resources;
};
