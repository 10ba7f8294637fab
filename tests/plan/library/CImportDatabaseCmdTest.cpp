/*
 * Tests restoring a backup archive over three target folders, and upgrading an older database that
 * lacks norm categories. The restore tests build the folders and an archive in a temporary tree,
 * change the files, run the restore and compare snapshots of the whole tree. One of them kills the
 * restore in a child process at step after step and lets Recover clean up, as the next program
 * start would. The upgrade test makes small databases by SQL and checks both the reported outcome
 * and the resulting tables.
 */
#include "LibraryTestSupport.h"

#include "plan/library/CBackupRestore.h"
#include "appcommon/projectdb/CCatalogTable.h"

#include "common/base/CFileUtil.h"

#include <csignal>
#include <fstream>
#include <map>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Snapshot = std::map<std::string, std::string>;

// Counts down the steps left in the child process; KilledAfterSteps sets it before the work
// starts.
int g_stepsBeforeKill = 0;

void KillAtChosenStep()
{
    // The count drops before the comparison, so a value of 3 kills at the third step. SIGKILL
    // cannot be caught, so no destructor or cleanup runs, as in a power cut.
    if (--g_stepsBeforeKill == 0)
        std::raise(SIGKILL);
}

// Runs the work in a child process that is killed (SIGKILL) after the
// given number of the restore's steps; true when it was killed there,
// false when the work ended first.
template <class Work>
bool KilledAfterSteps(int steps, Work work)
{
    // The child gets its own copy of the process. Its counter and step observer do not reach the
    // parent, but its changes on disk do, and those are what the test examines.
    const pid_t child = ::fork();
    if (child == 0) {
        g_stepsBeforeKill = steps;
        CBackupRestore::SetStepObserver(KillAtChosenStep);
        // When the work outlives the count, the child leaves by _exit, which skips the exit
        // handlers and static destructors copied from the test program.
        work();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that ended by itself gives false, which is what stops the loops that try one step
    // after another.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace

// Three target folders as an installation has them (the databases, the
// device symbols, the user blocks), an archive of them and its restore.
class CBackupRestoreTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        for (const char* folder : {"app/Database", "app/Block/Device/sub", "app/Block/UserBlock"})
            fs::create_directories(m_folder / folder);
        Write("app/Database/UserBlockLibrary.db", "user blocks");
        // The length is given because the text holds a zero byte: 7 + 1 + 8 = 16. Without it the
        // string would end at "project" and the byte-for-byte check would miss binary content.
        Write("app/Database/WeakCurrent.db", std::string("project\0database", 16));
        for (int id : {1, 2, 3, 4, 5})
            Write("app/Block/Device/" + std::to_string(id) + ".dxf", "symbol " + std::to_string(id));
        Write("app/Block/Device/sub/kept.dxf", "a sub-folder stays");
        Write("app/Block/UserBlock/门.dxf", "door");
        Write("app/Block/UserBlock/窗.dxf", "window");
    }

    std::vector<std::wstring> Folders() const
    {
        // The order must match the groups in Export: databases, device symbols, user blocks.
        return {Path("app/Database/"), Path("app/Block/Device/"), Path("app/Block/UserBlock/")};
    }
    std::wstring Path(const std::string& relative) const { return cad::fromFsPath(m_folder / relative); }
    void Write(const std::string& relative, const std::string& bytes) const
    {
        std::ofstream(m_folder / relative, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& relative) const
    {
        std::ifstream in(m_folder / relative, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // Every file below the test's folder with its bytes.
    Snapshot Files() const
    {
        // Keys are paths relative to the test's folder, so snapshots taken before and after a
        // reset can be compared. Empty folders do not show up.
        Snapshot files;
        for (const auto& entry : fs::recursive_directory_iterator(m_folder))
            if (entry.is_regular_file())
                files[fs::relative(entry.path(), m_folder).string()] = Read(fs::relative(entry.path(), m_folder));
        return files;
    }
    // A folder or marker of a restore left beside the targets.
    bool HasStagingFolder() const
    {
        for (const auto& entry : fs::recursive_directory_iterator(m_folder)) {
            const std::string name = entry.path().filename().string();
            // These endings mark the restore's working folders and markers; finding one afterwards
            // means that it did not clean up.
            if (name.ends_with(".restoring") || name.ends_with(".replaced") || name.ends_with(".swapping"))
                return true;
        }
        return false;
    }
    // The archive ExportDatabase writes of the folders.
    void Export(const std::string& archive) const
    {
        std::vector<std::wstring> files{Path("app/Database/UserBlockLibrary.db"), Path("app/Database/WeakCurrent.db")};
        for (int id : {1, 2, 3, 4, 5})
            files.push_back(Path("app/Block/Device/" + std::to_string(id) + ".dxf"));
        files.push_back(Path("app/Block/UserBlock/门.dxf"));
        files.push_back(Path("app/Block/UserBlock/窗.dxf"));
        // The counts split the list into the target folders: 2 databases, 5 symbols, 2 user
        // blocks. They must add up to the 9 files listed. The sub-folder's file is left out, so a
        // restore has to keep it by itself.
        ASSERT_TRUE(CFileUtil::MergeFiles(files, {2, 5, 2}, Path(archive)));
    }
};

TEST_F(CBackupRestoreTest, RestoringGivesBackEveryFileByteForByte)
{
    Export("backup.bak");
    // Taken after the export, so it also holds backup.bak, which lies in the same tree. The
    // changes that follow cover a changed file, an added file, a missing file and a missing
    // folder.
    const Snapshot exported = Files();
    Write("app/Database/WeakCurrent.db", "changed since");
    Write("app/Block/Device/6.dxf", "a block the archive does not hold");
    fs::remove(m_folder / "app/Block/Device/2.dxf");
    fs::remove_all(m_folder / "app/Block/UserBlock");

    EXPECT_EQ(CBackupRestore::Restore(Path("backup.bak"), Folders()), CBackupRestore::Outcome::restored);
    EXPECT_EQ(Files(), exported);
    EXPECT_FALSE(HasStagingFolder());
    EXPECT_EQ(Failures(), 0);
}

// A restore killed after any of its steps leaves, once the next start has
// recovered, the old library or the new one whole; so does a recovery
// killed in its turn.
TEST_F(CBackupRestoreTest, AKilledRestoreIsFinishedOrUndoneByTheNextStart)
{
    Export("backup.bak");
    const Snapshot restored = Files();
    // The copy stands beside the test's folder, so Files() does not count it and resetFolders can
    // delete the tree without losing it.
    const fs::path pristine = m_folder.parent_path() / (m_folder.filename().string() + "-pristine");
    Write("app/Database/WeakCurrent.db", "changed since");
    Write("app/Block/Device/6.dxf", "a block the archive does not hold");
    fs::remove(m_folder / "app/Block/Device/2.dxf");
    fs::remove_all(m_folder / "app/Block/UserBlock");
    fs::create_directories(m_folder / "app/Block/UserBlock/own");
    Write("app/Block/UserBlock/own/kept.dxf", "a sub-folder made since stays");
    const Snapshot old = Files();
    // The expected new state is the archive's content plus the user's sub-folder, which the
    // restore leaves in place.
    Snapshot renewed = restored;
    renewed["app/Block/UserBlock/own/kept.dxf"] = "a sub-folder made since stays";
    fs::copy(m_folder, pristine, fs::copy_options::recursive);

    const auto restore = [this] { CBackupRestore::Restore(Path("backup.bak"), Folders()); };
    const auto recover = [this] { CBackupRestore::Recover(Folders()); };
    const auto resetFolders = [&] {
        fs::remove_all(m_folder);
        fs::copy(pristine, m_folder, fs::copy_options::recursive);
    };
    int killedOld = 0, killedNew = 0;
    // Kills at step 1, then 2 and so on, until the restore ends before the chosen step; the number
    // of steps need not be known here.
    for (int step = 1; KilledAfterSteps(step, restore); ++step) {
        // Read before recovery, which removes the marker. With the marker present, only the new
        // library is accepted. Without it the kill may have come before the swap or after its end,
        // so the old or the new library is accepted, but no mixture of the two.
        const bool staged = fs::exists(m_folder / "app/Database.swapping");
        // The recovery may be killed as well; the start after it finishes.
        for (int recoveryStep = 1; staged && KilledAfterSteps(recoveryStep, recover); ++recoveryStep)
            ;
        CBackupRestore::Recover(Folders());
        const Snapshot after = Files();
        EXPECT_TRUE(after == (staged ? renewed : old) || after == renewed) << "killed after step " << step;
        EXPECT_FALSE(HasStagingFolder()) << "killed after step " << step;
        // The conditional picks which counter to raise.
        ++(after == renewed ? killedNew : killedOld);
        // Puts the changed library back, so the next kill starts from the same files and not from
        // a recovered state.
        resetFolders();
    }
    // These minimums keep the test from passing when the loop ends too early, for instance if the
    // step observer were not called and no child was killed.
    EXPECT_GE(killedOld, 2);
    EXPECT_GE(killedNew, 6);
    fs::remove_all(pristine);
}

TEST_F(CBackupRestoreTest, AnythingButASoundArchiveChangesNothing)
{
    Export("backup.bak");
    const std::string archive = Read("backup.bak");
    // The cuts at 40 bytes and at one byte short of the end cover damage at the start and at the
    // very end of the archive.
    const std::pair<const char*, std::string> cases[] = {
        {"a text file", "这不是备份文件\r\n"},
        {"an empty file", ""},
        {"the archive cut in its directory", archive.substr(0, 40)},
        {"the archive cut in its last body", archive.substr(0, archive.size() - 1)},
    };
    for (const auto& [what, bytes] : cases) {
        Write("broken.bak", bytes);
        // Taken after broken.bak is written, so that file is equal on both sides of the
        // comparison.
        const Snapshot before = Files();
        EXPECT_EQ(CBackupRestore::Restore(Path("broken.bak"), Folders()), CBackupRestore::Outcome::notAnArchive)
            << what;
        EXPECT_EQ(Files(), before) << what;
        EXPECT_FALSE(HasStagingFolder()) << what;
    }
    EXPECT_TRUE(Logged(L"不是有效的数据资料备份文件!"));
}

// The first two targets could be written and only the third cannot, so the unchanged snapshot
// shows that a late failure does not leave the earlier folders replaced.
TEST_F(CBackupRestoreTest, AFolderThatCannotBeWrittenLeavesEveryFileAsItWas)
{
    Export("backup.bak");
    // The user blocks' folder stands where the new folder beside it would be
    // made: a file, which no folder can be created below.
    fs::remove_all(m_folder / "app/Block/UserBlock");
    Write("app/Block/UserBlock", "not a folder");
    const Snapshot before = Files();
    // blocks/ would have to lie below UserBlock, which is now a plain file.
    EXPECT_EQ(CBackupRestore::Restore(Path("backup.bak"), {Path("app/Database/"), Path("app/Block/Device/"),
                                                          Path("app/Block/UserBlock/blocks/")}),
              CBackupRestore::Outcome::notWritten);
    EXPECT_EQ(Files(), before);
    EXPECT_FALSE(HasStagingFolder());
}

class CImportDatabaseCmdTest : public LibraryTest {};

TEST_F(CImportDatabaseCmdTest, ADatabaseWithoutNormCategoriesIsUpgradedOnce)
{
    // This older form of DingE has neither a category column nor a category table beside it.
    const std::wstring path = MakeDatabase("CREATE TABLE DingE (DingEID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, "
                                           "Number TEXT, Price REAL, Remark TEXT, Spec TEXT, Unit TEXT);"
                                           "INSERT INTO DingE (Name) VALUES ('敷设光缆'), ('安装摄像机');",
                                           "Old.db");
    EXPECT_EQ(CCatalogTable::AddDingECatalog(path), CCatalogTable::Upgrade::upgraded);
    EXPECT_EQ(Query(path, "SELECT DingECatalogID || ',' || Number || ',' || Name FROM DingECatalog"), "1,001,初始分类");
    // Query joins rows with a bar, so "1|1" means that both norms were filed under the new
    // category with id 1.
    EXPECT_EQ(Query(path, "SELECT DingECatalogID FROM DingE"), "1|1");
    EXPECT_EQ(Query(path, "SELECT name FROM sqlite_master WHERE name = 'idxDingECatalogNumber'"),
              "idxDingECatalogNumber");
    // The second run finds the upgrade in place and adds no second 初始分类, so repeating it does no
    // harm.
    EXPECT_EQ(CCatalogTable::AddDingECatalog(path), CCatalogTable::Upgrade::current);
    EXPECT_EQ(Query(path, "SELECT count(*) FROM DingECatalog"), "1");

    // Without the norms' table the upgrade cannot finish and keeps nothing.
    const std::wstring broken = MakeDatabase("CREATE TABLE Cable (CableID INTEGER);", "Broken.db");
    EXPECT_EQ(CCatalogTable::AddDingECatalog(broken), CCatalogTable::Upgrade::failed);
    // The category table must not remain either; left behind, it would show a half-finished
    // upgrade.
    EXPECT_EQ(Query(broken, "SELECT count(*) FROM sqlite_master WHERE name = 'DingECatalog'"), "0");
}
