#include "main/sysdwg/CPlaneToSystemCmd.h"

#include "main/topology/TopologyBuildTestSupport.h"

#include "appcommon/projectdb/CDevice.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/drawing/CXDataUtil.h"
#include "entities/device/CCableMaterial.h"

#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Text.h"
#include "host/platform/Format.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using PlaneItems = CPlaneToSystemCmd::TreeItems;
const wchar_t* const kPlaneSystemLayer = L"系统图";
const wchar_t* const kPlaneParentApp = L"System_Parent_Device_App";

PlaneItems PlaneItemsOf(std::initializer_list<const wchar_t*> codes)
{
    PlaneItems items;
    for (const wchar_t* code : codes)
        items[code].m_handle = code;
    return items;
}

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
        PlaneItems items = c.items;
        for (auto& [code, item] : items)
            item.m_layoutY = 99;
        bool firstLeaf = true;
        double y = 5;
        CPlaneToSystemCmd::LayoutTree(items, L"001", 10, firstLeaf, y);
        for (const auto& [code, expected] : c.y)
            EXPECT_EQ(items[code].m_layoutY, expected) << std::string(code.begin(), code.end());
        EXPECT_FALSE(firstLeaf);
    }
    // Children are counted 1, 2, 3 ... up to the first gap.
    EXPECT_EQ(CPlaneToSystemCmd::GetChildCount(PlaneItemsOf({L"001", L"001001", L"001003"}), L"001"), 1);
    EXPECT_EQ(CPlaneToSystemCmd::GetChildCount(PlaneItemsOf({L"001", L"001002"}), L"001"), 0);
}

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
        std::vector<CCableMaterial> materials{{L"stale", 9}};
        CPlaneToSystemCmd::GetCableMaterials(device, materials);
        EXPECT_EQ(materials, c.materials);
    }
}

class PlaneToSystemDrawTest : public TopologyBuildTest {
protected:
    void SetUp() override
    {
        TopologyBuildTest::SetUp();
        CLayerUtil::Add(kPlaneSystemLayer, 7, db());
    }

    static cad::Point2dArray vertsOf(const cad::ObjectId& id)
    {
        cad::ObjectGuard<OstrelCable> cable(id, cad::OpenMode::forRead);
        return cable ? cable->GetVerts() : cad::Point2dArray();
    }
    std::vector<cad::ObjectId> onLayer(const cad::RxClass* kind) const
    {
        std::vector<cad::ObjectId> found;
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(kPlaneSystemLayer, db()))
            if (id.objectClass() && id.objectClass()->isDerivedFrom(kind))
                found.push_back(id);
        return found;
    }
    static std::wstring parentOf(const cad::ObjectId& id)
    {
        std::wstring handle = L"none";
        CXDataUtil::GetString(id, kPlaneParentApp, handle);
        return handle;
    }
    static std::vector<std::wstring> textsOf(const std::vector<cad::ObjectId>& ids)
    {
        std::vector<std::wstring> texts;
        for (const cad::ObjectId& id : ids) {
            cad::ObjectGuard<cad::Text> text(id, cad::OpenMode::forRead);
            texts.push_back(text->textString());
        }
        return texts;
    }
    static CDevice deviceWithCables(const wchar_t* name, const wchar_t* cables)
    {
        CDevice device = DeviceAt(1.0);
        device.Name = name;
        device.properties.emplace_back(L"直接连接线槽", 0, L"1");
        if (cables)
            device.properties.emplace_back(L"线缆", 3, cables);
        return device;
    }
};

TEST_F(PlaneToSystemDrawTest, StepAndLinkCablesTakeTheirCorners)
{
    struct Case {
        const char* name;
        cad::Point3d start, end;
        double step;
        cad::Point2dArray verts;
    };
    const Case cases[] = {
        {"level points: straight", {0, 0, 0}, {50, 0, 0}, 10, {{0, 0}, {50, 0}}},
        {"points one above the other: straight", {0, 0, 0}, {0, 40, 0}, 10, {{0, 0}, {0, 40}}},
        {"across by the step, along y, across", {0, 0, 0}, {50, 40, 0}, 10, {{0, 0}, {10, 0}, {10, 40}, {50, 40}}},
        {"a step beyond the distance counts as 0", {0, 0, 0}, {50, 40, 0}, 60, {{0, 0}, {0, 40}, {50, 40}}},
        {"a step of about 0 has no first corner", {0, 0, 0}, {50, 40, 0}, 1e-5, {{0, 0}, {1e-5, 40}, {50, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vertsOf(CPlaneToSystemCmd::AddStepCable(c.start, c.end, c.step, kPlaneSystemLayer)), c.verts);
    }
    EXPECT_EQ(vertsOf(CPlaneToSystemCmd::AddLinkCable({0, 0, 0}, {100, -50, 0}, 10, kPlaneSystemLayer)),
              (cad::Point2dArray{{0, 0}, {0, -60}, {100, -60}, {100, -50}}));
}

TEST_F(PlaneToSystemDrawTest, CableTextsSitAboveAndBelowTheHorizontalRun)
{
    CPlaneToSystemCmd command;
    for (const double length : {12.5, 0.0}) {
        SCOPED_TRACE(length);
        const cad::ObjectId id = CPlaneToSystemCmd::AddLinkCable({0, 0, 0}, {100, -50, 0}, 10, kPlaneSystemLayer);
        const std::size_t before = CDwgDatabaseUtil::GetAllEntityIds(kPlaneSystemLayer, db()).size();
        {
            cad::ObjectGuard<OstrelCable> cable(id, cad::OpenMode::forWrite);
            cable->SetCableLength(length);
            if (length > 0)
                cable->SetMaterials({{L"UTP5", 2}});
            command.AddCableTexts(cable.object());
        }
        const cad::ObjectIdArray all = CDwgDatabaseUtil::GetAllEntityIds(kPlaneSystemLayer, db());
        const std::vector<cad::ObjectId> added(all.begin() + static_cast<long>(before), all.end());
        const std::vector<std::wstring> expected =
            length > 0 ? std::vector<std::wstring>{L"2*UTP5", L"12.5m"} : std::vector<std::wstring>{L"0m"};
        ASSERT_EQ(textsOf(added), expected);
        for (const cad::ObjectId& text : added) {
            cad::Extents3d box;
            ASSERT_TRUE(CExtentUtil::GetExtent(text, box));
            EXPECT_NEAR((box.minPoint().x + box.maxPoint().x) / 2, 50, 0.1 * 3.5) << "centred on the run";
            const bool above = box.minPoint().y > -60;
            EXPECT_EQ(above, textsOf({text})[0] == L"2*UTP5");
        }
    }
}

TEST_F(PlaneToSystemDrawTest, CopiesEachKindOfDeviceAndMarksItsParentWithoutDuplicatingRecords)
{
    CDwgScaleUtil::SetScale(100, 100, db());
    // A plain symbol with an attribute stands for a device the graph names
    // by a block reference.
    const cad::ObjectId tagged = CBlockUtil::AddBlockDef(
        L"标记块", {new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, 40.0),
                    new cad::AttributeDefinition({0, 60, 0}, L"A1", L"TAG", L"")},
        db());
    const cad::ObjectId plain = CBlockUtil::InsertBlockRefWithAttribute(tagged, {500, 500, 0}, 1.0, 0.0);
    const cad::ObjectId turned = addDevice({800, 500, 0}, {deviceWithCables(L"摄像机", L"2*UTP5,RVV2x1.0")});
    {
        cad::ObjectGuard<OstrelRDDevice> device(turned, cad::OpenMode::forWrite);
        device->Set(symbol_, {800, 500, 0}, cad::Scale3d(2.0), 0.5);
    }
    auto* blockless = new OstrelRDDevice();
    blockless->SetDevices({deviceWithCables(L"控制器", L"RVV2x1.5")});
    const cad::ObjectId boxed = add(blockless);
    const int holdersBefore = static_cast<int>(CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size());

    PlaneItems items;
    items[L"001"].m_handle = handleOf(plain);
    items[L"001001"] = {handleOf(turned), handleOf(plain), 1000.0, -2000.0};
    items[L"001002"] = {handleOf(boxed), handleOf(plain), 2000.0, -4000.0};
    items[L"001003"] = {L"FFFFF", handleOf(plain), 3000.0, -6000.0};
    CPlaneToSystemCmd command;
    command.DrawNode({0, -10000, 0}, items, L"001", 1500, kPlaneSystemLayer, L"", cad::ObjectId());

    const std::vector<cad::ObjectId> refs = onLayer(cad::BlockReference::desc());
    ASSERT_EQ(refs.size(), 3u) << "the missing device gets no copy";
    EXPECT_TRUE(onLayer(OstrelDeviceCollection::desc()).empty()) << "no device record drawn twice";
    EXPECT_EQ(static_cast<int>(CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size()),
              holdersBefore + static_cast<int>(CDwgDatabaseUtil::GetAllEntityIds(kPlaneSystemLayer, db()).size()));

    cad::ObjectGuard<cad::BlockReference> root(refs[0], cad::OpenMode::forRead);
    EXPECT_EQ(root->blockTableRecord(), tagged);
    EXPECT_EQ(root->position(), cad::Point3d(0, -10000, 0));
    EXPECT_EQ(CBlockUtil::GetBlockRefAttributePoints(root.object()), (cad::Point3dArray{{0, -9940, 0}}))
        << "the attribute moves with its block";
    EXPECT_EQ(parentOf(refs[0]), L"");
    const std::wstring rootHandle = handleOf(refs[0]);

    cad::ObjectGuard<cad::BlockReference> symbol(refs[1], cad::OpenMode::forRead);
    EXPECT_EQ(symbol->blockTableRecord(), symbol_);
    EXPECT_EQ(symbol->position(), cad::Point3d(1500, -12000, 0));
    EXPECT_EQ(symbol->scaleFactors(), cad::Scale3d(2.0));
    EXPECT_DOUBLE_EQ(symbol->rotation(), 0.5);
    EXPECT_EQ(parentOf(refs[1]), rootHandle);

    cad::ObjectGuard<cad::BlockReference> box(refs[2], cad::OpenMode::forRead);
    EXPECT_EQ(CBlockUtil::GetBlkDefName(box.object()).substr(0, 2), L"*A") << "a named box of the first device";
    EXPECT_EQ(parentOf(refs[2]), rootHandle);

    // One cable per child, each with the route length in metres and the
    // cables of the first device of the child's entity.
    const std::vector<cad::ObjectId> cables = onLayer(OstrelCable::desc());
    ASSERT_EQ(cables.size(), 3u);
    const std::vector<std::pair<double, std::wstring>> expected = {
        {1000, L"2*UTP5,RVV2x1.0"}, {2000, L"RVV2x1.5"}, {3000, L""}};
    for (std::size_t i = 0; i < cables.size(); ++i) {
        cad::ObjectGuard<OstrelCable> cable(cables[i], cad::OpenMode::forRead);
        EXPECT_DOUBLE_EQ(cable->GetCableLength(), expected[i].first);
        EXPECT_EQ(cable->GetCableMaterialString(), expected[i].second);
    }
    // The missing device's cable ends a third of nothing left of its column.
    EXPECT_EQ(vertsOf(cables[2]).back(), cad::Point2d(1500, -16000));
}

TEST_F(PlaneToSystemDrawTest, DrawsTheTreeOfThePickedDeviceAndNothingWithoutAPick)
{
    CDwgScaleUtil::SetScale(100, 100, db());
    addTray({0, 0, 0}, {10000, 0, 0});
    const cad::ObjectId start = addDevice({1000, 140, 0}, {deviceWithCables(L"主机", nullptr)});
    for (const double x : {4000.0, 7000.0, 9000.0})
        addDevice({x, 140, 0}, {deviceWithCables(L"终端", L"UTP5")});
    const std::size_t planSize = CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size();
    ASSERT_TRUE(build());
    PlaneItems items;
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
    const std::vector<cad::ObjectId> refs = onLayer(cad::BlockReference::desc());
    const std::vector<cad::ObjectId> cables = onLayer(OstrelCable::desc());
    ASSERT_EQ(cables.size(), 3u);
    // Devices 100 wide: the step is 200, the column 300.
    for (std::size_t k = 0; k < refs.size(); ++k) {
        cad::ObjectGuard<cad::BlockReference> ref(refs[k], cad::OpenMode::forRead);
        const double level = k == 0 ? 0 : 1, leaf = k == 0 ? 0 : static_cast<double>(k - 1);
        EXPECT_EQ(ref->position(), cad::Point3d(300 * level, -10000 - 200 * leaf, 0)) << k;
    }
    for (std::size_t k = 0; k < cables.size(); ++k) {
        cad::ObjectGuard<OstrelCable> cable(cables[k], cad::OpenMode::forRead);
        const std::wstring code = cad::format(L"001%03d", static_cast<int>(k + 1));
        EXPECT_NEAR(cable->GetCableLength(), items[code].m_pathLength, 1e-9) << k;
        EXPECT_EQ(cable->GetCableMaterialString(), L"UTP5");
    }
    EXPECT_EQ(CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size(),
              planSize + CDwgDatabaseUtil::GetAllEntityIds(kPlaneSystemLayer, db()).size())
        << "the plan is left as it was";
}

} // namespace
