// Saving what was read writes the same bytes as before: the drawings of other
// programs to the digests kept in tests/data/dxf-golden.txt, the sample
// drawings of the application folder (written by the host) to their own
// bytes. A change to the reader or writer that moves a byte shows here.
#include "DxfTestSupport.h"

#include "host/dxf/DxfFileReader.h"
#include "host/dxf/DxfFileWriter.h"

#include <cinttypes>
#include <map>

using namespace cad;
namespace fs = std::filesystem;

namespace {

// What the host saves of a file it reads; the reader's message when it
// does not read.
std::string resaved(const fs::path& file)
{
    Database db(false, true);
    DxfFileReader reader(db);
    if (reader.read(dxftest::readFile(file)) != Status::ok)
        return "unreadable: " + std::string(reader.errorMessage().begin(), reader.errorMessage().end());
    std::string saved;
    DxfFileWriter(db).write(saved);
    return saved;
}

// FNV-1a, 64 bits: stable everywhere, enough to tell two saves apart.
std::string digest(std::string_view bytes)
{
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : bytes)
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, h);
    return text;
}

std::map<std::string, std::string> goldenDigests()
{
    std::map<std::string, std::string> digests;
    std::istringstream lines(dxftest::readFile(dxftest::sourceDir() / "tests" / "data" / "dxf-golden.txt"));
    std::string name, value;
    while (lines >> name >> value)
        digests[name] = value;
    return digests;
}

} // namespace

TEST(DxfGoldenTest, DrawingsOfOtherProgramsSaveToTheirGoldenBytes)
{
    const std::map<std::string, std::string> golden = goldenDigests();
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dxftest::sourceDir() / "tests" / "data" / "dxf-real")) {
        if (entry.path().extension() != ".dxf")
            continue;
        ++files;
        const std::string name = entry.path().filename().string();
        const auto expected = golden.find(name);
        // The line to keep in the golden file when a change is meant.
        EXPECT_TRUE(expected != golden.end() && expected->second == digest(resaved(entry.path())))
            << name << " " << digest(resaved(entry.path()));
    }
    EXPECT_EQ(files, static_cast<int>(golden.size()));
}

TEST(DxfGoldenTest, SampleDrawingsSaveToTheirOwnBytes)
{
    const char* appDir = std::getenv("WCS_APP_DIR");
    if (!appDir || !fs::is_directory(appDir))
        GTEST_SKIP() << "no application folder (WCS_APP_DIR)";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(appDir)) {
        if (entry.path().extension() != ".dxf")
            continue;
        ++files;
        EXPECT_TRUE(resaved(entry.path()) == dxftest::readFile(entry.path())) << entry.path();
    }
    EXPECT_GT(files, 0);
}
