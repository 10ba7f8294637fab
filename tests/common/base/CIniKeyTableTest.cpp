#include "BaseTestSupport.h"

#include "common/base/CIniFile.h"
#include "common/base/CIniKeyTable.h"

namespace {

struct KeyedValues {
    std::wstring unit = L"台";
    int count = 3;
    double width = 0.5;
};

CIniKeyTable KeysOf(KeyedValues& values)
{
    CIniKeyTable keys(L"Item");
    keys.Text(L"unit", values.unit).Integer(L"count", values.count).Number(L"width", values.width, 2);
    return keys;
}

} // namespace

class CIniKeyTableTest : public BaseFileTest {};

TEST_F(CIniKeyTableTest, SavingWritesTheKeysInTableOrderAndLoadingReadsThemBack)
{
    KeyedValues saved;
    saved.width = 1.5;
    const CIniFile ini(Path(L"keys.ini"));
    KeysOf(saved).Save(ini);
    // Two decimals for the width; the keys as the table lists them.
    EXPECT_EQ(ReadBytes(L"keys.ini"), cad::toAnsi(L"[Item]\r\nunit=台\r\ncount=3\r\nwidth=1.50\r\n"));

    KeyedValues loaded{L"", 0, 0.0};
    KeysOf(loaded).Load(ini);
    EXPECT_EQ(loaded.unit, L"台");
    EXPECT_EQ(loaded.count, 3);
    EXPECT_DOUBLE_EQ(loaded.width, 1.5);
}

TEST_F(CIniKeyTableTest, LoadingLeavesTheValuesOfMissingKeysAlone)
{
    WriteBytes(L"part.ini", "[Item]\r\ncount=7\r\n[Other]\r\nunit=m\r\n");
    KeyedValues loaded;
    KeysOf(loaded).Load(CIniFile(Path(L"part.ini")));
    EXPECT_EQ(loaded.unit, L"台");
    EXPECT_EQ(loaded.count, 7);
    EXPECT_DOUBLE_EQ(loaded.width, 0.5);
}
