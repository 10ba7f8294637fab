/*
 * Gives the menu tests a scratch folder, the module's resources and helpers that write a menu file
 * and a small bitmap there. SetUp starts with the base's and TearDown ends with it, so a derived
 * fixture that overrides either must call it too.
 */
#pragma once

#include "host/platform/CodePage.h"
#include "host/platform/Path.h"
#include "host/ui/ResourceScope.h"
#include "host/ui/Resources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

// A scratch folder for menu files (and their MenuIcon folder) and the
// module's resources made current, over any fixture (a drawing's).
template <class Base = ::testing::Test>
class ScreenMenuFixtureOver : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps parallel runs apart. A parameterised test's name contains a slash,
        // which makes this a nested path and needs create_directories below.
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
        Base::TearDown();
    }
    std::wstring WriteMenu(const std::string& text)
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // its path is returned; a second call replaces the first file.
        std::ofstream(m_folder / "VrelMenu.mnu", std::ios::binary) << "\xEF\xBB\xBF" << text;
        return cad::fromFsPath(m_folder / "VrelMenu.mnu");
    }

    // A 2 x 2 bitmap of 24-bit pixels in the icon folder.
    void WriteBitmap(const std::string& name)
    {
        std::vector<std::uint8_t> bytes{'B', 'M'};
        // Appends the low byte first, as the bitmap format stores its numbers.
        auto put = [&](std::uint32_t value, int size) {
            for (int i = 0; i < size; ++i)
                bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        };
        // 14 + 40 bytes of headers put the pixels at 54, and the file has 70 bytes.
        put(54 + 16, 4), put(0, 4), put(54, 4);                             // file header
        put(40, 4), put(2, 4), put(2, 4), put(1, 2), put(24, 2), put(0, 4); // info header
        put(16, 4), put(2835, 4), put(2835, 4), put(0, 4), put(0, 4);
        // Two pixels take 6 bytes and rows are padded to a multiple of four, so each has 8 and
        // both 16.
        for (int row = 0; row < 2; ++row)
            put(0x0000FF, 3), put(0x00FF00, 3), put(0, 2); // two pixels and padding
        std::ofstream(m_folder / "MenuIcon" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path m_folder;
    std::filesystem::path m_source;
    std::unique_ptr<cad::ResourceScope> m_resources;
};

using ScreenMenuFixture = ScreenMenuFixtureOver<>;
