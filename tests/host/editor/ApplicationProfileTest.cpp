// The application profile: texts kept in the registry under the product key.

#include "host/editor/ApplicationProfile.h"
#include "host/editor/ProfileManager.h"
#include "host/platform/Registry.h"

#include <gtest/gtest.h>

using namespace cad;

// The steps build on each other: absent value, written value, emptied value, then a look at the
// registry itself.
TEST(ApplicationProfileTest, TextsRoundTripUnderTheApplicationsKey)
{
    // The test's registry store outlives a run.
    Registry::current()
        .createKey(RegistryRoot::currentUser, ProfileManager::kProductKey)
        .deleteSubKeyTree(L"测试对话框");
    // Before any write a read gives the caller's default, or an empty text if none is passed.
    EXPECT_EQ(ApplicationProfile::getString(L"测试对话框", L"Placement"), L"");
    EXPECT_EQ(ApplicationProfile::getString(L"测试对话框", L"Placement", L"none"), L"none");
    ASSERT_TRUE(ApplicationProfile::writeString(L"测试对话框", L"Placement", L"10,20,410,320,1,0"));
    EXPECT_EQ(ApplicationProfile::getString(L"测试对话框", L"Placement"), L"10,20,410,320,1,0");
    EXPECT_TRUE(ApplicationProfile::writeString(L"测试对话框", L"Placement", L""));
    // An empty text that was stored counts as present, so the default "none" is not used, unlike
    // in the read before the first write.
    EXPECT_EQ(ApplicationProfile::getString(L"测试对话框", L"Placement", L"none"), L"");

    // Goes round the profile class to show that a section is a subkey of the product key and an
    // entry a value in it.
    const std::wstring sectionKey = std::wstring(ProfileManager::kProductKey) + L"\\测试对话框";
    const RegistryKey key = Registry::current().openKey(RegistryRoot::currentUser, sectionKey);
    ASSERT_TRUE(key.isOpen());
    EXPECT_EQ(key.queryString(L"placement"), L"");  // names ignore case, as the registry's do

    // An empty section or entry name is refused.
    EXPECT_FALSE(ApplicationProfile::writeString(L"", L"Placement", L"x"));
    EXPECT_FALSE(ApplicationProfile::writeString(L"测试对话框", L"", L"x"));
}
