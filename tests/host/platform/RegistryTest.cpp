/*
 * Exercises a registry kept in files: values and keys are written through key handles, then read
 * back through the same handle, a second Registry on the same folder or a newly opened one. The
 * fixture supplies an empty place for the store, and several tests look at the file itself to see
 * whether it was rewritten, set aside or left with temporaries. Damaged stores are planted before
 * the Registry is constructed. The last test needs no store and checks how the default folder is
 * picked from the environment.
 */
#include "host/platform/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

using namespace cad;
namespace fs = std::filesystem;

class RegistryStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("cad-registry-" + std::to_string(::getpid()));
        // The folder is removed and not made again, so the first save has to create it. Tests that
        // plant a store file create the folder themselves.
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path storeFile() const { return folder_ / "HKEY_CURRENT_USER.xml"; }
    ::ino_t fileInode() const
    {
        struct stat info {};
        // A missing file gives 0, which differs from the inode of a written store.
        return ::stat(storeFile().c_str(), &info) == 0 ? info.st_ino : 0;
    }

    fs::path folder_;
};

TEST_F(RegistryStore, ValuesRoundTripAndPersist)
{
    const uint8_t bytes[] = {0, 1, 0xFE, 0xFF};
    {
        // The inner scope ends this Registry before the next one opens, so what is read below must
        // come from the disk.
        Registry registry(folder_);
        RegistryKey key = registry.createKey(RegistryRoot::currentUser, L"Software\\Ostrel\\设置");
        ASSERT_TRUE(key);
        EXPECT_TRUE(key.setString(L"ACAD", L"C:\\支持;D:\\fonts;"));
        // An XML reader turns a bare CR LF into LF, and a bare tab in an attribute into a space,
        // so this text survives only if such characters are escaped on writing.
        EXPECT_TRUE(key.setString(L"Lines", L"a\r\nb\t\"<&>\""));
        EXPECT_TRUE(key.setDword(L"SearchX64", 0x12345678));
        EXPECT_TRUE(key.setBinary(L"Blob", bytes, sizeof bytes));
        EXPECT_TRUE(key.setString(L"", L"default"));
    }
    Registry reopened(folder_);
    // Key and value names are found regardless of case, here software\OSTREL for Software\Ostrel.
    const RegistryKey key = reopened.openKey(RegistryRoot::currentUser, L"software\\OSTREL\\设置");
    ASSERT_TRUE(key);
    EXPECT_EQ(key.queryString(L"acad"), L"C:\\支持;D:\\fonts;");
    EXPECT_EQ(key.queryString(L"Lines"), L"a\r\nb\t\"<&>\"");
    EXPECT_EQ(key.queryDword(L"SearchX64"), 0x12345678u);
    EXPECT_EQ(key.queryValue(L"Blob")->data, std::vector<uint8_t>(std::begin(bytes), std::end(bytes)));
    EXPECT_EQ(key.queryValue(L"Blob")->type, RegistryType::binary);
    EXPECT_EQ(key.queryString(L""), L"default");
    EXPECT_FALSE(key.queryString(L"missing").has_value());
    EXPECT_FALSE(reopened.openKey(RegistryRoot::localMachine, L"Software\\Ostrel"));
    // Asking for an absent value or key is an ordinary answer and leaves no error behind.
    EXPECT_TRUE(reopened.lastError().empty());
}

TEST_F(RegistryStore, StringSizesCountTwoBytesACharacterAndTheTerminator)
{
    Registry registry(folder_);
    const RegistryKey key = registry.createKey(RegistryRoot::currentUser, L"K");
    key.setString(L"long", std::wstring(3000, L'中'));
    // 3000 characters of two bytes and a two-byte terminator make 6002.
    EXPECT_EQ(key.queryValue(L"long")->data.size(), 6002u);
    EXPECT_FALSE(key.queryString(L"long", 5200).has_value());
    // The limit counts bytes including the terminator. One byte short refuses the whole string
    // instead of cutting it.
    EXPECT_FALSE(key.queryString(L"long", 6001).has_value());
    EXPECT_EQ(key.queryString(L"long", 6002)->size(), 3000u);
    // A number read needs at most 4 bytes; a string read takes any value.
    EXPECT_FALSE(key.queryDword(L"long").has_value());
    key.setDword(L"n", 65);
    // 65 is stored as the bytes 41 00 00 00, low byte first; read as two-byte characters that is A
    // followed by a terminator.
    EXPECT_EQ(key.queryString(L"n"), L"A");
}

TEST_F(RegistryStore, EnumerateAndDelete)
{
    Registry registry(folder_);
    const RegistryKey profiles = registry.createKey(RegistryRoot::currentUser, L"Profiles");
    // Creating Beta\Variables makes the missing Beta on the way, so three sub-keys appear under
    // Profiles.
    for (const wchar_t* name : {L"Zeta", L"alpha", L"Beta\\Variables"})
        ASSERT_TRUE(profiles.createSubKey(name));
    // Sub-keys are sorted without regard to case; by plain character codes alpha would come last.
    EXPECT_EQ(profiles.subKeyNames(), (std::vector<std::wstring>{L"alpha", L"Beta", L"Zeta"}));
    EXPECT_EQ(profiles.subKeyName(2), L"Zeta");
    // Indexes start at 0, so with three names 3 is the first one past the end.
    EXPECT_FALSE(profiles.subKeyName(3).has_value());

    const RegistryKey variables = profiles.openSubKey(L"BETA\\variables");
    variables.setString(L"TRUSTEDPATHS", L"x;");
    variables.setDword(L"b", 1);
    variables.setString(L"a", L"");
    // Values, unlike sub-keys, keep the order in which they were set.
    EXPECT_EQ(variables.valueNames(), (std::vector<std::wstring>{L"TRUSTEDPATHS", L"b", L"a"}));
    EXPECT_TRUE(variables.deleteValue(L"B"));
    EXPECT_FALSE(variables.deleteValue(L"b"));
    // With b gone the later values move up: a was at index 2 and is now at 1. Code that deletes
    // while counting upwards would skip entries.
    EXPECT_EQ(variables.valueName(1), L"a");

    EXPECT_FALSE(profiles.deleteSubKey(L"Beta")); // still has a sub-key
    EXPECT_TRUE(profiles.deleteSubKey(L"Beta\\Variables"));
    EXPECT_FALSE(variables.queryString(L"TRUSTEDPATHS").has_value()); // the key went away
    // A handle to a deleted key does not bring the key back to life.
    EXPECT_FALSE(variables.createSubKey(L"x"));
    EXPECT_TRUE(profiles.deleteSubKeyTree(L"Beta"));
    // Zeta has no sub-keys, so the plain delete is enough, and it too ignores case.
    EXPECT_TRUE(profiles.deleteSubKey(L"zeta"));
    // A new Registry on the folder shows that the deletions reached the disk.
    EXPECT_EQ(Registry(folder_).openKey(RegistryRoot::currentUser, L"Profiles").subKeyNames(),
              std::vector<std::wstring>{L"alpha"});

    RegistryKey closed = profiles;
    closed.close();
    // Closing twice is allowed; afterwards writes fail and listings are empty.
    closed.close();
    EXPECT_FALSE(closed.setDword(L"x", 1));
    EXPECT_TRUE(closed.subKeyNames().empty());
}

TEST_F(RegistryStore, TwoProcessesSeeEachOthersWrites)
{
    // Two objects over one folder play the two processes: each has to notice what the other wrote
    // since its own last read.
    Registry first(folder_);
    Registry second(folder_);
    const RegistryKey a = first.createKey(RegistryRoot::localMachine, L"Software\\Host");
    const RegistryKey b = second.createKey(RegistryRoot::localMachine, L"Software\\Host");
    a.setString(L"AcadLocation", L"/opt/cad");
    EXPECT_EQ(b.queryString(L"AcadLocation"), L"/opt/cad");
    b.setDword(L"Count", 2);
    EXPECT_EQ(a.queryDword(L"Count"), 2u);
    // The write of Count through the second object must not drop AcadLocation, as saving an
    // outdated copy of the store would.
    EXPECT_EQ(a.queryString(L"AcadLocation"), L"/opt/cad");
}

// A store is written through a new file renamed over it, so a new inode
// tells a rewrite.
TEST_F(RegistryStore, AValueTheStoreHoldsAlreadyLeavesTheFileAlone)
{
    Registry registry(folder_);
    Registry other(folder_);
    const RegistryKey key = registry.createKey(RegistryRoot::currentUser, L"Software\\Host");
    ASSERT_TRUE(key.setString(L"AcadLocation", L"/opt/cad"));
    const ::ino_t written = fileInode();
    // The differently spelled name means the same value, and with text and type unchanged nothing
    // is written.
    EXPECT_TRUE(key.setString(L"acadlocation", L"/opt/cad"));
    EXPECT_EQ(fileInode(), written);

    // The same text of another type, or another text, is a change.
    EXPECT_TRUE(key.setValue(L"AcadLocation", RegistryValue::fromString(L"/opt/cad", RegistryType::expandString)));
    EXPECT_NE(fileInode(), written);
    EXPECT_EQ(other.openKey(RegistryRoot::currentUser, L"Software\\Host").queryValue(L"AcadLocation")->type,
              RegistryType::expandString);

    // What another process wrote in between counts, not what this one last wrote.
    other.openKey(RegistryRoot::currentUser, L"Software\\Host").setString(L"AcadLocation", L"/srv/cad");
    // This handle set the same text and type before, so comparing with its own last write would
    // skip the save and leave /srv/cad in place.
    EXPECT_TRUE(key.setValue(L"AcadLocation", RegistryValue::fromString(L"/opt/cad", RegistryType::expandString)));
    EXPECT_EQ(other.openKey(RegistryRoot::currentUser, L"Software\\Host").queryString(L"AcadLocation"), L"/opt/cad");
}

TEST_F(RegistryStore, DamagedStoreIsKeptAsideAndStartsEmpty)
{
    fs::create_directories(folder_);
    // Two things are wrong here: the key and registry elements are never closed, and zz is not a
    // hexadecimal byte.
    const std::string garbage = "<registry><key name=\"a\"><value name=\"v\" type=\"4\" data=\"zz\"/>";
    std::ofstream(storeFile()) << garbage;

    Registry registry(folder_);
    EXPECT_FALSE(registry.openKey(RegistryRoot::currentUser, L"a"));
    EXPECT_NE(registry.lastError().find(L"damaged"), std::wstring::npos);
    const fs::path kept = storeFile().string() + ".damaged";
    ASSERT_TRUE(fs::exists(kept));
    std::ifstream in(kept);
    // The copy set aside holds the damaged text byte for byte, so nothing the user had is lost.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);

    // After the damaged file is moved away the same Registry goes on working and saves a fresh
    // store.
    ASSERT_TRUE(registry.createKey(RegistryRoot::currentUser, L"a").setDword(L"v", 7));
    EXPECT_EQ(Registry(folder_).openKey(RegistryRoot::currentUser, L"A").queryDword(L"V"), 7u);
    // The save left no temporary beside the store.
    const std::string temporaryPrefix = storeFile().filename().string() + ".tmp";
    for (const auto& entry : fs::directory_iterator(storeFile().parent_path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(temporaryPrefix)) << entry.path();
}

TEST_F(RegistryStore, KeysNestedBeyondTheRegistrysDepthAreADamagedStore)
{
    // The original registry nests keys at most 512 deep; a store nested far
    // deeper once ended every start instead of being set aside.
    auto nested = [](int depth) {
        std::string text = "<registry>";
        for (int i = 0; i < depth; ++i)
            text += "<key name=\"k\">";
        // The data are four bytes, lowest first, so 07000000 reads as 7.
        text += "<value name=\"v\" type=\"4\" data=\"07000000\"/>";
        for (int i = 0; i < depth; ++i)
            text += "</key>";
        return text + "</registry>";
    };
    fs::create_directories(folder_);
    // One name to start with and 511 more from the loop give 512 components, matching the
    // innermost key of nested(512).
    std::wstring path512 = L"k";
    for (int i = 1; i < 512; ++i)
        path512 += L"\\k";
    std::ofstream(storeFile()) << nested(512);
    {
        Registry registry(folder_);
        EXPECT_EQ(registry.openKey(RegistryRoot::currentUser, path512).queryDword(L"v"), 7u);
        EXPECT_TRUE(registry.lastError().empty());
    }
    // 513 is the first depth beyond the limit, and 100000 shows that far deeper nesting also ends
    // in a reported error.
    for (const int depth : {513, 100000}) {
        std::ofstream(storeFile()) << nested(depth);
        Registry registry(folder_);
        EXPECT_FALSE(registry.openKey(RegistryRoot::currentUser, L"k"));
        EXPECT_NE(registry.lastError().find(L"damaged"), std::wstring::npos) << depth;
        EXPECT_TRUE(fs::exists(storeFile().string() + ".damaged")) << depth;
        // Removed so that the next round's check can only be met by a file that round made.
        fs::remove(storeFile().string() + ".damaged");
    }
}

TEST(RegistryFolder, ComesFromTheEnvironment)
{
    // The text is copied because later setenv and unsetenv calls may invalidate the pointer getenv
    // returned.
    auto saved = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto registry = saved("CADHOST_REGISTRY"), xdg = saved("XDG_CONFIG_HOME"), home = saved("HOME");
    // All three are set at first and then taken away one by one, which shows the order of
    // preference. CADHOST_REGISTRY is used as it stands, while XDG_CONFIG_HOME gets cadhost
    // appended and HOME gets .config/cadhost.
    setenv("CADHOST_REGISTRY", "/r", 1);
    setenv("XDG_CONFIG_HOME", "/x", 1);
    setenv("HOME", "/h", 1);
    EXPECT_EQ(Registry::defaultFolder(), fs::path("/r"));
    unsetenv("CADHOST_REGISTRY");
    EXPECT_EQ(Registry::defaultFolder(), fs::path("/x/cadhost"));
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(Registry::defaultFolder(), fs::path("/h/.config/cadhost"));
    auto restore = [](const char* name, const std::optional<std::string>& value) {
        // A variable that was not set before is removed again, not left behind as an empty one, so
        // later tests meet the environment they started with.
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    };
    restore("CADHOST_REGISTRY", registry);
    restore("XDG_CONFIG_HOME", xdg);
    restore("HOME", home);
}
