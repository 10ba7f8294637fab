#include "LibraryTestSupport.h"

#include "plan/library/CDeviceSymbolFile.h"

#include "host/database/Database.h"
#include "host/platform/CodePage.h"
#include "host/platform/Path.h"

#include <filesystem>

class CDeviceSymbolFileTest : public LibraryTest {};

// Without a drawing to take the entities from, the symbol cannot be made:
// the user hears why and no file is left behind.
TEST_F(CDeviceSymbolFileTest, ASymbolThatCannotBeMadeIsReportedAndNoFileWritten)
{
    cad::Database* previous = cad::workingDatabase();
    cad::setWorkingDatabase(nullptr);
    const int deviceId = 987654;
    EXPECT_FALSE(CDeviceSymbolFile().Write(deviceId, 0));
    cad::setWorkingDatabase(previous);
    EXPECT_TRUE(Logged(L"Wblock失败，没有成功创建设备对应的图块文件."));
    EXPECT_FALSE(std::filesystem::exists(cad::fsPath(cad::resolvePath(CDeviceSymbolFile::PathOf(deviceId)))));
}

// A symbol file that cannot be saved (a folder stands in its place) is
// named on the command line with the host's one separator, as the
// application folder and the folders below it are joined.
TEST_F(CDeviceSymbolFileTest, ASymbolThatCannotBeSavedIsNamedWithOneSeparator)
{
    const int deviceId = 987655;
    const std::filesystem::path app = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
    const std::filesystem::path expected = app / "Block" / "Device" / "987655.dwg";
    // The host keeps the drawing where the name resolves to.
    const std::filesystem::path written = cad::fsPath(cad::resolvePath(cad::fromFsPath(expected)));
    std::filesystem::create_directories(written);
    cad::Database symbol;
    cad::CommandLine::instance().clearTranscript();
    EXPECT_FALSE(CDeviceSymbolFile::Save(symbol, deviceId));
    std::filesystem::remove(written);
    EXPECT_NE(cad::CommandLine::instance().transcript().find(L"设备图块文件" + cad::fromFsPath(expected) + L"未能保存"),
              std::wstring::npos)
        << cad::toUtf8(cad::CommandLine::instance().transcript());
}
