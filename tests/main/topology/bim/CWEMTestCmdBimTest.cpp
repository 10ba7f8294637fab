// The BIM checks of WemTest on the shipped tables: each runs its operations
// on its own test rows ("...A" keys) and leaves none behind.
#include "BimTestSupport.h"

#include "main/entry/CWEMTestCmd.h"

#include <functional>

namespace {

using CWEMTestCmdBimTest = BimDatabaseTest;
using BimRows = std::vector<std::wstring>;

// Each check first runs on its empty table, where it must succeed and delete what it inserted. The
// second run would collide with a key left over from the first. The last part plants the check's
// own key beforehand, so the insert fails and the result is false.
TEST_F(CWEMTestCmdBimTest, TheInsertingChecksLeaveNoRowAndFailOnAPresentKey)
{
    const struct {
        const char* name;
        std::function<bool()> check;
        const wchar_t* table;
        const wchar_t* presentRow;
    } cases[] = {
        {"building", CWEMTestCmd::CheckStationBuilding, L"Tbl_StationBuilding",
         L"INSERT INTO Tbl_StationBuilding (BuildingId) VALUES ('BuildingIdA')"},
        {"cabinet", CWEMTestCmd::CheckCabinet, L"Tbl_CommCabinet",
         L"INSERT INTO Tbl_CommCabinet (CabinetId) VALUES ('CabinetIdA')"},
        {"equipment", CWEMTestCmd::CheckRoomEquipment, L"Tbl_InfoRoomEq",
         L"INSERT INTO Tbl_InfoRoomEq (EqId) VALUES ('EqIdA')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.check());
        EXPECT_EQ(CountRows(c.table), 0);
        EXPECT_TRUE(c.check()) << "runs again";
        // A negative result ends the whole test here, since ASSERT returns from the function: the
        // remaining cases would not run either.
        ASSERT_GE(RunSql(c.presentRow), 0);
        EXPECT_FALSE(c.check()) << "the insert refuses the present key";
        // Zero also means that the planted row is gone: the check's delete still runs after the
        // failed insert and removes the row by its key.
        EXPECT_EQ(CountRows(c.table), 0) << "the rest runs all the same";
    }
}

TEST_F(CWEMTestCmdBimTest, TheUpdateOfTheBuildingReachesItsRow)
{
    // The check's row, read back between its update and its delete, would
    // carry the "U" texts: here a trigger keeps what the update wrote.
    ASSERT_GE(RunSql(L"CREATE TABLE Kept (BuildingName TEXT, StaId TEXT)"), 0);
    // The trigger fires for a row actually updated, so an UPDATE whose WHERE matches nothing
    // leaves Kept empty and the comparison below fails. Kept is a table apart, so the check's own
    // delete does not touch it.
    ASSERT_GE(RunSql(L"CREATE TRIGGER KeepUpdate AFTER UPDATE ON Tbl_StationBuilding BEGIN "
                     L"INSERT INTO Kept VALUES (NEW.BuildingName, NEW.StaId); END"),
              0);
    EXPECT_TRUE(CWEMTestCmd::CheckStationBuilding());
    // Exactly one row is expected, its columns joined by "|"; a second updated row would show up
    // as a second entry.
    EXPECT_EQ(QueryRows(L"SELECT * FROM Kept", {L"BuildingName", L"StaId"}), (BimRows{L"BuildingNameU|StaIdU"}));
}

TEST_F(CWEMTestCmdBimTest, TheDeletingChecksRemoveTheirRowsAlone)
{
    const struct {
        const char* name;
        std::function<bool()> check;
        const wchar_t* table;
        std::vector<const wchar_t*> rows;
        // Rows that must survive because their keys differ. For "component", C1 and C2 share EqIdA
        // and go while C3 under EqIdB stays, so 3 - 2 = 1. For "relations", one row matches by
        // CoreId and one by TerId, and K8/T8 matches neither, again leaving 1.
        int left;
    } cases[] = {
        {"room", CWEMTestCmd::CheckStationRoom, L"Tbl_StationRoom",
         {L"INSERT INTO Tbl_StationRoom (RoomId) VALUES ('RoomIdA')",
          L"INSERT INTO Tbl_StationRoom (RoomId) VALUES ('RoomIdB')"},
         1},
        {"core", CWEMTestCmd::CheckCableCoreDelete, L"Tbl_CommCableCore",
         {L"INSERT INTO Tbl_CommCableCore (CoreId) VALUES ('CoreIdA')"}, 0},
        {"component", CWEMTestCmd::CheckComponentDelete, L"Tbl_CommComponent",
         {L"INSERT INTO Tbl_CommComponent (CompId, EqId) VALUES ('C1', 'EqIdA')",
          L"INSERT INTO Tbl_CommComponent (CompId, EqId) VALUES ('C2', 'EqIdA')",
          L"INSERT INTO Tbl_CommComponent (CompId, EqId) VALUES ('C3', 'EqIdB')"},
         1},
        {"terminal", CWEMTestCmd::CheckTerminalDelete, L"Tbl_CommTerminal",
         {L"INSERT INTO Tbl_CommTerminal (TerId, CompId) VALUES ('T1', 'CompIdA')"}, 0},
        {"relations", CWEMTestCmd::CheckCableTerminalDeletes, L"Tbl_TxCableRltTer",
         {L"INSERT INTO Tbl_TxCableRltTer (CoreId, TerId) VALUES ('CoreIdA', 'T9')",
          L"INSERT INTO Tbl_TxCableRltTer (CoreId, TerId) VALUES ('K9', 'TerIdA')",
          L"INSERT INTO Tbl_TxCableRltTer (CoreId, TerId) VALUES ('K8', 'T8')"},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This has to come before the inserts: on an empty table the check reports false, so
        // deleting no row counts as failure.
        EXPECT_FALSE(c.check()) << "nothing to delete yet";
        for (const wchar_t* row : c.rows)
            ASSERT_GE(RunSql(row), 0);
        EXPECT_TRUE(c.check());
        EXPECT_EQ(CountRows(c.table), c.left);
    }
}

}  // namespace
