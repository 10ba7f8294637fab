/*
 * Exercises CPlaneToSystemCmd on small plans in a test database: devices stand along a tray, the
 * command draws their tree as copies and cables on Layout::kLayer, and the results are read back
 * from that layer. The first test drives Execute() through scripted answers; the other two call
 * the static steps directly, on a hand-made tree and on a single node. Items are keyed by codes of
 * three digits per level, so 001002 is the second child of 001. What is drawn adds up on the layer
 * within a test, so later counts and indexes include the results of earlier calls.
 */
#include "main/sysdwg/CPlaneToSystemCmd.h"

#include "PlaneToSystemTestSupport.h"

#include "entities/device/CCableMaterial.h"
#include "entities/device/OstrelCable.h"

#include "host/database/entities/BlockReference.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/Format.h"

#include <string>
#include <vector>

namespace {

// Runs the command three times over one plan. The order of the cases matters: copies stay in the
// drawing, so the two runs that draw nothing have to come before the one that draws four.
TEST_F(PlaneToSystemDrawTest, DrawsTheTreeOfThePickedDeviceAndNothingWithoutAPick)
{
    CDwgScaleUtil::SetScale(100, 100, db());
    addTray({0, 0, 0}, {10000, 0, 0});
    const cad::ObjectId start = addDevice({1000, 140, 0}, {deviceWithCables(L"主机", nullptr)});
    for (const double x : {4000.0, 7000.0, 9000.0})
        addDevice({x, 140, 0}, {deviceWithCables(L"终端", L"UTP5")});
    // Counted once the devices stand but before build() and the command, so the last check also
    // shows that neither leaves anything outside the layer.
    const std::size_t planSize = CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size();
    ASSERT_TRUE(build());
    Layout::TreeItems items;
    // The test numbers the tree itself to have the path lengths that the command's cables must
    // carry.
    ASSERT_TRUE(map_.NumberTargetsFromRoot(handleOf(start), items));
    ASSERT_EQ(items.size(), 4u);

    struct Case {
        const char* name;
        std::wstring answers;
        std::size_t copies;
    };
    const Case cases[] = {
        {"nothing picked", L"\n", 0},
        {"the point cancelled", pick(start) + L"\n*cancel*\n", 0},
        {"a device picked and a point given", pick(start) + L"\n0,-10000\n", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers(c.answers);
        CPlaneToSystemCmd().Execute();
        EXPECT_EQ(onLayer(cad::BlockReference::desc()).size(), c.copies);
    }
    EXPECT_TRUE(printed(L"\n001002:")) << "the walk lists its codes";
    // The root's copy comes first and the three leaves follow, so index k > 0 is leaf k - 1. For k
    // = 3 the expected place is x = 300, y = -10000 - 200 * 2 = -10400.
    const std::vector<cad::ObjectId> refs = onLayer(cad::BlockReference::desc());
    const std::vector<cad::ObjectId> cables = onLayer(OstrelCable::desc());
    ASSERT_EQ(cables.size(), 3u);
    // Devices 100 wide: the step is 200, the column 300.
    for (std::size_t k = 0; k < refs.size(); ++k) {
        cad::ObjectGuard<cad::BlockReference> ref(refs[k], cad::OpenMode::forRead);
        const double level = k == 0 ? 0 : 1, leaf = k == 0 ? 0 : static_cast<double>(k - 1);
        EXPECT_EQ(ref->position(), cad::Point3d(300 * level, -10000 - 200 * leaf, 0)) << k;
        EXPECT_EQ(parentOf(refs[k]), k == 0 ? std::wstring() : handleOf(refs[0])) << "the parent's copy, once posted";
    }
    for (std::size_t k = 0; k < cables.size(); ++k) {
        cad::ObjectGuard<OstrelCable> cable(cables[k], cad::OpenMode::forRead);
        // Cable k runs to child k + 1, so cable 0 is compared with item 001001; the root has no
        // cable coming in.
        const std::wstring code = cad::format(L"001%03d", static_cast<int>(k + 1));
        EXPECT_NEAR(cable->GetCableLength(), items[code].m_pathLength, 1e-9) << k;
        EXPECT_EQ(cable->GetCableMaterialString(), L"UTP5");
    }
    EXPECT_EQ(CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size(),
              planSize + CDwgDatabaseUtil::GetAllEntityIds(Layout::kLayer, db()).size())
        << "the plan is left as it was";
}

// The command's forms of the tree's steps: the layout's answers for the
// tree, the cable's materials read from its properties, the cables and
// their texts posted.
TEST_F(PlaneToSystemDrawTest, TheCommandsStepsLayOutTheTreeAndPostItsCables)
{
    // Handles such as FFFF001 lead to no entity, so the steps see the codes alone and the size
    // found below is 0.
    Layout::TreeItems items;
    for (const wchar_t* code : {L"001", L"001001", L"001001001", L"001002"})
        items[code].m_handle = std::wstring(L"FFFF") + code;
    EXPECT_EQ(CPlaneToSystemCmd::GetChildCount(items, L"001"), 2);
    bool firstLeaf = true;
    double y = 0;
    // With a step of 10 the first leaf, 001001001, stays at 0, and 001001 and 001 take that y from
    // it. The next leaf, 001002, goes to -10.
    CPlaneToSystemCmd::LayoutTree(items, L"001", 10, firstLeaf, y);
    EXPECT_EQ(items[L"001"].m_layoutY, 0);
    EXPECT_EQ(items[L"001002"].m_layoutY, -10) << "the second leaf one step down";
    EXPECT_EQ(CPlaneToSystemCmd::GetMaxDeviceSize(items), 0) << "no item names an entity";

    std::vector<CCableMaterial> materials;
    CPlaneToSystemCmd::GetCableMaterials(deviceWithCables(L"探测器", L"2*UTP5,RVV"), materials);
    EXPECT_EQ(materials, (std::vector<CCableMaterial>{{L"UTP5", 2}, {L"RVV", 1}}));

    const cad::ObjectId step = CPlaneToSystemCmd::AddStepCable({0, 0, 0}, {50, 40, 0}, 10, Layout::kLayer);
    EXPECT_EQ(vertsOf(step), (cad::Point2dArray{{0, 0}, {10, 0}, {10, 40}, {50, 40}}));
    // The horizontal run lies one step under the lower end: -50 - 10 = -60.
    const cad::ObjectId link = CPlaneToSystemCmd::AddLinkCable({0, 0, 0}, {100, -50, 0}, 10, Layout::kLayer);
    EXPECT_EQ(vertsOf(link), (cad::Point2dArray{{0, 0}, {0, -60}, {100, -60}, {100, -50}}));
    EXPECT_EQ(onLayer(OstrelCable::desc()).size(), 2u);

    Layout::Setting setting;
    setting.textStyleId = db()->textstyle();
    {
        // The write guard ends with this block, so the cable is closed before it is opened again
        // for reading.
        cad::ObjectGuard<OstrelCable> cable(link, cad::OpenMode::forWrite);
        ASSERT_TRUE(cable);
        cable->SetCableLength(12.5);
        cable->SetMaterials({{L"UTP5", 2}});
    }
    cad::ObjectGuard<OstrelCable> cable(link, cad::OpenMode::forRead);
    CPlaneToSystemCmd::AddCableTexts(*cable.object(), setting);
    cable.close();
    std::vector<std::wstring> texts;
    for (const cad::ObjectId& id : onLayer(cad::Text::desc()))
        texts.push_back(cad::ObjectGuard<cad::Text>(id, cad::OpenMode::forRead)->textString());
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"2*UTP5", L"12.5m"}));
}

// A node drawn on its own over the working drawing: its copy names the
// parent's copy given, the cable coming in is cut back to the copy, and the
// root drawn so names none and brings its children.
TEST_F(PlaneToSystemDrawTest, ANodeDrawnOnItsOwnNamesTheGivenParentAndCutsItsIncomingCable)
{
    addTray({0, 0, 0}, {10000, 0, 0});
    const cad::ObjectId start = addDevice({1000, 140, 0}, {deviceWithCables(L"主机", nullptr)});
    for (const double x : {4000.0, 7000.0})
        addDevice({x, 140, 0}, {deviceWithCables(L"终端", L"UTP5")});
    ASSERT_TRUE(build());
    Layout::TreeItems items;
    ASSERT_TRUE(map_.NumberTargetsFromRoot(handleOf(start), items));
    ASSERT_EQ(items.size(), 3u);
    // LayoutTree is not run here, so the y is set by hand. It counts from the base: -10000 - 200 =
    // -10200.
    items[L"001002"].m_layoutY = -200;
    const cad::Point3d base(0, -10000, 0);
    // Level 2: one column right of the base, at the code's y.
    const cad::Point3d node(300, -10200, 0);
    // Both ends share one y, which makes the cable a straight line up to the node's own position,
    // past the copy's outline, so there is a piece to cut back.
    const cad::ObjectId incoming = CPlaneToSystemCmd::AddStepCable({0, node.y, 0}, node, 0, Layout::kLayer);

    CPlaneToSystemCmd::DrawNode(base, items, L"001002", 300, Layout::kLayer, handleOf(start), incoming);
    std::vector<cad::ObjectId> refs = onLayer(cad::BlockReference::desc());
    ASSERT_EQ(refs.size(), 1u) << "a leaf: its copy alone";
    EXPECT_EQ(onLayer(OstrelCable::desc()).size(), 1u) << "and no cable of its own";
    {
        cad::ObjectGuard<cad::BlockReference> copy(refs[0], cad::OpenMode::forRead);
        EXPECT_EQ(copy->position(), node);
        cad::Extents3d extents;
        ASSERT_EQ(copy->getGeomExtents(extents), cad::Status::ok);
        EXPECT_NEAR(vertsOf(incoming).back().x, extents.minPoint().x, 1e-6) << "cut back to the copy's outline";
    }
    // The handle passed in is recorded as given, here that of the plan's own device rather than of
    // a copy.
    EXPECT_EQ(parentOf(refs[0]), handleOf(start));

    CPlaneToSystemCmd::DrawNode(base, items, Layout::kRootCode, 300, Layout::kLayer, L"", cad::ObjectId());
    // Index 0 is still the leaf drawn above; the root's copy is 1 and its children are 2 and 3.
    // The cables add up the same way: the incoming one and two new ones make 3.
    refs = onLayer(cad::BlockReference::desc());
    ASSERT_EQ(refs.size(), 4u);
    EXPECT_EQ(parentOf(refs[1]), std::wstring()) << "the root names no parent";
    EXPECT_EQ(parentOf(refs[2]), handleOf(refs[1]));
    EXPECT_EQ(onLayer(OstrelCable::desc()).size(), 3u);
}

} // namespace
