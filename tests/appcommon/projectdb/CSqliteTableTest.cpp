/*
 * Checks CSqliteTable, which reads and writes structs by a list that pairs each column name with a
 * member. The constant kParts and kGauges objects hold only such a mapping; the open database is
 * passed to each call, so one mapping serves every test. Most tests create a small table, run
 * calls through the mapping, and compare structs or the raw text that Query reads from the file.
 */
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteTable.h"

#include "ProjectDbTestSupport.h"

#include <cstdint>

namespace {

// The defaults matter: they are the values a Part has before a read fills it.
struct Part {
    std::int32_t PartID = 0;
    std::wstring Name;
    std::int32_t Count = 0;
    std::wstring Note;
};

// The id column stands apart from the others because it selects the row in ReadById, Update and
// Delete, and is not written as an ordinary column.
const CSqliteTable<Part> kParts(L"Part", {L"PartID", &Part::PartID},
                                {{L"Name", &Part::Name}, {L"Count", &Part::Count}, {L"Note", &Part::Note}});

constexpr const char* kPartSchema =
    "CREATE TABLE Part (PartID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Count INTEGER, Note TEXT);";

Part MakePart(std::int32_t id, const std::wstring& name, std::int32_t count, const std::wstring& note)
{
    Part part;
    part.PartID = id;
    part.Name = name;
    part.Count = count;
    part.Note = note;
    return part;
}

// Compares member by member, so a failure names the member that differs.
void ExpectSamePart(const Part& actual, const Part& expected)
{
    EXPECT_EQ(actual.PartID, expected.PartID);
    EXPECT_EQ(actual.Name, expected.Name);
    EXPECT_EQ(actual.Count, expected.Count);
    EXPECT_EQ(actual.Note, expected.Note);
}

class CSqliteTableTest : public ProjectDbFileTest {
protected:
    // The rows are SQL that runs after the table is created; without them the table is empty.
    std::wstring MakeParts(const std::string& rows = "") { return MakeDatabase(kPartSchema + rows); }
};

} // namespace

// Each column is written from its own member and read back into it, also
// texts that would end a quoted literal.
TEST_F(CSqliteTableTest, EveryColumnGoesInAndComesBackUnderItsName)
{
    const std::wstring path = MakeParts();
    CSqliteDatabase database(path);
    ASSERT_TRUE(database.Open());
    // The id of 0 is not stored: the database assigns 1, and Insert returns it. The struct passed
    // in is const, so the caller has to keep the result.
    const Part written = MakePart(0, L"O'Brien \"x\"); Drop Table Part; --", -7, L"备注 𝄞");
    const int id = kParts.Insert(database, written);
    EXPECT_EQ(id, 1);
    Part read;
    ASSERT_TRUE(kParts.ReadById(database, id, read));
    ExpectSamePart(read, MakePart(1, written.Name, -7, written.Note));
    // The last check reads the file by plain SQL, so a name and a column swapped alike in writing
    // and reading would still be noticed.
    database.Close();
    EXPECT_EQ(Query(path, "SELECT Name || '/' || Count || '/' || Note FROM Part"),
              "O'Brien \"x\"); Drop Table Part; --/-7/备注 𝄞");
}

// An insert or update of chosen columns leaves the others as they were; the
// full update writes every column but the id, which selects the row.
TEST_F(CSqliteTableTest, WritesTouchOnlyTheirColumns)
{
    const std::wstring path = MakeParts();
    CSqliteDatabase database(path);
    ASSERT_TRUE(database.Open());
    // Only Name is listed, so 5 and "steel" are ignored and both columns stay NULL, not 0 or
    // empty.
    const int id = kParts.Insert(database, MakePart(0, L"bolt", 5, L"steel"), {L"Name"});
    ASSERT_EQ(id, 1);
    EXPECT_EQ(Query(path, "SELECT Name || '/' || ifnull(Count, 'NULL') || '/' || ifnull(Note, 'NULL') FROM Part"),
              "bolt/NULL/NULL");

    // The columns are listed in another order than in kParts, yet 9 and "brass" must reach their
    // own columns. "nut" is not listed, so the name stays "bolt".
    EXPECT_EQ(kParts.Update(database, MakePart(id, L"nut", 9, L"brass"), {L"Note", L"Count"}), 1);
    EXPECT_EQ(Query(path, "SELECT Name || '/' || Count || '/' || Note FROM Part"), "bolt/9/brass");

    EXPECT_EQ(kParts.Update(database, MakePart(id, L"washer", 2, L"zinc")), 1);
    EXPECT_EQ(Query(path, "SELECT PartID || '/' || Name || '/' || Count || '/' || Note FROM Part"), "1/washer/2/zinc");

    // An id without a row is no error: 0 rows are changed. A database that is not open gives -1
    // instead.
    EXPECT_EQ(kParts.Update(database, MakePart(42, L"x", 0, L"")), 0);
    EXPECT_EQ(kParts.Delete(database, 42), 0);
    EXPECT_EQ(kParts.Delete(database, id), 1);
    EXPECT_EQ(Query(path, "SELECT count(*) FROM Part"), "0");
}

TEST_F(CSqliteTableTest, LooksRowsUpByColumnAndOrdersThem)
{
    CSqliteDatabase database(MakeParts("INSERT INTO Part (Name, Count, Note) VALUES ('c', 3, 'x'), ('a', 1, 'y'), "
                                       "('b', 3, 'z');"));
    ASSERT_TRUE(database.Open());
    std::wstring names;
    for (const Part& part : kParts.ReadAll(database, L"Name"))
        names += part.Name;
    EXPECT_EQ(names, L"abc");
    names.clear();
    // Without an order column the rows come as they were inserted, c, a, b.
    for (const Part& part : kParts.ReadAll(database))
        names += part.Name;
    EXPECT_EQ(names, L"cab");

    Part found;
    ASSERT_TRUE(kParts.ReadFirst(database, L"Name", std::wstring(L"b"), found));
    ExpectSamePart(found, MakePart(3, L"b", 3, L"z"));
    // A look-up that finds nothing returns false and must not clear the caller's struct, so it is
    // filled with values that would show a change.
    Part untouched = MakePart(9, L"keep", 9, L"keep");
    EXPECT_FALSE(kParts.ReadFirst(database, L"Name", std::wstring(L"missing"), untouched));
    EXPECT_FALSE(kParts.ReadById(database, 4, untouched));
    ExpectSamePart(untouched, MakePart(9, L"keep", 9, L"keep"));

    // The rows named c and b both have Count 3.
    EXPECT_EQ(kParts.Count(database, L"Count", 3), 2);
    EXPECT_EQ(kParts.Count(database, L"Name", std::wstring(L"z")), 0);
    EXPECT_EQ(kParts.ReadText(database, 2, L"Note"), L"y");
    // No row has id 7, and the empty text does not tell this from an empty note.
    EXPECT_EQ(kParts.ReadText(database, 7, L"Note"), L"");
    EXPECT_EQ(kParts.LastId(database), 3);
}

// Rows match every condition given, in the file's order.
TEST_F(CSqliteTableTest, ReadsTheRowsThatMatchEveryCondition)
{
    CSqliteDatabase database(MakeParts("INSERT INTO Part (Name, Count, Note) VALUES ('a', 3, 'x'), ('b', 3, 'y'), "
                                       "('a', 1, 'z'), ('a', 3, 'w');"));
    ASSERT_TRUE(database.Open());
    std::wstring notes;
    // The third row has the right name but Count 1, so z is left out and the notes join to "xw".
    for (const Part& part : kParts.ReadWhere(database, {{L"Name", std::wstring(L"a")}, {L"Count", 3}}))
        notes += part.Note;
    EXPECT_EQ(notes, L"xw");
    EXPECT_EQ(kParts.ReadWhere(database, {{L"Count", 3}}).size(), 3u);
    // Each condition matches some row, but no single row matches both.
    EXPECT_TRUE(kParts.ReadWhere(database, {{L"Name", std::wstring(L"b")}, {L"Count", 1}}).empty());
}

namespace {

// Adds the two member types that Part lacks, double and bool.
struct Gauge {
    std::int32_t GaugeID = 0;
    double Size = 0.0;
    bool Enabled = false;
};

const CSqliteTable<Gauge> kGauges(L"Gauge", {L"GaugeID", &Gauge::GaugeID},
                                  {{L"Size", &Gauge::Size}, {L"Enabled", &Gauge::Enabled}});

} // namespace

// A real number keeps its value; a flag is stored as the text Y or N, the
// way the project database's Enabled columns hold it.
TEST_F(CSqliteTableTest, RealNumbersAndFlagsGoInAndComeBack)
{
    const std::wstring path = MakeDatabase("CREATE TABLE Gauge (GaugeID INTEGER PRIMARY KEY, Size REAL, Enabled TEXT);");
    CSqliteDatabase database(path);
    ASSERT_TRUE(database.Open());
    // Both structs carry id 0, and the table still numbers them 1 and 2.
    EXPECT_EQ(kGauges.Insert(database, Gauge{0, 2.5, true}), 1);
    EXPECT_EQ(kGauges.Insert(database, Gauge{0, -0.125, false}), 2);
    Gauge read;
    ASSERT_TRUE(kGauges.ReadById(database, 2, read));
    // 2.5 and -0.125 are exact in binary, so they can be compared with plain equality.
    EXPECT_EQ(read.Size, -0.125);
    EXPECT_FALSE(read.Enabled);
    // The condition is compared with what the column holds, so a flag is looked up by its text and
    // not by a bool.
    const std::vector<Gauge> enabled = kGauges.ReadWhere(database, {{L"Enabled", std::wstring(L"Y")}});
    ASSERT_EQ(enabled.size(), 1u);
    EXPECT_EQ(enabled.front().GaugeID, 1);
    EXPECT_EQ(enabled.front().Size, 2.5);
    EXPECT_TRUE(enabled.front().Enabled);
    database.Close();
    EXPECT_EQ(Query(path, "SELECT group_concat(Enabled, '') FROM Gauge"), "YN");
}

// 0 is free to mean "no rows" here, since ids given by the table start at 1.
TEST_F(CSqliteTableTest, AnEmptyTableHasNoLastId)
{
    CSqliteDatabase database(MakeParts());
    ASSERT_TRUE(database.Open());
    EXPECT_EQ(kParts.LastId(database), 0);
    EXPECT_TRUE(kParts.ReadAll(database, L"Name").empty());
}

// A file written before a column existed still lists its rows; the missing
// column reads as empty.
TEST_F(CSqliteTableTest, AColumnAnOlderFileLacksReadsAsEmpty)
{
    // This table has no Note column although kParts lists one, so reading must not depend on every
    // mapped column being there.
    CSqliteDatabase database(MakeDatabase("CREATE TABLE Part (PartID INTEGER PRIMARY KEY, Name TEXT, Count INTEGER);"
                                          "INSERT INTO Part VALUES (4, 'old', 2);"));
    ASSERT_TRUE(database.Open());
    const std::vector<Part> parts = kParts.ReadAll(database, L"Name");
    ASSERT_EQ(parts.size(), 1u);
    ExpectSamePart(parts.front(), MakePart(4, L"old", 2, L""));
}

TEST_F(CSqliteTableTest, AFileThatDidNotOpenGivesNothing)
{
    CSqliteDatabase database(cad::fromFsPath(m_folder / "Missing.db"));
    EXPECT_FALSE(database.Open());
    const Part part = MakePart(1, L"a", 1, L"b");
    EXPECT_TRUE(kParts.ReadAll(database, L"Name").empty());
    // Insert reports failure as 0, because it returns an id, while Update and Delete return row
    // counts and use -1. Count gives 0, the same as for no match.
    EXPECT_EQ(kParts.Insert(database, part), 0);
    EXPECT_EQ(kParts.Update(database, part), -1);
    EXPECT_EQ(kParts.Delete(database, 1), -1);
    EXPECT_EQ(kParts.Count(database, L"Name", std::wstring(L"a")), 0);
    // Neither the failed Open nor the later calls may leave an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(m_folder / "Missing.db"));
}
