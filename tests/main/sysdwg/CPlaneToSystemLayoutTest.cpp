/*
 * Checks the layout behind the system drawing: where the nodes of a tree stand, how cable
 * properties split into materials, which corners cables take and what a drawn tree consists of.
 * Drawing goes through a pen: CRecordingPen keeps the strokes in order for inspection, while the
 * results of CDatabasePen are read back from the database after Post(). The pure calculations run
 * over tables of cases. PlaneToSystemKindsTest prepares one tree with different kinds of device,
 * which is drawn once with each pen, so a change to that tree alters the numbers expected in both
 * tests.
 */
#include "main/sysdwg/CPlaneToSystemLayout.h"

#include "PlaneToSystemTestSupport.h"

#include "appcommon/projectdb/CDevice.h"
#include "common/drawing/CDatabasePen.h"
#include "common/drawing/CExtentUtil.h"
#include "common/drawing/CRecordingPen.h"
#include "entities/device/CCableMaterial.h"

#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Text.h"

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using PlaneLayout = CPlaneToSystemLayout;
using PlaneItems = PlaneLayout::TreeItems;

// Builds a tree from codes alone. Each handle is just the code again, which is enough for the
// steps that look only at the keys.
PlaneItems PlaneItemsOf(std::initializer_list<const wchar_t*> codes)
{
    PlaneItems items;
    for (const wchar_t* code : codes)
        items[code].m_handle = code;
    return items;
}

// Leaves are placed depth first, each one step under the last, and a parent takes the y of its
// first child. In the two-level case 001001001 gets 0, 001001002 gets -10 and 001002 gets -20,
// while 001001 and 001 both follow the first leaf to 0.
TEST(PlaneToSystemLayoutTest, LeavesStandOneStepApartAndParentsLevelWithTheirFirstChild)
{
    struct Case {
        const char* name;
        PlaneItems items;
        std::map<std::wstring, double> y;
    };
    const Case cases[] = {
        {"a start device with three devices reached", PlaneItemsOf({L"001", L"001001", L"001002", L"001003"}),
         {{L"001", 0}, {L"001001", 0}, {L"001002", -10}, {L"001003", -20}}},
        {"two levels, depth first", PlaneItemsOf({L"001", L"001001", L"001001001", L"001001002", L"001002"}),
         {{L"001", 0}, {L"001001", 0}, {L"001001001", 0}, {L"001001002", -10}, {L"001002", -20}}},
        {"the start device alone", PlaneItemsOf({L"001"}), {{L"001", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases are const and LayoutTree writes into the items, so it works on a copy.
        PlaneItems items = c.items;
        // A value that no case expects, so an item the walk skipped would show up.
        for (auto& [code, item] : items)
            item.m_layoutY = 99;
        bool firstLeaf = true;
        // The starting y must not matter: while firstLeaf is true the first leaf is put at 0, not
        // at 5 or one step below it.
        double y = 5;
        PlaneLayout::LayoutTree(items, L"001", 10, firstLeaf, y);
        for (const auto& [code, expected] : c.y)
            EXPECT_EQ(items[code].m_layoutY, expected) << std::string(code.begin(), code.end());
        EXPECT_FALSE(firstLeaf);
    }
    // Children are counted 1, 2, 3 ... up to the first gap.
    EXPECT_EQ(PlaneLayout::GetChildCount(PlaneItemsOf({L"001", L"001001", L"001003"}), L"001"), 1);
    // Without 001001 the count stops at once, although 001002 exists.
    EXPECT_EQ(PlaneLayout::GetChildCount(PlaneItemsOf({L"001", L"001002"}), L"001"), 0);
}

// An item is split at its star only if a valid number stands before it; otherwise the whole text
// is the material, with a count of 1. So 2*UTP5 gives UTP5 twice, while x*Y and *Z stay whole. The
// empty item between two commas is dropped, but 3* is kept as an empty material with the count 3,
// and 0*X keeps its 0.
TEST(PlaneToSystemCablesTest, CableMaterialsComeFromEveryCableProperty)
{
    struct Case {
        const char* name;
        std::vector<CDeviceProperty> properties;
        std::vector<CCableMaterial> materials;
    };
    const Case cases[] = {
        {"counts, an empty item and a count without material",
         {{L"线缆", 3, L"RVV2x1.5,2*UTP5,,3*"}},
         {{L"RVV2x1.5", 1}, {L"UTP5", 2}, {L"", 3}}},
        {"a zero count and a count that is no number", {{L"线缆", 3, L"0*X,x*Y,*Z"}}, {{L"X", 0}, {L"x*Y", 1}, {L"*Z", 1}}},
        {"a count too large for a number stays in the material",
         {{L"线缆", 3, L"99999999999*A"}},
         {{L"99999999999*A", 1}}},
        {"two cable properties in order, others left out",
         {{L"线缆", 3, L"A"}, {L"功率", 3, L"15W"}, {L"线缆", 3, L"2*B"}},
         {{L"A", 1}, {L"B", 2}}},
        {"no cable property", {{L"功率", 3, L"15W"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDevice device;
        device.properties = c.properties;
        // The list starts with an entry of its own to show that the call replaces the contents
        // instead of appending, even when the device has no cable property and the result is
        // empty.
        std::vector<CCableMaterial> materials{{L"stale", 9}};
        PlaneLayout::GetCableMaterials(device, materials);
        EXPECT_EQ(materials, c.materials);
    }
}

TEST_F(PlaneToSystemDrawTest, StepAndLinkCablesTakeTheirCorners)
{
    struct Case {
        const char* name;
        cad::Point3d start, end;
        double step;
        cad::Point2dArray verts;
    };
    // The step is measured along x from the start and compared with the x distance, here 50. A
    // step of 60 is therefore taken as 0 and the cable turns along y at once. A step of 1e-5 drops
    // only the corner at the start's height; the run along y still lies at x = 1e-5.
    const Case cases[] = {
        {"level points: straight", {0, 0, 0}, {50, 0, 0}, 10, {{0, 0}, {50, 0}}},
        {"points one above the other: straight", {0, 0, 0}, {0, 40, 0}, 10, {{0, 0}, {0, 40}}},
        {"across by the step, along y, across", {0, 0, 0}, {50, 40, 0}, 10, {{0, 0}, {10, 0}, {10, 40}, {50, 40}}},
        {"a step beyond the distance counts as 0", {0, 0, 0}, {50, 40, 0}, 60, {{0, 0}, {0, 40}, {50, 40}}},
        {"a step of about 0 has no first corner", {0, 0, 0}, {50, 40, 0}, 1e-5, {{0, 0}, {1e-5, 40}, {50, 40}}},
    };
    // One pen serves all the cases, so the cable of the current case is the last stroke.
    CRecordingPen pen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OstrelCable* cable = Layout::AddStepCable(pen, c.start, c.end, c.step, Layout::kLayer);
        ASSERT_NE(cable, nullptr);
        EXPECT_EQ(cable->GetVerts(), c.verts);
        // The returned pointer is the very entity held by the stroke, so it must not be deleted by
        // the caller or used after the pen is gone.
        EXPECT_EQ(pen.Strokes().back().entity.get(), cable);
        EXPECT_EQ(pen.Strokes().back().layer, Layout::kLayer);
    }
    EXPECT_EQ(Layout::AddLinkCable(pen, {0, 0, 0}, {100, -50, 0}, 10, Layout::kLayer)->GetVerts(),
              (cad::Point2dArray{{0, 0}, {0, -60}, {100, -60}, {100, -50}}));
}

// The link cable runs horizontally at y = -50 - 10 = -60 from x = 0 to x = 100, so the texts are
// centred on x = 50. The second round has no materials and a length of 0: the material text is
// left out, but the length is still written, as 0m.
TEST_F(PlaneToSystemDrawTest, CableTextsSitAboveAndBelowTheHorizontalRun)
{
    Layout::Setting setting;
    setting.textStyleId = db()->textstyle();
    for (const double length : {12.5, 0.0}) {
        SCOPED_TRACE(length);
        CRecordingPen pen;
        OstrelCable* cable = Layout::AddLinkCable(pen, {0, 0, 0}, {100, -50, 0}, 10, Layout::kLayer);
        cable->SetCableLength(length);
        if (length > 0)
            cable->SetMaterials({{L"UTP5", 2}});
        Layout::AddCableTexts(*cable, setting, pen);
        const std::vector<const cad::Text*> texts = pen.OfType<cad::Text>();
        const std::vector<std::wstring> expected =
            length > 0 ? std::vector<std::wstring>{L"2*UTP5", L"12.5m"} : std::vector<std::wstring>{L"0m"};
        ASSERT_EQ(texts.size(), expected.size());
        // Stroke 0 is the cable itself, which is why text i is looked up as stroke 1 + i below.
        ASSERT_EQ(pen.Strokes().size(), 1 + texts.size()) << "texts only, after the cable";
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i]->textString(), expected[i]);
            EXPECT_EQ(pen.Strokes()[1 + i].layer, Layout::kLayer);
            EXPECT_DOUBLE_EQ(texts[i]->widthFactor(), 0.7);
            cad::Extents3d box;
            ASSERT_EQ(texts[i]->getGeomExtents(box), cad::Status::ok);
            EXPECT_NEAR((box.minPoint().x + box.maxPoint().x) / 2, 50, 0.1 * 3.5) << "centred on the run";
            // The bottom edge decides: the material text must lie wholly above the run, and the
            // length text must not.
            const bool above = box.minPoint().y > -60;
            EXPECT_EQ(above, expected[i] == L"2*UTP5");
        }
    }
}

// Holds a tree of a root and three children, each child leading to a different kind of entity or
// to none. Both tests draw the whole tree from the root with a column of 1500.
class PlaneToSystemKindsTest : public PlaneToSystemDrawTest {
protected:
    // A plain symbol with an attribute (a device the graph names by a block
    // reference), a device entity with a turned and scaled symbol, one
    // without a symbol, and a handle nothing answers to, under the first.
    void SetUp() override
    {
        // The base fixture goes first, so that what it prepares is in place before blocks and
        // devices are added.
        PlaneToSystemDrawTest::SetUp();
        CDwgScaleUtil::SetScale(100, 100, db());
        // The circle's radius of 40 and the attribute 60 above the centre come back in the tests:
        // the first gives the point where a cable leaves the root, the second the attribute's
        // place at -10000 + 60 = -9940.
        tagged_ = CBlockUtil::AddBlockDef(
            L"标记块", {new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, 40.0),
                        new cad::AttributeDefinition({0, 60, 0}, L"A1", L"TAG", L"")},
            db());
        const cad::ObjectId plain = CBlockUtil::InsertBlockRefWithAttribute(tagged_, {500, 500, 0}, 1.0, 0.0);
        const cad::ObjectId turned = addDevice({800, 500, 0}, {deviceWithCables(L"摄像机", L"2*UTP5,RVV2x1.0")});
        {
            cad::ObjectGuard<OstrelRDDevice> device(turned, cad::OpenMode::forWrite);
            // The scale of 2 and the turn of 0.5 differ from the defaults, so a copy that lost
            // them would be noticed.
            device->Set(symbol_, {800, 500, 0}, cad::Scale3d(2.0), 0.5);
        }
        // Set() is not called on this device, so it has no symbol to copy and is drawn as a box.
        auto* blockless = new OstrelRDDevice();
        blockless->SetDevices({deviceWithCables(L"控制器", L"RVV2x1.5")});
        const cad::ObjectId boxed = add(blockless);
        items_[L"001"].m_handle = handleOf(plain);
        // The values are the entity's handle, its parent's handle, the route length and the y
        // under the base. This child therefore stands at -10000 - 2000 = -12000 with a cable 1000
        // long.
        items_[L"001001"] = {handleOf(turned), handleOf(plain), 1000.0, -2000.0};
        items_[L"001002"] = {handleOf(boxed), handleOf(plain), 2000.0, -4000.0};
        items_[L"001003"] = {L"FFFFF", handleOf(plain), 3000.0, -6000.0};
        setting_.ptBase = {0, -10000, 0};
    }

    // Definition of the root's block, kept to check that the copy refers to the same one.
    cad::ObjectId tagged_;
    Layout::TreeItems items_;
    Layout::Setting setting_;
};

// Draws into memory and looks at the strokes. Four items give three copies, since the child with
// the unknown handle has nothing to copy, yet its cable is still drawn with its length.
TEST_F(PlaneToSystemKindsTest, CopiesEachKindOfDeviceAndMarksItsParentWithoutDuplicatingRecords)
{
    CRecordingPen pen;
    Layout(db()).DrawNode(items_, Layout::kRootCode, 1500, nullptr, nullptr, setting_, pen);

    const std::vector<const cad::BlockReference*> refs = pen.OfType<cad::BlockReference>();
    ASSERT_EQ(refs.size(), 3u) << "the missing device gets no copy";
    EXPECT_TRUE(pen.OfType<OstrelDeviceCollection>().empty()) << "no device record drawn twice";
    for (const CRecordingPen::Stroke& stroke : pen.Strokes())
        EXPECT_EQ(stroke.layer, Layout::kLayer);

    const cad::BlockReference* root = refs[0];
    EXPECT_EQ(root->blockTableRecord(), tagged_);
    EXPECT_EQ(root->position(), cad::Point3d(0, -10000, 0));
    EXPECT_EQ(CBlockUtil::GetBlockRefAttributePoints(root), (cad::Point3dArray{{0, -9940, 0}}))
        << "the attribute moves with its block";

    const cad::BlockReference* symbol = refs[1];
    EXPECT_EQ(symbol->blockTableRecord(), symbol_);
    EXPECT_EQ(symbol->position(), cad::Point3d(1500, -12000, 0));
    EXPECT_EQ(symbol->scaleFactors(), cad::Scale3d(2.0));
    EXPECT_DOUBLE_EQ(symbol->rotation(), 0.5);
    // Block names starting with *A are those of anonymous blocks, so the box gets a definition of
    // its own instead of a named symbol.
    EXPECT_EQ(CBlockUtil::GetBlkDefName(refs[2]).substr(0, 2), L"*A") << "a named box of the first device";

    // Every copy names the root's copy but the root, which names none.
    const auto strokeOf = [&](const cad::Entity* entity) { return pen.StrokeOf(entity).value(); };
    // Child and parent are given as stroke indexes, not handles. The root has a mark too, with an
    // empty parent.
    const auto& marks = pen.HandleReferences();
    ASSERT_EQ(marks.size(), 3u);
    for (std::size_t i = 0; i < marks.size(); ++i) {
        EXPECT_EQ(marks[i].nChild, strokeOf(refs[i]));
        EXPECT_EQ(marks[i].strApp, Layout::kParentApp);
        EXPECT_EQ(marks[i].parent, i == 0 ? std::nullopt : std::optional<std::size_t>(strokeOf(root)));
    }

    // One cable per child, each with the route length in metres and the
    // cables of the first device of the child's entity.
    const std::vector<const OstrelCable*> cables = pen.OfType<OstrelCable>();
    ASSERT_EQ(cables.size(), 3u);
    const std::vector<std::pair<double, std::wstring>> expected = {
        {1000, L"2*UTP5,RVV2x1.0"}, {2000, L"RVV2x1.5"}, {3000, L""}};
    // Cable i belongs to child i + 1. The last one leads to the missing device: the length comes
    // from the item and stays 3000, but the materials come from the entity and are empty.
    for (std::size_t i = 0; i < cables.size(); ++i) {
        EXPECT_DOUBLE_EQ(cables[i]->GetCableLength(), expected[i].first);
        EXPECT_EQ(cables[i]->GetCableMaterialString(), expected[i].second);
    }
    // The missing device's cable ends a third of nothing left of its column.
    EXPECT_EQ(cables[2]->GetVerts().back(), cad::Point2d(1500, -16000));
}

// Draws the same tree through the database pen and checks what the recording cannot show: the
// handles given to the copies, the parent marks read back and the number of entities in the plan.
TEST_F(PlaneToSystemKindsTest, PostedCopiesNameTheirParentsCopyAndLeaveThePlanAsItWas)
{
    const int planSize = static_cast<int>(CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size());
    CDatabasePen pen(db());
    Layout(db()).DrawNode(items_, Layout::kRootCode, 1500, nullptr, nullptr, setting_, pen);
    // The marks can be read as handles only from here on, so everything below has to follow this
    // call.
    pen.Post();

    const std::vector<cad::ObjectId> refs = onLayer(cad::BlockReference::desc());
    ASSERT_EQ(refs.size(), 3u);
    EXPECT_TRUE(onLayer(OstrelDeviceCollection::desc()).empty());
    // What was added in total must equal what lies on the layer, so a stray entity elsewhere would
    // break the sum.
    EXPECT_EQ(static_cast<int>(CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size()),
              planSize + static_cast<int>(CDwgDatabaseUtil::GetAllEntityIds(Layout::kLayer, db()).size()));
    EXPECT_EQ(parentOf(refs[0]), L"");
    EXPECT_EQ(parentOf(refs[1]), handleOf(refs[0]));
    EXPECT_EQ(parentOf(refs[2]), handleOf(refs[0]));
    EXPECT_EQ(CBlockUtil::GetBlockRefAttributePoints(refs[0]), (cad::Point3dArray{{0, -9940, 0}}));
    // The box's definition is made right before its reference, after the
    // copies drawn before it, as drawing each at once gave the handles.
    cad::ObjectGuard<cad::BlockReference> box(refs[2], cad::OpenMode::forRead);
    const cad::Handle definition = box->blockTableRecord().handle();
    // Handles grow in the order objects are added, so the comparison proves that the definition
    // came after the second copy and before its own reference.
    EXPECT_LT(refs[1].handle(), definition);
    EXPECT_LT(definition, refs[2].handle());
    // The first cable starts a third of the root's width right of its
    // centre (the first of three children) and is cut back to where it
    // leaves the root's circle (radius 40) downwards.
    cad::Extents3d rootBox;
    // The width is measured on the posted copy instead of being written down as a number, as the
    // cable's start depends on the copy's real extents.
    ASSERT_TRUE(CExtentUtil::GetExtent(refs[0], rootBox));
    const double x = CExtentUtil::GetWidth(rootBox) / 3;
    const std::vector<cad::ObjectId> cables = onLayer(OstrelCable::desc());
    ASSERT_EQ(cables.size(), 3u);
    const cad::Point2d first = vertsOf(cables[0]).front();
    EXPECT_NEAR(first.x, x, 1e-6);
    // A point on the circle satisfies x * x + y * y = 40 * 40 around the centre, and the cable
    // leaves through the lower half. For a width of 80, x is about 26.67 and y about -10000 -
    // 29.81 = -10029.81.
    EXPECT_NEAR(first.y, -10000 - std::sqrt(40 * 40 - x * x), 1e-6);
}

} // namespace
