/*
 * Runs selects through CSqliteStatement and checks how CSqliteDataReader turns the columns of the
 * current row into CSqliteValue objects. A test opens the database, has the statement give its
 * reader, and calls Read before it looks at a row; Read gives false once the rows are used up. The
 * last test fills CSqliteValue directly, without a database.
 */
#include "appcommon/projectdb/CSqliteDataReader.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"

#include "ProjectDbTestSupport.h"

namespace {

class CSqliteDataReaderTest : public ProjectDbFileTest {
protected:
    void SetUp() override
    {
        ProjectDbFileTest::SetUp();
        // Row 7 fills every column but Code, while row 8 has only its id, so its other columns are
        // NULL.
        m_path = MakeDatabase(
            "CREATE TABLE Device(DeviceID INTEGER PRIMARY KEY, Name TEXT, Spec TEXT, Elevation REAL, Enabled TEXT,"
            " Big BIGINTEGER, Small int, Wide NVARCHAR(50), Picture BLOB, Code INTEGER);"
            "INSERT INTO Device VALUES(7, '吸顶式扬声器', '3W', 2.5, 'y', 9, 4, 'wide', x'00', NULL);"
            "INSERT INTO Device(DeviceID) VALUES(8);");
    }

    std::wstring m_path;
};

} // namespace

// Values take the kind of the column's declared type: INTEGER, REAL and TEXT
// in capitals anywhere in it; other columns, expressions and unknown or
// qualified names give a null value.
TEST_F(CSqliteDataReaderTest, ColumnsAreFoundByNameAndReadByTheirDeclaredType)
{
    CSqliteDatabase db(m_path);
    ASSERT_TRUE(db.Open());
    // Count(*) makes this an aggregate query with exactly one result row, which is why the second
    // Read below must fail.
    CSqliteStatement statement(
        L"Select dev.DeviceID, dev.Name As DeviceName, dev.Spec, Elevation, Enabled, Big, Small, Wide, Picture, Code,"
        L" Count(*) As Total From Device dev Where DeviceID = 7",
        &db);
    CSqliteDataReader& reader = statement.ExecuteReader();
    ASSERT_TRUE(reader.Read());

    EXPECT_EQ(reader[L"DeviceID"].ToLong(), 7);
    EXPECT_STREQ(reader[L"DeviceName"].ToString(), L"吸顶式扬声器");
    // Column names are matched without regard to case.
    for (const wchar_t* name : {L"Spec", L"spec", L"SPEC"})
        EXPECT_STREQ(reader[name].ToString(), L"3W") << name;
    EXPECT_DOUBLE_EQ(reader[L"Elevation"].ToDouble(), 2.5);
    EXPECT_TRUE(reader[L"Enabled"].ToBool());
    EXPECT_EQ(reader[L"Big"].ToInteger(), 9);

    // Small is declared in lower case, Wide and Picture contain none of the three words, and Total
    // is an expression. Name is not found because the select renames it to DeviceName.
    for (const wchar_t* name : {L"Small", L"Wide", L"Picture", L"Total", L"dev.Spec", L"Name", L"Missing"}) {
        const CSqliteValue value = reader[name];
        EXPECT_EQ(value.GetType(), CSqliteValue::Null) << name;
        EXPECT_STREQ(value.ToString(), L"") << name;
        EXPECT_FALSE(value.ToBool()) << name;
    }
    // The kind follows the declaration and not the stored value, so a NULL here is still an
    // Integer.
    EXPECT_EQ(reader[L"Code"].GetType(), CSqliteValue::Integer);
    EXPECT_EQ(reader[L"Code"].ToInteger(), 0);  // NULL in an INTEGER column
    EXPECT_FALSE(reader.Read());
    reader.Close();
}

TEST_F(CSqliteDataReaderTest, NullsReadAsEmptyTextAndZero)
{
    CSqliteDatabase db(m_path);
    ASSERT_TRUE(db.Open());
    CSqliteStatement statement(L"Select * From Device Order By DeviceID", &db);
    CSqliteDataReader& reader = statement.ExecuteReader();
    int rows = 0;
    while (reader.Read())
        ++rows;
    EXPECT_EQ(rows, 2);

    CSqliteStatement second(L"Select * From Device Where DeviceID = @Id", &db);
    second.AddIntParameter(L"@Id", 8);
    CSqliteDataReader& row = second.ExecuteReader();
    ASSERT_TRUE(row.Read());
    // A NULL in a TEXT column is likewise of kind Text, with an empty string that can be compared
    // without a null check.
    EXPECT_EQ(row[L"Name"].GetType(), CSqliteValue::Text);
    EXPECT_STREQ(row[L"Name"].ToString(), L"");
    EXPECT_DOUBLE_EQ(row[L"Elevation"].ToDouble(), 0.0);
    EXPECT_EQ(row[L"Code"].ToLong(), 0);
}

TEST(CSqliteValueTest, OnlyYIsTrue)
{
    // The whole text must be the single letter, so "Yes" and " Y" are false.
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"Y", true}, {L"y", true}, {L"N", false}, {L"", false}, {L"Yes", false}, {L"1", false}, {L" Y", false},
    };
    for (const auto& [text, expected] : cases) {
        CSqliteValue value;
        value.SetString(text);
        EXPECT_EQ(value.ToBool(), expected) << text;
    }
    // An integer is not converted: 1 is neither true nor the text "1".
    CSqliteValue number;
    number.SetInteger(1);
    EXPECT_FALSE(number.ToBool());
    EXPECT_STREQ(number.ToString(), L"");
}
