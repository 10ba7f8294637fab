#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cad {

// One run of the host program: start-up, the drawing, the commands, the
// results.
class HostSession {
public:
    struct Options {
        std::wstring script;
        std::wstring save;
        std::wstring render;
        std::wstring drawing;
    };

    // Nothing for a malformed command line.
    static std::optional<Options> parse(const std::vector<std::string>& args);
    // The exit status: 0, or 1 after a fatal error.
    int run(const Options& options);

private:
    bool startInput(const Options& options);
    bool saveAndRender(const Options& options);
};

} // namespace cad
