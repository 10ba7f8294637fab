/*
 * Checks registry access and the application lookups that rest on it. The fixture switches to a
 * private registry before a test and deletes the current user's test keys afterwards, so one test
 * does not see another's values. Two tests write values through CRegisterKey and read them back
 * under different size limits; a third records a host profile and expects its release and support
 * paths from CApplicationUtil. The last test works without the fixture and reads the product
 * version of a file.
 */
#include "BaseTestSupport.h"

#include "common/base/CApplicationUtil.h"
#include "common/base/CRegisterKey.h"
#include "host/editor/ProfileManager.h"
#include "host/platform/ModuleInfo.h"
#include "host/platform/Registry.h"

using cad::RegistryRoot;

class CRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { UsePrivateRegistry(); }
    void TearDown() override
    {
        cad::Registry::current().openKey(RegistryRoot::currentUser, L"Software").deleteSubKeyTree(L"Autodesk");
        cad::Registry::current().openKey(RegistryRoot::currentUser, L"Software").deleteSubKeyTree(L"Ostrel");
    }

    // The host's records of a release, a product and a current profile.
    // The profile as cadhost records it at start-up, with a support path.
    static void RecordProfile(const std::wstring& supportPath)
    {
        // The installation is registered before the support path is set. A failed ASSERT leaves
        // only this helper, so the calling test would still run on.
        cad::ProfileManager::registerInstallation(L"/opt/app/Sys18");
        ASSERT_TRUE(cad::ProfileManager::setSupportPath(supportPath));
    }
};

TEST_F(CRegistryTest, KeysAreCreatedAndValuesRoundTrip)
{
    CRegisterKey key;
    std::uint32_t number = 7;
    std::wstring text = L"kept";
    EXPECT_FALSE(key.Write(L"n", 1u));  // no key open
    EXPECT_FALSE(key.Read(L"n", number));
    EXPECT_FALSE(key.Read(L"s", 100, text));

    ASSERT_TRUE(key.Open(RegistryRoot::currentUser, L"Software\\Ostrel\\设置"));
    EXPECT_TRUE(cad::Registry::current().openKey(RegistryRoot::currentUser, L"software\\ostrel\\设置"));
    EXPECT_TRUE(key.Write(L"n", 0xDEADBEEFu));
    EXPECT_TRUE(key.Write(L"s", L"中文 text"));
    const unsigned char blob[] = {0, 1, 2, 0xFF};
    EXPECT_TRUE(key.Write(L"b", blob, sizeof blob));

    // Value names ignore case as key paths do: n was written, N is read.
    EXPECT_TRUE(key.Read(L"N", number));
    EXPECT_EQ(number, 0xDEADBEEFu);
    EXPECT_TRUE(key.Read(L"s", 5200, text));
    EXPECT_EQ(text, L"中文 text");
    EXPECT_FALSE(key.Read(L"s", 10, text));  // 16 + 2 bytes do not fit in 10
    EXPECT_EQ(text, L"中文 text");

    unsigned char buffer[8] = {};
    std::uint32_t size = 2;
    EXPECT_FALSE(key.Read(L"b", buffer, size));  // too small; the size needed comes back
    EXPECT_EQ(size, 4u);
    // Without a buffer the read succeeds and serves to ask for the size.
    EXPECT_TRUE(key.Read(L"b", nullptr, size));
    // The size goes in as the buffer's capacity and comes out as the bytes of the value, so it is
    // set again before the real read.
    size = sizeof buffer;
    EXPECT_TRUE(key.Read(L"b", buffer, size));
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(std::vector<unsigned char>(buffer, buffer + 4), std::vector<unsigned char>(blob, blob + 4));
    EXPECT_FALSE(key.Read(L"missing", buffer, size));

    // A number read needs at most 4 bytes.
    number = 1;
    EXPECT_FALSE(key.Read(L"s", number));
    EXPECT_EQ(number, 1u);

    key.Close();
    key.Close();
    EXPECT_FALSE(key.Write(L"n", 1u));
}

TEST_F(CRegistryTest, LongStringsNeedTheirBytes)
{
    CRegisterKey key;
    ASSERT_TRUE(key.Open(RegistryRoot::localMachine, L"Software\\Ostrel\\Long"));
    EXPECT_TRUE(key.Write(L"long", std::wstring(3000, L'x')));
    std::wstring text = L"kept";
    // 3000 characters of 2 bytes plus a 2-byte terminator make 6002 bytes: a limit of 5200 fails
    // and leaves text alone, 6002 is just enough.
    EXPECT_FALSE(key.Read(L"long", 5200, text));
    EXPECT_EQ(text, L"kept");
    EXPECT_TRUE(key.Read(L"long", 6002, text));
    EXPECT_EQ(text.size(), 3000u);
    // TearDown clears keys of the current user only, and this one lies under the local machine.
    cad::Registry::current().openKey(RegistryRoot::localMachine, L"Software").deleteSubKeyTree(L"Ostrel");
}

TEST_F(CRegistryTest, HostReleaseAndSupportPaths)
{
    EXPECT_EQ(CApplicationUtil::GetAcadVersion(), L"18.0");
    std::vector<std::wstring> paths{L"stale"};
    RecordProfile(L"/opt/app/Sys18/Support;/usr/share/fonts/字体;");
    EXPECT_EQ(CApplicationUtil::GetAcadVersion(), L"18.0");
    CApplicationUtil::GetSupportPaths(paths);
    // The old content is replaced, and the semicolon at the end of the value yields an empty last
    // path.
    EXPECT_EQ(paths, (std::vector<std::wstring>{L"/opt/app/Sys18/Support", L"/usr/share/fonts/字体", L""}));

    // No fixed limit on the value's length.
    std::wstring longPath;
    for (int i = 0; i < 300; ++i)
        longPath += L"/support/folder" + std::to_wstring(i) + L";";
    // The last semicolon has to go, or the split would give a 301st, empty path. The value is then
    // 5589 characters long.
    longPath.pop_back();
    RecordProfile(longPath);
    CApplicationUtil::GetSupportPaths(paths);
    ASSERT_EQ(paths.size(), 300u);
    EXPECT_EQ(paths.back(), L"/support/folder299");
}

TEST(CApplicationUtilTest, ProductVersionOfAFile)
{
    EXPECT_EQ(CApplicationUtil::GetProductVersion(cad::thisModuleFileName()), cad::hostVersion());
    EXPECT_EQ(CApplicationUtil::GetProductVersion(L"/no/such/file.so"), L"");
}
