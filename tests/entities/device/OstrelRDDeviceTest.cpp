// The block device: its filing by version, the symbol with its attribute
// texts, the number, coverage and link marks, grips, transforms, explode
// and listing.
#include "DeviceTestSupport.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextUtil.h"
#include "host/database/entities/Attribute.h"
#include "host/database/entities/AttributeDefinition.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Matrix3d.h"
#include "host/geometry/Plane.h"

#include <cmath>
#include <numbers>

namespace {

// The label height of a device that was given no text style. The spacing and radii of the marks
// are multiples of it, so the tests derive them from here.
constexpr double kDeviceLabelHeight = 3.5;

// The 2 pads the number to two digits: number 5 reads YG05 and number 12 reads YG12.
CDevice NumberedHeldDevice(int sequence, int number)
{
    CDevice device;
    device.identity.SetRoomDeviceSequence(sequence);
    device.number = CDeviceNumber(L"YG", number, 2, L"");
    return device;
}

// The links are left default-made because the labels show only how many there are. A count of 0
// gives a device that holds its place in the list but gets no label.
CDevice DeviceWithLinks(int sequence, int count)
{
    CDevice device = NumberedHeldDevice(sequence, sequence);
    device.deviceLinks.resize(static_cast<std::size_t>(count));
    return device;
}

// Measures with a null text style id. The default factor 0.7 is the one a new device uses for its
// labels; attribute texts are measured with 1.0 instead.
cad::Vector2d LabelSizeOf(const std::wstring& text, double height, double widthFactor = 0.7)
{
    double w = 0.0, h = 0.0;
    CTextUtil::GetTextHeightAndWidth(text.c_str(), height, widthFactor, cad::ObjectId(), w, h);
    return {w, h};
}

// Positions come out of rotations, scalings and measured text sizes, so they are compared with a
// small tolerance and not bit for bit.
bool NearDevicePoint(const cad::Point3d& a, const cad::Point3d& b) { return a.distanceTo(b) < 1e-9; }

} // namespace

// Gives each test one block definition: a circle of radius 5 and two attribute definitions of
// height 2. A drawn symbol therefore accounts for circle 0 and texts 0 and 1, and the tests look
// for marks from circle 1 and text 2 onwards. Changing the definition shifts those indices and the
// expected extents.
class OstrelRDDeviceTest : public DeviceEntityTest {
protected:
    void SetUp() override
    {
        DeviceEntityTest::SetUp();
        // The second argument is the default text, which the symbol draws. The two strings after
        // it do not show up in the drawing.
        auto* name = new cad::AttributeDefinition({6, 2, 0}, L"烟感", L"名称", L"名称?");
        name->setHeight(2.0);
        auto* code = new cad::AttributeDefinition({6, -2, 0}, L"S1", L"编号", L"编号?");
        code->setHeight(2.0);
        block_ = CBlockUtil::AddBlockDef(L"烟感探测器", {new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, 5.0), name, code},
                                         db());
    }

    // A device with the symbol at the position, holding the devices.
    OstrelRDDevice* NewDevice(const std::vector<CDevice>& devices, const cad::Point3d& position = {100, 50, 0}) const
    {
        // Returned as a raw pointer because the callers differ: some keep it in a unique_ptr,
        // others pass it to add() and go on with the object id.
        auto* device = new OstrelRDDevice();
        device->Set(block_, position, cad::Scale3d(1.0, 1.0, 1.0), 0.0);
        device->SetDevices(devices);
        device->setColorIndex(4);
        return device;
    }

    // Drawn from colour 5, not the entity's 4, to tell which one a mark
    // goes back to.
    static DeviceDrawRecorder Draw(OstrelRDDevice& device)
    {
        DeviceDrawRecorder recorder;
        recorder.color_ = 5;
        device.worldDraw(&recorder);
        return recorder;
    }

    // A failure is reported with EXPECT because the ASSERT macros return without a value and so
    // cannot be used in a function that returns one.
    static cad::Extents3d ExtentsOf(const OstrelRDDevice& device)
    {
        cad::Extents3d extents;
        EXPECT_EQ(device.getGeomExtents(extents), cad::Status::ok);
        return extents;
    }

    cad::ObjectId block_;
};

TEST_F(OstrelRDDeviceTest, FilesEveryFieldAndReadsOlderVersions)
{
    std::unique_ptr<OstrelRDDevice> device(NewDevice({NumberedHeldDevice(1, 3)}, {1.5, -2.25, 7}));
    device->SetScale(cad::Scale3d(2.0, 3.0, 4.0));
    // The three scales differ from each other, so an axis that was swapped on filing, or filled
    // from the x scale, would show up in the comparison below.
    device->Set(block_, {1.5, -2.25, 7}, cad::Scale3d(2.0, 3.0, 4.0), 0.75);
    device->SetShowExtent(true);
    device->SetShowNumberText(false);
    device->SetShowDeviceLinkLabel(true);
    device->SetNumberTextPoint({9, 8, 0});
    cad::MemoryFiler filer = FiledItems(*device);
    const auto back = ReadBack<OstrelRDDevice>(filer);
    EXPECT_EQ(back->GetBlkDefId(), block_);
    EXPECT_TRUE(NearDevicePoint(back->GetPosition(), {1.5, -2.25, 7}));
    const cad::Scale3d scale = back->GetScale();
    EXPECT_EQ(std::make_tuple(scale.sx, scale.sy, scale.sz), std::make_tuple(2.0, 3.0, 4.0));
    cad::ObjectId block;
    cad::Point3d position;
    double scaleX = 0.0, rotation = 0.0;
    // This overload has room for one scale factor and gives the x one: 2.0 out of 2, 3 and 4.
    back->Get(block, position, scaleX, rotation);
    EXPECT_EQ(std::make_tuple(scaleX, rotation), std::make_tuple(2.0, 0.75));
    EXPECT_EQ(std::make_tuple(back->GetShowNumberText(), back->GetShowDeviceLinkLabel()), std::make_tuple(false, true));
    EXPECT_TRUE(NearDevicePoint(back->GetNumberTextPoint(), {9, 8, 0}));
    EXPECT_EQ(back->GetDeviceCount(), 1);

    // The device part of older versions: 1 without the link flag, 1 and 2
    // without the y and z scales.
    for (const std::uint16_t version : {1, 2}) {
        SCOPED_TRACE(version);
        cad::MemoryFiler older(cad::FilerType::file);
        // The leading 0 is the version of the part filed ahead of the device part, and at that
        // version nothing more is read for it. The number after it is the device part's own
        // version.
        older.writeUInt16(0);
        older.writeUInt16(version);
        older.writeHardPointerId(block_);
        older.writePoint3d({1, 2, 3});
        // The single scale of these versions. On reading it serves for all three axes, so 2.5
        // comes back as (2.5, 2.5, 2.5).
        older.writeDouble(2.5);
        older.writeDouble(0.5);
        older.writeBool(true);
        older.writePoint3d({4, 5, 6});
        older.writeBool(true);
        if (version == 2)
            older.writeBool(true);
        older.rewind();
        const auto read = ReadBack<OstrelRDDevice>(older);
        const cad::Scale3d s = read->GetScale();
        EXPECT_EQ(std::make_tuple(s.sx, s.sy, s.sz), std::make_tuple(2.5, 2.5, 2.5));
        // Version 1 has no item for this flag, so the reader has to leave it false; version 2
        // reads the true written last.
        EXPECT_EQ(read->GetShowDeviceLinkLabel(), version == 2);
        // The reader must stop exactly at the end. An item left over or one read too many would
        // put whatever is filed after the device out of step.
        EXPECT_EQ(older.position(), older.items().size());
    }
    cad::MemoryFiler newer(cad::FilerType::file);
    newer.writeUInt16(0);
    // A device part of version 4 is newer than the reader knows. Nothing is written after it,
    // because reading has to end at the version with makeMeProxy.
    newer.writeUInt16(4);
    newer.rewind();
    ReadBack<OstrelRDDevice>(newer, cad::Status::makeMeProxy);
}

// The symbol draws its circle and the default texts of its attribute
// definitions, unformatted, where the attributes stand.
TEST_F(OstrelRDDeviceTest, DrawsTheSymbolWithItsAttributeTexts)
{
    // Without devices there is no number to draw, so the two attribute texts are the only texts
    // expected.
    std::unique_ptr<OstrelRDDevice> device(NewDevice({}));
    device->Set(block_, {100, 50, 0}, cad::Scale3d(2.0, 2.0, 2.0), 0.0);
    const DeviceDrawRecorder drawn = Draw(*device);
    ASSERT_EQ(drawn.texts.size(), 2u);
    EXPECT_EQ(drawn.texts[0].text, L"烟感");
    EXPECT_EQ(drawn.texts[1].text, L"S1");
    for (const auto& text : drawn.texts) {
        EXPECT_TRUE(text.raw);
        EXPECT_EQ(text.length, -1);
        EXPECT_EQ(text.height, 4.0) << "the definition's height under the symbol's scale";
        EXPECT_TRUE(text.direction.isEqualTo(cad::Vector3d::kXAxis));
    }
    // The attribute's place in the block is scaled by 2 and then moved to the symbol's position: x
    // = 100 + 2 * 6 = 112 and y = 50 + 2 * 2 = 54. The second attribute, at y = -2, comes to 46.
    EXPECT_TRUE(NearDevicePoint(drawn.texts[0].position, {112, 54, 0}));
    EXPECT_TRUE(NearDevicePoint(drawn.texts[1].position, {112, 46, 0}));
    ASSERT_EQ(drawn.circles.size(), 1u) << "the symbol's circle; no marks";

    // The symbol's extents hold its attributes; the marks stay out.
    const cad::Extents3d extents = ExtentsOf(*device);
    // The left limit is the edge of the circle: 100 - 2 * 5 = 90. On the right the circle ends at
    // 110, so a limit beyond 112, where the texts start, shows that they are counted in.
    EXPECT_NEAR(extents.minPoint().x, 90.0, 1e-9);
    EXPECT_GT(extents.maxPoint().x, 112.0);
}

// Covers the three ways a number can read. A positive one is padded and put between prefix and
// suffix, so 7 with three digits gives YG007a. With -1 the prefix stands alone and the suffix is
// dropped. With 0 the device counts as unnumbered, and both the text and its grip are missing.
TEST_F(OstrelRDDeviceTest, TheNumberShowsCentredOnItsPointWhileTheFirstDeviceIsNumbered)
{
    const struct {
        CDeviceNumber number;
        const wchar_t* shown;
    } cases[] = {
        {CDeviceNumber(L"YG", 7, 3, L"a"), L"YG007a"},
        {CDeviceNumber(L"FAS-1", -1, 0, L"x"), L"FAS-1"},
        {CDeviceNumber(L"YG", 0, 3, L""), nullptr},
    };
    for (const auto& c : cases) {
        CDevice first;
        first.number = c.number;
        // The second device always has a number, so the last case also proves that the entity does
        // not fall back to it when the first one has none.
        std::unique_ptr<OstrelRDDevice> device(NewDevice({first, NumberedHeldDevice(2, 9)}));
        device->SetNumberTextPoint({20, 30, 0});
        const DeviceDrawRecorder drawn = Draw(*device);
        cad::Point3dArray grips;
        cad::IntArray modes, ids;
        device->getGripPoints(grips, modes, ids);
        if (!c.shown) {
            EXPECT_EQ(drawn.texts.size(), 2u) << "no number for an unnumbered first device";
            EXPECT_EQ(grips.size(), 1u);
            continue;
        }
        SCOPED_TRACE(c.shown);
        ASSERT_EQ(drawn.texts.size(), 3u);
        const auto& number = drawn.texts[2];
        EXPECT_EQ(number.text, c.shown);
        const cad::Vector2d size = LabelSizeOf(c.shown, kDeviceLabelHeight);
        // A text is placed by its lower left corner, so centring it on (20, 30) moves it back by
        // half its measured width and height.
        EXPECT_TRUE(NearDevicePoint(number.position, {20 - size.x / 2, 30 - size.y / 2, 0}));
        EXPECT_TRUE(number.direction.isEqualTo(cad::Vector3d::kXAxis));
        EXPECT_EQ(grips, (cad::Point3dArray{{100, 50, 0}, {20, 30, 0}}));

        // The flag hides the number even though the first device has one, which leaves the two
        // attribute texts.
        device->SetShowNumberText(false);
        EXPECT_EQ(Draw(*device).texts.size(), 2u);
    }
}

TEST_F(OstrelRDDeviceTest, TheCoverageCircleShowsTheFirstDevicesRangeInMetres)
{
    const struct {
        const wchar_t* property;
        const wchar_t* value;
        bool flag;
        int circles;
        double radius;
    } cases[] = {
        {L"覆盖范围", L"2.5", true, 2, 2500.0},
        {L"覆盖范围", L"2.5", false, 1, 0.0},
        {L"功率", L"2.5", true, 1, 0.0},
        {L"覆盖范围", L"半径", true, 2, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << c.flag);
        CDevice first;
        first.properties = {{c.property, 2, c.value}};
        std::unique_ptr<OstrelRDDevice> device(NewDevice({first}));
        device->SetShowExtent(c.flag);
        const DeviceDrawRecorder drawn = Draw(*device);
        ASSERT_EQ(static_cast<int>(drawn.circles.size()), c.circles);
        if (c.circles == 2) {
            EXPECT_EQ(drawn.circles[1].radius, c.radius);
            EXPECT_EQ(drawn.circles[1].color, 3);
            EXPECT_TRUE(NearDevicePoint(drawn.circles[1].center, {100, 50, 0}));
            EXPECT_EQ(drawn.color_, 4) << "the entity's colour again after the circle";
        }
    }
    // A device entity without devices has no range to show.
    std::unique_ptr<OstrelRDDevice> empty(NewDevice({}));
    empty->SetShowExtent(true);
    EXPECT_EQ(Draw(*empty).circles.size(), 1u);
}

// One red count per device with links, the first r = 0.75 H above the
// upper left corner for every two devices held, and a red circle round the
// symbol through its corners.
TEST_F(OstrelRDDeviceTest, LinkLabelsCountEachDevicesLinks)
{
    // With H = 3.5 this is 2.625. It is both the distance between two label rows and the text
    // height of the counts.
    const double r = 0.75 * kDeviceLabelHeight;
    const std::vector<CDevice> one{DeviceWithLinks(1, 3)};
    // The device without links in the middle still takes up a row. The labels of the first and
    // third devices therefore stand two rows apart, at r above and r below the upper edge.
    const std::vector<CDevice> three{DeviceWithLinks(1, 3), DeviceWithLinks(2, 0), DeviceWithLinks(3, 12)};
    for (const auto& devices : {one, three}) {
        SCOPED_TRACE(devices.size());
        std::unique_ptr<OstrelRDDevice> device(NewDevice(devices));
        // With the number off, the texts after the two attributes are the link counts alone, so
        // text 2 + k belongs to label k.
        device->SetShowNumberText(false);
        device->SetShowDeviceLinkLabel(true);
        const cad::Extents3d extents = ExtentsOf(*device);
        const cad::Point3d middle(
            (extents.minPoint().x + extents.maxPoint().x) / 2, (extents.minPoint().y + extents.maxPoint().y) / 2,
            (extents.minPoint().z + extents.maxPoint().z) / 2);
        const DeviceDrawRecorder drawn = Draw(*device);
        // The division is between integers: one device gives 0, so its label sits level with the
        // corner, and three devices give 1, which lifts the first row by r.
        const double top = extents.maxPoint().y + r * static_cast<double>(devices.size() / 2);
        std::vector<std::pair<cad::Point3d, std::wstring>> labels;
        for (std::size_t i = 0; i < devices.size(); ++i)
            if (!devices[i].deviceLinks.empty())
                labels.emplace_back(cad::Point3d(extents.minPoint().x, top - r * static_cast<double>(i), 0),
                                    std::to_wstring(devices[i].deviceLinks.size()));
        // Each label adds two circles, one behind its count and one round the symbol. Three
        // devices with two labels thus draw 1 + 2 * 2 = 5 circles.
        ASSERT_EQ(drawn.circles.size(), 1 + 2 * labels.size());
        ASSERT_EQ(drawn.texts.size(), 2 + labels.size());
        for (std::size_t k = 0; k < labels.size(); ++k) {
            // The circles come in pairs, label by label: label 0 has circles 1 and 2, label 1 has
            // circles 3 and 4.
            const auto& count = drawn.circles[1 + 2 * k];
            const auto& round = drawn.circles[2 + 2 * k];
            EXPECT_TRUE(NearDevicePoint(count.center, labels[k].first));
            // 0.525 * 3.5 = 1.8375, which is 0.7 of the row distance r.
            EXPECT_NEAR(count.radius, 0.525 * kDeviceLabelHeight, 1e-12);
            EXPECT_EQ(count.color, 1);
            EXPECT_TRUE(NearDevicePoint(round.center, middle));
            EXPECT_NEAR(round.radius, middle.distanceTo(extents.minPoint()), 1e-9);
            EXPECT_EQ(round.color, 1);
            const auto& text = drawn.texts[2 + k];
            EXPECT_EQ(text.text, labels[k].second);
            EXPECT_EQ(text.height, r);
            const cad::Vector2d size = LabelSizeOf(labels[k].second, r);
            EXPECT_TRUE(NearDevicePoint(text.position, labels[k].first - cad::Vector3d(size.x / 2, size.y / 2, 0)));
            EXPECT_EQ(drawn.textColors[2 + k], 1);
        }
        // This differs from the coverage circle, which leaves the entity's colour 4 behind. The
        // recorder starts with 5 so that the two cases can be told apart.
        EXPECT_EQ(drawn.color_, 5) << "the colour drawn in before the labels";
    }
}

// Grip 0 is the symbol's position and carries the number point with it; grip 1 moves the number
// point alone. Each step starts from the result of the one before, so a changed offset alters all
// later expected points.
TEST_F(OstrelRDDeviceTest, GripsStretchAndTransformsCarryTheNumberAlong)
{
    std::unique_ptr<OstrelRDDevice> device(NewDevice({NumberedHeldDevice(1, 1)}));
    device->SetNumberTextPoint({120, 40, 0});
    device->moveGripPointsAt({0}, {10, 0, 0});
    EXPECT_TRUE(NearDevicePoint(device->GetPosition(), {110, 50, 0}));
    EXPECT_TRUE(NearDevicePoint(device->GetNumberTextPoint(), {130, 40, 0}));
    device->moveGripPointsAt({1}, {0, -5, 0});
    EXPECT_TRUE(NearDevicePoint(device->GetPosition(), {110, 50, 0}));
    EXPECT_TRUE(NearDevicePoint(device->GetNumberTextPoint(), {130, 35, 0}));
    // The device has two grips, so index 2 names none and must change nothing.
    device->moveGripPointsAt({2}, {0, -5, 0});
    EXPECT_TRUE(NearDevicePoint(device->GetNumberTextPoint(), {130, 35, 0}));
    // Stretching moves symbol and number together, whatever the index: 7 is not a grip either, yet
    // both points shift by (1, 1).
    device->moveStretchPointsAt({7}, {1, 1, 0});
    EXPECT_TRUE(NearDevicePoint(device->GetPosition(), {111, 51, 0}));
    EXPECT_TRUE(NearDevicePoint(device->GetNumberTextPoint(), {131, 36, 0}));

    // A quarter turn about the origin takes (x, y) to (-y, x): (111, 51) becomes (-51, 111) and
    // (131, 36) becomes (-36, 131). The symbol's rotation grows by the same angle.
    ASSERT_EQ(device->transformBy(cad::Matrix3d::rotation(std::numbers::pi / 2, cad::Vector3d::kZAxis)),
              cad::Status::ok);
    EXPECT_TRUE(NearDevicePoint(device->GetPosition(), {-51, 111, 0}));
    EXPECT_TRUE(NearDevicePoint(device->GetNumberTextPoint(), {-36, 131, 0}));
    cad::ObjectId block;
    cad::Point3d position;
    double scale = 0.0, rotation = 0.0;
    device->Get(block, position, scale, rotation);
    EXPECT_NEAR(rotation, std::numbers::pi / 2, 1e-12);
    ASSERT_EQ(device->transformBy(cad::Matrix3d::scaling(2.0)), cad::Status::ok);
    EXPECT_EQ(device->GetScale().sx, 2.0);
    EXPECT_EQ(device->GetTextHeight(), kDeviceLabelHeight) << "the label height stays";
    // A shear the symbol cannot take leaves the device as it was.
    cad::Matrix3d shear;
    // Adds half of y to x. The number point stands at (-72, 262) after the scaling and would go to
    // x = 59 if it were moved before the symbol refused the matrix.
    shear.entry[0][1] = 0.5;
    EXPECT_NE(device->transformBy(shear), cad::Status::ok);
    EXPECT_TRUE(NearDevicePoint(device->GetNumberTextPoint(), {-72, 262, 0}));
}

// Mirrored, the symbol turns over, its attribute texts still read left to
// right and the number stays horizontal.
TEST_F(OstrelRDDeviceTest, AMirroredSymbolKeepsItsTextsReadable)
{
    std::unique_ptr<OstrelRDDevice> device(NewDevice({NumberedHeldDevice(1, 1)}));
    ASSERT_EQ(device->transformBy(cad::Matrix3d::mirroring(cad::Plane(cad::Point3d(0, 0, 0), cad::Vector3d::kXAxis))),
              cad::Status::ok);
    EXPECT_TRUE(NearDevicePoint(device->GetPosition(), {-100, 50, 0}));
    const DeviceDrawRecorder drawn = Draw(*device);
    ASSERT_EQ(drawn.texts.size(), 3u);
    // Takes in the number as well as the two attribute texts. A direction of about +x means that
    // none of them runs backwards or stands at an angle.
    for (const auto& text : drawn.texts)
        EXPECT_GT(text.direction.x, 0.99) << text.text;
    EXPECT_LT(drawn.texts[0].position.x, -100.0) << "the attributes stand on the mirrored side";

    // A symbol seen from below (negative z scale) turns its attributes
    // over: their texts start their width further back and still read.
    std::unique_ptr<OstrelRDDevice> below(NewDevice({}));
    // Only z is negated, so the attribute points keep their places in plan at x = 106 and the
    // change lies in where the texts start.
    below->SetScale(cad::Scale3d(1.0, 1.0, -1.0));
    const DeviceDrawRecorder under = Draw(*below);
    ASSERT_EQ(under.texts.size(), 2u);
    // Uses the attribute's height of 2 and a width factor of 1.0, not the 0.7 of the device's
    // labels.
    const double width = LabelSizeOf(L"烟感", 2.0, 1.0).x;
    EXPECT_TRUE(NearDevicePoint(under.texts[0].position, {106 - width, 52, 0}));
    EXPECT_TRUE(under.texts[0].direction.isEqualTo(cad::Vector3d::kXAxis));
}

TEST_F(OstrelRDDeviceTest, ExplodesIntoTheSymbolWithAttributesAndTheNumber)
{
    std::unique_ptr<OstrelRDDevice> device(NewDevice({NumberedHeldDevice(1, 5)}));
    CLayerUtil::Add(L"设备", 2, db());
    const cad::ObjectId layer = CLayerUtil::GetLayerId(L"设备", db());
    device->setLayer(layer);
    device->setColorIndex(6);
    device->SetShowExtent(true);
    device->SetShowDeviceLinkLabel(true);
    cad::EntityArray pieces;
    ASSERT_EQ(device->explode(pieces), cad::Status::ok);
    // The caller owns the exploded pieces. They go into unique_ptrs before the next ASSERT, which
    // may leave the test early and would otherwise leak them.
    std::vector<std::unique_ptr<cad::Entity>> owned(pieces.begin(), pieces.end());
    ASSERT_EQ(owned.size(), 2u) << "no coverage circle or link label";
    auto* symbol = cad::BlockReference::cast(owned[0].get());
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->colorIndex(), 6);
    std::vector<std::wstring> values;
    // The exploded symbol is a block reference with real attributes, filled from the default texts
    // of the definitions and in their order.
    for (auto it = symbol->attributeIterator(); !it->done(); it->step())
        values.push_back(cad::Attribute::cast(it->entity())->textString());
    EXPECT_EQ(values, (std::vector<std::wstring>{L"烟感", L"S1"}));
    auto* number = cad::Text::cast(owned[1].get());
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->textString(), L"YG05");
    EXPECT_EQ(number->colorIndex(), 6);
    EXPECT_EQ(number->layerId(), layer);
    EXPECT_EQ(symbol->layerId(), layer);
}

TEST_F(OstrelRDDeviceTest, TheDefaultNumberPointLiesBeyondTheLowerRightCorner)
{
    std::unique_ptr<OstrelRDDevice> empty(NewDevice({}));
    // Measured on the empty device but used for the numbered one too. That works because both have
    // the same symbol and position, and the marks do not count towards the extents.
    const cad::Extents3d extents = ExtentsOf(*empty);
    EXPECT_TRUE(NearDevicePoint(empty->GetDefaultLabelCenterPoint(), {extents.maxPoint().x, extents.minPoint().y, 0}));
    std::unique_ptr<OstrelRDDevice> numbered(NewDevice({NumberedHeldDevice(1, 12)}));
    // A numbered device keeps a gap of 0.2 * 3.5 = 0.7 from the corner in x and y. Half the text
    // size is added because the point is the middle of the text. Without a number the point is the
    // corner itself.
    const cad::Vector2d size = LabelSizeOf(L"YG12", kDeviceLabelHeight);
    EXPECT_TRUE(NearDevicePoint(numbered->GetDefaultLabelCenterPoint(),
                     {extents.maxPoint().x + 0.2 * kDeviceLabelHeight + size.x / 2,
                      extents.minPoint().y - 0.2 * kDeviceLabelHeight - size.y / 2, 0}));
}

TEST_F(OstrelRDDeviceTest, StaticAccessorsAnswerDefaultsForOtherEntities)
{
    const cad::ObjectId id = add(NewDevice({NumberedHeldDevice(1, 1), NumberedHeldDevice(2, 2)}));
    EXPECT_EQ(OstrelRDDevice::GetDeviceCount(id), 2);
    EXPECT_TRUE(NearDevicePoint(OstrelRDDevice::GetPosition(id), {100, 50, 0}));
    EXPECT_EQ(OstrelRDDevice::GetBlkDefId(id), block_);
    OstrelRDDevice::SetNumberTextPoint(id, {1, 2, 0});
    const cad::ObjectId style = db()->textstyle();
    OstrelRDDevice::SetTextStyle(id, style, 5.0, 0.8);
    {
        // Opened after the static setters have run, to read what they stored. The block ends the
        // guard before the test goes on to other entities.
        cad::ObjectGuard<OstrelRDDevice> device(id, cad::OpenMode::forRead);
        EXPECT_TRUE(NearDevicePoint(device->GetNumberTextPoint(), {1, 2, 0}));
        EXPECT_EQ(std::make_tuple(device->GetTextStyle(), device->GetTextHeight(), device->GetWidthFactor()),
                  std::make_tuple(style, 5.0, 0.8));
    }

    // A room is a valid entity of another class. For it the accessors must answer no devices, the
    // origin, a null id and a scale of 1 instead of failing.
    const cad::ObjectId room = add(new OstrelRDRoom());
    EXPECT_EQ(OstrelRDDevice::GetDeviceCount(room), 0);
    EXPECT_TRUE(NearDevicePoint(OstrelRDDevice::GetPosition(room), {0, 0, 0}));
    EXPECT_TRUE(OstrelRDDevice::GetBlkDefId(room).isNull());
    const cad::Scale3d scale = OstrelRDDevice::GetScale(room);
    EXPECT_EQ(std::make_tuple(scale.sx, scale.sy, scale.sz), std::make_tuple(1.0, 1.0, 1.0));
    cad::Extents3d extents;
    // For a room the argument is left as it was made, so it is still empty.
    OstrelRDDevice::GetExtent(room, extents);
    EXPECT_TRUE(extents.isEmpty());
}

TEST_F(OstrelRDDeviceTest, ListsTheSymbolAndItsMarks)
{
    OstrelRDDevice* device = NewDevice({});
    device->Set(block_, {100.5, 50.25, 0}, cad::Scale3d(2.0, 2.0, 2.0), 0.5);
    device->SetShowExtent(true);
    device->SetTextStyleId(db()->textstyle());
    const cad::ObjectId id = add(device);
    // The number flag reads True and the link flag False although neither was set, so these are
    // the defaults, as are 3.50 and 0.70. The position is listed without its z.
    EXPECT_EQ(Listing(id), L"\n设备数量:0"
                           L"\n--------------------------------------"
                           L"\n图块部分:位置100.500000,50.250000, 比例2.000000, 转角:0.500000"
                           L"\n显示编号文字:True,显示设备连接:False,显示覆盖范围:True."
                           L"\n文字样式:Standard,文字高度:3.50,文字宽高比:0.70.");
}
