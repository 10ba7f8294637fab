#include "plan/library/CBatchAddDeviceDlg.h"
#include "plan/library/CDeviceCatalogUtil.h"
#include "plan/library/CDeviceNameRule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A device's symbol is placed as the block Name_DeviceID: a name that no
// block name can carry is refused wherever a device is named.
TEST(LibraryDeviceNamesTest, NamesABlockCannotCarryAreRefused)
{
    struct Case {
        std::wstring name;
        bool fits;
    };
    const Case cases[] = {
        {L"烟感", true},
        {L"感烟探测器 JTY-GD", true},
        {L"", false},
        {L"远程IO模块箱/A", false},
        {L" 前导空格", false},
        {L"末尾空格 ", false},
        {L"a:b", false},
        {L"x=1", false},
        {std::wstring(244, L'名'), true},
        // With "_" and an id of up to ten digits the block name would pass 255.
        {std::wstring(245, L'名'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.name.size());
        EXPECT_EQ(CDeviceNameRule::FitsBlockName(c.name), c.fits);
    }
}

// Two categories of one name are offered apart, each with its number, so
// a device never lands in the other one; unique names stay as they are.
TEST(LibraryDeviceNamesTest, SharedCategoryNamesAreOfferedWithTheirNumbers)
{
    const std::vector<CDeviceCatalog> catalogs = {
        {3, L"003", L"综合布线系统", 3},
        {301, L"003001", L"配线设备", 3},
        {8, L"008", L"电话系统", 8},
        {801, L"008001", L"配线设备", 8},
        {802, L"008002", L"电话终端", 8},
    };
    EXPECT_EQ(CDeviceCatalogUtil::EntryTexts(catalogs),
              (std::vector<std::wstring>{L"综合布线系统", L"配线设备[003001]", L"电话系统", L"配线设备[008001]",
                                         L"电话终端"}));
}

// A ticked row of BatchAddDevice needs a name and a category, and a name a
// block can carry; the first failing check gives the message.
TEST(LibraryDeviceNamesTest, BatchAddRowsNeedANameACategoryAndABlockName)
{
    struct Case {
        const wchar_t* name;
        int catalogId;
        const wchar_t* message; // nullptr: the row is stored
    };
    const Case cases[] = {
        {L"烟感", 102, nullptr},
        {L"", 102, L"输入有效的设备名称!"},
        {L"烟感", 0, L"输入有效的设备名称!"},
        {L"烟感/温感", 102, L"名称含有图块名称不允许的字符."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "catalog " << c.catalogId);
        const auto error = CBatchAddDeviceDlg::RowError(c.name, c.catalogId);
        EXPECT_EQ(error.value_or(L""), c.message ? c.message : L"");
    }
}
