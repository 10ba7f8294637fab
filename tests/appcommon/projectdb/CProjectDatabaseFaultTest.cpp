/*
 * Checks what the designer is told on the command line when the project database cannot be read.
 * The fixture redirects command line output into a string, the test makes a faulty file current
 * and reads through two different utilities, and the string is then searched for the message, the
 * reason and the file name. A sound file or an empty path must leave the string empty.
 */
#include "appcommon/projectdb/CConfigDBUtil.h"
#include "appcommon/projectdb/CDeviceDbUtil.h"

#include "SchemaDatabaseTest.h"

#include "host/platform/CodePage.h"
#include "host/platform/CommandLineOutput.h"

#include <fstream>
#include <functional>

namespace {

// What the command line received while the test ran.
class CProjectDatabaseFaultTest : public SchemaDatabaseTest {
protected:
    void SetUp() override
    {
        SchemaDatabaseTest::SetUp();
        cad::setCommandLineSink([this](const std::wstring& text) { m_printed += text; });
    }
    void TearDown() override
    {
        // The sink holds a pointer to this fixture, so it has to be removed before the fixture is
        // destroyed.
        cad::setCommandLineSink(nullptr);
        SchemaDatabaseTest::TearDown();
    }

    // Text piles up here until it is cleared; a test with several cases clears it before each one.
    std::wstring m_printed;
};

std::size_t Occurrences(const std::wstring& text, const std::wstring& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

} // namespace

// Lists and pickers read nothing from such a file; the designer learns once
// which file it is and why, however many reads fail after.
TEST_F(CProjectDatabaseFaultTest, AFileThatCannotServeIsReportedOnceWithItsPath)
{
    struct Case {
        const char* name;
        std::function<void()> makeCurrent;
        const wchar_t* reason;
    };
    // The lambdas run only inside the loop, after the text is cleared, so each message belongs to
    // its own case.
    const Case cases[] = {
        {"missing", [this] { UseMissingDatabase(); }, L"文件不存在"},
        {"not a database",
         [this] {
             g_strDatabasePath = cad::fromFsPath(m_folder / "text.db");
             // The text is longer than the 100-byte header of an SQLite file, so it is the content
             // that fails and not a short read.
             std::ofstream(m_folder / "text.db") << "Device,Name\n1,烟感\n" << std::string(600, 'x');
         },
         L"文件不是数据库"},
        {"cut short",
         [this] {
             const std::wstring path = UseStagedDatabaseCopy();
             // The first quarter keeps a valid header while later pages are missing, which is a
             // different fault from a file of plain text.
             std::filesystem::resize_file(cad::fsPath(path), std::filesystem::file_size(cad::fsPath(path)) / 4);
         },
         L"文件已损坏或不完整"},
        {"without the tables", [this] { g_strDatabasePath = MakeDatabase("CREATE TABLE Other(A TEXT);", "other.db"); },
         L"缺少数据表"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_printed.clear();
        c.makeCurrent();
        // Two rounds of two reads make four failures for one file, and still one message.
        for (int read = 0; read < 2; ++read) {
            std::vector<CDevice> devices;
            CDeviceDbUtil::GetDevices(true, false, 0, devices);
            EXPECT_TRUE(devices.empty());
            std::wstring value;
            EXPECT_FALSE(CConfigDBUtil::GetValue(L"FASIO", value));
        }
        EXPECT_EQ(Occurrences(m_printed, L"工程数据库"), 1u) << cad::toUtf8(m_printed);
        EXPECT_EQ(Occurrences(m_printed, c.reason), 1u) << cad::toUtf8(m_printed);
        EXPECT_NE(m_printed.find(cad::fsPath(g_strDatabasePath).filename().wstring()), std::wstring::npos);
    }
}

// A sound file, and a module that never set a path (the entity module),
// say nothing.
TEST_F(CProjectDatabaseFaultTest, ASoundFileOrNoPathSaysNothing)
{
    UseStagedDatabaseCopy();
    std::vector<CDevice> devices;
    CDeviceDbUtil::GetDevices(true, false, 0, devices);
    EXPECT_FALSE(devices.empty());
    // An empty path yields no devices, like a missing file, but is not treated as a fault.
    g_strDatabasePath.clear();
    CDeviceDbUtil::GetDevices(true, false, 0, devices);
    EXPECT_TRUE(devices.empty());
    EXPECT_EQ(m_printed, L"");
}
