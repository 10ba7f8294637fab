#include "LeaderTestSupport.h"

#include "common/drawing/CLayerUtil.h"
#include "common/geometry/CMathUtil.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"

#include <cmath>
#include <functional>
#include <memory>

namespace {


cad::Vector3d Dir(double angle) { return {std::cos(angle), std::sin(angle), 0.0}; }

// A leader with its elbow at the origin and three plain lines of different
// widths: two above the shoulder, one below.
OstrelLeader MakeLeader(double rotation, OstrelLeader::TextAlignment alignment)
{
    OstrelLeader leader({-20, -10, 0}, {0, 0, 0}, 10.0, 3.5, 0.7, {L"AB", L"ABCDEF"}, {L"XYZ"});
    leader.SetRotation(rotation);
    leader.SetTextAlignment(alignment);
    return leader;
}

const WorldDrawRecorder::Text* TextOf(const LeaderDrawRecorder& drawn, const std::wstring& line)
{
    for (const auto& text : drawn.texts)
        if (text.text == line)
            return &text;
    return nullptr;
}

void ExpectPoint(const cad::Point3d& actual, double x, double y, const std::wstring& what)
{
    EXPECT_NEAR(actual.x, x, 1e-9) << cad::toUtf8(what);
    EXPECT_NEAR(actual.y, y, 1e-9) << cad::toUtf8(what);
}

} // namespace

// The three lines sit m = 0.2h above, m above and m + h below the shoulder
// (h = 3.5: 4.9, 0.7 and -4.2), aligned in the column of the widest line.
// A shoulder pointing left writes them from its far end, reading right.
TEST_F(LeaderTest, LinesStackAroundTheShoulderAndReadLeftToRight)
{
    const double widest = MeasuredWidth(L"ABCDEF");
    struct Case {
        const char* name;
        double rotation;
        OstrelLeader::TextAlignment alignment;
        // Where a line of width w starts along x (the shoulder lies on the x axis).
        std::function<double(double w)> startX;
    };
    const Case cases[] = {
        {"upright, start end", 0.0, OstrelLeader::kStartEnd, [](double) { return 0.7; }},
        {"upright, middle", 0.0, OstrelLeader::kMiddle, [&](double w) { return 0.7 + (widest - w) / 2; }},
        {"upright, terminal end", 0.0, OstrelLeader::kTerminalEnd, [&](double w) { return 0.7 + widest - w; }},
        // Reversed from the far end (-10, 0): start-end lines end 0.35 short of the elbow.
        {"reversed, start end", kPi, OstrelLeader::kStartEnd, [](double w) { return -0.35 - w; }},
        {"reversed, middle", kPi, OstrelLeader::kMiddle, [&](double w) { return -9.3 + (widest - w) / 2; }},
        {"reversed, terminal end", kPi, OstrelLeader::kTerminalEnd, [](double) { return -9.3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OstrelLeader leader = MakeLeader(c.rotation, c.alignment);
        const LeaderDrawRecorder drawn = Draw(leader);
        ASSERT_EQ(drawn.texts.size(), 3u);
        const std::pair<const wchar_t*, double> lines[] = {{L"AB", 4.9}, {L"ABCDEF", 0.7}, {L"XYZ", -4.2}};
        for (const auto& [line, y] : lines) {
            const auto* text = TextOf(drawn, line);
            ASSERT_NE(text, nullptr);
            ExpectPoint(text->position, c.startX(LineWidth(line)), y, line);
            EXPECT_TRUE(text->direction.isEqualTo(cad::Vector3d::kXAxis, cad::Tol(1e-9, 1e-9)));
            EXPECT_DOUBLE_EQ(text->height, 3.5);
        }
    }
}

// Exactly a quarter or three quarters of a turn is upright; between them
// the texts are reversed, whatever whole turns the angle carries.
TEST_F(LeaderTest, UprightRuleAtItsBoundaries)
{
    const struct {
        double rotation;
        bool upright;
    } cases[] = {{kPi / 2, true}, {3 * kPi / 2, true}, {3.0, false}, {3.0 - 2 * kPi, false}, {-kPi / 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        OstrelLeader leader = MakeLeader(c.rotation, OstrelLeader::kTerminalEnd);
        const auto* text = TextOf(Draw(leader), L"ABCDEF");
        ASSERT_NE(text, nullptr);
        const double reading = c.upright ? c.rotation : c.rotation + kPi;
        // Terminal-end lines start at the anchor when reversed; upright, the
        // widest line starts there too.
        const cad::Point3d anchor = c.upright ? cad::Point3d(0, 0, 0) + Dir(c.rotation) * 0.7
                                              : cad::Point3d(0, 0, 0) + Dir(c.rotation) * 9.3;
        const cad::Point3d expected = anchor + Dir(reading + kPi / 2) * 0.7;
        ExpectPoint(text->position, expected.x, expected.y, L"ABCDEF");
        EXPECT_TRUE(text->direction.isEqualTo(Dir(reading), cad::Tol(1e-9, 1e-9)));
    }
}

// The margin factor sets both the gap to the shoulder and the line pitch.
TEST_F(LeaderTest, MarginFactorSetsGapAndPitch)
{
    OstrelLeader::m_textMarginScale = 0.5;  // m = 1.75
    OstrelLeader leader = MakeLeader(0.0, OstrelLeader::kStartEnd);
    const LeaderDrawRecorder drawn = Draw(leader);
    ExpectPoint(TextOf(drawn, L"AB")->position, 1.75, 1.75 + 5.25, L"AB");
    ExpectPoint(TextOf(drawn, L"ABCDEF")->position, 1.75, 1.75, L"ABCDEF");
    ExpectPoint(TextOf(drawn, L"XYZ")->position, 1.75, -5.25, L"XYZ");
}

TEST_F(LeaderTest, OutlineAndStartMarks)
{
    const cad::Point3d tip(0, 0, 0);
    struct Case {
        OstrelLeader::StartPointMark mark;
        std::vector<cad::Point3dArray> strokes;  // drawn after the outline
        size_t circles;
    };
    const double c30 = 2 * std::cos(kPi / 6), s30 = 2 * std::sin(kPi / 6);
    const Case cases[] = {
        {OstrelLeader::kArrow, {{tip, {c30, -s30, 0}}, {tip, {c30, s30, 0}}}, 0},
        {OstrelLeader::kDot, {}, 1},
        // The cross keeps to the axes, whatever the leader's direction.
        {OstrelLeader::kCross, {{{0, -2, 0}, {0, 2, 0}}, {{-2, 0, 0}, {2, 0, 0}}}, 0},
        {OstrelLeader::kNone, {}, 0},
        {static_cast<OstrelLeader::StartPointMark>(7), {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mark));
        OstrelLeader leader(tip, {10, 0, 0}, 5.0, 3.5, 0.7, {}, {});
        leader.SetRotation(kPi / 2);
        leader.SetStartPointMark(c.mark);
        const LeaderDrawRecorder drawn = Draw(leader);
        ASSERT_EQ(drawn.polylines.size(), 1 + c.strokes.size());
        const cad::Point3dArray outline{tip, {10, 0, 0}, {10, 5, 0}};
        for (size_t i = 0; i < outline.size(); ++i)
            EXPECT_TRUE(drawn.polylines[0].points[i].isEqualTo(outline[i], cad::Tol(1e-9, 1e-9)));
        for (size_t s = 0; s < c.strokes.size(); ++s)
            for (size_t i = 0; i < 2; ++i)
                EXPECT_TRUE(drawn.polylines[1 + s].points[i].isEqualTo(c.strokes[s][i], cad::Tol(1e-9, 1e-9)));
        ASSERT_EQ(drawn.circles.size(), c.circles);
        if (c.circles) {
            EXPECT_TRUE(drawn.circles[0].center.isEqualTo(tip));
            EXPECT_DOUBLE_EQ(drawn.circles[0].radius, 1.0);
            EXPECT_EQ(drawn.circles[0].normal, cad::Vector3d::kZAxis);
        }
        EXPECT_TRUE(drawn.texts.empty());
    }
    // A default leader has no mark: only its outline is drawn.
    OstrelLeader plain;
    EXPECT_EQ(plain.GetStartPointMark(), OstrelLeader::kNone);
    const LeaderDrawRecorder drawn = Draw(plain);
    EXPECT_EQ(drawn.polylines.size(), 1u);
    EXPECT_TRUE(drawn.circles.empty());
}

// Exploding gives what drawing shows, as entities on the leader's layer
// with its colour index: the outline, the arrow strokes and one text per
// run of each line.
TEST_F(LeaderTest, ExplodeGivesTheDrawnPiecesOnTheLeadersLayer)
{
    CLayerUtil::Add(L"标注", 1, db());
    const std::vector<std::wstring> top{L"一", L"二m{2^3}", L"三"}, bottom{L"四", L"五"};
    auto* leader = new OstrelLeader({-10, -10, 0}, {0, 0, 0}, 20.0, 3.5, 0.7, top, bottom);
    leader->SetStartPointMark(OstrelLeader::kArrow);
    leader->setLayer(L"标注");
    leader->setColorIndex(3);
    const cad::ObjectId id = add(leader);

    cad::ObjectGuard<OstrelLeader> opened(id, cad::OpenMode::forRead);
    cad::EntityArray pieces;
    ASSERT_EQ(opened->explode(pieces), cad::Status::ok);
    std::vector<std::unique_ptr<cad::Entity>> owned(pieces.begin(), pieces.end());
    int polylines = 0;
    std::vector<std::wstring> strings;
    for (const auto& piece : owned) {
        EXPECT_EQ(piece->layer(), L"标注");
        EXPECT_EQ(piece->colorIndex(), 3);
        if (auto* pl = cad::Polyline::cast(piece.get())) {
            EXPECT_EQ(pl->numVerts(), polylines == 0 ? 3u : 2u);
            ++polylines;
        } else if (auto* text = cad::Text::cast(piece.get())) {
            strings.push_back(text->textString());
        }
    }
    EXPECT_EQ(polylines, 3);
    // "二m{2^3}" gives the run "二m" and the two stacked parts.
    EXPECT_EQ(strings, (std::vector<std::wstring>{L"一", L"二m", L"2", L"3", L"三", L"四", L"五"}));
}

// A dot is exploded as a plain new circle: the host's defaults, not the
// leader's layer or colour.
TEST_F(LeaderTest, ExplodedDotIsAPlainCircle)
{
    OstrelLeader leader({5, 5, 0}, {10, 10, 0}, 5.0, 3.5, 0.7, {}, {});
    leader.SetStartPointMark(OstrelLeader::kDot);
    leader.setColorIndex(2);
    cad::EntityArray pieces;
    ASSERT_EQ(leader.explode(pieces), cad::Status::ok);
    std::vector<std::unique_ptr<cad::Entity>> owned(pieces.begin(), pieces.end());
    ASSERT_EQ(owned.size(), 2u);
    auto* circle = cad::Circle::cast(owned[1].get());
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(circle->center().isEqualTo({5, 5, 0}));
    EXPECT_DOUBLE_EQ(circle->radius(), 1.0);
    EXPECT_EQ(circle->colorIndex(), 256);
    EXPECT_EQ(owned[0]->colorIndex(), 2);
}
