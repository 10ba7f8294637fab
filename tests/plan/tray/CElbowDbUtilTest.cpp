/*
 * Looks up elbow lengths in a database made from SQL for each test, and checks that a lookup
 * without a result returns false and sets the length to -1.
 */
#include "plan/library/CElbowDbUtil.h"

#include "appcommon/projectdb/SchemaDatabaseTest.h"

#include <gtest/gtest.h>

class CElbowDbUtilTest : public SchemaDatabaseTest {};

TEST_F(CElbowDbUtilTest, LengthOfTheMatchingRowElseMinusOne)
{
    UseSchemaDatabase("INSERT INTO Elbow (ElbowTypeId, Width, Thickness, Length) VALUES (0, 300, 100, 450),"
                      " (4, 300, 100, 500);");
    struct Ask {
        int type, width, thickness;
        bool found;
        int length;
    };
    // The cast cuts 300.9 down to 300, so the last case finds the first row.
    for (const Ask& ask : {Ask{0, 300, 100, true, 450}, Ask{4, 300, 100, true, 500}, Ask{0, 300, 150, false, -1},
                           Ask{1, 300, 100, false, -1}, Ask{0, static_cast<int>(300.9), 100, true, 450}}) {
        // Starts at 7, which no row holds, so a length left untouched by a failed lookup would not
        // pass for -1.
        int length = 7;
        EXPECT_EQ(CElbowDbUtil::GetElbowLength(ask.type, ask.width, ask.thickness, length), ask.found);
        EXPECT_EQ(length, ask.length);
    }
}

TEST_F(CElbowDbUtilTest, MissingTableOrFileGivesMinusOne)
{
    g_strDatabasePath = MakeDatabase("CREATE TABLE Other (Id INTEGER);");
    int length = 7;
    EXPECT_FALSE(CElbowDbUtil::GetElbowLength(0, 300, 100, length));
    EXPECT_EQ(length, -1);
    g_strDatabasePath = L"/nonexistent/WeakCurrent.db";
    length = 7;
    EXPECT_FALSE(CElbowDbUtil::GetElbowLength(0, 300, 100, length));
    EXPECT_EQ(length, -1);
}
