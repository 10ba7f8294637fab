/*
 * Checks filters and keyword lists on their own, with no document or script. A filter is built
 * from pairs of group code and value, asked whether it is well formed, then matched against
 * entities that are in no database. A keyword list turns typed text into a keyword or nothing.
 */
#include "EditorFixture.h"

#include "host/database/Database.h"
#include "host/database/RegAppTable.h"
#include "host/database/RegAppTableRecord.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/editor/KeywordList.h"
#include "host/editor/SelectionFilter.h"

using namespace cad;

namespace {

struct Case {
    const char* what;
    ResBuf filter;
    bool line, circle;
};

} // namespace

TEST(SelectionFilter, TypesLayersColoursAndLogicalGroups)
{
    Line line(Point3d(0, 0, 0), Point3d(10, 0, 0));
    line.setColorIndex(1);
    Circle circle(Point3d(5, 5, 0), Vector3d(0, 0, 1), 2.5);
    ResBuf xdata{TypedValue(1001, L"WCS_APP"), TypedValue(1000, L"x")};
    circle.setXData(xdata);
    // A -4 comparison applies to the pair after it: radius 2.5 passes > 2.0, and >,*,* tests x
    // alone, 5 > 4. The XOR row refuses both entities, as both its parts hold for the line and
    // neither for the circle.
    const Case cases[] = {
        {"type", {TypedValue(0, L"LINE")}, true, false},
        {"type list and wildcard", {TypedValue(0, L"CIR*,ARC")}, false, true},
        {"class name", {TypedValue(0, L"Circle")}, false, true},
        {"colour", {TypedValue(62, 1)}, true, false},
        {"by layer colour", {TypedValue(62, 256)}, false, true},
        {"or", {TypedValue(-4, L"<OR"), TypedValue(0, L"LINE"), TypedValue(0, L"CIRCLE"), TypedValue(-4, L"OR>")}, true, true},
        {"not", {TypedValue(-4, L"<NOT"), TypedValue(0, L"LINE"), TypedValue(-4, L"NOT>")}, false, true},
        {"xor", {TypedValue(-4, L"<XOR"), TypedValue(0, L"LINE"), TypedValue(62, 1), TypedValue(-4, L"XOR>")}, false, false},
        {"relational", {TypedValue(0, L"CIRCLE"), TypedValue(-4, L">"), TypedValue(40, 2.0)}, false, true},
        {"relational refuses", {TypedValue(-4, L"<"), TypedValue(40, 2.0)}, false, false},
        {"point per coordinate", {TypedValue(-4, L">,*,*"), TypedValue(10, Point3d(4, 0, 0))}, false, true},
        {"xdata application", {TypedValue(1001, L"WCS_*")}, false, true},
        {"subclass", {TypedValue(100, L"Curve")}, true, true},
        {"negated wildcard", {TypedValue(0, L"~LINE")}, false, true},
    };
    for (const auto& c : cases) {
        const SelectionFilter filter(c.filter);
        // An invalid filter matches nothing either, so rows that expect false would pass wrongly
        // without this check.
        ASSERT_TRUE(filter.isValid()) << c.what;
        EXPECT_EQ(filter.matches(&line), c.line) << c.what;
        EXPECT_EQ(filter.matches(&circle), c.circle) << c.what;
    }
}

TEST(SelectionFilter, MalformedGroupsAreInvalid)
{
    // In turn: a group left open, one closed by another group's end, a NOT with nothing in it, and
    // an unknown operator.
    EXPECT_FALSE(SelectionFilter({TypedValue(-4, L"<OR"), TypedValue(0, L"LINE")}).isValid());
    EXPECT_FALSE(SelectionFilter({TypedValue(-4, L"<AND"), TypedValue(0, L"LINE"), TypedValue(-4, L"OR>")}).isValid());
    EXPECT_FALSE(SelectionFilter({TypedValue(-4, L"<NOT"), TypedValue(-4, L"NOT>")}).isValid());
    EXPECT_FALSE(SelectionFilter({TypedValue(-4, L"~~")}).isValid());
    Line line;
    EXPECT_FALSE(SelectionFilter({TypedValue(-4, L"OR>")}).matches(&line));
}

TEST(KeywordList, AbbreviationsCapitalsAndGlobalNames)
{
    // The capitals are the one abbreviation accepted. Typed text must be that or the whole word,
    // in either case, so sw gives SWiso but s and swi give nothing.
    const KeywordList list(L"Close Undo SWiso eXit 2D fLat+edges");
    const struct {
        const wchar_t* typed;
        const wchar_t* expected;
    } cases[] = {
        {L"c", L"Close"},  {L"CLO", nullptr},  {L"close", L"Close"}, {L"sw", L"SWiso"}, {L"swi", nullptr},
        {L"s", nullptr},   {L"x", L"eXit"},    {L"ex", nullptr},     {L"e", nullptr},   {L"2d", L"2D"},
        {L"2", nullptr},   {L"l", L"fLat+edges"}, {L"_Close", L"Close"}, {L"closer", nullptr}, {L"", nullptr},
    };
    for (const auto& c : cases) {
        const auto got = list.match(c.typed);
        if (c.expected)
            EXPECT_EQ(got.value_or(L"-"), c.expected) << std::wstring(c.typed).size();
        else
            EXPECT_FALSE(got.has_value()) << std::string(c.typed, c.typed + std::wcslen(c.typed));
    }
    // Plain text is matched against the names before the underscore, but the answer is the global
    // name at the same place: j finds Ja and gives Yes. A typed underscore looks only among the
    // global names, so _j fails.
    const KeywordList translated(L"Ja Nein _ Yes No");
    EXPECT_EQ(translated.match(L"j").value_or(L""), L"Yes");
    EXPECT_EQ(translated.match(L"_n").value_or(L""), L"No");
    EXPECT_FALSE(translated.match(L"_j").has_value());
}
