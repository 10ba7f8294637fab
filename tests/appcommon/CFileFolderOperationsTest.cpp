/*
 * Checks file and folder operations against a real directory tree that is rebuilt for each test. A
 * script answers the confirmation boxes, so a test loads its answers first, runs the operation,
 * and then compares the return value, the files on disk and the boxes shown. The silent variants
 * are wrapped into one function type so that tables of cases can run them in a loop. The process's
 * current folder is shared state that some operations move, which is why it is saved before and
 * restored after each test. The last test works on path text alone and needs no files.
 */
#include "appcommon/CAppDirectoryUtility.h"

#include "common/base/BaseTestSupport.h"

#include "host/platform/FileAttributes.h"
#include "host/platform/LastError.h"
#include "host/platform/Path.h"
#include "host/ui/ScriptInput.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace
{

// The operations with the silent flag, in one shape for tables of cases.
using Operation = bool (*)(const std::wstring& source, const std::wstring& destination);

// The third argument is the silent flag. This and the following wrappers exist because the
// operations differ in their parameters, while a table needs a single function type.
bool CopyFileSilently(const std::wstring& source, const std::wstring& destination)
{
    return CAppDirectoryUtility::CopyFileTo(source, destination, true);
}

// Deleting has no destination; the unnamed parameter is there only to fit the Operation type.
bool DeleteFileSilently(const std::wstring& source, const std::wstring&)
{
    return CAppDirectoryUtility::DeleteFileItem(source, true);
}

bool RenameFileSilently(const std::wstring& source, const std::wstring& destination)
{
    return CAppDirectoryUtility::RenameFileItem(source, destination, true);
}

bool DeleteFolderSilently(const std::wstring& source, const std::wstring&)
{
    return CAppDirectoryUtility::DeleteFolder(source, true);
}

bool MoveFolderSilently(const std::wstring& source, const std::wstring& destination)
{
    return CAppDirectoryUtility::MoveFolder(source, destination, true);
}

bool RenameFolderSilently(const std::wstring& source, const std::wstring& destination)
{
    return CAppDirectoryUtility::RenameFolder(source, destination, true);
}

// The name ends up in the failure message or trace, which tells the cases of one loop apart.
struct OperationCase {
    const char* name;
    Operation run;
};

} // namespace

// A folder of the test's own with a small tree, the script answering the
// confirmations, and the process's current folder put back afterwards.
class CFileFolderOperationsTest : public BaseFileTest
{
protected:
    void SetUp() override
    {
        BaseFileTest::SetUp();
        // setCurrent hands back the script that was active before; it is kept so that TearDown can
        // reinstate it.
        previousScript_ = cad::ScriptInput::setCurrent(&script_);
        // Taken before the test body runs, since several tests move the current folder.
        startFolder_ = fs::current_path();
        fs::create_directories(FsPath(L"src/sub"));
        WriteBytes(L"src/a.txt", "a");
        WriteBytes(L"src/b.txt", "b");
        WriteBytes(L"src/sub/c.txt", "c");
        // A folder named like a text file: "*.txt" matches it together with a.txt and b.txt, which
        // lets the wildcard test show that file operations skip it.
        fs::create_directories(FsPath(L"src/folder.txt"));
    }
    void TearDown() override
    {
        // Comes before the base class's teardown, because a test may end with the process still
        // standing inside the test folder.
        fs::current_path(startFolder_);
        // script_ is destroyed with the test object, so leaving it as the current script would
        // leave a dangling pointer for whatever runs next.
        cad::ScriptInput::setCurrent(previousScript_);
        BaseFileTest::TearDown();
    }
    void Answers(const std::wstring& lines) { script_.loadText(lines); }
    bool Exists(const std::wstring& name) const { return fs::exists(FsPath(name)); }
    std::wstring CurrentFolder() const { return cad::fromUtf8(fs::current_path().string()); }

    cad::ScriptInput script_;

private:
    cad::ScriptInput* previousScript_ = nullptr;
    fs::path startFolder_;
};

TEST_F(CFileFolderOperationsTest, FileOperationsRefuseAFolder)
{
    for (const OperationCase& c : {OperationCase{"copy", CopyFileSilently}, OperationCase{"delete", DeleteFileSilently},
                                   OperationCase{"rename", RenameFileSilently}}) {
        // Reset for every case; otherwise the code set by the previous operation could satisfy the
        // check below.
        cad::setLastError(0);
        EXPECT_FALSE(c.run(Path(L"src/sub"), Path(L"dst"))) << c.name;
        EXPECT_EQ(cad::lastError(), 0x10000000u) << c.name;
        EXPECT_TRUE(Exists(L"src/sub/c.txt")) << c.name;
        EXPECT_FALSE(Exists(L"dst")) << c.name;
    }
    // Even a refusal stays quiet in silent mode; the caller learns of it through the return value
    // and the last error.
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(CFileFolderOperationsTest, CopyingAFileAsksBeforeReplacingAndBeforeNewFolders)
{
    // A missing folder is made only when the user agrees.
    Answers(L"[message] press no\n[message] press yes\n");
    // The first answer is no: the call fails and the folder is not left behind. The same call with
    // yes then creates the folder and copies the file.
    EXPECT_FALSE(CAppDirectoryUtility::CopyFileTo(Path(L"src/a.txt"), Path(L"new/a2.txt"), false));
    EXPECT_FALSE(Exists(L"new"));
    EXPECT_TRUE(CAppDirectoryUtility::CopyFileTo(Path(L"src/a.txt"), Path(L"new/a2.txt"), false));
    EXPECT_EQ(ReadBytes(L"new/a2.txt"), "a");

    // Replacing: no keeps the file (and the operation goes on), cancel stops it.
    Answers(L"[message] press no\n[message] press cancel\n[message] press yes\n");
    // The content is "a" after both no and cancel, so only the return value tells them apart: no
    // skips the file and still succeeds, cancel fails. The third call, answered yes, finally
    // writes "b".
    EXPECT_TRUE(CAppDirectoryUtility::CopyFileTo(Path(L"src/b.txt"), Path(L"new/a2.txt"), false));
    EXPECT_EQ(ReadBytes(L"new/a2.txt"), "a");
    EXPECT_FALSE(CAppDirectoryUtility::CopyFileTo(Path(L"src/b.txt"), Path(L"new/a2.txt"), false));
    EXPECT_EQ(ReadBytes(L"new/a2.txt"), "a");
    EXPECT_TRUE(CAppDirectoryUtility::CopyFileTo(Path(L"src/b.txt"), Path(L"new/a2.txt"), false));
    EXPECT_EQ(ReadBytes(L"new/a2.txt"), "b");
    const std::vector<std::wstring> shown = MessageBoxes();
    // Two questions about the missing folder plus three about replacing make five. Index 0 is
    // therefore the first folder question and index 2 the first replace question.
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_NE(shown[0].find(L"不存在"), std::wstring::npos) << shown[0];
    EXPECT_NE(shown[2].find(Path(L"new/a2.txt")), std::wstring::npos) << shown[2];

    // Silent: no questions at all.
    EXPECT_TRUE(CAppDirectoryUtility::CopyFileTo(Path(L"src/a.txt"), Path(L"other/deep/a.txt"), true));
    EXPECT_TRUE(CAppDirectoryUtility::CopyFileTo(Path(L"src/b.txt"), Path(L"other/deep/a.txt"), true));
    EXPECT_EQ(ReadBytes(L"other/deep/a.txt"), "b");
    EXPECT_EQ(MessageBoxes().size(), 5u);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"new", "other", "src"})); // no partial copies left
}

TEST_F(CFileFolderOperationsTest, WildcardsTakeFilesOnlyForFileOperations)
{
    // A pattern counts as a file (2) as soon as it matches one, even when a folder matches as
    // well.
    EXPECT_EQ(CAppDirectoryUtility::GetPathKind(Path(L"src/*.txt")), 2); // a.txt, b.txt and the folder folder.txt
    // The pattern is matched ignoring case, and because several files are copied, the missing
    // destination is created as a folder to hold them.
    EXPECT_TRUE(CAppDirectoryUtility::CopyFileTo(Path(L"src/*.TXT"), Path(L"dst"), true));
    EXPECT_EQ(ReadBytes(L"dst/a.txt"), "a");
    EXPECT_EQ(ReadBytes(L"dst/b.txt"), "b");
    EXPECT_FALSE(Exists(L"dst/folder.txt"));

    Answers(L"[message] press no\n[message] press yes\n");
    // One question covers the whole pattern, so no leaves both files in place and yes removes
    // both.
    EXPECT_FALSE(CAppDirectoryUtility::DeleteFileItem(Path(L"dst/?.txt"), false));
    EXPECT_TRUE(Exists(L"dst/a.txt"));
    EXPECT_TRUE(CAppDirectoryUtility::DeleteFileItem(Path(L"dst/?.txt"), false));
    EXPECT_TRUE(fs::is_empty(FsPath(L"dst")));
    const std::vector<std::wstring> shown = MessageBoxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].find(L"2"), std::wstring::npos) << shown[0]; // both files in one question

    // A pattern without a match is a failure, not an empty success.
    EXPECT_FALSE(CAppDirectoryUtility::DeleteFileItem(Path(L"dst/*.txt"), true)); // nothing left to match
    // Succeeds although the folder folder.txt also matches: it is passed over and must still exist
    // afterwards.
    EXPECT_TRUE(CAppDirectoryUtility::DeleteFileItem(Path(L"src/*.txt"), true));
    EXPECT_FALSE(Exists(L"src/a.txt"));
    EXPECT_TRUE(Exists(L"src/folder.txt"));
}

TEST_F(CFileFolderOperationsTest, RenamingNeverReplaces)
{
    // The silent flag does not permit overwriting here, unlike in CopyFileTo, where it means that
    // an existing file is replaced.
    EXPECT_FALSE(CAppDirectoryUtility::RenameFileItem(Path(L"src/a.txt"), Path(L"src/b.txt"), true));
    EXPECT_EQ(ReadBytes(L"src/b.txt"), "b");
    // Run without the silent flag, yet no box may appear: a rename that meets no obstacle asks
    // nothing.
    EXPECT_TRUE(CAppDirectoryUtility::RenameFileItem(Path(L"src/a.txt"), Path(L"src/甲.txt"), false));
    EXPECT_EQ(ReadBytes(L"src/甲.txt"), "a");
    EXPECT_FALSE(CAppDirectoryUtility::RenameFileItem(Path(L"src/missing.txt"), Path(L"src/x.txt"), true));
    // A rename takes one file, so a pattern as the source is refused even though it would match.
    EXPECT_FALSE(CAppDirectoryUtility::RenameFileItem(Path(L"src/*.txt"), Path(L"src/x.txt"), true));
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(CFileFolderOperationsTest, NothingIsCopiedOntoItself)
{
    // The destination is an existing folder, so the file would go to src/a.txt, which is the
    // source itself.
    EXPECT_FALSE(CAppDirectoryUtility::CopyFileTo(Path(L"src/a.txt"), Path(L"src"), true));
    // The copy would land in src/sub/src, inside the tree being copied. The move below has the
    // same problem with a destination that does not exist yet, so the check cannot depend on the
    // target being there.
    EXPECT_FALSE(CAppDirectoryUtility::CopyFolder(Path(L"src"), Path(L"src/sub"), true));
    EXPECT_FALSE(CAppDirectoryUtility::MoveFolder(Path(L"src"), Path(L"src/sub/inner"), true));
    EXPECT_EQ(ReadBytes(L"src/a.txt"), "a");
    EXPECT_FALSE(Exists(L"src/sub/src"));
    EXPECT_FALSE(Exists(L"src/sub/inner"));
}

TEST_F(CFileFolderOperationsTest, FolderTreesCopyMoveAndMerge)
{
    // The destination does not exist, so it becomes the copy itself: c.txt lies in copy/sub and
    // not in copy/src/sub.
    EXPECT_TRUE(CAppDirectoryUtility::CopyFolder(Path(L"src"), Path(L"copy"), true));
    EXPECT_EQ(ReadBytes(L"copy/sub/c.txt"), "c");
    EXPECT_TRUE(fs::is_directory(FsPath(L"copy/folder.txt")));
    // Into an existing folder the tree goes under its own name.
    EXPECT_TRUE(CAppDirectoryUtility::CopyFolder(Path(L"src/sub"), Path(L"copy"), true));
    EXPECT_EQ(ReadBytes(L"copy/sub/c.txt"), "c");
    // The trailing slash on the source makes no difference, and copy2 is new, so c.txt lands
    // directly in it.
    EXPECT_TRUE(CAppDirectoryUtility::CopyFolder(Path(L"src/sub/"), Path(L"copy2"), true));
    EXPECT_EQ(ReadBytes(L"copy2/c.txt"), "c");

    // Moving onto a folder that holds some of the names merges the trees;
    // a file the user keeps stays behind with its folder.
    fs::create_directories(FsPath(L"target/src/sub"));
    WriteBytes(L"target/src/a.txt", "old a");
    WriteBytes(L"target/src/sub/c.txt", "old c");
    Answers(L"[message] press no\n[message] press yes\n");
    // The first answer keeps the old a.txt, the second replaces c.txt. The move still returns
    // true; src survives only because a.txt stayed in it, while src/sub is emptied and removed.
    EXPECT_TRUE(CAppDirectoryUtility::MoveFolder(Path(L"src"), Path(L"target"), false));
    EXPECT_EQ(ReadBytes(L"target/src/a.txt"), "old a");
    EXPECT_EQ(ReadBytes(L"target/src/b.txt"), "b");
    EXPECT_EQ(ReadBytes(L"target/src/sub/c.txt"), "c");
    EXPECT_EQ(ReadBytes(L"src/a.txt"), "a");
    EXPECT_FALSE(Exists(L"src/b.txt"));
    EXPECT_FALSE(Exists(L"src/sub"));
    EXPECT_EQ(MessageBoxes().size(), 2u);

    // The destination is missing, so the folder takes the new name itself instead of going below
    // it.
    EXPECT_TRUE(CAppDirectoryUtility::MoveFolder(Path(L"copy"), Path(L"moved"), true));
    EXPECT_FALSE(Exists(L"copy"));
    EXPECT_EQ(ReadBytes(L"moved/sub/c.txt"), "c");
    EXPECT_TRUE(CAppDirectoryUtility::RenameFolder(Path(L"moved"), Path(L"renamed"), true));
    EXPECT_EQ(ReadBytes(L"renamed/b.txt"), "b");
    // Renaming does not merge: an existing folder as the destination is refused, where MoveFolder
    // would have gone into it.
    EXPECT_FALSE(CAppDirectoryUtility::RenameFolder(Path(L"renamed"), Path(L"target"), true));
}

TEST_F(CFileFolderOperationsTest, DeletingAFolderAsksFirst)
{
    Answers(L"[message] press no\n");
    EXPECT_FALSE(CAppDirectoryUtility::DeleteFolder(Path(L"src"), false));
    EXPECT_TRUE(Exists(L"src/sub/c.txt"));
    ASSERT_EQ(MessageBoxes().size(), 1u);
    // The question has to name the folder, so that the user can see what would be deleted.
    EXPECT_NE(MessageBoxes()[0].find(Path(L"src")), std::wstring::npos);
    EXPECT_TRUE(CAppDirectoryUtility::DeleteFolder(Path(L"src/sub"), true));
    EXPECT_FALSE(Exists(L"src/sub"));
    EXPECT_FALSE(CAppDirectoryUtility::DeleteFolder(Path(L"missing"), true));
}

// The current folder (where the host also finds its resources) moves only
// when it would go with the folder, and then to the folder's parent.
TEST_F(CFileFolderOperationsTest, TheCurrentFolderMovesOnlyOutOfWhatGoes)
{
    // The three operations share the expectations because each of them makes the source path
    // disappear; delete simply ignores the destination.
    for (const OperationCase& c :
         {OperationCase{"delete", DeleteFolderSilently}, OperationCase{"move", MoveFolderSilently},
          OperationCase{"rename", RenameFolderSilently}}) {
        SCOPED_TRACE(c.name);
        fs::create_directories(FsPath(L"work/inner/deeper"));
        fs::create_directories(FsPath(L"elsewhere/deep"));

        fs::current_path(FsPath(L"work/inner/deeper"));
        // The process stands in work/inner/deeper, below the folder that goes. It must end in
        // work, the parent of the removed folder, and not in the parent of the folder it stood in.
        EXPECT_TRUE(c.run(Path(L"work/inner"), Path(L"gone")));
        EXPECT_EQ(CurrentFolder(), Path(L"work"));

        fs::current_path(FsPath(L"work"));
        // Now the current folder is itself the one that goes. The destination gets a fresh name,
        // because an existing one would change what move does and make rename fail.
        EXPECT_TRUE(c.run(Path(L"work"), Path(L"gone2")));
        EXPECT_EQ(CurrentFolder(), Path());

        // An unrelated current folder stays, even beside or above the source.
        fs::create_directories(FsPath(L"work/inner"));
        // The empty name is the test's own folder, which lies above the source; the other two lie
        // beside it.
        for (const wchar_t* unrelated : {L"elsewhere/deep", L"", L"workshop"}) {
            fs::create_directories(FsPath(unrelated));
            fs::current_path(FsPath(unrelated));
            // The result is not checked, since only the effect on the current folder matters in
            // this loop.
            c.run(Path(L"work/inner"), Path(L"gone3"));
            EXPECT_EQ(CurrentFolder(), Path(unrelated));
            // Frees the destination and rebuilds the source for the next round. remove_all does
            // not fail on a missing path, which is the case after a delete.
            fs::remove_all(FsPath(L"gone3"));
            fs::create_directories(FsPath(L"work/inner"));
        }
        // The loop ends with workshop as the current folder, so the process has to leave it before
        // it is removed. The clean-up lets the next operation start from the same tree.
        fs::current_path(FsPath(L""));
        for (const wchar_t* name : {L"work", L"gone", L"gone2", L"gone3", L"elsewhere", L"workshop"})
            fs::remove_all(FsPath(name));
    }
}

TEST_F(CFileFolderOperationsTest, PathKinds)
{
    struct Case {
        const wchar_t* path;
        int kind;
    };
    for (const Case& c : {Case{L"missing", 0}, Case{L"src", 1}, Case{L"src/a.txt", 2}, Case{L"src/s*", 1},
                          Case{L"src/*", 2}, Case{L"src/*.doc", 0}, Case{L"SRC/A.TXT", 2}, Case{L"src/", 1}})
        EXPECT_EQ(CAppDirectoryUtility::GetPathKind(Path(c.path)), c.kind) << c.path;
}

TEST_F(CFileFolderOperationsTest, OneLevelFoldersAndAttributes)
{
    EXPECT_TRUE(CAppDirectoryUtility::CreateFolder(Path(L"one")));
    EXPECT_FALSE(CAppDirectoryUtility::CreateFolder(Path(L"one")));
    // Only the last level is created, so a missing parent makes the call fail.
    EXPECT_FALSE(CAppDirectoryUtility::CreateFolder(Path(L"two/three")));
    EXPECT_FALSE(CAppDirectoryUtility::RemoveFolder(Path(L"src")));       // not empty
    EXPECT_FALSE(CAppDirectoryUtility::RemoveFolder(Path(L"src/a.txt"))); // not a folder
    EXPECT_TRUE(Exists(L"src/a.txt"));
    EXPECT_TRUE(CAppDirectoryUtility::RemoveFolder(Path(L"one")));

    EXPECT_EQ(CAppDirectoryUtility::GetAttributes(Path(L"src/a.txt")), cad::FileAttribute::normal);
    EXPECT_EQ(CAppDirectoryUtility::GetAttributes(Path(L"src")), cad::FileAttribute::directory);
    EXPECT_EQ(CAppDirectoryUtility::GetAttributes(Path(L"missing")), cad::FileAttribute::invalid);
    EXPECT_FALSE(CAppDirectoryUtility::SetAttributes(Path(L"missing"), cad::FileAttribute::readOnly));

    EXPECT_TRUE(CAppDirectoryUtility::SetAttributes(Path(L"src/a.txt"), cad::FileAttribute::readOnly));
    EXPECT_EQ(CAppDirectoryUtility::GetAttributes(Path(L"src/a.txt")), cad::FileAttribute::readOnly);
    // Masks the permissions down to the three write bits: read-only must clear write access for
    // owner, group and others alike.
    EXPECT_EQ(fs::status(FsPath(L"src/a.txt")).permissions() & fs::perms::all &
                  (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write),
              fs::perms::none);
    EXPECT_TRUE(CAppDirectoryUtility::ClearReadOnly(Path(L"src/a.txt")));
    EXPECT_EQ(CAppDirectoryUtility::GetAttributes(Path(L"src/a.txt")), cad::FileAttribute::normal);
    // b.txt was never read-only. Clearing the flag still succeeds, so callers need not test for it
    // first; only a missing file fails.
    EXPECT_TRUE(CAppDirectoryUtility::ClearReadOnly(Path(L"src/b.txt")));
    EXPECT_FALSE(CAppDirectoryUtility::ClearReadOnly(Path(L"missing")));
}

TEST_F(CFileFolderOperationsTest, SteppingUpStopsBelowTheRoot)
{
    fs::create_directories(FsPath(L"a/b"));
    fs::current_path(FsPath(L"a/b"));
    std::wstring parent;
    EXPECT_TRUE(CAppDirectoryUtility::StepUpCurrentFolder(&parent));
    EXPECT_EQ(parent, Path(L"a"));
    EXPECT_EQ(CurrentFolder(), Path(L"a"));
    // The output pointer is optional; without it the current folder moves just the same.
    EXPECT_TRUE(CAppDirectoryUtility::StepUpCurrentFolder());
    EXPECT_EQ(CurrentFolder(), Path());

    fs::current_path("/tmp");
    // The parent of /tmp is the root, so the step is refused and the folder stays. The parent is
    // reported all the same, so a filled output does not mean that the call succeeded.
    EXPECT_FALSE(CAppDirectoryUtility::StepUpCurrentFolder(&parent));
    EXPECT_EQ(parent, L"/");
    EXPECT_EQ(CurrentFolder(), L"/tmp");
    fs::current_path("/");
    parent = L"unchanged";
    // The root has no parent to report, and the output keeps its old value.
    EXPECT_FALSE(CAppDirectoryUtility::StepUpCurrentFolder(&parent));
    EXPECT_EQ(parent, L"unchanged");
}

TEST(CAppDirectoryUtilityTextTest, InsideFolderAndDriveRootsByText)
{
    struct Inside {
        const wchar_t* folder;
        const wchar_t* path;
        bool inside;
    };
    // Compares text only, ignoring case and accepting both kinds of separator. The folder's name
    // must be followed by a separator and at least one more character: "/data/plans/" has nothing
    // after it, and "/data/plansx/a" merely shares the beginning.
    for (const Inside& c :
         {Inside{L"/data/plans", L"/data/plans/a", true}, Inside{L"/data/plans", L"/DATA/Plans/a", true},
          Inside{L"C:\\Plans", L"c:\\plans\\x.dwg", true}, Inside{L"/data/plans", L"/data/plans/", false},
          Inside{L"/data/plans", L"/data/plansx/a", false}, Inside{L"/data/plans", L"/data/plans", false},
          Inside{L"/data/plans", L"/data", false}})
        EXPECT_EQ(CAppDirectoryUtility::IsInsideFolder(c.folder, c.path), c.inside) << c.folder << L" " << c.path;

    struct Root {
        const wchar_t* path;
        wchar_t letter;
    };
    // Returns the letter in the case it was written, or 0. Accepted are a letter with a colon,
    // alone or followed by one backslash; "C:/" with a forward slash is not a drive root here.
    for (const Root& c : {Root{L"C:", L'C'}, Root{L"d:\\", L'd'}, Root{L"Z:", L'Z'}, Root{L"C:\\Plans", 0},
                          Root{L"1:", 0}, Root{L"C:/", 0}, Root{L"/", 0}, Root{L"", 0}, Root{L"C", 0}})
        EXPECT_EQ(CAppDirectoryUtility::IsDriveRoot(c.path), c.letter) << c.path;
}
