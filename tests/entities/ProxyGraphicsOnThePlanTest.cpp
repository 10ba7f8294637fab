// The sample plan after the demo, with one entity of each class of the
// module the demo does not draw, saved: an independent reader
// (ezdxf.proxygraphic) decodes the proxy graphics of every entity into the
// kinds of primitive the entity draws for proxy graphics, over the entity's
// own extents; the drawing read back and saved again keeps them.
#include "common/drawing/DrawingTestFixture.h"
#include "host/dxf/DecodedProxyGraphics.h"
#include "host/dxf/ProxyKindRecorder.h"

#include "entities/device/OstrelBasePoint.h"
#include "entities/device/OstrelCable.h"
#include "entities/device/OstrelDeviceRect.h"
#include "entities/device/OstrelFloorExtent.h"
#include "entities/device/OstrelLocationExtent.h"
#include "entities/device/OstrelNodeLinkTree.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelRDRoom.h"
#include "entities/device/OstrelRdAxisGrid.h"
#include "entities/device/OstrelRdJiGui.h"
#include "entities/device/OstrelRectangle.h"
#include "entities/device/OstrelSmartCable.h"
#include "entities/tray/OstrelChannel.h"
#include "entities/tray/OstrelCross.h"
#include "entities/tray/OstrelSRBridge.h"
#include "entities/tray/OstrelVerticalLink.h"

#include "host/database/BlockTable.h"
#include "host/editor/AppMsg.h"
#include "host/geometry/Scale3d.h"
#include "host/graphics/GiExtentsCollector.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

// The module's entry, as the host calls it.
extern "C" int acrxEntryPoint(cad::AppMsg message, void* appId);

namespace fs = std::filesystem;

namespace {

// An entity of a class the demo does not draw, placed on a free part of the
// plan (north of the offices, y above 17000).
using PlanEntityMaker = cad::Entity* (*)(cad::Database& db);

cad::Entity* PlanRiser(cad::Database&)
{
    auto* riser = new OstrelVerticalLink();
    riser->SetStartPoint({2000, 18000, 3000});
    riser->SetDirection({0, 1, 0});
    return riser;
}

cad::Entity* PlanReducer(cad::Database&)
{
    auto* reducer = new OstrelSRBridge();
    reducer->SetStartPoint({4000, 18000, 3000});
    reducer->SetLength(1500);
    reducer->SetStartWidth(400);
    reducer->SetEndWidth(200);
    return reducer;
}

cad::Entity* PlanCross(cad::Database&) { return new OstrelCross({8000, 18500, 3000}, 900.0, 300.0, 100.0, 0.3); }

cad::Entity* PlanTrench(cad::Database&)
{
    auto* trench = new OstrelChannel();
    trench->SetStartPoint({10000, 18000, -800});
    trench->SetEndPoint({14000, 18000, -800});
    trench->SetBracketStyle(OstrelChannel::kHalfWidthBrackets);
    return trench;
}

cad::Entity* PlanCable(cad::Database&)
{
    auto* cable = new OstrelCable({15000, 18000, 2800}, {19000, 19000, 2800});
    cable->SetMaterials({CCableMaterial(L"RVS-2×1.5", 2)});
    return cable;
}

cad::Entity* PlanSmartCable(cad::Database&) { return new OstrelSmartCable({20000, 18000}, {23000, 19500}, true, true, 300); }

cad::Entity* PlanNodeLinks(cad::Database&)
{
    auto* tree = new OstrelNodeLinkTree();
    tree->SetLineWidth(100.0);
    tree->AppendNodes({24000, 18000, 0}, {25000, 19000, 0});
    tree->AppendNodes({25000, 19000, 0}, {26000, 18000, 0});
    return tree;
}

cad::Entity* PlanRoom(cad::Database& db)
{
    return new OstrelRDRoom({{27000, 17500}, {30000, 17500}, {30000, 20000}, {27000, 20000}}, {0.0, 0.0, 0.3, 0.0},
                            L"设备间", db.textstyle(), 300.0, 0.7);
}

cad::Entity* PlanDevice(cad::Database& db)
{
    // A smoke detector of the library, as the demo inserted them.
    auto* table = cad::BlockTable::cast(db.blockTableId().object());
    auto* device = new OstrelRDDevice();
    device->Set(table ? table->getAt(L"106") : cad::ObjectId(), {31000, 18500, 0}, cad::Scale3d(1.0, 1.0, 1.0), 0.0);
    return device;
}

cad::Entity* PlanCabinet(cad::Database& db)
{
    return new OstrelRdJiGui({33000, 18500, 0}, 600, 600, 2000, L"机柜1", db.textstyle(), 250.0, 0.75);
}

cad::Entity* PlanDeviceRect(cad::Database& db)
{
    auto* rect = new OstrelDeviceRect({35000, 18000, 0}, 1200, 600);
    rect->SetName(L"交换机");
    rect->SetTextHeight(200.0);
    rect->SetWidthFactor(0.8);
    rect->SetTextStyleId(db.textstyle());
    return rect;
}

cad::Entity* PlanAxisGrid(cad::Database&)
{
    auto* grid = new OstrelRdAxisGrid();
    grid->SetAGName(L"轴网");
    grid->HorizontalAxiss({{L"1", 0.0}, {L"2", 7200.0}, {L"3", 14400.0}});
    grid->VerticalAxiss({{L"A", 0.0}, {L"B", 7200.0}});
    return grid;
}

cad::Entity* PlanFloorExtent(cad::Database& db)
{
    return new OstrelFloorExtent({0, 0, 0}, {{-500, -500}, {43700, -500}, {43700, 17300}, {-500, 17300}}, {}, L"1F",
                                 L"办公", db.textstyle(), 500.0, 250.0);
}

cad::Entity* PlanLocationExtent(cad::Database& db)
{
    return new OstrelLocationExtent({{14400, 9600}, {18000, 9600}, {18000, 16800}, {14400, 16800}}, {}, L"弱电间",
                                    db.textstyle(), 250.0, 0.0);
}

cad::Entity* PlanBasePoint(cad::Database&)
{
    auto* point = new OstrelBasePoint();
    point->SetInsertPoint({0, 0, 0});
    return point;
}

cad::Entity* PlanRectangle(cad::Database&) { return new OstrelRectangle({37000, 17500}, {40000, 19500}); }

// The concrete classes of the module; those without a maker the demo draws.
// Most classes' own extents are those of what they draw; the others' cover,
// by their definition, a part of it only.
const struct {
    const wchar_t* className;
    PlanEntityMaker make;
    bool ownExtentsAreDrawn;
} kModuleClasses[] = {
    {L"OstrelBridge", nullptr, true},
    {L"OstrelElbow", nullptr, true},
    {L"OstrelTee", nullptr, true},
    {L"OstrelCablePath", nullptr, false},  // its polyline with its width; proxies show the thin vertex line
    {L"OstrelWcDimension", nullptr, false}, // its lead line and shelf, without the texts
    {L"OstrelLeadSymbol", nullptr, false},  // its two ends
    {L"OstrelVerticalLink", PlanRiser, true},
    {L"OstrelSRBridge", PlanReducer, true},
    {L"OstrelCross", PlanCross, true},
    {L"OstrelChannel", PlanTrench, true},
    {L"OstrelCable", PlanCable, true},
    {L"OstrelSmartCable", PlanSmartCable, true},
    {L"OstrelNodeLinkTree", PlanNodeLinks, true},
    {L"OstrelRDRoom", PlanRoom, true},
    {L"OstrelRDDevice", PlanDevice, false},       // its symbol, without the number the demo gives it
    {L"OstrelRdJiGui", PlanCabinet, true},
    {L"OstrelDeviceRect", PlanDeviceRect, true},
    {L"OstrelRdAxisGrid", PlanAxisGrid, false},         // the axes' corners, without bubbles and names
    {L"OstrelFloorExtent", PlanFloorExtent, false},     // its boundary, without the base mark
    {L"OstrelLocationExtent", PlanLocationExtent, false}, // its boundary, without the names
    {L"OstrelBasePoint", PlanBasePoint, false},         // its point, without the mark
    {L"OstrelRectangle", PlanRectangle, true},
};

std::string Utf8(const std::wstring& text) { return cad::toUtf8(text); }

} // namespace

class ProxyGraphicsOnThePlanTest : public DrawingTest {
protected:
    // The demo runs once per run of the suite, as tools/run-demo.sh runs it:
    // cadhost in a copy of the application folder (placing devices records
    // their last use in its project database) with samples/demo.scr.
    static void SetUpTestSuite()
    {
        folder_ = dxftest::scratchDir("plan_proxies");
        const char* staged = std::getenv("WCS_APP_DIR");
        if (!staged)
            return;
        const fs::path app = folder_ / "app";
        fs::copy(staged, app, fs::copy_options::recursive);
        const fs::path demo = folder_ / "demo.dxf";
        const std::string command = "cd '" + (app / "Sys18").string() + "' && ./cadhost --script '" +
                                    (dxftest::sourceDir() / "samples" / "demo.scr").string() + "' --save '" +
                                    demo.string() + "' > '" + (folder_ / "demo.log").string() + "' 2>&1";
        demoMade_ = std::system(command.c_str()) == 0 && fs::exists(demo);
    }
    static void TearDownTestSuite() { fs::remove_all(folder_); }

    void SetUp() override
    {
        DrawingTest::SetUp();
        if (!dxftest::haveChecker())
            GTEST_SKIP() << "ezdxf (python3-ezdxf) is not usable";
        ASSERT_TRUE(demoMade_) << "the demo did not run: " << dxftest::readFile(folder_ / "demo.log");
        ASSERT_EQ(acrxEntryPoint(cad::AppMsg::init, nullptr), 0);
        ASSERT_EQ(db()->readDwgFile(dxftest::wide(folder_ / "demo.dxf")), cad::Status::ok);
        for (const auto& row : kModuleClasses)
            if (row.make)
                add(row.make(*db()));
    }
    void TearDown() override
    {
        DrawingTest::TearDown();
        acrxEntryPoint(cad::AppMsg::unload, nullptr);
    }

    // The module's entities of model space, by handle.
    std::map<std::string, cad::ObjectId> ModuleEntities() const
    {
        std::map<std::string, cad::ObjectId> entities;
        cad::ObjectGuard<cad::BlockTableRecord> space(db()->modelSpaceId(), cad::OpenMode::forRead);
        for (const cad::ObjectId& id : space->entityIds())
            if (std::wstring(id.objectClass()->name()).rfind(L"Ostrel", 0) == 0)
                entities[id.handle().toAscii()] = id;
        return entities;
    }

    fs::path Save(const char* name) const
    {
        const fs::path path = folder_ / name;
        EXPECT_EQ(db()->saveAs(dxftest::wide(path)), cad::Status::ok);
        return path;
    }

    static inline fs::path folder_;
    static inline bool demoMade_ = false;
};

TEST_F(ProxyGraphicsOnThePlanTest, EveryEntityDecodesToWhatItDrawsWhereItDrawsIt)
{
    const fs::path saved = Save("plan.dxf");
    proxytest::DecodedFiles decoded;
    std::string output;
    ASSERT_TRUE(proxytest::decodeProxyGraphics({saved}, decoded, output)) << output;
    const auto& file = decoded[saved.string()];

    std::set<std::wstring> classesSeen;
    for (const auto& [handle, id] : ModuleEntities()) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        const std::wstring className = entity->isA()->name();
        SCOPED_TRACE(Utf8(className) + " " + handle);
        classesSeen.insert(className);
        ASSERT_EQ(file.count(handle), 1u);
        const proxytest::DecodedEntity& graphics = file.at(handle);
        EXPECT_EQ(proxytest::kindsOf(graphics), ProxyKindRecorder::kindsDrawnBy(entity.object()));
        // Where the host measures what the entity draws for proxy graphics,
        // and over the entity's own extents where those are what it draws.
        cad::GiExtentsCollector drawn(db(), cad::RegenType::saveWorldDrawForProxy);
        drawn.draw(entity.object());
        const cad::Extents3d decodedExtents = proxytest::extentsOf(graphics);
        EXPECT_TRUE(proxytest::samePlanExtents(decodedExtents, drawn.extents()));
        const auto row = std::find_if(std::begin(kModuleClasses), std::end(kModuleClasses),
                                      [&](const auto& r) { return className == r.className; });
        ASSERT_NE(row, std::end(kModuleClasses));
        cad::Extents3d own;
        ASSERT_EQ(entity->getGeomExtents(own), cad::Status::ok);
        if (row->ownExtentsAreDrawn) {
            EXPECT_TRUE(proxytest::samePlanExtents(decodedExtents, own));
        }
    }
    for (const auto& row : kModuleClasses)
        EXPECT_EQ(classesSeen.count(row.className), 1u) << Utf8(row.className) << " is not on the plan";
}

TEST_F(ProxyGraphicsOnThePlanTest, ReadingBackAndSavingAgainKeepsTheProxyGraphics)
{
    const fs::path saved = Save("plan.dxf");
    cad::Database back(false, true);
    ASSERT_EQ(back.readDwgFile(dxftest::wide(saved)), cad::Status::ok);
    const fs::path again = folder_ / "again.dxf";
    ASSERT_EQ(back.saveAs(dxftest::wide(again)), cad::Status::ok);
    proxytest::DecodedFiles decoded;
    std::string output;
    ASSERT_TRUE(proxytest::decodeProxyGraphics({saved, again}, decoded, output)) << output;
    const auto& first = decoded[saved.string()];
    const auto& second = decoded[again.string()];
    const auto entities = ModuleEntities();
    EXPECT_EQ(first.size(), entities.size());
    for (const auto& [handle, id] : entities) {
        SCOPED_TRACE(handle);
        ASSERT_EQ(first.count(handle), 1u);
        ASSERT_EQ(second.count(handle), 1u);
        EXPECT_EQ(second.at(handle).digest, first.at(handle).digest);
    }
}
