/*
 * Exercises the key and value store in the Config table, both through the named setters and
 * getters and through the generic calls that take a key. Raw queries confirm what was really
 * stored. The last test covers a database that is absent and one that refuses inserts, where a
 * setter has to report failure.
 */
#include "appcommon/projectdb/CConfigDBUtil.h"

#include "SchemaDatabaseTest.h"

namespace {

class CConfigDBUtilTest : public SchemaDatabaseTest {};

} // namespace

TEST_F(CConfigDBUtilTest, SettersInsertTheKeyOnceThenUpdateIt)
{
    UseSchemaDatabase();
    std::wstring value = L"untouched";
    EXPECT_FALSE(CConfigDBUtil::GetFasIo(value));
    EXPECT_EQ(value, L"untouched");

    EXPECT_TRUE(CConfigDBUtil::SetFasIo(L"I-1-O-0"));
    EXPECT_TRUE(CConfigDBUtil::SetFasIo(L"I-1-O-0,I-2-O-2"));
    EXPECT_TRUE(CConfigDBUtil::SetFasIo(L"I-1-O-0,I-2-O-2"));  // the same value still counts as stored
    // Three calls leave one row: the first inserted it and the later ones updated it.
    EXPECT_EQ(QueryCurrent("SELECT [Key] || '=' || [Value] FROM Config"), "FASIO=I-1-O-0,I-2-O-2");
    EXPECT_TRUE(CConfigDBUtil::GetFasIo(value));
    EXPECT_EQ(value, L"I-1-O-0,I-2-O-2");

    // Empty text is a stored value, so the getter returns true, unlike for a key that is absent.
    EXPECT_TRUE(CConfigDBUtil::SetFasIo(L""));
    EXPECT_TRUE(CConfigDBUtil::GetFasIo(value));
    EXPECT_EQ(value, L"");
}

// Quotes and characters outside GBK travel as bound values.
TEST_F(CConfigDBUtilTest, ValuesAndKeysArriveWhole)
{
    UseSchemaDatabase();
    // The last character lies outside the basic plane and takes four bytes in UTF-8.
    const std::wstring name = L"O'Brien \"AB\" 7006 \U0001F600";
    EXPECT_TRUE(CConfigDBUtil::SetBasCommModuleName(name));
    std::wstring value;
    EXPECT_TRUE(CConfigDBUtil::GetBasCommModuleName(value));
    EXPECT_EQ(value, name);
    EXPECT_EQ(QueryCurrent("SELECT [Key] FROM Config"), "BAS通信模块名称");

    EXPECT_GT(CConfigDBUtil::InsertValue(L"it's", L"x"), 0);
    EXPECT_TRUE(CConfigDBUtil::UpdateValue(L"it's", L"y"));
    EXPECT_TRUE(CConfigDBUtil::GetValue(L"it's", value));
    EXPECT_EQ(value, L"y");
    EXPECT_FALSE(CConfigDBUtil::UpdateValue(L"missing", L"y"));
}

// A setter is true only when the value is in the database afterwards.
TEST_F(CConfigDBUtilTest, SettersFailWhenNothingWasStored)
{
    UseMissingDatabase();
    std::wstring value;
    EXPECT_FALSE(CConfigDBUtil::SetFasIo(L"I-1-O-0"));
    EXPECT_FALSE(CConfigDBUtil::SetBasCommModuleName(L"AB7006"));
    EXPECT_FALSE(CConfigDBUtil::GetFasIo(value));
    EXPECT_EQ(CConfigDBUtil::InsertValue(L"FASIO", L"x"), 0);
    // Neither the writes nor the read may create the file, which SQLite would do by default on
    // opening.
    EXPECT_FALSE(std::filesystem::exists(cad::fsPath(g_strDatabasePath)));

    // The table can be read here but each insert aborts, so only the write itself can tell the
    // setter that it failed.
    UseSchemaDatabase("CREATE TRIGGER RefuseConfig BEFORE INSERT ON Config BEGIN SELECT RAISE(ABORT, 'no'); END;");
    EXPECT_FALSE(CConfigDBUtil::SetFasIo(L"I-1-O-0"));
    EXPECT_EQ(CConfigDBUtil::InsertValue(L"FASIO", L"x"), 0);
    EXPECT_EQ(QueryCurrent("SELECT count(*) FROM Config"), "0");
}
