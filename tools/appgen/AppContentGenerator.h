#pragma once

#include <filesystem>
#include <string>

// Fills the application folder with its content: the settings and list
// files, the block library, templates and frames, the user block library,
// icons and pictures and the sample project, all drawn to match the
// project database the build made; then the contact sheet for review.
class AppContentGenerator {
public:
    struct Options {
        std::filesystem::path sourceFolder; // the repository
        std::filesystem::path database;     // app/Database/WeakCurrent.db
        std::filesystem::path appFolder;    // app/
        std::filesystem::path sheetFolder;  // where the contact sheet goes
        std::wstring version;               // version.ini's DateVersion
    };

    explicit AppContentGenerator(Options options) : options_(std::move(options)) {}

    // Throws std::runtime_error with what failed; the application folder
    // then keeps its earlier content.
    void run();

private:
    void generate(const std::filesystem::path& target) const;

    Options options_;
};
