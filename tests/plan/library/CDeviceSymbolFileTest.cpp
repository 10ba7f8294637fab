#include "LibraryTestSupport.h"

#include "plan/library/CDeviceSymbolFile.h"

#include "host/database/Database.h"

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
