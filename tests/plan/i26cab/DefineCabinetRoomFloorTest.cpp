// DefineJiGui, DefineLocationExtent and DefineFloor answered from scripts.

#include "CabinetTestSupport.h"

#include "plan/device/CDefineFloorCmd.h"
#include "plan/device/CDefineJiGuiCmd.h"
#include "plan/device/CDefineLocationExtentCmd.h"

#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"

namespace {

class DefineCabinetRoomFloorTest : public CabinetTest {
protected:
    DefineCabinetRoomFloorTest() : CabinetTest("define-cabinet-room-floor") {}

    // Reads the text a command has queued on the command line and compares it with the scale
    // command's name. The hasTypedText check comes first so that getString is not called when
    // nothing is queued. Reading takes the text, so call this once for each expected request.
    bool sentSetDwgScale() const
    {
        std::wstring typed;
        return cad::CommandLine::instance().hasTypedText() &&
               cad::getString(false, L"\n命令:", typed) == cad::rt::normal && typed == L"SetDwgScale";
    }
    // The layer's colour index and plot flag; -1 and false when missing.
    std::pair<int, bool> layer(const std::wstring& name) const
    {
        // A missing layer leaves the guard empty, which selects the -1 and false pair below.
        cad::ObjectGuard<cad::LayerTableRecord> record(CLayerUtil::GetLayerId(name, db()), cad::OpenMode::forRead);
        return record ? std::make_pair(record->colorIndex(), record->isPlottable()) : std::make_pair(-1, false);
    }
    void defineRoom(const std::wstring& script)
    {
        answers(script);
        CDefineLocationExtentCmd().Execute();
    }
};

TEST_F(DefineCabinetRoomFloorTest, CabinetSizesAreDividedByTheInformationScale)
{
    answers(L"600\n");
    CDefineJiGuiCmd().Execute();
    EXPECT_TRUE(printed(L"绘图比例未设置,请设置绘图比例后重试."));
    EXPECT_TRUE(sentSetDwgScale());
    EXPECT_TRUE(idsOf<OstrelRdJiGui>().empty());

    // The two scales differ so that a mix-up shows: 100 divides the cabinet's sizes, while 50
    // multiplies the paper text height.
    CDwgScaleUtil::SetScale(100, 50, db());
    // Length and width are answered and the third prompt, the height, is cancelled; no
    // half-defined cabinet may be left behind.
    answers(L"600\n800\n*cancel*\n");
    CDefineJiGuiCmd().Execute();
    EXPECT_TRUE(idsOf<OstrelRdJiGui>().empty()) << "a cancelled prompt ends the command";

    // Empty answers take the offered values. The length comes out as 600 / 100 = 6, the typed
    // width as 800 / 100 = 8 and the height as 2000 / 100 = 20; the fourth answer accepts the name
    // and 5,7 places the cabinet.
    answers(L"\n800\n\n\n5,7\n");
    CDefineJiGuiCmd().Execute();
    const std::vector<cad::ObjectId> cabinets = idsOf<OstrelRdJiGui>();
    ASSERT_EQ(cabinets.size(), 1u);
    cad::ObjectGuard<OstrelRdJiGui> cabinet(cabinets[0], cad::OpenMode::forRead);
    EXPECT_DOUBLE_EQ(cabinet->GetLength(), 6.0);
    EXPECT_DOUBLE_EQ(cabinet->GetWidth(), 8.0);
    EXPECT_DOUBLE_EQ(cabinet->GetHeight(), 20.0);
    EXPECT_EQ(cabinet->GetName(), L"机柜");
    EXPECT_DOUBLE_EQ(cabinet->GetTextHeight(), 3.5 * 50);
    EXPECT_DOUBLE_EQ(cabinet->GetWidthFactor(), 0.7);
    EXPECT_FALSE(cabinet->GetTextStyleId().isNull());
    EXPECT_EQ(cabinet->layer(), L"机柜");
    EXPECT_EQ(layer(L"机柜").first, 7);
    std::vector<CDevice> devices;
    cabinet->GetDevices(devices);
    EXPECT_TRUE(devices.empty());
}

// A cabinet has a size: zero or a negative length, width or height is
// refused with the reason and asked again; the size then given is taken.
TEST_F(DefineCabinetRoomFloorTest, ZeroOrANegativeSizeIsAskedAgain)
{
    // With both scales at 1 the stored sizes equal the typed ones.
    CDwgScaleUtil::SetScale(1, 1, db());
    // In prompt order: -600 and 0 are refused before 700 is taken as the length, 0 before 500 as
    // the width, -1 before 1800 as the height. The empty line accepts the name and 5,7 is the
    // position.
    answers(L"-600\n0\n700\n0\n500\n-1\n1800\n\n5,7\n");
    CDefineJiGuiCmd().Execute();
    const std::vector<cad::ObjectId> cabinets = idsOf<OstrelRdJiGui>();
    ASSERT_EQ(cabinets.size(), 1u);
    cad::ObjectGuard<OstrelRdJiGui> cabinet(cabinets[0], cad::OpenMode::forRead);
    EXPECT_DOUBLE_EQ(cabinet->GetLength(), 700.0);
    EXPECT_DOUBLE_EQ(cabinet->GetWidth(), 500.0);
    EXPECT_DOUBLE_EQ(cabinet->GetHeight(), 1800.0);
    const std::wstring refusal = L"Value must be positive and nonzero.";
    const std::wstring& said = transcript();
    int refused = 0;
    // Resuming one character past each hit counts every occurrence and ends the loop at npos.
    for (std::size_t at = said.find(refusal); at != std::wstring::npos; at = said.find(refusal, at + 1))
        ++refused;
    EXPECT_EQ(refused, 4) << "-600 and 0 for the length, 0 for the width, -1 for the height";
}

TEST_F(DefineCabinetRoomFloorTest, RoomNeedsTheDrawingScale)
{
    defineRoom(L"C\n");
    EXPECT_TRUE(printed(L"绘图比例未设置.\n请设置绘图比例后重试."));
    EXPECT_TRUE(sentSetDwgScale());
    EXPECT_TRUE(idsOf<OstrelRDRoom>().empty());
}

TEST_F(DefineCabinetRoomFloorTest, RoomsFromEachOutlineMethod)
{
    // The second scale also sets the room text height expected below: 3.5 * 100 = 350.
    CDwgScaleUtil::SetScale(100, 100, db());
    // Two corners: a temporary rectangle, erased.
    defineRoom(L"C\n0,0\n100,50\nI\n\n");
    // A drawn polyline, erased too.
    defineRoom(L"\n0,0\n10,0\n10,10\n\nI\n弱电间\n");
    // A picked polyline with an arc stays; the name from a picked text.
    auto* outline = CPolylineUtil::NewPolyline({{0, 0}, {20, 0}, {20, 20}}, {0.5, 0, 0});
    const cad::ObjectId kept = add(outline);
    const cad::ObjectId label = add(new cad::Text(cad::Point3d(5, 5, 0), L"配电间"));
    // The first S picks the outline and the second S picks the text that supplies the name.
    defineRoom(L"S\n" + pick(kept) + L"\nS\n" + pick(label) + L"\n");

    const std::vector<cad::ObjectId> rooms = idsOf<OstrelRDRoom>();
    ASSERT_EQ(rooms.size(), 3u);
    struct Expected {
        std::wstring name;
        cad::Point2dArray verts;
        cad::DoubleArray bulges;
    };
    // The empty name answer in the first script yields the first name here; the other two were
    // typed or picked. Bulges run parallel to the vertices, so the arc of the picked outline shows
    // as 0.5 at index 0.
    const Expected expected[] = {{L"信息机房", {{0, 0}, {0, 50}, {100, 50}, {100, 0}}, {0, 0, 0, 0}},
                                 {L"弱电间", {{0, 0}, {10, 0}, {10, 10}}, {0, 0, 0}},
                                 {L"配电间", {{0, 0}, {20, 0}, {20, 20}}, {0.5, 0, 0}}};
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        cad::ObjectGuard<OstrelRDRoom> room(rooms[i], cad::OpenMode::forRead);
        EXPECT_EQ(room->GetName(), expected[i].name);
        EXPECT_EQ(room->GetBulges(), expected[i].bulges) << expected[i].name;
        // Only the vertex count is compared here; for the rectangle, the positions are checked
        // after the loop without regard to order.
        EXPECT_EQ(room->GetVerts().size(), expected[i].verts.size()) << expected[i].name;
        EXPECT_DOUBLE_EQ(room->GetTextHeight(), 350.0);
        EXPECT_DOUBLE_EQ(room->GetWidthFactor(), 0.7);
        EXPECT_TRUE(room->GetTextStyleId().isNull());
    }
    // The rectangle's corners, in whichever order the host builds it.
    cad::ObjectGuard<OstrelRDRoom> rectangle(rooms[0], cad::OpenMode::forRead);
    // Four vertices in total and each of the four distinct corners found means the room has
    // exactly these corners.
    for (const cad::Point2d& corner : expected[0].verts) {
        const cad::Point2dArray verts = rectangle->GetVerts();
        EXPECT_NE(std::find(verts.begin(), verts.end(), corner), verts.end());
    }
    EXPECT_EQ(idsOf<cad::Polyline>(), std::vector<cad::ObjectId>{kept}) << "only the picked outline remains";
}

TEST_F(DefineCabinetRoomFloorTest, AnEmptyOutlineMakesNoRoom)
{
    CDwgScaleUtil::SetScale(100, 100, db());
    // The cancel comes at the second corner. The answers after it would name a room if the command
    // wrongly went on, so an empty result shows that it stopped.
    defineRoom(L"C\n0,0\n*cancel*\nI\n\n");
    defineRoom(L"S\n*cancel*\nI\n\n");
    defineRoom(L"D\n*cancel*\n");
    // Here the outline is complete and the name prompt is cancelled, so the temporary rectangle
    // has to be gone as well.
    defineRoom(L"C\n0,0\n10,10\n*cancel*\n");
    EXPECT_TRUE(idsOf<OstrelRDRoom>().empty());
    EXPECT_TRUE(idsOf<cad::Polyline>().empty());
}

TEST_F(DefineCabinetRoomFloorTest, PolylineVertsSkipNothingElse)
{
    // This polyline is not added to the drawing, so the test owns it and has to delete it.
    const std::unique_ptr<cad::Polyline> outline(CPolylineUtil::NewPolyline({{1, 2}, {3, 4}}, {0.25, -1}));
    // Both arrays start with one element, which tells appending apart from overwriting.
    cad::Point2dArray verts{{9, 9}};
    cad::DoubleArray bulges{0.0};
    CDefineLocationExtentCmd::GetPolylineVerts(outline.get(), verts, bulges);
    EXPECT_EQ(verts, (cad::Point2dArray{{9, 9}, {1, 2}, {3, 4}})) << "appended";
    EXPECT_EQ(bulges, (cad::DoubleArray{0.0, 0.25, -1}));
    // An entity that is not a polyline leaves the arrays as they were, with three vertices.
    const std::unique_ptr<cad::Text> text(new cad::Text());
    CDefineLocationExtentCmd::GetPolylineVerts(text.get(), verts, bulges);
    EXPECT_EQ(verts.size(), 3u);
}

TEST(FloorTextHeight, WholeNumbersPerScaleAndZeroCountsAsOne)
{
    // The expected heights are 300 divided by the scale in whole numbers: 300 / 150 = 2, 300 / 200
    // = 1 and 300 / 301 = 0. Scale 0 is treated as 1, which avoids a division by zero and gives
    // 300.
    for (const auto& [scale, height] : std::vector<std::pair<int, int>>{
             {0, 300}, {1, 300}, {100, 3}, {150, 2}, {200, 1}, {300, 1}, {301, 0}, {1000, 0}})
        EXPECT_EQ(CDefineFloorCmd::GetTextHeight(scale), height) << scale;
}

TEST_F(DefineCabinetRoomFloorTest, FloorExtentFromEitherCornerOrder)
{
    // Scale 200 gives 300 / 200 = 1 as the text height, the first label's expected value.
    CDwgScaleUtil::SetScale(200, 100, db());
    answers(L"10,10\n1F-3F\n办公\n100,80\n0,0\n");
    CDefineFloorCmd().Execute();
    // An unset scale of 0 counts as 1, so the second label is 300 high. This run also gives the
    // corners in the opposite order.
    CDwgScaleUtil::SetScale(0, 100, db());
    answers(L"10,10\n\n\n0,0\n100,80\n");
    CDefineFloorCmd().Execute();
    // Cancelling the second corner creates nothing, which is why two floors are expected after
    // three runs.
    answers(L"10,10\n2F\n\n0,0\n*cancel*\n");
    CDefineFloorCmd().Execute();

    const std::vector<cad::ObjectId> floors = idsOf<OstrelFloorExtent>();
    ASSERT_EQ(floors.size(), 2u);
    // Both runs must store the same sequence, starting at the smallest x and y and going up the
    // left side first, whichever corner was given first.
    const cad::Point3dArray corners{{0, 0, 0}, {0, 80, 0}, {100, 80, 0}, {100, 0, 0}};
    // The two answers are joined with ", " even when both are empty, so the second label is the
    // bare separator.
    const std::pair<const wchar_t*, double> labels[] = {{L"1F-3F, 办公", 1.0}, {L", ", 300.0}};
    for (std::size_t i = 0; i < floors.size(); ++i) {
        cad::ObjectGuard<OstrelFloorExtent> floor(floors[i], cad::OpenMode::forRead);
        EXPECT_EQ(floor->GetBoundaryVerts(), corners);
        EXPECT_EQ(floor->GetBasePoint(), cad::Point2d(10, 10));
        EXPECT_EQ(floor->layer(), L"楼层");
        DeviceDrawRecorder drawn;
        floor->worldDraw(&drawn);
        ASSERT_EQ(drawn.texts.size(), 1u);
        EXPECT_EQ(drawn.texts[0].text, labels[i].first);
        EXPECT_DOUBLE_EQ(drawn.texts[0].height, labels[i].second);
        ASSERT_EQ(drawn.circles.size(), 1u);
        EXPECT_DOUBLE_EQ(drawn.circles[0].radius, labels[i].second / 2) << "the mark is half the text height";
    }
    // The command created this layer itself, with colour 8 and plotting off.
    EXPECT_EQ(layer(L"楼层"), std::make_pair(8, false));
}

TEST_F(DefineCabinetRoomFloorTest, AnExistingFloorLayerKeepsItsSettings)
{
    // The layer exists beforehand with colour 3 and is plottable; the command must use it without
    // applying its own colour 8 and plot setting.
    CLayerUtil::Add(L"楼层", 3, db());
    answers(L"0,0\n1F\n\n0,0\n10,10\n");
    CDefineFloorCmd().Execute();
    EXPECT_EQ(layer(L"楼层"), std::make_pair(3, true));
    ASSERT_EQ(idsOf<OstrelFloorExtent>().size(), 1u);
}

} // namespace
