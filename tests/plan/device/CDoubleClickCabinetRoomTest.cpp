// Double-click editing of cabinets and rooms through their property dialogs.

#include "plan/device/CDoubleClickJiGui.h"
#include "plan/device/CDoubleClickRdRoom.h"

#include "common/drawing/BlockTestSupport.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CTextStyleUtil.h"

#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelRDRoom.h"
#include "entities/device/OstrelRdJiGui.h"

#include "host/base/RxClass.h"
#include "host/editor/SelectionSets.h"
#include "host/ui/ResourceScope.h"
#include "host/ui/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Fixture for both property dialogs. A test adds a cabinet or room to the drawing, queues the
// scripted dialog input with answers(), and only then calls doubleClick, because the dialog runs
// inside that call and takes its input from the script.
class CDoubleClickCabinetRoomTest : public BlockTest {
protected:
    void SetUp() override
    {
        BlockTest::SetUp();
        // The entity classes are registered before buildClassHierarchy, which links them into the
        // runtime class tree that type checks and casts depend on.
        OstrelDeviceCollection::rxInit();
        OstrelRDRoom::rxInit();
        OstrelRdJiGui::rxInit();
        cad::RxClass::buildClassHierarchy();
        // An unset variable means the current directory. If the load fails, ASSERT_TRUE leaves
        // SetUp and gtest skips the test body, so no test runs without its dialogs.
        const char* source = std::getenv("WCS_SOURCE_DIR");
        ASSERT_TRUE(cad::Resources::instance().loadFile(
            cad::thisModuleResources(),
            std::filesystem::path(source ? source : ".") /
                "resources/OstrelWeakCurrentPlane_x64/OstrelWeakCurrentPlane_x64.rooms.rc.json"));
        style_ = CTextStyleUtil::Add(L"弱电标注", L"txt.shx", L"gbcbig.shx", 1.0, db());
    }
    cad::ObjectId cabinet(double textHeight)
    {
        // Built from a size without a specification text: GetSpec() stays empty until the dialog
        // is accepted, which lets the tests tell an offered value from a stored one.
        return add(new OstrelRdJiGui(cad::Point3d(0, 0, 0), 600, 800, 2000, L"机柜", cad::ObjectId(), textHeight, 0.7));
    }
    cad::ObjectId room(double textHeight)
    {
        cad::Point2dArray verts{cad::Point2d(0, 0), cad::Point2d(100, 0), cad::Point2d(100, 50)};
        return add(new OstrelRDRoom(verts, cad::DoubleArray{0, 0, 0}, L"信息机房", cad::ObjectId(), textHeight, 0.7));
    }
    // The double click with the entity also in the pick-first set; answers
    // whether the set is still there afterwards.
    template <class Handler> static bool doubleClick(cad::ObjectId id)
    {
        cad::SelectionSet picked;
        picked.add(id);
        cad::ssSetFirst(&picked);
        cad::Entity* entity = nullptr;
        EXPECT_EQ(cad::openObject(entity, id, cad::OpenMode::forRead), cad::Status::ok);
        Handler().startEdit(entity, cad::Point3d());
        // The handler may already have closed the entity or changed its open mode, so it is closed
        // here only while it is still open.
        if (entity->isReadEnabled() || entity->isWriteEnabled())
            entity->close();
        cad::SelectionSet after;
        cad::ssGetFirst(after);
        return !after.empty();
    }
    cad::ObjectId style_;
};

TEST_F(CDoubleClickCabinetRoomTest, CabinetOffersItsSizeAndUnitAndStoresScaledHeight)
{
    struct Case {
        int labelScale; // 0: no scale record
        const wchar_t* shown;
        const wchar_t* typed;
        double expected;
    };
    // The dialog shows the stored height divided by the label scale and multiplies it back on OK:
    // 350 / 100 = 3.5 is shown, and 4 typed gives 4 * 100 = 400. Without a scale record, 100
    // applies. That case has to run first, because SetScale leaves a record in the drawing for the
    // later passes.
    for (const Case& c : {Case{0, L"3.5", L"4", 400}, Case{100, L"3.5", L"5", 500}, Case{1, L"350", L"2.5", 2.5}}) {
        if (c.labelScale > 0)
            CDwgScaleUtil::SetScale(100, c.labelScale, db());
        const cad::ObjectId id = cabinet(350);
        // The specification offered is composed from the cabinet's size. The name is typed with
        // trailing blanks, which are gone from the stored value.
        answers(std::wstring(L"[dialog 2258]\nexpect caption = 机柜属性维护\nexpect 394 = 600*800*2000\n"
                             L"expect 440 = 架\nexpect 677 = ") +
                c.shown + L"\nset 434 = 主机柜  \nset 442 = A1\nselect 673 = 弱电标注\nset 677 = " + c.typed +
                L"\nclick ok\n[end]\n");
        EXPECT_FALSE(doubleClick<CDoubleClickJiGui>(id)) << "the pick-first set is cleared";
        cad::ObjectGuard<OstrelRdJiGui> edited(id, cad::OpenMode::forRead);
        EXPECT_EQ(edited->GetName(), L"主机柜");
        EXPECT_EQ(edited->GetSpec(), L"600*800*2000");
        EXPECT_EQ(edited->GetUnit(), L"架");
        EXPECT_EQ(edited->GetRemark(), L"");
        EXPECT_EQ(edited->GetSequenceNumber(), L"A1");
        EXPECT_EQ(edited->GetTextStyleId(), style_);
        EXPECT_DOUBLE_EQ(edited->GetTextHeight(), c.expected);
    }
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

TEST_F(CDoubleClickCabinetRoomTest, CabinetDialogRefusesUnusableValuesInOrder)
{
    struct Case {
        const wchar_t* edits;
        const wchar_t* refusal;
    };
    // The third case spoils both unit and height and expects the unit's message, so the unit is
    // checked before the height. In the last case the width factor is positive and still refused:
    // it is held against a small limit, not against zero.
    for (const Case& c : {Case{L"set 434 =   ", L"请输入有效的名称."}, Case{L"set 394 = ", L"请输入有效的规格."},
                          Case{L"set 440 = \nset 677 = 0", L"请输入有效的单位."},
                          Case{L"set 677 = -1", L"请输入有效的字高."},
                          Case{L"set 676 = 0.00000005", L"请输入有效的文字宽高比"}}) {
        // Forgets the messages of earlier passes, so that messageBoxes() holds just the refusal of
        // this case.
        cad::UiDriver::current().clearTranscript();
        const cad::ObjectId id = cabinet(350);
        answers(std::wstring(L"[dialog 2258]\n") + c.edits + L"\nclick ok\n[message] press ok\nclick cancel\n[end]\n");
        doubleClick<CDoubleClickJiGui>(id);
        EXPECT_EQ(messageBoxes(), std::vector<std::wstring>{c.refusal});
        cad::ObjectGuard<OstrelRdJiGui> edited(id, cad::OpenMode::forRead);
        EXPECT_EQ(edited->GetName(), L"机柜") << "Cancel changes nothing";
        EXPECT_EQ(edited->GetSpec(), L"");
        EXPECT_DOUBLE_EQ(edited->GetTextHeight(), 350.0);
    }
}

TEST_F(CDoubleClickCabinetRoomTest, RoomStoresScaledHeightAndKeepsTheSelection)
{
    CDwgScaleUtil::SetScale(100, 100, db());
    const cad::ObjectId id = room(350);
    // At label scale 100 the typed 5 is stored as 500, while the width factor 0.8 is stored as
    // typed.
    answers(L"[dialog 332]\nexpect caption = 编辑房间属性\nexpect 434 = 信息机房\nexpect 677 = 3.5\n"
            L"set 434 = 弱电间 \nselect 673 = 弱电标注\nset 677 = 5\nset 676 = 0.8\nclick ok\n[end]\n");
    EXPECT_TRUE(doubleClick<CDoubleClickRdRoom>(id)) << "rooms leave the pick-first set alone";
    cad::ObjectGuard<OstrelRDRoom> edited(id, cad::OpenMode::forRead);
    EXPECT_EQ(edited->GetName(), L"弱电间");
    EXPECT_EQ(edited->GetTextStyleId(), style_);
    EXPECT_DOUBLE_EQ(edited->GetTextHeight(), 500.0);
    EXPECT_DOUBLE_EQ(edited->GetWidthFactor(), 0.8);
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

TEST_F(CDoubleClickCabinetRoomTest, RoomDialogRefusesAnEmptyNameAndCancelKeepsTheRoom)
{
    const cad::ObjectId id = room(350);
    // A refused OK leaves the dialog open, so a valid name can still be typed; Cancel then
    // discards that one too.
    answers(L"[dialog 332]\nset 434 = \nclick ok\n[message] press ok\nset 434 = 机房\nclick cancel\n[end]\n");
    doubleClick<CDoubleClickRdRoom>(id);
    EXPECT_EQ(messageBoxes(), std::vector<std::wstring>{L"请输入有效的名称."});
    cad::ObjectGuard<OstrelRDRoom> edited(id, cad::OpenMode::forRead);
    EXPECT_EQ(edited->GetName(), L"信息机房");
}

TEST_F(CDoubleClickCabinetRoomTest, OtherEntitiesAreLeftAlone)
{
    // A room is handed to the cabinet editor with no answers queued, since no dialog should open
    // for it.
    const cad::ObjectId id = room(350);
    EXPECT_FALSE(doubleClick<CDoubleClickJiGui>(id)) << "the cabinet editor still clears the pick-first set";
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
    cad::ObjectGuard<OstrelRDRoom> unchanged(id, cad::OpenMode::forRead);
    EXPECT_EQ(unchanged->GetName(), L"信息机房");
}

} // namespace
