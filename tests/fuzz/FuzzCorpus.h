#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

// Replays in the normal build the inputs a fuzz target found faults with,
// kept in tests/data/<folder> (docs/fuzzing.md): each must hold what the
// target's check says.
namespace fuzzcorpus {

inline std::filesystem::path folder(const std::string& name)
{
    const char* source = std::getenv("WCS_SOURCE_DIR");
    const std::filesystem::path root = source ? std::filesystem::path(source)
                                              : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    return root / "tests" / "data" / name;
}

inline void expectEveryInputHolds(const std::string& name, const std::function<std::string(std::string_view)>& fault)
{
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder(name))) {
        ++inputs;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        EXPECT_EQ(fault(bytes.str()), "");
    }
    EXPECT_GT(inputs, 0);
}

} // namespace fuzzcorpus
