// appgen --source REPOSITORY --database WeakCurrent.db --app APP_FOLDER
//        --sheet CONTACT_SHEET_FOLDER --version TEXT
// Generates the content of the application folder (docs/app-folder.md).

#include "host/platform/CodePage.h"
#include "tools/appgen/AppContentGenerator.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

// Exit codes: 0 after a complete run, 1 when the generator throws, 2 when a required option is
// missing.
int main(int argc, char** argv)
{
    AppContentGenerator::Options options;
    // Arguments are taken in pairs. A last key without a value is never looked at, an unknown key
    // is skipped together with its value, and a repeated key keeps its last value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        if (key == "--source")
            options.sourceFolder = value;
        else if (key == "--database")
            options.database = value;
        else if (key == "--app")
            options.appFolder = value;
        else if (key == "--sheet")
            options.sheetFolder = value;
        else if (key == "--version")
            options.version = cad::fromUtf8(value);
    }
    // The version is not checked, so leaving it out still starts the run with the option's
    // default.
    if (options.sourceFolder.empty() || options.database.empty() || options.appFolder.empty() ||
        options.sheetFolder.empty()) {
        std::fprintf(stderr, "usage: %s --source DIR --database FILE --app DIR --sheet DIR --version TEXT\n", argv[0]);
        return 2;
    }
    // A steady clock, so a change of the system time during the run does not distort the duration.
    const auto start = std::chrono::steady_clock::now();
    try {
        AppContentGenerator(options).run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "appgen: %s\n", e.what());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("appgen: application folder content generated in %.1f s\n", seconds);
    return 0;
}
