/*
 * Checks how a list of CGcslItem lines is kept in an entity's extended data under the name
 * Gcsl_App. The tests write through CGcslXDataUtil and look at the raw groups with GcslGroups, or
 * set raw groups and read them back through GetGcslItems. A record starts with three groups, the
 * application name (1001), the version (1070) and the line count (1071), and the groups of the
 * lines follow. A line takes seven groups in version 2 and five in version 1, so the version
 * decides how the rest is cut into lines.
 */
#include "appcommon/CGcslXDataUtil.h"

#include "common/drawing/DrawingTestFixture.h"

#include "common/drawing/CXDataUtil.h"

#include "host/database/entities/Line.h"
#include "host/platform/Format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Items = std::vector<CGcslItem>;

// Specification and unit are filled and the remark is empty, so each line built here mixes set and
// empty texts. Left at their defaults, the last two arguments give a line as version 1 would hold
// it.
CGcslItem GcslLine(const wchar_t* name, double quantity, const wchar_t* subSystem = L"", const wchar_t* kind = L"")
{
    CGcslItem line;
    line.m_strName = name;
    line.m_strSpec = L"规格";
    line.m_strUnit = L"个";
    line.m_strRemark = L"";
    line.m_dQuantity = quantity;
    line.m_strSubSystemName = subSystem;
    line.m_strMaterialType = kind;
    return line;
}

// The application's block as "code:value" texts.
std::vector<std::wstring> GcslGroups(cad::ObjectId id, const wchar_t* appName = CGcslXDataUtil::GetAppName())
{
    cad::ObjectGuard<cad::DbObject> object(id, cad::OpenMode::forRead);
    std::vector<std::wstring> groups;
    // Reals go through %g, so 0.5 appears as "1040:0.5" without trailing zeros; a group that is
    // neither text nor real is printed as an integer.
    for (const cad::TypedValue& item : object->xData(appName))
        groups.push_back(cad::format(L"%d:", item.code()) +
                         (item.isText()   ? item.asText()
                          : item.isReal() ? cad::format(L"%g", item.asReal())
                                          : std::to_wstring(item.asInt())));
    return groups;
}

} // namespace

// A line on the plan of a drawing of its own carries the quantities.
class CGcslXDataUtilTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        entity_ = add(new cad::Line({0, 0, 0}, {100, 0, 0}));
    }
    void Put(std::initializer_list<cad::TypedValue> groups)
    {
        CXDataUtil::RegApp(db(), CGcslXDataUtil::GetAppName());
        cad::ObjectGuard<cad::DbObject> object(entity_, cad::OpenMode::forWrite);
        // A failed ASSERT leaves only this function; the calling test goes on with whatever data
        // the entity has.
        ASSERT_EQ(object->setXData(cad::ResBuf(groups)), cad::Status::ok);
    }
    cad::ObjectId entity_;
};

TEST_F(CGcslXDataUtilTest, ListsRoundTripInVersionTwoAndWritingReplacesThemWhole)
{
    // Data of a second application on the same entity, compared further down to show that writing
    // the Gcsl_App record leaves it alone.
    CXDataUtil::SetString(entity_, L"Other_App", L"kept");
    const Items three{GcslLine(L"  探测器 ", 0.5, L"FAS", L"设备"), GcslLine(L"线缆", 12, L"PDS", L"线缆"),
                      GcslLine(L"", 0)};
    CGcslXDataUtil::SetGcslItems(entity_, three);
    // Three header groups and seven for each of three lines: 3 + 21 = 24. The line with empty
    // texts and quantity 0 takes its full seven as well.
    EXPECT_EQ(GcslGroups(entity_).size(), 3u + 7 * 3);
    // The stale line must be gone after the read: GetGcslItems replaces the list and does not
    // append to it.
    Items read{GcslLine(L"stale", 1)};
    ASSERT_TRUE(CGcslXDataUtil::GetGcslItems(entity_, read));
    EXPECT_EQ(read, three) << "blanks, 0.5 and empty texts come back as they were written";

    Items one{GcslLine(L"米数", 0.5)};
    one[0].m_strUnit = L"米";
    // Writes a list of one, so the count drops from 3 to 1 and the earlier lines vanish. The order
    // within a line is name, specification, unit, remark, quantity, then the two texts that
    // version 2 added.
    CGcslXDataUtil::SetGcslItem(entity_, one[0]);
    EXPECT_EQ(GcslGroups(entity_), (std::vector<std::wstring>{L"1001:Gcsl_App", L"1070:2", L"1071:1", L"1000:米数",
                                                              L"1000:规格", L"1000:米", L"1000:", L"1040:0.5",
                                                              L"1000:", L"1000:"}));
    ASSERT_TRUE(CGcslXDataUtil::GetGcslItems(entity_, read));
    EXPECT_EQ(read, one);
    EXPECT_EQ(GcslGroups(entity_, L"Other_App"), (std::vector<std::wstring>{L"1001:Other_App", L"1000:kept"}));

    // An empty list does not remove the record: the header stays with count 0, which keeps "no
    // lines" apart from "no record".
    CGcslXDataUtil::SetGcslItems(entity_, {});
    EXPECT_EQ(GcslGroups(entity_), (std::vector<std::wstring>{L"1001:Gcsl_App", L"1070:2", L"1071:0"}));
    EXPECT_TRUE(CGcslXDataUtil::GetGcslItems(entity_, read)) << "a record without lines is still a record";
    EXPECT_TRUE(read.empty());
}

TEST_F(CGcslXDataUtilTest, VersionOneReadsWithoutKindsAndIsWrittenBackAsVersionTwo)
{
    // Five groups a line, ending with the quantity: 3 + 2 * 5 = 13 in all. Read in steps of seven,
    // the second line would start at the wrong group, so its unit and quantity are checked below.
    Put({{1001, L"Gcsl_App"}, {1070, 1}, {1071, 2}, {1000, L"按钮"}, {1000, L"J-SAP"}, {1000, L"个"}, {1000, L"备"},
         {1040, 3.0}, {1000, L"模块"}, {1000, L""}, {1000, L"只"}, {1000, L""}, {1040, 1.5}});
    Items read;
    ASSERT_TRUE(CGcslXDataUtil::GetGcslItems(entity_, read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].m_strName, L"按钮");
    EXPECT_EQ(read[0].m_strRemark, L"备");
    EXPECT_EQ(read[0].m_dQuantity, 3.0);
    EXPECT_EQ(read[1].m_strUnit, L"只");
    EXPECT_EQ(read[1].m_dQuantity, 1.5);
    EXPECT_EQ(read[1].m_strSubSystemName, L"");
    EXPECT_EQ(read[1].m_strMaterialType, L"");

    CGcslXDataUtil::SetGcslItems(entity_, read);
    const auto groups = GcslGroups(entity_);
    // The same two lines now take 3 + 2 * 7 = 17 groups, because writing uses version 2 whatever
    // version was read.
    EXPECT_EQ(groups.size(), 17u);
    EXPECT_EQ(groups[1], L"1070:2");
}

struct DamagedRecord {
    const char* name;
    std::vector<cad::TypedValue> groups;
    std::vector<std::wstring> names; // the lines read, by name
};

TEST_F(CGcslXDataUtilTest, DamagedRecordsGiveNoMoreLinesThanTheirGroupsHold)
{
    const cad::TypedValue app{1001, L"Gcsl_App"}, v2{1070, 2};
    // Lines are limited by the groups left after the header, and a last line cut short still
    // counts, its absent fields left empty. In the second case eight groups follow a count of 5:
    // seven make up "a" and the eighth begins "b", so two lines come back. In the fourth, one
    // integer group stands where a name belongs and gives one line with an empty name.
    const DamagedRecord cases[] = {
        {"a count the groups hold reads as written", {app, v2, {1071, 1}, {1000, L"a"}}, {L"a"}},
        {"a count above the groups gives the lines they hold", {app, v2, {1071, 5}, {1000, L"a"}, {1000, L""},
          {1000, L""}, {1000, L""}, {1040, 1.0}, {1000, L""}, {1000, L""}, {1000, L"b"}}, {L"a", L"b"}},
        {"a huge count with nothing after it gives nothing", {app, v2, {1071, 2147483647}}, {}},
        {"a huge count over a group of the wrong kind stops at the groups' size",
         {app, v2, {1071, 2147483647}, {1071, 7}}, {L""}},
        {"a negative count gives nothing", {app, v2, {1071, -3}, {1000, L"a"}}, {}},
        {"a missing count gives nothing", {app, v2, {1000, L"a"}}, {}},
        {"another version gives nothing", {app, {1070, 3}, {1071, 1}, {1000, L"a"}}, {}},
    };
    for (const DamagedRecord& c : cases) {
        SCOPED_TRACE(c.name);
        CXDataUtil::RegApp(db(), L"Gcsl_App");
        {
            // The inner block closes the entity after writing, before GetGcslItems opens it by its
            // id.
            cad::ObjectGuard<cad::DbObject> object(entity_, cad::OpenMode::forWrite);
            ASSERT_EQ(object->setXData(cad::ResBuf(c.groups)), cad::Status::ok);
        }
        Items read;
        // True even for a negative count or an unknown version: the result tells that a record is
        // there, not that lines were read.
        ASSERT_TRUE(CGcslXDataUtil::GetGcslItems(entity_, read));
        std::vector<std::wstring> names;
        for (const CGcslItem& line : read)
            names.push_back(line.m_strName);
        EXPECT_EQ(names, c.names);
    }
}

TEST_F(CGcslXDataUtilTest, WithoutARecordOrAnEntityNothingIsRead)
{
    Items read{GcslLine(L"kept", 1)};
    EXPECT_FALSE(CGcslXDataUtil::GetGcslItems(entity_, read));
    EXPECT_TRUE(read.empty()) << "no record: an empty list";

    read = {GcslLine(L"kept", 1)};
    // A layer table is a database object but no entity, so the id is valid and yet refused. The
    // write below it has no result to check and only has to return.
    EXPECT_FALSE(CGcslXDataUtil::GetGcslItems(db()->layerTableId(), read)) << "no entity";
    CGcslXDataUtil::SetGcslItem(db()->layerTableId(), GcslLine(L"x", 1));
    {
        cad::ObjectGuard<cad::Entity> entity(entity_, cad::OpenMode::forWrite);
        entity->erase();
    }
    EXPECT_FALSE(CGcslXDataUtil::GetGcslItems(entity_, read)) << "erased";
    // The one line is still "kept" from before both failed reads, unlike the first case, where the
    // entity opened and the list was cleared.
    EXPECT_EQ(read.size(), 1u) << "the list is untouched when nothing opens";
}
