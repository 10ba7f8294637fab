// The shared library's module entry and the small services of its command
// part that the interaction services use.

#include "common/commands/FilterPickKeys.h"
#include "common/commands/ResultRow.h"
#include "common/drawing/OstrelMarkPoint.h"
#include "host/base/RxClass.h"
#include "host/editor/AppMsg.h"
#include "host/editor/ModuleEntry.h"
#include "host/editor/WindowMessage.h"

#include <gtest/gtest.h>

#include <memory>

// C linkage leaves the parameter types out of the symbol, so a declaration that drifts from the
// definition still links and goes wrong only at the call.
extern "C" int acrxEntryPoint(cad::AppMsg message, void* appId);
extern "C" int acrxGetApiVersion();

TEST(ModuleEntryTest, TheMarkClassLivesFromLoadToUnload)
{
    EXPECT_EQ(acrxGetApiVersion(), cad::kApiVersion);
    // The class registry is shared by the whole process, so this holds only while the module is
    // not loaded; a test that ran init without unload before this one would make it fail here.
    ASSERT_EQ(OstrelMarkPoint::desc(), nullptr);
    ASSERT_EQ(acrxEntryPoint(cad::AppMsg::init, nullptr), 0);
    const cad::RxClass* mark = cad::RxClass::find(L"OstrelMarkPoint");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(OstrelMarkPoint::desc(), mark);
    EXPECT_EQ(mark->dxfName(), L"OSTRELMARKPOINT");
    EXPECT_EQ(mark->myParent(), cad::Entity::desc());
    EXPECT_EQ(mark->dwgVersion(), 29);
    EXPECT_EQ(mark->maintenanceVersion(), 6);
    EXPECT_EQ(mark->proxyFlags(), 0);
    EXPECT_EQ(mark->appName(), L"\"OSTRELCOMMOMLIBAPP\" \"|Product Desc:     A description for your object\" "
                               L"\"|Company:          Your company name\" "
                               L"\"|WEB Address:      Your company WEB site address\"");
    // create() hands over a bare object of the registered class; the unique_ptr owns it, and
    // cast() then proves that its runtime class is the mark's.
    const std::unique_ptr<cad::RxObject> made(mark->create());
    ASSERT_NE(OstrelMarkPoint::cast(made.get()), nullptr);
    EXPECT_EQ(OstrelMarkPoint::cast(made.get())->GetDrawFlag(), 0);

    ASSERT_EQ(acrxEntryPoint(cad::AppMsg::unload, nullptr), 0);
    // The lookup by name and the static desc() are separate ways to the class, so both are
    // checked. The pointer kept in mark is not read again once unload has run.
    EXPECT_EQ(cad::RxClass::find(L"OstrelMarkPoint"), nullptr);
    EXPECT_EQ(OstrelMarkPoint::desc(), nullptr);
}

TEST(ResultRowTest, ADefaultRowIsEmptyAtTheOriginAndCopiesWhole)
{
    const ResultRow empty;
    EXPECT_TRUE(empty.m_cellTexts.empty());
    EXPECT_TRUE(empty.m_ids.empty());
    EXPECT_EQ(empty.m_ptLocation, cad::Point3d(0, 0, 0));

    ResultRow row;
    row.m_cellTexts = {L"1C", L"直线"};
    row.m_ids = {cad::ObjectId()};
    row.m_ptLocation = cad::Point3d(1, 2, 3);
    // The ids are compared by number only, as the row holds a single default id; the texts and the
    // point are compared by value.
    const ResultRow copy = row;
    EXPECT_EQ(copy.m_cellTexts, row.m_cellTexts);
    EXPECT_EQ(copy.m_ids.size(), 1u);
    EXPECT_EQ(copy.m_ptLocation, row.m_ptLocation);
}

TEST(FilterPickKeysTest, NotesTheKeysThatEndAPickAndConsumesNothing)
{
    using Msg = cad::WindowMessage;
    struct Case {
        unsigned message;
        std::uint64_t wParam;
        PickKey expected; // after the message, starting from kPickKeySpace
    };
    const Case cases[] = {
        {Msg::character, L'\r', kPickKeyEnter},
        {Msg::character, 0x1B, kPickKeyEscape},
        {Msg::character, L' ', kPickKeySpace},
        {Msg::rightButtonDown, 0, kPickKeyRightButton},
        {Msg::character, L'a', kPickKeySpace},          // other characters leave the note
        {Msg::keyDown, 0x0D, kPickKeySpace},            // a key going down is not a character
        {Msg::rightButtonUp, 0, kPickKeySpace},
        {Msg::leftButtonDown, 0, kPickKeySpace},
    };
    // A space goes first so that the note holds kPickKeySpace when the tested message arrives. A
    // message that does not count must leave that value: L'a' expects kPickKeySpace, which a
    // filter that cleared the note to kPickKeyNone would fail. The reset keeps a key of the
    // previous case out of this one.
    for (const Case& c : cases) {
        ResetPickKey();
        Msg space{Msg::character, L' '};
        FilterPickKeys(&space);
        Msg message{c.message, c.wParam};
        // False tells the caller that the message was not consumed, so it goes on to its window
        // even when its key was noted.
        EXPECT_FALSE(FilterPickKeys(&message)) << c.message;
        EXPECT_EQ(LastPickKey(), c.expected) << c.message << " " << c.wParam;
    }
    ResetPickKey();
    EXPECT_EQ(LastPickKey(), kPickKeyNone);
    EXPECT_FALSE(FilterPickKeys(nullptr));
}
