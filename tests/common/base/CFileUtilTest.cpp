/*
 * Checks plain file operations, the string records and the archives that pack several files into
 * one. Archives are written by MergeFiles, unpacked by UnMergeFiles and listed by
 * ReadArchiveDirectory, and the tests compare their bytes with a layout built by hand from Int32
 * and literal text. Each test works in the fixture's folder and looks at return values, file
 * contents and the message boxes the calls raised. Bad input is fed in as handmade bytes, and the
 * target folder is then compared with its state before.
 */
#include "BaseTestSupport.h"

#include "common/base/CFileUtil.h"

#include <cstdio>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A 32-bit little-endian integer as the files hold it.
std::string Int32(std::int32_t value)
{
    // The shifts work on the unsigned value, so the bytes come out the same on any machine and
    // negative numbers are defined too: 3102 is 0x0C1E and gives 1E 0C 00 00, and -1 gives four FF
    // bytes.
    const auto bits = static_cast<std::uint32_t>(value);
    return {static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF),
            static_cast<char>((bits >> 16) & 0xFF), static_cast<char>((bits >> 24) & 0xFF)};
}

// UnMergeFiles shows this text both for a file it cannot find and for one whose contents it
// refuses.
const wchar_t* const kInvalidArchive = L"不是有效的数据资料备份文件!";

} // namespace

class CFileUtilTest : public BaseFileTest {};

TEST_F(CFileUtilTest, ExistCopyDeleteAndWritable)
{
    WriteBytes(L"a.txt", "source");
    WriteBytes(L"b.txt", "target");
    fs::create_directory(FsPath(L"sub"));

    EXPECT_TRUE(CFileUtil::Exist(Path(L"a.txt")));
    EXPECT_TRUE(CFileUtil::Exist(Path(L"sub")));
    EXPECT_TRUE(CFileUtil::Exist(Path(L"A.TXT")));  // names are matched ignoring case
    EXPECT_FALSE(CFileUtil::Exist(Path(L"c.txt")));

    // The last argument allows an existing target to be replaced. It does not help when the source
    // is missing.
    EXPECT_FALSE(CFileUtil::Copy(Path(L"missing.txt"), Path(L"c.txt"), true));
    EXPECT_FALSE(CFileUtil::Copy(Path(L"a.txt"), Path(L"b.txt"), false));
    EXPECT_EQ(ReadBytes(L"b.txt"), "target");
    EXPECT_TRUE(CFileUtil::Copy(Path(L"a.txt"), Path(L"b.txt"), true));
    EXPECT_EQ(ReadBytes(L"b.txt"), "source");
    // A backslash in the target is taken as a folder separator, so the copy lands inside sub.
    EXPECT_TRUE(CFileUtil::Copy(Path(L"a.txt"), Path(L"sub\\c.txt"), false));
    EXPECT_EQ(ReadBytes(L"sub/c.txt"), "source");
    // A missing target folder makes the copy fail; it is not created.
    EXPECT_FALSE(CFileUtil::Copy(Path(L"a.txt"), Path(L"none/c.txt"), true));

    // A read-only target is not replaced until it is made writable.
    fs::permissions(FsPath(L"b.txt"), fs::perms::owner_read);
    WriteBytes(L"a.txt", "newer");
    EXPECT_FALSE(CFileUtil::Copy(Path(L"a.txt"), Path(L"b.txt"), true));
    EXPECT_EQ(ReadBytes(L"b.txt"), "source");
    // Making the file writable may change its permissions but not its time of last change.
    const auto stamp = fs::last_write_time(FsPath(L"b.txt"));
    EXPECT_TRUE(CFileUtil::EnsureWritable(Path(L"b.txt")));
    EXPECT_EQ(fs::last_write_time(FsPath(L"b.txt")), stamp);
    EXPECT_TRUE(CFileUtil::Copy(Path(L"a.txt"), Path(L"b.txt"), true));
    EXPECT_EQ(ReadBytes(L"b.txt"), "newer");
    EXPECT_FALSE(CFileUtil::EnsureWritable(Path(L"missing.txt")));

    EXPECT_FALSE(CFileUtil::Delete(Path(L"missing.txt")));
    // Delete is for files only, so a folder is refused even though it exists.
    EXPECT_FALSE(CFileUtil::Delete(Path(L"sub")));
    EXPECT_TRUE(CFileUtil::Delete(Path(L"b.txt")));
    EXPECT_FALSE(fs::exists(FsPath(L"b.txt")));
    // Besides the deleted file, this would show any temporary that the copies had left behind.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a.txt", "sub"}));

    // A name without a folder cannot be split and fails. With one, the folder comes back without
    // its trailing separator.
    std::wstring folder = L"keep", name = L"keep";
    EXPECT_FALSE(CFileUtil::GetFilePathAndName(L"a.mdb", folder, name));
    EXPECT_TRUE(CFileUtil::GetFilePathAndName(L"D:\\备份\\a.mdb", folder, name));
    EXPECT_EQ(folder, L"D:\\备份");
    EXPECT_EQ(name, L"a.mdb");
}

TEST_F(CFileUtilTest, StringRecords)
{
    const std::string path = (folder_ / "records.bin").string();
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(out);
    EXPECT_TRUE(CFileUtil::WriteString(out, L""));
    EXPECT_TRUE(CFileUtil::WriteString(out, L"拓扑A"));
    std::fclose(out);
    // A record is a four-byte count, the text's bytes and a zero byte that is not counted. Each
    // Chinese character takes two bytes, so the second text counts 2 + 2 + 1 = 5. The literal is
    // split before "A" because A is a hex digit and would otherwise join the escape before it.
    EXPECT_EQ(ReadBytes(L"records.bin"), Int32(0) + std::string(1, '\0') + Int32(5) + "\xCD\xD8\xC6\xCB" "A" +
                                             std::string(1, '\0'));

    std::FILE* in = std::fopen(path.c_str(), "rb");
    std::wstring text = L"stale";
    EXPECT_TRUE(CFileUtil::ReadString(in, text));
    EXPECT_EQ(text, L"");
    EXPECT_TRUE(CFileUtil::ReadString(in, text));
    EXPECT_EQ(text, L"拓扑A");
    EXPECT_FALSE(CFileUtil::ReadString(in, text));  // end of file
    EXPECT_EQ(text, L"拓扑A");
    std::fclose(in);

    // Damaged records fail without touching the text.
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each row breaks one part of a record: the count is negative, larger than what follows, or
    // cut to two of its four bytes, or the closing zero is absent. The short count is built with
    // an explicit length because it contains a zero byte.
    const Case damaged[] = {
        {"negative count", Int32(-1) + "abc"},
        {"count past the end", Int32(1000000000) + "abc"},
        {"no terminator", Int32(3) + "abc"},
        {"short count", std::string("\x02\x00", 2)},
    };
    for (const auto& c : damaged) {
        WriteBytes(L"bad.bin", c.bytes);
        std::FILE* bad = std::fopen((folder_ / "bad.bin").string().c_str(), "rb");
        text = L"kept";
        EXPECT_FALSE(CFileUtil::ReadString(bad, text)) << c.what;
        EXPECT_EQ(text, L"kept") << c.what;
        std::fclose(bad);
    }
    // A text is taken up to its first zero byte.
    WriteBytes(L"zero.bin", Int32(3) + std::string("a\0b\0", 4));
    // The count of 3 covers "a", a zero and "b", and the fourth byte ends the record. It is well
    // formed, yet only "a" comes back.
    std::FILE* zero = std::fopen((folder_ / "zero.bin").string().c_str(), "rb");
    EXPECT_TRUE(CFileUtil::ReadString(zero, text));
    EXPECT_EQ(text, L"a");
    std::fclose(zero);
}

TEST_F(CFileUtilTest, ArchiveBytesFollowTheLayout)
{
    // Without files or groups an archive is still valid: the magic, no groups and no files, twelve
    // bytes in all.
    EXPECT_TRUE(CFileUtil::MergeFiles({}, {}, Path(L"empty.bak")));
    EXPECT_EQ(ReadBytes(L"empty.bak"), Int32(3102) + Int32(0) + Int32(0));

    // Drawings are kept as .dxf files; the archive names them as the system does.
    fs::create_directories(FsPath(L"src/块"));
    WriteBytes(L"src/a.mdb", "0123456789");
    WriteBytes(L"src/b.dxf", "");
    WriteBytes(L"src/块/设备.dxf", "xyz");
    // Group sizes are written as given, even when they do not add up.
    ASSERT_TRUE(CFileUtil::MergeFiles({Path(L"src/a.mdb"), Path(L"src\\b.dwg"), Path(L"src/块/设备.dwg")}, {1, 1, 5},
                                      Path(L"data.bak")));
    // The order is magic, group count, group sizes, file count, then a name length, name and size
    // for each file, and last the bodies with nothing between them. Lengths count bytes, so
    // "设备.dwg" is 4 + 4 = 8. The source folders are dropped from the names. The empty b.dwg has a
    // directory entry but adds nothing to the bodies.
    const std::string expected = Int32(3102) + Int32(3) + Int32(1) + Int32(1) + Int32(5) + Int32(3) +  //
                                 Int32(5) + "a.mdb" + Int32(10) +                                      //
                                 Int32(5) + "b.dwg" + Int32(0) +                                       //
                                 Int32(8) + "\xC9\xE8\xB1\xB8.dwg" + Int32(3) +                        //
                                 "0123456789" + "xyz";
    EXPECT_EQ(ReadBytes(L"data.bak"), expected);
}

TEST_F(CFileUtilTest, ArchivesUnpackIntoTheFoldersOfTheirGroups)
{
    fs::create_directories(FsPath(L"src"));
    for (const auto* folder : {L"X", L"Y"})
        fs::create_directories(FsPath(folder));
    WriteBytes(L"src/a.mdb", "0123456789");
    WriteBytes(L"src/b.dxf", "");
    WriteBytes(L"src/设备.dxf", "block");
    WriteBytes(L"src/extra.txt", "beyond the groups");
    WriteBytes(L"X/a.mdb", "old contents are replaced");
    // Group sizes 1 and 2 send the first file to X and the next two to Y. The fourth lies beyond
    // both groups and goes to the first folder.
    ASSERT_TRUE(CFileUtil::MergeFiles(
        {Path(L"src/a.mdb"), Path(L"src/b.dwg"), Path(L"src/设备.dwg"), Path(L"src/extra.txt")}, {1, 2},
        Path(L"data.bak")));

    // Both lists start with a stale entry, since unpacking has to replace them and not append.
    std::vector<std::wstring> names{L"stale"};
    std::vector<int> groups{9};
    ASSERT_TRUE(CFileUtil::UnMergeFiles(Path(L"data.bak"), {Path(L"X"), Path(L"Y")}, names, groups));
    EXPECT_EQ(names, (std::vector<std::wstring>{L"a.mdb", L"b.dwg", L"设备.dwg", L"extra.txt"}));
    EXPECT_EQ(groups, (std::vector<int>{1, 2}));
    EXPECT_EQ(ReadBytes(L"X/a.mdb"), "0123456789");
    // An empty file has no body in the archive but must still be created, and under the name
    // drawings are stored by.
    EXPECT_TRUE(fs::exists(FsPath(L"Y/b.dxf")));
    EXPECT_EQ(ReadBytes(L"Y/b.dxf"), "");
    EXPECT_EQ(ReadBytes(L"Y/设备.dxf"), "block");
    EXPECT_EQ(ReadBytes(L"X/extra.txt"), "beyond the groups");
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(CFileUtilTest, MissingFilesAndFoldersAreReported)
{
    WriteBytes(L"a.mdb", "a");
    WriteBytes(L"old.bak", "previous archive");
    // The sources are checked before the old archive is replaced, so a missing one costs nothing.
    EXPECT_FALSE(CFileUtil::MergeFiles({Path(L"a.mdb"), Path(L"gone.mdb")}, {2}, Path(L"old.bak")));
    EXPECT_EQ(ReadBytes(L"old.bak"), "previous archive");
    // An archive that cannot be written fails without a message, which is why the list below has
    // no text for it.
    EXPECT_FALSE(CFileUtil::MergeFiles({Path(L"a.mdb")}, {1}, Path(L"nowhere/new.bak")));

    std::vector<std::wstring> names;
    std::vector<int> groups;
    ASSERT_TRUE(CFileUtil::MergeFiles({Path(L"a.mdb")}, {1}, Path(L"data.bak")));
    // The archive has one group, which belongs to the first folder, but a missing second folder is
    // enough to refuse the call.
    EXPECT_FALSE(CFileUtil::UnMergeFiles(Path(L"data.bak"), {Path(L""), Path(L"missing")}, names, groups));
    EXPECT_FALSE(CFileUtil::UnMergeFiles(Path(L"absent.bak"), {Path(L"")}, names, groups));
    // Apart from a magic that is one too high, these are the bytes of a valid empty archive.
    WriteBytes(L"text.bak", Int32(3103) + Int32(0) + Int32(0));
    EXPECT_FALSE(CFileUtil::UnMergeFiles(Path(L"text.bak"), {Path(L"")}, names, groups));
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(groups.empty());

    // The boxes are compared in the order of the calls: missing source, missing target folder,
    // absent archive, wrong magic.
    EXPECT_EQ(MessageBoxes(), (std::vector<std::wstring>{L"文件\"" + Path(L"gone.mdb") + L"\"不存在!",
                                                         L"要释放文件的路径\"" + Path(L"missing") + L"\"不存在!",
                                                         kInvalidArchive, kInvalidArchive}));
}

TEST_F(CFileUtilTest, DamagedOrHostileArchivesAreRefusedWhole)
{
    // The name's length is taken from the text while the size is whatever the case says, so an
    // entry can promise more bytes than follow.
    const auto entry = [](const std::string& name, std::int32_t size) {
        return Int32(static_cast<std::int32_t>(name.size())) + name + Int32(size);
    };
    // The header announces one group of two files and two files in all. In most rows the first
    // entry is good.mdb with the body "GOOD" and the second is the broken one with the body "x".
    const std::string head = Int32(3102) + Int32(1) + Int32(2) + Int32(2);
    const std::string good = entry("good.mdb", 4);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // A refusal must come before the first write, because a good entry often precedes the bad one.
    // The names cover both separators, drives, the parent folder, an empty name and a zero byte
    // inside. The counts cover negative and huge values: 0x40000000 groups of four bytes each come
    // to 2^32, which is zero in 32 bits. The last row has two groups while the call below gives
    // one folder.
    const Case cases[] = {
        {"name climbing up", head + good + entry("../evil.mdb", 1) + "GOODx"},
        {"name with a folder", head + good + entry("sub/evil.mdb", 1) + "GOODx"},
        {"name with a backslash", head + good + entry("..\\evil.mdb", 1) + "GOODx"},
        {"absolute name", head + good + entry("/tmp/evil.mdb", 1) + "GOODx"},
        {"drive name", head + good + entry("C:\\evil.mdb", 1) + "GOODx"},
        {"drive-relative name", head + good + entry("C:evil.mdb", 1) + "GOODx"},
        {"parent folder itself", head + good + entry("..", 1) + "GOODx"},
        {"empty name", head + good + Int32(0) + Int32(1) + "GOODx"},
        {"zero byte in the name", head + good + entry(std::string("ev\0il", 5), 1) + "GOODx"},
        {"body past the end", head + good + entry("big.mdb", 100) + "GOODx"},
        {"negative size", head + good + entry("neg.mdb", -1) + "GOODx"},
        {"name past the end", head + good + Int32(1000) + "abc"},
        {"negative file count", Int32(3102) + Int32(1) + Int32(2) + Int32(-2)},
        {"huge file count", Int32(3102) + Int32(1) + Int32(2) + Int32(0x7FFFFFFF) + good},
        {"negative group count", Int32(3102) + Int32(-1) + Int32(0)},
        {"huge group count", Int32(3102) + Int32(0x40000000) + Int32(0)},
        {"truncated header", Int32(3102) + Int32(2) + Int32(1)},
        {"only the magic", Int32(3102)},
        {"empty file", ""},
        {"more groups than folders", Int32(3102) + Int32(2) + Int32(1) + Int32(1) + Int32(2) + good +
                                         entry("second.mdb", 1) + "GOODx"},
    };
    fs::create_directories(FsPath(L"target"));
    WriteBytes(L"target/good.mdb", "untouched");
    // The file is created before the listing is taken, so rewriting it in each pass does not
    // change the entries.
    WriteBytes(L"hostile.bak", "");
    const auto before = Entries();
    for (const auto& c : cases) {
        // Each pass expects exactly one message box, so boxes of the pass before must not count.
        cad::UiDriver::install(nullptr);
        WriteBytes(L"hostile.bak", c.bytes);
        std::vector<std::wstring> names{L"stale"};
        std::vector<int> groups{7};
        EXPECT_FALSE(CFileUtil::UnMergeFiles(Path(L"hostile.bak"), {Path(L"target")}, names, groups)) << c.what;
        // A refusal empties both lists, so the caller is not left with stale names or with those
        // read before the error.
        EXPECT_TRUE(names.empty()) << c.what;
        EXPECT_TRUE(groups.empty()) << c.what;
        EXPECT_EQ(MessageBoxes(), std::vector<std::wstring>{kInvalidArchive}) << c.what;
        EXPECT_EQ(ReadBytes(L"target/good.mdb"), "untouched") << c.what;
        std::vector<std::string> inside;
        for (const auto& file : fs::directory_iterator(FsPath(L"target")))
            inside.push_back(file.path().filename().string());
        EXPECT_EQ(inside, std::vector<std::string>{"good.mdb"}) << c.what;
        EXPECT_EQ(Entries(), before) << c.what;
        // A name climbing out of target would land in the test's folder, which the entries above
        // cover. This looks one level higher as well.
        EXPECT_FALSE(fs::exists(folder_.parent_path() / "evil.mdb")) << c.what;
    }
    EXPECT_FALSE(fs::exists("/tmp/evil.mdb"));
}

TEST_F(CFileUtilTest, TheDirectoryIsReadWithoutAMessageOrAWrite)
{
    WriteBytes(L"a.mdb", "0123");
    WriteBytes(L"设备.dxf", "block");
    ASSERT_TRUE(CFileUtil::MergeFiles({Path(L"a.mdb"), Path(L"设备.dwg")}, {1, 1}, Path(L"data.bak")));
    const auto before = Entries();
    std::vector<std::wstring> names;
    std::vector<int> groups;
    ASSERT_TRUE(CFileUtil::ReadArchiveDirectory(Path(L"data.bak"), names, groups));
    EXPECT_EQ(names, (std::vector<std::wstring>{L"a.mdb", L"设备.dwg"}));
    EXPECT_EQ(groups, (std::vector<int>{1, 1}));

    const std::string archive = ReadBytes(L"data.bak");
    // Cutting the last byte leaves the directory whole, but the final body "block" is then one
    // byte short. The sizes therefore have to be checked against the file's length even when only
    // names are wanted.
    WriteBytes(L"cut.bak", archive.substr(0, archive.size() - 1));
    EXPECT_FALSE(CFileUtil::ReadArchiveDirectory(Path(L"cut.bak"), names, groups));
    EXPECT_FALSE(CFileUtil::ReadArchiveDirectory(Path(L"absent.bak"), names, groups));
    // Here a failure keeps the lists from the successful read, unlike a refused unpacking, which
    // empties them.
    EXPECT_EQ(names.size(), 2u);
    EXPECT_TRUE(MessageBoxes().empty());
    // The one added file is cut.bak, which the test wrote itself.
    EXPECT_EQ(Entries().size(), before.size() + 1);
}

TEST_F(CFileUtilTest, ArchivesAreWrittenThroughNewTemporariesAndKilledWritesLeftoversGo)
{
    // The child exits at once and is waited for, which gives the number of a process that no
    // longer runs. The parent's number serves as one that does.
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string gone = std::to_string(ended), running = std::to_string(::getppid());
    WriteBytes(L"a.mdb", "database");
    WriteBytes(L"victim.txt", "another user's file");
    // The name ExportDatabase's temporary had, as a link planted to have the
    // archive written over another file.
    fs::create_symlink(FsPath(L"victim.txt"), FsPath(L".data.bak.tmp" + cad::fromUtf8(std::to_string(::getpid())) + L".0"));
    // A temporary is named after its target, then ".tmp", the writer's process number and a
    // counter, with or without a point in front. It is removed only when its writer has ended and
    // its target is the file now being written. That keeps the one of the running parent, and the
    // one for other.mdb, which is not written here.
    const struct {
        std::string name;
        bool kept;
    } leftovers[] = {
        {".data.bak.tmp" + gone + ".0", false},
        {"data.bak.tmp" + gone + ".2", false},
        {"data.bak.tmp" + running + ".0", true},
        {"X/a.mdb.tmp" + gone + ".0", false},
        {"X/other.mdb.tmp" + gone + ".0", true},
    };
    fs::create_directories(FsPath(L"X"));
    for (const auto& l : leftovers)
        WriteBytes(cad::fromUtf8(l.name), "half written");

    // Packing clears the leftovers of data.bak, and unpacking below clears those of X/a.mdb.
    ASSERT_TRUE(CFileUtil::MergeFiles({Path(L"a.mdb")}, {1}, Path(L"data.bak")));
    std::vector<std::wstring> names;
    std::vector<int> groups;
    ASSERT_TRUE(CFileUtil::UnMergeFiles(Path(L"data.bak"), {Path(L"X")}, names, groups));
    // Writing through the planted link would have put the archive's bytes into this file.
    EXPECT_EQ(ReadBytes(L"victim.txt"), "another user's file");
    EXPECT_EQ(ReadBytes(L"X/a.mdb"), "database");
    for (const auto& l : leftovers)
        EXPECT_EQ(fs::exists(FsPath(cad::fromUtf8(l.name))), l.kept) << l.name;
}
