/*
 * Loads and unloads a real probe module and follows what it registers: classes, commands, services
 * and entities in the drawing. The linker is shared by the whole process, so the fixture unloads
 * the probe after each test. Other tests cover refused files, a built-in module, the rule for
 * matching module names, and the link between a code address and the loaded object that holds it.
 */
#include "EditorFixture.h"

#include "host/base/RxClass.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/database/ProxyEntity.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/CodeOwner.h"
#include "host/editor/CommandStack.h"
#include "host/editor/DoubleClickEdit.h"
#include "host/editor/DynamicLinker.h"
#include "host/editor/ResultCode.h"
#include "host/editor/SelectionSets.h"
#include "host/editor/ServiceDictionary.h"

#include <dlfcn.h>

#include <filesystem>
#include <memory>

using namespace cad;

class ModuleTest : public EditorFixture {
protected:
    static std::wstring modulePath()
    {
        // The build supplies the path. Widening it byte by byte is right for ASCII paths only.
        const std::string path = PROBE_MODULE_PATH;
        return std::wstring(path.begin(), path.end());
    }
    void TearDown() override
    {
        // A test may end with the module loaded, on purpose or through a fatal check, and its
        // classes and commands would then leak into the next test.
        if (DynamicLinker::instance().isLoaded(L"ProbeModule"))
            DynamicLinker::instance().unloadModule(L"ProbeModule");
        EditorFixture::TearDown();
    }
    // The class of the first entity in model space, or an empty string if there is none. It tells
    // whether the marker is a live object or a proxy at the moment of the call.
    std::wstring firstEntityClass()
    {
        BlockTableRecord* ms = nullptr;
        openObject(ms, db()->modelSpaceId(), OpenMode::forRead);
        const ObjectIdArray ids = ms->entityIds();
        ms->close();
        return ids.empty() ? L"" : ids.front().objectClass()->name();
    }
};

TEST_F(ModuleTest, LoadRegistersAndUnloadRemovesEverything)
{
    auto& linker = DynamicLinker::instance();
    ASSERT_EQ(linker.loadModule(modulePath()), Status::ok);
    // Names with the platform's extensions and other letter case answer too.
    EXPECT_TRUE(linker.isLoaded(L"probemodule.arx"));
    EXPECT_TRUE(linker.isLoaded(L"ProbeModule.dbx"));
    EXPECT_EQ(linker.loadedModules(), std::vector<std::wstring>{L"ProbeModule.so"});
    EXPECT_NE(transcript().find(L"[probe] drawing loaded"), std::wstring::npos); // the open drawing was introduced
    ASSERT_NE(RxClass::find(L"ProbeMarker"), nullptr);
    EXPECT_NE(RxClass::find(L"ProbeMarker")->getX(DoubleClickEdit::desc()), nullptr);
    EXPECT_TRUE(CommandStack::instance().lookupCmd(L"PMK").has_value());
    EXPECT_NE(ServiceDictionary::instance().find(L"PROBE_SERVICE"), nullptr);

    // The last answer places the marker around 3,4.
    answers(L"pmk\nb\nb\n3,4\n");
    CommandProcessor::instance().run();
    EXPECT_EQ(firstEntityClass(), L"ProbeMarker");
    // A pick tells which part of the marker it met.
    answers(L"7.5,4\n\n"); // the marker spans -1..7 by 0..8
    SelectionSet ss;
    ASSERT_EQ(ssGet(nullptr, nullptr, nullptr, nullptr, ss), rt::normal);
    SelectedObject picked;
    ASSERT_TRUE(ss.nameX(0, picked));
    EXPECT_EQ(picked.method, SelectMethod::pick);
    EXPECT_EQ(picked.gsMarker, 3); // the square's right side

    ASSERT_EQ(linker.unloadModule(L"ProbeModule.arx"), Status::ok);
    EXPECT_FALSE(linker.isLoaded(L"ProbeModule"));
    EXPECT_EQ(RxClass::find(L"ProbeMarker"), nullptr);
    EXPECT_FALSE(CommandStack::instance().lookupCmd(L"PMK").has_value());
    EXPECT_EQ(ServiceDictionary::instance().find(L"PROBE_SERVICE"), nullptr);
    // The entity outlives its class: unloading leaves it in the drawing as a proxy, which the
    // second load below turns back into a marker.
    EXPECT_EQ(firstEntityClass(), L"ProxyEntity");

    ASSERT_EQ(linker.loadModule(modulePath()), Status::ok);
    EXPECT_EQ(firstEntityClass(), L"ProbeMarker"); // the proxy came back
}

TEST_F(ModuleTest, UnknownAndBrokenModulesAreRefusedWithAMessage)
{
    auto& linker = DynamicLinker::instance();
    EXPECT_EQ(linker.loadModule(L"NoSuchModule.arx"), Status::fileNotFound);
    EXPECT_NE(transcript().find(L"Cannot find the module NoSuchModule.arx."), std::wstring::npos);
    // A shared library that is no module: the host library itself.
    const auto build = std::filesystem::path(PROBE_MODULE_PATH).parent_path().parent_path().parent_path();
    const std::string host = (build / "app" / "Sys18" / "libcadhost.so").string();
    // A file that exists but is no module gets a different status from one that cannot be found.
    EXPECT_EQ(linker.loadModule(std::wstring(host.begin(), host.end())), Status::invalidInput);
    EXPECT_NE(transcript().find(L"is not a module"), std::wstring::npos);
    EXPECT_EQ(linker.unloadModule(L"NoSuchModule"), Status::keyNotFound);
    EXPECT_TRUE(linker.loadedModules().empty());
}

TEST_F(ModuleTest, TheRasterImageSupportIsBuiltIn)
{
    auto& linker = DynamicLinker::instance();
    // Letter case and a missing extension make no difference, whereas the two near names below
    // must not match.
    for (const wchar_t* name : {L"acISMui.arx", L"ACISMUI.ARX", L"acismui"})
        EXPECT_TRUE(linker.isLoaded(name)) << name;
    EXPECT_FALSE(linker.isLoaded(L"acISM.arx"));
    EXPECT_FALSE(linker.isLoaded(L"acISMui2.arx"));
    // Loading it succeeds without any file, and unloading is refused, so it stays loaded
    // throughout.
    EXPECT_EQ(linker.loadModule(L"acISMui.arx"), Status::ok);
    EXPECT_TRUE(linker.loadedModules().empty()); // nothing was loaded from a file
    EXPECT_EQ(linker.unloadModule(L"acISMui.arx"), Status::notApplicable);
    EXPECT_TRUE(linker.isLoaded(L"acISMui.arx"));
}

TEST(ModuleNameTest, NamesMatchByFileExtensionRuleAndPlatformSuffix)
{
    struct Case {
        const wchar_t* file;
        const wchar_t* asked;
        bool match;
    };
    // The platform suffix may be left out of the asked name when the file has it, in either letter
    // case. The reverse fails: a suffix that is asked for must be in the file's name. A longer
    // name never matches by its beginning, and a file name that is nothing but the suffix does not
    // match an empty one.
    for (const Case& c : {Case{L"OstrelWeakCurrent_x64.so", L"OstrelWeakCurrent.arx", true},
                          Case{L"OstrelWeakCurrentPlane_x64.so", L"ostrelweakcurrentplane.ARX", true},
                          Case{L"OstrelWeakCurrent_x64.so", L"OstrelWeakCurrent_x64.arx", true},
                          Case{L"OstrelWeakCurrent_X64.so", L"OstrelWeakCurrent", true},
                          Case{L"OstrelWeakCurrentPlane_x64.so", L"OstrelWeakCurrent.arx", false},
                          Case{L"OstrelWeakCurrent.so", L"OstrelWeakCurrent_x64.arx", false},
                          Case{L"_x64.so", L".arx", false},
                          Case{L"OstrelWeakCurrent_x64.so", L"OstrelWeakCurrentDB.arx", false}})
        EXPECT_EQ(DynamicLinker::namesMatch(c.file, c.asked), c.match) << c.file << " " << c.asked;
}

namespace {

// Gives the owner tests an address inside the test program itself.
int codeOfTheTest() { return 1; }

const void* loaderBase(const void* address)
{
    Dl_info info{};
    // dladdr returns 0 when no loaded object holds the address; info is then not used.
    return dladdr(address, &info) ? info.dli_fbase : nullptr;
}

} // namespace

// The owner is the load address the loader reports for any address inside
// the object (dladdr's base): one for all code of an object, another for
// each object, none for memory no object maps.
TEST(CodeOwnerTest, IsTheLoadAddressOfTheObjectHoldingTheAddress)
{
    const void* host = CodeOwner::ofFunction(&DynamicLinker::namesMatch);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host, loaderBase(reinterpret_cast<const void*>(&DynamicLinker::namesMatch)));
    // Two functions of the same library have one owner.
    EXPECT_EQ(CodeOwner::ofFunction(&DynamicLinker::instance), host);
    const void* test = CodeOwner::ofFunction(&codeOfTheTest);
    EXPECT_EQ(test, loaderBase(reinterpret_cast<const void*>(&codeOfTheTest)));
    EXPECT_NE(test, host);
    // A third object, neither the host nor the test: the one that holds dlopen.
    EXPECT_EQ(CodeOwner::ofFunction(&dlopen), loaderBase(reinterpret_cast<const void*>(&dlopen)));
    EXPECT_NE(CodeOwner::ofFunction(&dlopen), host);
    // Heap memory is valid but lies in no loaded object, so it has no owner, just like a null
    // address.
    const auto heap = std::make_unique<int>(codeOfTheTest());
    EXPECT_EQ(CodeOwner::ofAddress(heap.get()), nullptr);
    EXPECT_EQ(CodeOwner::ofAddress(nullptr), nullptr);
}
