#include "main/sysdwg/CStandardSystemDrawingCmd.h"
#include "main/sysdwg/CStandardSystemLayout.h"
#include "main/sysdwg/CStdSysDwgChild.h"
#include "main/sysdwg/CStdSysDwgRoute.h"

#include "appcommon/DeviceDrawingTestSupport.h"

#include "appcommon/COptionUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CRecordingPen.h"
#include "common/drawing/CTextUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "host/database/Dictionary.h"
#include "entities/device/OstrelDeviceRect.h"
#include "entities/device/OstrelRdJiGui.h"
#include "host/ui/Resources.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// A drawing with child devices whose symbols are circles of a given
// diameter, and the command's settings prepared as a run prepares them.
class StandardSystemDrawingTest : public DeviceDrawingTest {
protected:
    void SetUp() override
    {
        DeviceDrawingTest::SetUp();
        OstrelDeviceRect::rxInit();
        cad::RxClass::buildClassHierarchy();
        command_.PrepareSettings();
    }

    // A device entity at the point holding devices of these names.
    cad::ObjectId child(const cad::Point3d& at, double diameter, const std::vector<std::wstring>& names)
    {
        const cad::ObjectId block = CBlockUtil::AddBlockDef(L"符号" + std::to_wstring(++blocks_),
                                                            {new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis,
                                                                             diameter / 2)},
                                                            db());
        std::vector<CDevice> devices;
        for (const std::wstring& name : names) {
            CDevice device;
            device.Name = name;
            device.identity.SetRoomDeviceSequence(static_cast<int>(devices.size()) + 1);
            devices.push_back(device);
        }
        auto* entity = new OstrelRDDevice();
        entity->Set(block, at, cad::Scale3d(1.0), 0.0);
        entity->SetDevices(devices);
        return add(entity);
    }
    static CStdSysDwgRoute routeTo(const cad::ObjectId& id, double length)
    {
        CStdSysDwgRoute route;
        route.m_dLength = length;
        route.m_strHandle = id.handle().toString();
        return route;
    }

    template <class T>
    std::vector<cad::ObjectId> drawn() const
    {
        std::vector<cad::ObjectId> found;
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db())) {
            cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
            if (entity->isKindOf(T::desc()) && !entity->isKindOf(OstrelRDDevice::desc()) &&
                entity->layer() == L"标准版系统图")
                found.push_back(id);
        }
        return found;
    }
    // The drawing of the routes, laid out with the parent at the origin
    // into the recording, every stroke on the drawing's layer.
    void layOut(const std::wstring& parent, const std::vector<CStdSysDwgRoute>& routes)
    {
        CStandardSystemLayout::Setting setting;
        setting.textStyleId = COptionUtil::GetTextStyleId(L"弱电文字");
        pen_.emplace();
        const CStandardSystemLayout::Rows rows = CStandardSystemLayout::CollectRows(routes);
        CStandardSystemLayout::DrawLayout({0, 0, 0}, parent, rows.children, rows.ColumnOffset(), rows.RowPitch(),
                                          setting, *pen_);
        for (const CRecordingPen::Stroke& stroke : pen_->Strokes())
            EXPECT_EQ(stroke.layer, L"标准版系统图");
    }
    std::vector<std::vector<cad::Point2d>> links() const
    {
        std::vector<std::vector<cad::Point2d>> found;
        for (const cad::Polyline* line : pen_->OfType<cad::Polyline>()) {
            std::vector<cad::Point2d> vertices;
            for (unsigned i = 0; i < line->numVerts(); ++i) {
                cad::Point2d vertex;
                line->getPointAt(i, vertex);
                vertices.push_back(vertex);
            }
            found.push_back(vertices);
        }
        return found;
    }
    struct Placed {
        std::wstring text;
        cad::Point3d at;
    };
    // Texts with their alignment points.
    std::vector<Placed> texts() const
    {
        std::vector<Placed> found;
        for (const cad::Text* text : pen_->OfType<cad::Text>())
            found.push_back({text->textString(), text->alignmentPoint()});
        return found;
    }
    double widthOf(const std::wstring& text) const
    {
        double width = 0, height = 0;
        CTextUtil::GetTextHeightAndWidth(text.c_str(), 300, 0.7, COptionUtil::GetTextStyleId(L"弱电文字"), width,
                                         height);
        return width;
    }

    CStandardSystemDrawingCmd command_;
    std::optional<CRecordingPen> pen_;
    int blocks_ = 0;
};

// Rows a row pitch of 4 child heights apart, centred on the parent, each
// link turning half a column offset (5 child widths) out; one child is a
// straight line at the parent's height.
TEST_F(StandardSystemDrawingTest, ChildrenStandInOneColumnCentredOnTheParent)
{
    struct Case {
        const char* what;
        int children;
        std::vector<double> rows;
    };
    for (const Case& c : {Case{"one child", 1, {0}}, Case{"three children", 3, {2000, 0, -2000}}}) {
        SCOPED_TRACE(c.what);
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()))
            cad::ObjectGuard<cad::Entity>(id, cad::OpenMode::forWrite)->erase();
        std::vector<CStdSysDwgRoute> routes;
        for (int i = 0; i < c.children; ++i)
            routes.push_back(routeTo(child({10000.0 * i, 50000, 0}, 500, {L"探测器"}), 10));
        layOut(L"机柜A", routes);
        const std::vector<const OstrelDeviceRect*> rects = pen_->OfType<OstrelDeviceRect>();
        ASSERT_EQ(rects.size(), 1u);
        const OstrelDeviceRect* rect = rects.front();
        EXPECT_EQ(rect->GetBasePoint(), cad::Point3d(0, 0, 0));
        const double rx = rect->GetWidth() / 2, dx = 5 * 500;
        const auto lines = links();
        ASSERT_EQ(lines.size(), c.rows.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i], (std::vector<cad::Point2d>{
                                    {rx, 0}, {rx + dx / 2, 0}, {rx + dx / 2, c.rows[i]}, {rx + 1.5 * dx, c.rows[i]}}));
        const std::vector<const cad::BlockReference*> symbols = pen_->OfType<cad::BlockReference>();
        ASSERT_EQ(symbols.size(), c.rows.size());
        EXPECT_EQ(symbols.front()->position(), cad::Point3d(rx + 1.5 * dx + 250, c.rows.front(), 0));
    }
}

// The command's step posts the drawing with the offset and pitch it is
// given, whatever the children's sizes: rows a pitch apart centred on the
// parent, each link turning half the offset out and ending 1.5 offsets out.
TEST_F(StandardSystemDrawingTest, TheCommandsDrawLayoutPostsTheRowsAtTheOffsetAndPitchGiven)
{
    const cad::ObjectId block = CBlockUtil::AddBlockDef(
        L"子设备", {new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, 200)}, db());
    CStdSysDwgChild first, second;
    first.m_blkDefId = second.m_blkDefId = block;
    first.m_names = {L"探测器"};
    second.m_names = {L"按钮"};
    command_.DrawLayout({1000, 2000, 0}, L"机柜A", {first, second}, 3000, 1000);

    const std::vector<cad::ObjectId> rects = idsOf<OstrelDeviceRect>();
    ASSERT_EQ(rects.size(), 1u);
    double rx = 0.0;
    {
        cad::ObjectGuard<OstrelDeviceRect> rect(rects[0], cad::OpenMode::forRead);
        EXPECT_EQ(rect->GetBasePoint(), cad::Point3d(1000, 2000, 0));
        EXPECT_EQ(rect->layer(), L"标准版系统图");
        rx = 1000 + rect->GetWidth() / 2;
    }
    std::vector<std::vector<cad::Point2d>> links;
    for (const cad::ObjectId& id : idsOf<cad::Polyline>()) {
        cad::ObjectGuard<cad::Polyline> line(id, cad::OpenMode::forRead);
        links.emplace_back();
        for (unsigned i = 0; i < line->numVerts(); ++i) {
            cad::Point2d vertex;
            line->getPointAt(i, vertex);
            links.back().push_back(vertex);
        }
    }
    using Link = std::vector<cad::Point2d>;
    EXPECT_EQ(links, (std::vector<Link>{{{rx, 2000}, {rx + 1500, 2000}, {rx + 1500, 2500}, {rx + 4500, 2500}},
                                        {{rx, 2000}, {rx + 1500, 2000}, {rx + 1500, 1500}, {rx + 4500, 1500}}}));
    std::vector<cad::Point3d> symbols;
    for (const cad::ObjectId& id : idsOf<cad::BlockReference>())
        symbols.push_back(cad::ObjectGuard<cad::BlockReference>(id, cad::OpenMode::forRead)->position());
    EXPECT_EQ(symbols, (std::vector<cad::Point3d>{{rx + 4500 + 200, 2500, 0}, {rx + 4500 + 200, 1500, 0}}));
}

TEST_F(StandardSystemDrawingTest, LengthsKeepAtMostTwoDecimals)
{
    for (const auto& [length, text] : {std::pair{12.5, L"12.5m"}, std::pair{12.0, L"12m"}, std::pair{3.456, L"3.46m"},
                                       std::pair{0.0, L"0m"}})
        EXPECT_EQ(CStandardSystemLayout::FormatLength(length), text) << length;
}

// The length stands over the middle of the last segment; a child holding
// several devices is drawn once with all its names, each half a text height
// right of the item before it; an entity that is no device still sizes the
// rows but draws nothing.
TEST_F(StandardSystemDrawingTest, AChildShowsItsLengthAndAllItsDeviceNames)
{
    auto* box = new cad::Polyline();
    const cad::Point2d corners[] = {{0, 0}, {800, 0}, {800, 400}, {0, 400}};
    for (unsigned i = 0; i < 4; ++i)
        box->addVertexAt(i, corners[i]);
    const cad::ObjectId other = add(box);
    const cad::ObjectId holder = child({0, 50000, 0}, 200, {L"双鉴", L"红外探测"});
    layOut(L"机柜A", {routeTo(other, 5), routeTo(holder, 3.456)});
    ASSERT_EQ(pen_->OfType<cad::BlockReference>().size(), 1u);
    ASSERT_EQ(links().size(), 1u);
    const auto line = links().front();
    const double dx = 5 * 800, y = line.back().y;
    EXPECT_EQ(y, 0);
    const std::vector<Placed> all = texts();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].text, L"机柜A");
    EXPECT_EQ(all[1].text, L"3.46m");
    EXPECT_EQ(all[1].at, cad::Point3d(line[0].x + dx, 60, 0));
    const double blockRight = line.back().x + 200;
    EXPECT_EQ(all[2].text, L"双鉴");
    EXPECT_NEAR(all[2].at.x, blockRight + 150 + widthOf(L"双鉴") / 2, 1e-9);
    EXPECT_EQ(all[3].text, L"红外探测");
    EXPECT_NEAR(all[3].at.x, blockRight + 150 + widthOf(L"双鉴") + 150 + widthOf(L"红外探测") / 2, 1e-9);
}

// A cabinet holding a device of a sampled library device, even one that is
// not the parent, ends the run before the children are asked for.
TEST_F(StandardSystemDrawingTest, ACabinetHoldingTheSampledKindIsRefused)
{
    const char* source = std::getenv("WCS_SOURCE_DIR");
    const std::filesystem::path resources = std::filesystem::path(source ? source : ".") / "resources";
    cad::Resources::instance().setFolder(resources);
    cad::Resources::instance().unload(L"OstrelWeakCurrent_x64");
    ASSERT_TRUE(cad::Resources::instance().loadFiles(
        L"OstrelWeakCurrent_x64", {resources / "OstrelWeakCurrent_x64/OstrelWeakCurrent_x64.sysdwg.rc.json",
                                   resources / "appcommon/appcommon.rc.json"}));
    OstrelRdJiGui::rxInit();
    cad::RxClass::buildClassHierarchy();
    CDwgScaleUtil::SetScale(1, 100, db());
    const auto held = [](const wchar_t* name, int deviceId, int sequence) {
        CDevice device;
        device.Name = name;
        device.DeviceID = deviceId;
        device.identity.SetRoomDeviceSequence(sequence);
        return device;
    };
    auto* cabinet = new OstrelRdJiGui(cad::Point3d(3000, 0, 0), 600, 600, 2000, L"机柜", cad::ObjectId(), 300, 0.7);
    cabinet->SetDevices({held(L"广播输出控制器", 401, 1), held(L"吸顶式扬声器", 405, 2)});
    const cad::ObjectId rack = add(cabinet);
    const cad::ObjectId speaker = child({0, 0, 0}, 200, {L"吸顶式扬声器"});
    std::vector<CDevice> devices;
    OstrelDeviceCollection::GetDevices(speaker, devices);
    devices.front().DeviceID = 405;
    OstrelDeviceCollection::SetDevices(speaker, devices);

    answers(pick(rack) + L"\n[dialog 302]\ngrid 400 select 1,1\nclick ok\n[end]\n" + pick(speaker) + L"\n\n");
    CStandardSystemDrawingCmd().Execute();
    cad::Resources::instance().unload(L"OstrelWeakCurrent_x64");
    EXPECT_TRUE(printed(L"子设备样例中包含父设备类型,设备名称为吸顶式扬声器, 请重试."));
    EXPECT_FALSE(printed(L"请框选子设备"));
    EXPECT_TRUE(drawn<cad::Entity>().empty());
}

// Without a scale record the message and SetDwgScale, nothing asked; the
// drawing's layer is made first all the same.
TEST_F(StandardSystemDrawingTest, WithoutADrawingScaleOnlyTheMessageAndSetDwgScale)
{
    {
        cad::ObjectGuard<cad::Dictionary> nod(db()->namedObjectsDictionaryId(), cad::OpenMode::forWrite);
        nod->remove(L"DWG_SCALE");
    }
    CLayerUtil::Delete(L"标准版系统图");
    answers(L"0,0\n");
    CStandardSystemDrawingCmd().Execute();
    EXPECT_TRUE(printed(L"绘图比例未设置.\n请设置绘图比例后重试."));
    EXPECT_EQ(cad::CommandLine::instance().read(true).text, L"SetDwgScale");
    EXPECT_FALSE(printed(L"请选择系统图的父设备"));
    EXPECT_FALSE(CLayerUtil::GetLayerId(L"标准版系统图", db()).isNull());
}

// With a paper layout current the rectangle still joins the texts, links and
// symbols in model space, where the drawing stands.
TEST_F(StandardSystemDrawingTest, APaperLayoutKeepsTheWholeDrawingInModelSpace)
{
    const cad::ObjectId holder = child({0, 50000, 0}, 200, {L"双鉴"});
    ASSERT_EQ(db()->setTilemode(false), cad::Status::ok);
    answers(L"0,0\n");
    command_.CollectChildren(L"机柜A", {routeTo(holder, 3)});
    EXPECT_EQ(drawn<OstrelDeviceRect>().size(), 1u);
    EXPECT_EQ(drawn<cad::Text>().size(), 3u) << "the parent's name, the length, the device's name";
    EXPECT_EQ(drawn<cad::Polyline>().size(), 1u);
    EXPECT_EQ(drawn<cad::BlockReference>().size(), 1u);
}

// Cancelling the insertion point leaves the drawing as it was.
TEST_F(StandardSystemDrawingTest, NothingIsDrawnWithoutAnInsertionPoint)
{
    const cad::ObjectId holder = child({0, 50000, 0}, 200, {L"双鉴"});
    answers(L"*cancel*\n");
    command_.CollectChildren(L"机柜A", {routeTo(holder, 3)});
    EXPECT_TRUE(drawn<cad::Entity>().empty());
}

} // namespace
