#include "main/sysdwg/CPlaneToSystemCmd.h"

#include "PlaneToSystemTestSupport.h"

#include "host/database/entities/BlockReference.h"
#include "host/platform/Format.h"

#include <string>
#include <vector>

namespace {

TEST_F(PlaneToSystemDrawTest, DrawsTheTreeOfThePickedDeviceAndNothingWithoutAPick)
{
    CDwgScaleUtil::SetScale(100, 100, db());
    addTray({0, 0, 0}, {10000, 0, 0});
    const cad::ObjectId start = addDevice({1000, 140, 0}, {deviceWithCables(L"主机", nullptr)});
    for (const double x : {4000.0, 7000.0, 9000.0})
        addDevice({x, 140, 0}, {deviceWithCables(L"终端", L"UTP5")});
    const std::size_t planSize = CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size();
    ASSERT_TRUE(build());
    Layout::TreeItems items;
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
        EXPECT_EQ(parentOf(refs[k]), k == 0 ? std::wstring() : handleOf(refs[0])) << "the parent's copy, once posted";
    }
    for (std::size_t k = 0; k < cables.size(); ++k) {
        cad::ObjectGuard<OstrelCable> cable(cables[k], cad::OpenMode::forRead);
        const std::wstring code = cad::format(L"001%03d", static_cast<int>(k + 1));
        EXPECT_NEAR(cable->GetCableLength(), items[code].m_pathLength, 1e-9) << k;
        EXPECT_EQ(cable->GetCableMaterialString(), L"UTP5");
    }
    EXPECT_EQ(CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size(),
              planSize + CDwgDatabaseUtil::GetAllEntityIds(Layout::kLayer, db()).size())
        << "the plan is left as it was";
}

} // namespace
