// The equipment cabinet: filing by version, its turned outline, its label,
// explode, transforms and listing.
#include "DeviceTestSupport.h"

#include "common/drawing/CTextUtil.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Matrix3d.h"
#include "host/geometry/Plane.h"

#include <cmath>
#include <numbers>
#include <tuple>

namespace {


// Compares vertex by vertex in order, with a tolerance of 1e-9 because turned corners carry
// rounding from sine and cosine. The size check comes first so that the loop never indexes past
// the shorter list.
bool NearCorners(const cad::Point3dArray& a, const cad::Point3dArray& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].distanceTo(b[i]) > 1e-9)
            return false;
    return true;
}

// Gives the cabinet's turn without a getter for it. Corners 0 and 1 bound the right side of an
// unturned cabinet and corners 2 and 3 the left one, so the vector from the left midpoint to the
// right one points along +X at angle 0 and turns with the cabinet.
double AngleOfFirstSide(const OstrelRdJiGui& cabinet)
{
    const cad::Point3dArray corners = cabinet.GetBoundaryVerts3d();
    const cad::Point3d mid = corners[0] + (corners[1] - corners[0]) / 2.0;
    const cad::Point3d left = corners[2] + (corners[3] - corners[2]) / 2.0;
    return cad::Vector2d(mid.x - left.x, mid.y - left.y).angle();
}

} // namespace

TEST_F(DeviceEntityTest, CabinetFilesItsTextsAndSizesByVersion)
{
    OstrelRdJiGui cabinet({1, 2, 3}, 600, 400, 2000, L"机柜", cad::ObjectId(), 5.0, 0.8);
    cabinet.SetSequenceNumber(L"JG-01");
    cabinet.SetSpec(L"600×600×2000");
    cabinet.SetUnit(L"台");
    cabinet.SetRemark(L"落地");
    // The turn is about the cabinet's own centre, so only the angle changes. The outline
    // comparison after reading then shows whether the angle was filed.
    cabinet.transformBy(cad::Matrix3d::rotation(0.3, cad::Vector3d::kZAxis, {1, 2, 3}));
    cad::MemoryFiler filer = FiledItems(cabinet);
    const auto back = ReadBack<OstrelRdJiGui>(filer);
    EXPECT_EQ(std::make_tuple(back->GetName(), back->GetSequenceNumber(), back->GetSpec(), back->GetUnit(),
                              back->GetRemark()),
              std::make_tuple(std::wstring(L"机柜"), std::wstring(L"JG-01"), std::wstring(L"600×600×2000"),
                              std::wstring(L"台"), std::wstring(L"落地")));
    EXPECT_EQ(std::make_tuple(back->GetLength(), back->GetWidth(), back->GetHeight()),
              std::make_tuple(600.0, 400.0, 2000.0));
    EXPECT_TRUE(NearCorners(back->GetBoundaryVerts3d(), cabinet.GetBoundaryVerts3d()));

    // Version 1: the name and the sizes, the other texts as they were.
    cad::MemoryFiler older(cad::FilerType::file);
    older.writeUInt16(0);
    // The second number is the version that decides how the rest is read; the 0 before it belongs
    // to the record in both hand-made filers.
    older.writeUInt16(1);
    older.writeString(L"旧机柜");
    for (const double value : {800.0, 600.0, 1800.0})
        older.writeDouble(value);
    older.writePoint3d({5, 5, 0});
    older.writeDouble(std::numbers::pi / 2);
    older.rewind();
    const auto read = ReadBack<OstrelRdJiGui>(older);
    EXPECT_EQ(read->GetName(), L"旧机柜");
    // Joining the four texts gives an empty string only if each of them is empty.
    EXPECT_EQ(read->GetSequenceNumber() + read->GetSpec() + read->GetUnit() + read->GetRemark(), L"");
    EXPECT_EQ(read->GetHeight(), 1800.0);
    // The reader must use up the whole record, the point and the angle included, and leave nothing
    // behind.
    EXPECT_EQ(older.position(), older.items().size());

    cad::MemoryFiler newer(cad::FilerType::file);
    newer.writeUInt16(0);
    // No fields follow version 3, so the reader has to stop at the version and return makeMeProxy.
    newer.writeUInt16(3);
    newer.rewind();
    ReadBack<OstrelRdJiGui>(newer, cad::Status::makeMeProxy);
}

TEST_F(DeviceEntityTest, CabinetOutlineTurnsAboutItsCentre)
{
    OstrelRdJiGui cabinet({0, 0, 0}, 600, 400, 2000, L"", cad::ObjectId(), 3.5, 0.7);
    cabinet.transformBy(cad::Matrix3d::rotation(std::numbers::pi / 2, cad::Vector3d::kZAxis));
    // A quarter turn sends (x, y) to (-y, x): the unturned corner (300, 200) lands on (-200, 300).
    // The outline has five points, the last repeating the first to close it.
    EXPECT_TRUE(NearCorners(cabinet.GetBoundaryVerts3d(),
                            {{-200, 300, 0}, {200, 300, 0}, {200, -300, 0}, {-200, -300, 0}, {-200, 300, 0}}));
    cad::Extents3d extents;
    ASSERT_EQ(cabinet.getGeomExtents(extents), cad::Status::ok);
    EXPECT_TRUE(extents.minPoint().isEqualTo({-200, -300, 0}));
}

// The drawn label is the number, else the name, else "机柜"; the explode
// writes the name, even an empty one.
TEST_F(DeviceEntityTest, CabinetLabelPrefersItsNumberAndExplodesItsName)
{
    const struct {
        const wchar_t* name;
        const wchar_t* number;
        const wchar_t* label;
    } cases[] = {{L"机柜A", L"JG-01", L"JG-01"}, {L"机柜A", L"", L"机柜A"}, {L"", L"", L"机柜"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        OstrelRdJiGui cabinet({100, 100, 0}, 60, 40, 200, c.name, cad::ObjectId(), 3.5, 0.7);
        cabinet.SetSequenceNumber(c.number);
        cabinet.setColorIndex(5);
        // Turning about the centre keeps the label's anchor at (100, 100), so the expected
        // positions need no trigonometry.
        cabinet.transformBy(cad::Matrix3d::rotation(0.5, cad::Vector3d::kZAxis, {100, 100, 0}));
        DeviceDrawRecorder drawn;
        cabinet.worldDraw(&drawn);
        ASSERT_EQ(drawn.texts.size(), 1u);
        EXPECT_EQ(drawn.texts[0].text, c.label);
        double w = 0.0, h = 0.0;
        CTextUtil::GetTextHeightAndWidth(c.label, 3.5, 0.7, cad::ObjectId(), w, h);
        // The drawn label is centred both ways, by half its measured width and half its height.
        EXPECT_TRUE(drawn.texts[0].position.isEqualTo({100 - w / 2, 100 - h / 2, 0}));
        EXPECT_TRUE(drawn.texts[0].direction.isEqualTo(cad::Vector3d::kXAxis)) << "horizontal whatever the turn";

        cad::EntityArray pieces;
        ASSERT_EQ(cabinet.explode(pieces), cad::Status::ok);
        // explode hands over raw pointers; they are taken into owners before the first check on
        // them, so a failed assertion leaks nothing.
        std::vector<std::unique_ptr<cad::Entity>> owned(pieces.begin(), pieces.end());
        ASSERT_EQ(owned.size(), 2u);
        EXPECT_NE(cad::Polyline::cast(owned[0].get()), nullptr);
        auto* name = cad::Text::cast(owned[1].get());
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->textString(), c.name);
        // Measured again because the exploded text is the name, which may differ from the label:
        // "机柜A" against "JG-01". Unlike the drawn label, this text is shifted by half its width
        // only and starts at Y 100.
        CTextUtil::GetTextHeightAndWidth(c.name, 3.5, 0.7, cad::ObjectId(), w, h);
        EXPECT_TRUE(name->position().isEqualTo({100 - w / 2, 100, 0}));
        EXPECT_EQ(owned[0]->colorIndex(), 5);
        EXPECT_EQ(name->colorIndex(), 5);
    }
}

TEST_F(DeviceEntityTest, CabinetTransformsTurnAndScaleIt)
{
    OstrelRdJiGui cabinet({100, 0, 0}, 600, 400, 2000, L"", cad::ObjectId(), 3.5, 0.7);
    cabinet.transformBy(cad::Matrix3d::rotation(std::numbers::pi / 6, cad::Vector3d::kZAxis, {0, 0, 0}));
    EXPECT_NEAR(AngleOfFirstSide(cabinet), std::numbers::pi / 6, 1e-12);
    const cad::Point3dArray turned = cabinet.GetBoundaryVerts3d();
    // The middle of the diagonal from corner 0 to corner 2 is the centre. The turn is about the
    // origin, so the centre moves from (100, 0) to about (86.6, 50) while the cabinet turns by the
    // same 30 degrees.
    const cad::Point3d centre = turned[0] + (turned[2] - turned[0]) / 2.0;
    EXPECT_TRUE(centre.isEqualTo({100 * std::cos(std::numbers::pi / 6), 100 * std::sin(std::numbers::pi / 6), 0}));

    OstrelRdJiGui mirrored({100, 0, 0}, 600, 400, 2000, L"", cad::ObjectId(), 3.5, 0.7);
    mirrored.transformBy(cad::Matrix3d::mirroring(cad::Plane({0, 0, 0}, cad::Vector3d::kXAxis)));
    // Mirroring X turns the direction (1, 0) into (-1, 0), so the angle becomes pi.
    EXPECT_NEAR(AngleOfFirstSide(mirrored), std::numbers::pi, 1e-12);

    cabinet.transformBy(cad::Matrix3d::scaling(0.5));
    EXPECT_EQ(std::make_tuple(cabinet.GetLength(), cabinet.GetWidth(), cabinet.GetHeight()),
              std::make_tuple(300.0, 200.0, 1000.0));
    // Scaling halves the three sizes, but the text height stays as it was.
    EXPECT_EQ(cabinet.GetTextHeight(), 3.5);
}

TEST_F(DeviceEntityTest, CabinetListsItsDevicesAndName)
{
    auto* cabinet = new OstrelRdJiGui({0, 0, 0}, 600, 600, 2000, L"机柜1", db()->textstyle(), 5.0, 0.75);
    // The text height is listed with two decimals, and the style by its name, looked up from the
    // id given to the constructor.
    EXPECT_EQ(Listing(add(cabinet)), L"\n设备数量:0"
                                     L"\n--------------------------------------"
                                     L"\n房间信息"
                                     L"\n\t名称:机柜1, 字高:5.00, 字体样式:Standard, 文字宽高比:0.75");
}
