/*
 * Checks the leader's stored state and geometry apart from its drawing: copying, filing, fitting
 * the length, grips, snaps, extents and transforms. FullLeader and ExpectSameFields carry the copy
 * and filing tests: one fills the fields with unusual values, the other compares two leaders, so a
 * forgotten field shows up as a difference. The geometry tests use small coordinates whose results
 * can be worked out by hand. Each leader has a tip, an elbow and a far end, the last derived from
 * the elbow, the length and the rotation.
 */
#include "LeaderTestSupport.h"

#include "common/drawing/CTextStyleUtil.h"
#include "common/geometry/CMathUtil.h"
#include "host/filer/MemoryFiler.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Matrix3d.h"
#include "host/geometry/Plane.h"

#include <cmath>

namespace {

// For points that have been through arithmetic, where exact comparison would be too strict.
const cad::Tol kTight(1e-9, 1e-9);

// Every field away from its default.
OstrelLeader FullLeader(cad::ObjectId styleId)
{
    OstrelLeader leader({1, 2, 3}, {4, 5, 6}, 12.5, 2.5, 0.8, {L"上面m{2^3}", L"上面2"}, {L"下面"});
    leader.SetRotation(1.25);
    leader.SetStartPointMark(OstrelLeader::kCross);
    leader.SetArrowSize(1.5);
    leader.SetTextAlignment(OstrelLeader::kMiddle);
    leader.SetTextStyle(styleId);
    return leader;
}

// Points are compared within a tolerance, all other fields exactly, since copying and filing must
// not change them. A new persistent field has to be added here and in FullLeader, or the copy and
// round-trip tests will not notice its loss.
void ExpectSameFields(const OstrelLeader& a, const OstrelLeader& b)
{
    EXPECT_TRUE(a.GetStartPoint().isEqualTo(b.GetStartPoint(), kTight));
    EXPECT_TRUE(a.GetEndPoint().isEqualTo(b.GetEndPoint(), kTight));
    EXPECT_EQ(a.GetLength(), b.GetLength());
    EXPECT_EQ(a.GetRotation(), b.GetRotation());
    EXPECT_EQ(a.GetTextHeight(), b.GetTextHeight());
    EXPECT_EQ(a.GetTextWidthFactor(), b.GetTextWidthFactor());
    EXPECT_EQ(a.GetStartPointMark(), b.GetStartPointMark());
    EXPECT_EQ(a.GetArrowSize(), b.GetArrowSize());
    EXPECT_EQ(a.GetTextAlignment(), b.GetTextAlignment());
    EXPECT_EQ(a.GetTextStyle(), b.GetTextStyle());
    EXPECT_EQ(a.GetTopText(), b.GetTopText());
    EXPECT_EQ(a.GetBottomText(), b.GetBottomText());
}

// Returns the typed items a leader writes, so that tests can inspect them or alter them before
// reading them back.
cad::FilerItems FiledItems(const OstrelLeader& leader, cad::FilerType type)
{
    cad::MemoryFiler filer(type);
    EXPECT_EQ(leader.dwgOutFields(&filer), cad::Status::ok);
    return filer.takeItems();
}

} // namespace

TEST_F(LeaderTest, ConstructorsCopiesAndDefaults)
{
    const OstrelLeader plain;
    EXPECT_DOUBLE_EQ(plain.GetLength(), 10.0);
    EXPECT_DOUBLE_EQ(plain.GetTextHeight(), 3.5);
    EXPECT_DOUBLE_EQ(plain.GetTextWidthFactor(), 0.7);
    EXPECT_DOUBLE_EQ(plain.GetArrowSize(), 2.0);
    EXPECT_EQ(plain.GetStartPointMark(), OstrelLeader::kNone);
    EXPECT_EQ(plain.GetTextAlignment(), OstrelLeader::kStartEnd);
    EXPECT_TRUE(plain.GetTextStyle().isNull());

    // Uses a real style id, because a null one would equal the default and hide a lost field.
    const OstrelLeader full = FullLeader(CTextStyleUtil::GetAt(L"Standard", db()));
    const OstrelLeader copy(full);
    ExpectSameFields(full, copy);
    OstrelLeader assigned;
    assigned = full;
    ExpectSameFields(full, assigned);
}

// The drawing-file form is exactly this list of typed items (the host
// writes them as groups after the common ones).
TEST_F(LeaderTest, FilesItsFieldsAsTypedItems)
{
    using T = cad::FilerItemType;
    const cad::FilerItems items =
        FiledItems(FullLeader(CTextStyleUtil::GetAt(L"Standard", db())), cad::FilerType::file);
    // The order is part of the file format, so a change here means that existing records are read
    // differently. Item 0 is the record version and item 11 the number of top lines, here 2,
    // followed by that many strings; item 14 counts the bottom lines in the same way.
    const std::vector<T> expected{T::uint16, T::point3d, T::point3d, T::real,   T::real,  T::real,
                                  T::real,   T::int32,   T::real,    T::int32,  T::hardPointerId,
                                  T::int16,  T::string,  T::string,  T::int16,  T::string};
    ASSERT_EQ(items.size(), expected.size());
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i].type, expected[i]) << i;
    // The filer keeps integers in 64-bit alternatives whatever their filed width, so std::get has
    // to ask for those and not for the 16-bit types.
    EXPECT_EQ(std::get<std::uint64_t>(items[0].value), 1u);
    EXPECT_EQ(std::get<std::int64_t>(items[11].value), 2);
    EXPECT_EQ(std::get<std::wstring>(items[12].value), L"上面m{2^3}");
}

TEST_F(LeaderTest, FilingRoundTripsEveryField)
{
    for (const cad::FilerType type : {cad::FilerType::file, cad::FilerType::copy}) {
        const OstrelLeader original = FullLeader(CTextStyleUtil::GetAt(L"Standard", db()));
        cad::MemoryFiler filer(type);
        ASSERT_EQ(original.dwgOutFields(&filer), cad::Status::ok);
        // Reading starts at the current position, which is at the end after writing.
        filer.rewind();
        // The target starts with other values and more bottom text than it needs to keep, so lines
        // that are appended instead of replaced would show up.
        OstrelLeader read({9, 9, 9}, {9, 9, 9}, 1, 1, 1, {L"stale", L"stale"}, {L"stale"});
        ASSERT_EQ(read.dwgInFields(&filer), cad::Status::ok);
        ExpectSameFields(original, read);
        // Nothing may be left over: an unread item would shift whatever is read after it.
        EXPECT_TRUE(filer.atEnd());
    }
}

// A newer record is left to the host as a proxy; version 0 carries nothing
// beyond its number and leaves the fields alone.
TEST_F(LeaderTest, OtherVersionsOfTheRecord)
{
    const struct {
        std::uint64_t version;
        cad::Status status;
    } cases[] = {{2, cad::Status::makeMeProxy}, {0, cad::Status::ok}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        cad::FilerItems items = FiledItems(FullLeader(cad::ObjectId()), cad::FilerType::file);
        // The items come from a valid record, so only the version number decides the outcome.
        // Version 2 is one above the current 1.
        items[0].value = c.version;
        // Only the number itself remains, so an attempt to read any field would run out of items.
        if (c.version == 0)
            items.resize(1);
        cad::MemoryFiler filer(std::move(items), cad::FilerType::file);
        OstrelLeader read;
        EXPECT_EQ(read.dwgInFields(&filer), c.status);
        ExpectSameFields(read, OstrelLeader());
    }
}

TEST_F(LeaderTest, LengthFitsTheWidestLine)
{
    OstrelLeader empty;
    empty.AdjustLength();
    // With no text only the margin remains: 0.3 times the height 3.5, which is 1.05.
    EXPECT_NEAR(empty.GetLength(), 0.3 * 3.5, 1e-12);

    // A stacked group does not count in the measure.
    OstrelLeader leader({0, 0, 0}, {0, 0, 0}, 99.0, 3.5, 0.7, {L"短", L"上面m{2^3}"}, {L"下面下面下"});
    // The length starts at 99, so this also checks that fitting shortens a shoulder that is too
    // long.
    leader.AdjustLength();
    // The widest line is sought over both the top and the bottom texts. The group "{2^3}" is left
    // out, so the second top line is measured as "上面m".
    const double widest = std::max(MeasuredWidth(L"上面m"), MeasuredWidth(L"下面下面下"));
    EXPECT_NEAR(leader.GetLength(), widest + 0.3 * 3.5, 1e-12);
}

TEST_F(LeaderTest, GripsMoveTipElbowAndFarEnd)
{
    OstrelLeader leader({0, 0, 0}, {10, 0, 0}, 10.0, 3.5, 0.7, {}, {});
    cad::Point3dArray grips;
    ASSERT_EQ(leader.getGripPoints(grips), cad::Status::ok);
    ASSERT_EQ(grips.size(), 3u);
    // Grips 0, 1 and 2 are tip, elbow and far end. The far end is the elbow at x = 10 plus the
    // length 10 along rotation 0.
    EXPECT_TRUE(grips[2].isEqualTo({20, 0, 0}));

    // The elbow dragged left of the tip turns the shoulder round; back to
    // the right it turns back. The length stays.
    leader.moveGripPointsAt({1}, {-20, 5, 0});
    // The elbow goes from (10, 0) to (-10, 5), left of the tip at x = 0, so the shoulder points
    // left.
    EXPECT_DOUBLE_EQ(leader.GetRotation(), kPi);
    EXPECT_TRUE(leader.GetEndPoint().isEqualTo({-10, 5, 0}));
    // Brings the elbow to (10, 5), right of the tip again, and the far end to (20, 5).
    leader.moveGripPointsAt({1}, {20, 0, 0});
    EXPECT_DOUBLE_EQ(leader.GetRotation(), 0.0);
    EXPECT_DOUBLE_EQ(leader.GetLength(), 10.0);

    // The far end dragged behind the elbow: a positive length, the new way.
    leader.moveGripPointsAt({2}, {-15, 5, 0});
    // The far end moves from (20, 5) to (5, 10). Seen from the elbow at (10, 5) that is (-5, 5),
    // which gives the length sqrt(50) and the angle 3 pi / 4.
    EXPECT_NEAR(leader.GetLength(), std::sqrt(50.0), 1e-12);
    EXPECT_NEAR(leader.GetRotation(), 3 * kPi / 4, 1e-12);

    // Index 5 names no grip and is ignored, while index 0 in the same call still moves the tip.
    leader.moveGripPointsAt({0, 5}, {1, 1, 0});
    EXPECT_TRUE(leader.GetStartPoint().isEqualTo({1, 1, 0}));
}

TEST_F(LeaderTest, SnapsAndExtentsFollowTheOutline)
{
    OstrelLeader leader({-20, -10, 0}, {0, 0, 0}, 10.0, 3.5, 0.7, {L"很长的一行文字"}, {});
    cad::Extents3d extents;
    ASSERT_EQ(leader.getGeomExtents(extents), cad::Status::ok);
    EXPECT_TRUE(extents.minPoint().isEqualTo({-20, -10, 0}));
    // The text is above the shoulder, yet the upper bound stays at y = 0: the extents cover only
    // the outline's three points.
    EXPECT_TRUE(extents.maxPoint().isEqualTo({10, 0, 0}));

    cad::Point3dArray snaps;
    cad::IntArray ids;
    // The pick point lies near the far end, but the ends are all expected in the result; choosing
    // the nearest is not done here.
    ASSERT_EQ(leader.getOsnapPoints(cad::OsnapMode::end, 0, {9, 1, 0}, {0, 0, 0}, cad::Matrix3d(), snaps, ids),
              cad::Status::ok);
    for (const cad::Point3d& end : {cad::Point3d(-20, -10, 0), cad::Point3d(0, 0, 0), cad::Point3d(10, 0, 0)})
        EXPECT_TRUE(std::any_of(snaps.begin(), snaps.end(), [&](const cad::Point3d& p) { return p.isEqualTo(end); }));
}

// Transforms carry the three points; the sizes follow the scale and the
// shoulder's direction is taken from the transformed shoulder, so a mirrored
// leader still writes its texts to be read left to right.
TEST_F(LeaderTest, TransformsKeepTextsReadable)
{
    OstrelLeader leader({-10, -5, 0}, {0, 0, 0}, 10.0, 3.5, 0.7, {L"AB"}, {});
    leader.SetStartPointMark(OstrelLeader::kArrow);
    // Doubles the length to 20, the text height to 7 and the default arrow size of 2 to 4.
    ASSERT_EQ(leader.transformBy(cad::Matrix3d::scaling(2.0, {0, 0, 0})), cad::Status::ok);
    EXPECT_DOUBLE_EQ(leader.GetLength(), 20.0);
    EXPECT_DOUBLE_EQ(leader.GetTextHeight(), 7.0);
    EXPECT_DOUBLE_EQ(leader.GetArrowSize(), 4.0);
    EXPECT_TRUE(leader.GetStartPoint().isEqualTo({-20, -10, 0}));

    // The mirror plane is x = 0, so the tip goes from (-20, -10) to (20, -10) and the shoulder now
    // points left, at an angle of pi.
    const cad::Matrix3d mirror = cad::Matrix3d::mirroring(cad::Plane({0, 0, 0}, cad::Vector3d::kXAxis));
    ASSERT_EQ(leader.transformBy(mirror), cad::Status::ok);
    EXPECT_NEAR(leader.GetRotation(), kPi, 1e-12);
    EXPECT_TRUE(leader.GetStartPoint().isEqualTo({20, -10, 0}));
    // The width factor is a ratio, so neither scaling nor mirroring may change it or make it
    // negative.
    EXPECT_DOUBLE_EQ(leader.GetTextWidthFactor(), 0.7);
    EXPECT_EQ(leader.GetStartPointMark(), OstrelLeader::kArrow);
    const LeaderDrawRecorder drawn = Draw(leader);
    ASSERT_EQ(drawn.texts.size(), 1u);
    // The shoulder points left, but the text direction must still point right; a direction copied
    // from the shoulder would give about -1.
    EXPECT_GT(drawn.texts[0].direction.x, 0.999);

    // A shoulder of no length keeps its direction through a rotation.
    OstrelLeader stub({0, 0, 0}, {1, 0, 0}, 0.0, 3.5, 0.7, {}, {});
    // Elbow and far end coincide, so the direction cannot be found from the two points. The old
    // angle has to be turned instead: pi / 2 plus pi / 2 gives pi.
    stub.SetRotation(kPi / 2);
    ASSERT_EQ(stub.transformBy(cad::Matrix3d::rotation(kPi / 2, cad::Vector3d::kZAxis, {0, 0, 0})), cad::Status::ok);
    EXPECT_NEAR(stub.GetRotation(), kPi, 1e-12);
}
