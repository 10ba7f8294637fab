// Damaged files are refused with the line at fault and leave the drawing as
// it was; saves go through a temporary file, so a failed save keeps the old one.
#include "DxfTestSupport.h"
#include "fuzz/DxfRoundTripCheck.h"

#include "host/base/RxClass.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/LayerTable.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/Layout.h"
#include "host/database/ObjectGuard.h"
#include "host/dxf/DxfBinaryTokenizer.h"
#include "host/dxf/DxfFile.h"
#include "host/dxf/DxfFileWriter.h"
#include "host/database/entities/Line.h"
#include "host/filer/DxfFiler.h"
#include "host/platform/CodePage.h"

#include <sys/stat.h>

#include <cmath>
#include <optional>
#include <set>
#include <utility>
#include <vector>

using namespace cad;
using namespace std::string_literals;
namespace fs = std::filesystem;

// An entity whose drawing-file form cannot be written.
class UnwritableEntity : public Entity {
    CAD_RX_DECLARE_MEMBERS(UnwritableEntity)
public:
    // Has to run before the first object of the class is made. The name UNWRITABLE given here is
    // the one a failed save reports.
    static void rxInit()
    {
        rxInitClass<UnwritableEntity>(L"UnwritableEntity", L"Entity", 29, 6, 0, L"UNWRITABLE", L"HostTestApp");
    }
    // Does not call the base class, so not even the common entity groups are written. The failure
    // is both recorded on the filer and returned.
    Status dxfOutFields(DxfFiler* filer) const override
    {
        filer->setError(Status::filerError, L"refused");
        return Status::filerError;
    }
};

CAD_RX_DEFINE_MEMBERS(UnwritableEntity)

namespace {

std::string minimalFile(const std::string& entities)
{
    return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities +
           "0\nENDSEC\n0\nEOF\n";
}

} // namespace

// Every test gets a fresh drawing and a scratch folder of its own. The layer "keep" marks the
// drawing: if it is still there after a failed read, the contents were not replaced.
class DxfFileErrorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = dxftest::scratchDir("errors");
        addLayer(L"keep");
    }
    void TearDown() override { fs::remove_all(folder); }

    void addLayer(const std::wstring& name)
    {
        ObjectGuard<LayerTable> layers(db.layerTableId(), OpenMode::forWrite);
        auto* layer = new LayerTableRecord();
        layer->setName(name);
        layers->add(layer);
        layer->close();
    }
    bool hasLayer(const std::wstring& name) const
    {
        ObjectGuard<LayerTable> layers(db.layerTableId(), OpenMode::forRead);
        return layers->has(name);
    }

    Database db;
    fs::path folder;
};

TEST_F(DxfFileErrorTest, DamagedFilesNameTheLineAndLeaveTheDrawing)
{
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    // The sentinel takes 22 bytes; the first pair and the next group code, 2 + 8 + 2 bytes, bring
    // the total to 34.
    const std::string binaryStart = std::string(DxfBinaryTokenizer::kSentinel) + std::string("\0\0SECTION\0\2\0", 12);
    const struct {
        const char* what;
        std::string text;
        const wchar_t* where;
        const wchar_t* words;
    } cases[] = {
        {"code not a number", minimalFile("0\nLINE\n8\n0\nxx\n1.0\n"), L"line 19", L"group code"},
        {"number not a number", minimalFile("0\nLINE\n8\n0\n10\n1,5\n"), L"line 19", L"needs a number"},
        {"number not finite", minimalFile("0\nLINE\n8\n0\n10\ninf\n"), L"line 19", L"needs a number"},
        // A text 1e308 high opened, and its saved file held "-nan" where its
        // alignment was worked out from the height.
        {"number past any drawing", minimalFile("0\nTEXT\n8\n0\n40\n1e308\n"), L"line 19", L"beyond the largest"},
        {"number past a double", minimalFile("0\nLINE\n8\n0\n10\n-1e999\n"), L"line 19", L"beyond the largest"},
        {"value line missing", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10", L"line 7", L"without its value"},
        {"truncated in a section", minimalFile("").substr(0, 60), L"line 13", L"truncated"},
        {"no section", "0\nLINE\n0\nEOF\n", L"line 1", L"SECTION"},
        {"table without end", "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nA\n0\nENDSEC\n0\nEOF\n",
         L"line 5", L"ENDTAB"},
        // Found by fuzzing: a section not beginning with a record made one of
        // the group after its name, whose saved file did not open again.
        {"section without a record", minimalFile("5\nENDSEC\n"), L"line 15", L"must begin with a group 0"},
        // Whole numbers past their width were undefined (a colour of 2^63
        // became ByBlock).
        {"colour of 2^63", minimalFile("0\nLINE\n62\n9223372036854775808\n"), L"line 17", L"whole number"},
        {"colour of 1e20", minimalFile("0\nLINE\n62\n1e20\n"), L"line 17", L"whole number"},
        {"colour past 16 bits", minimalFile("0\nLINE\n62\n65536\n"), L"line 17", L"from -32768 to 65535"},
        {"units not a number", "0\nSECTION\n2\nHEADER\n9\n$LUNITS\n70\nnan\n0\nENDSEC\n0\nEOF\n", L"line 7", L"needs a number"},
        // A symbol table in ENTITIES was dropped silently and leaked.
        {"table among entities", minimalFile("0\nTABLE\n2\nLAYER\n100\nAcDbLayerTable\n"), L"line 15", L"not an entity"},
        {"entity among objects", "0\nSECTION\n2\nOBJECTS\n0\nLINE\n0\nENDSEC\n0\nEOF\n", L"line 5", L"not an object"},
        // Found by fuzzing: what the reader kept here was written in a way
        // that read back differently.
        {"record name not ASCII", minimalFile("0\nL\xc9NE\n"), L"line 15", L"not a record name"},
        {"group after extended data", minimalFile("0\nLINE\n1001\nAPP\n8\n0\n"), L"line 19", L"cannot follow extended data"},
        {"table twice", "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nENDTAB\n0\nTABLE\n2\nLAYER\n0\nENDTAB\n0\nENDSEC\n0\nEOF\n",
         L"line 11", L"comes twice"},
        {"handle past the range", minimalFile("0\nLINE\n5\n8000000000000000\n"), L"line 17", L"too large"},
        {"damaged binary sentinel", "AutoCAD Binary DXF\r\n\x1a", L"byte 0", L"sentinel"},
        {"binary text without its end", binaryStart + "HEAD", L"byte 32", L"truncated"},
        {"binary number cut short", binaryStart + std::string("HEADER\0\x28\0\1\2", 11), L"byte 41", L"truncated"},
        {"binary code cut short", binaryStart + std::string("HEADER\0\x28", 8), L"byte 41", L"truncated"},
    };
    const std::wstring name = db.filename();
    // All cases run against one drawing, so a read that damaged it would also show up in the cases
    // after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dxftest::writeFile(folder / "bad.dxf", c.text);
        // The exact status is left open; the message is what identifies the fault.
        EXPECT_NE(db.readDwgFile(dxftest::wide(folder / "bad.dxf")), Status::ok);
        const std::wstring& message = db.fileErrorMessage();
        EXPECT_NE(message.find(std::wstring(c.where) + L":"), std::wstring::npos)
            << std::string(message.begin(), message.end());
        EXPECT_NE(message.find(c.words), std::wstring::npos) << std::string(message.begin(), message.end());
        EXPECT_TRUE(hasLayer(L"keep")) << "the drawing is untouched";
        EXPECT_EQ(db.filename(), name);
    }
    // A file that is not there has a status of its own, apart from the damaged ones.
    EXPECT_EQ(db.readDwgFile(dxftest::wide(folder / "missing.dxf")), Status::fileNotFound);
    EXPECT_TRUE(hasLayer(L"keep"));
}

TEST_F(DxfFileErrorTest, WhatIsNoRegularFileIsRefusedWithoutWaitingOrReadingOnForGood)
{
    // A pipe nobody writes would keep the host waiting in open() for good;
    // /dev/zero would fill the memory.
    std::filesystem::create_directories(folder / "folder.dxf");
    ASSERT_EQ(::mkfifo((folder / "pipe.dxf").c_str(), 0644), 0);
    // The name leads to the device through a link, so the kind has to be judged by the link's
    // target.
    fs::create_symlink("/dev/zero", folder / "zero.dxf");
    const struct {
        const char* name;
        const wchar_t* kind;
    } cases[] = {{"folder.dwg", L"a folder"}, {"pipe.dxf", L"a named pipe"}, {"zero.dxf", L"a device"}};
    // The folder is asked for as folder.dwg but lies on disk as folder.dxf, because .dwg names are
    // mapped to .dxf before the file is looked up.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // These share the status of a missing file, so only the message tells the user what stands
        // at the path.
        EXPECT_EQ(db.readDwgFile(dxftest::wide(folder / c.name)), Status::fileNotFound);
        EXPECT_NE(db.fileErrorMessage().find(L" is " + std::wstring(c.kind) + L", not a file"), std::wstring::npos)
            << std::string(db.fileErrorMessage().begin(), db.fileErrorMessage().end());
        EXPECT_TRUE(hasLayer(L"keep"));
    }
}

TEST_F(DxfFileErrorTest, ANumberTheReaderWouldRefuseStopsTheSaveBeforeTheFileIsReplaced)
{
    const fs::path path = folder / "drawing.dxf";
    ASSERT_EQ(db.saveAs(dxftest::wide(path)), Status::ok);
    const std::string before = dxftest::readFile(path);
    const struct {
        const char* what;
        // The last value is an ordinary finite double; it is refused because it lies beyond the
        // largest magnitude a drawing file may hold, 1e100.
        double x;
    } cases[] = {{"not a number", std::nan("")}, {"infinite", -HUGE_VAL}, {"past any drawing", 1e200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectId lineId;
        {
            // The inner scope closes model space before the save reads it.
            ObjectGuard<BlockTableRecord> space(db.modelSpaceId(), OpenMode::forWrite);
            // The bad number is the x of the end point, which a LINE writes as group 11, the group
            // the message has to name.
            auto* line = new Line(Point3d(0, 0, 0), Point3d(c.x, 5, 0));
            space->appendEntity(lineId, line);
            line->close();
        }
        EXPECT_NE(db.saveAs(dxftest::wide(path)), Status::ok);
        const std::wstring& message = db.fileErrorMessage();
        // The handle in the message lets the user find the entity among many of the same type.
        EXPECT_NE(message.find(L"the LINE " + lineId.handle().toString() + L" could not be written (group 11 would hold"),
                  std::wstring::npos)
            << std::string(message.begin(), message.end());
        // Compared inside EXPECT_TRUE, so that a failure does not print two whole drawings.
        EXPECT_TRUE(dxftest::readFile(path) == before);
        // The line goes before the next case; otherwise the following save would stop at this one
        // and report the wrong handle, and the last save could not succeed.
        ObjectGuard<Line> line(lineId, OpenMode::forWrite);
        line->erase();
    }
    EXPECT_EQ(db.saveAs(dxftest::wide(path)), Status::ok) << "the drawing saves again once the line is gone";
}

TEST_F(DxfFileErrorTest, BytesAfterTheEndOfFileAreIgnored)
{
    // The s suffix keeps the zero byte and all that follows it. The tail ends in a lone "12",
    // which would count as a group code without its value if reading went on past EOF.
    dxftest::writeFile(folder / "tail.dxf", minimalFile("0\nLINE\n8\nWALLS\n") + "\x1a\0\xff-- sent through a mail gateway\n12\n"s);
    Database read(false, true);
    ASSERT_EQ(read.readDwgFile(dxftest::wide(folder / "tail.dxf")), Status::ok)
        << std::string(read.fileErrorMessage().begin(), read.fileErrorMessage().end());
    ObjectGuard<BlockTableRecord> space(read.modelSpaceId(), OpenMode::forRead);
    EXPECT_EQ(space->numEntities(), 1u);
}

TEST_F(DxfFileErrorTest, FailedSaveKeepsThePreviousFile)
{
    // The class must be registered before an object of it is created below.
    UnwritableEntity::rxInit();
    const fs::path path = folder / "drawing.dxf";
    ASSERT_EQ(db.saveAs(dxftest::wide(path)), Status::ok);
    // Kept to be compared byte for byte after the failed save.
    const std::string before = dxftest::readFile(path);
    {
        ObjectGuard<BlockTableRecord> space(db.modelSpaceId(), OpenMode::forWrite);
        auto* entity = new UnwritableEntity();
        space->appendEntity(entity);
        entity->close();
    }
    EXPECT_NE(db.saveAs(dxftest::wide(path)), Status::ok);
    // The message names the entity by its DXF name, so the user learns which object stopped the
    // save.
    EXPECT_NE(db.fileErrorMessage().find(L"UNWRITABLE"), std::wstring::npos);
    EXPECT_TRUE(dxftest::readFile(path) == before);
    // Counts everything in the folder: drawing.dxf alone gives 1, and a leftover temporary would
    // make it 2.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++files;
    EXPECT_EQ(files, 1) << "no temporary file is left";
    // A folder that does not exist cannot be written to either.
    EXPECT_EQ(db.saveAs(dxftest::wide(folder / "no" / "such.dxf")), Status::filerError);
}

// A copy that keeps a session's work leaves out what cannot be written,
// writes the rest and says what it left out; a save of the same drawing
// fails as a whole.
TEST_F(DxfFileErrorTest, ACopyLeavesOutWhatCannotBeWrittenAndKeepsTheRest)
{
    UnwritableEntity::rxInit();
    ObjectId first, broken, last;
    {
        ObjectGuard<BlockTableRecord> space(db.modelSpaceId(), OpenMode::forWrite);
        // Every entity is closed as soon as it is appended; the id is handed back through the
        // reference, since the pointer must not be used after that.
        const auto append = [&](Entity* entity, ObjectId& id) {
            space->appendEntity(id, entity);
            entity->close();
        };
        ObjectId unwritable;
        // The two failing entities stand between two good ones, so the test shows both that
        // writing goes on after a failure and that the order is kept. They fail in different ways:
        // one holds a bad number, the other refuses to write itself.
        append(new Line(Point3d(0, 0, 0), Point3d(10, 0, 0)), first);
        append(new Line(Point3d(0, 0, 0), Point3d(std::nan(""), 5, 0)), broken);
        append(new UnwritableEntity(), unwritable);
        append(new Line(Point3d(0, 0, 0), Point3d(0, 10, 0)), last);
    }
    const fs::path copy = folder / "copy.sv$";
    std::wstring message;
    // The call succeeds although objects were left out, so a caller has to look at the message as
    // well as the status to learn that the copy is incomplete.
    ASSERT_EQ(DxfFile::writeOwnerOnly(db, dxftest::wide(copy), message), Status::ok) << toUtf8(message);
    // Both failures are counted but only the first is described. That is the line with the bad
    // number, because it comes before the unwritable entity in model space.
    EXPECT_EQ(message, L"leaves out 2 objects that could not be written, the first: the LINE " +
                           broken.handle().toString() +
                           L" could not be written (group 11 would hold nan, which no drawing file may hold (beyond "
                           L"1e100))");
    // An empty result means that no handle in the copy points at something absent, such as one of
    // the objects left out.
    EXPECT_EQ(dxffuzz::danglingReference(dxftest::readFile(copy)), "");
    Database read(false, true);
    std::wstring error;
    ASSERT_EQ(DxfFile::read(read, dxftest::wide(copy), error), Status::ok) << toUtf8(error);
    std::vector<Handle> handles;
    ObjectGuard<BlockTableRecord> space(read.modelSpaceId(), OpenMode::forRead);
    for (const ObjectId& id : space->entityIds())
        handles.push_back(id.handle());
    // Handles survive the file, so comparing them shows which entities came back and in what
    // order.
    EXPECT_EQ(handles, (std::vector<Handle>{first.handle(), last.handle()}));

    // The same drawing goes through the ordinary write here, which must neither succeed nor leave
    // a partial file behind.
    EXPECT_NE(DxfFile::write(db, dxftest::wide(folder / "saved.dxf"), false, message), Status::ok);
    EXPECT_FALSE(fs::exists(folder / "saved.dxf"));
}

TEST_F(DxfFileErrorTest, BackupKeepsThePreviousFileAndDwgNamesMapToDxf)
{
    const fs::path dwg = folder / "Block.dwg";
    ASSERT_EQ(db.saveAs(dxftest::wide(dwg)), Status::ok);
    EXPECT_TRUE(fs::exists(folder / "Block.dxf")) << "x.dwg is written as x.dxf";
    EXPECT_FALSE(fs::exists(dwg));
    std::wstring name;
    EXPECT_EQ(db.getFilename(name), Status::ok);
    EXPECT_EQ(name, dxftest::wide(dwg)) << "the name stays the one the caller gave";
    const std::string first = dxftest::readFile(folder / "Block.dxf");
    // Makes the second save differ from the first, so the backup can be told from the new file.
    addLayer(L"second");
    ASSERT_EQ(db.saveAs(dxftest::wide(dwg), true, DwgVersion::ac1024), Status::ok);
    // The backup is named after the file that was really replaced, Block.dxf, and holds its bytes
    // from before this save.
    EXPECT_TRUE(dxftest::readFile(folder / "Block.bak") == first);
    EXPECT_NE(dxftest::readFile(folder / "Block.dxf").find("AC1015"), std::string::npos)
        << "every version writes the host's format";
    Database side(false, true);
    // A drawing that was neither read nor saved has no name to give.
    EXPECT_EQ(side.getFilename(name), Status::notApplicable);
    // The .dwg name is mapped for reading too, so the name given to the save also opens the file,
    // although no Block.dwg exists.
    ASSERT_EQ(side.readDwgFile(dxftest::wide(dwg), FileShareMode::denyNone), Status::ok);
    ObjectGuard<LayerTable> layers(side.layerTableId(), OpenMode::forRead);
    EXPECT_TRUE(layers->has(L"second"));
}

// A drawing's backup drops its extension; any other file's keeps its
// whole name, so a file beside a drawing ("plan.dwl", "plan.tpg") never
// takes the drawing's backup.
TEST_F(DxfFileErrorTest, OnlyADrawingsBackupDropsItsExtension)
{
    // Only the last extension counts, in either letter case: "plan.dxf.old" ends in "old" and
    // keeps its whole name. A dot in a folder's name is no extension, so "v1.dxf/plan" just gains
    // ".bak". The paths need not exist, since only the name is worked out.
    const std::pair<const wchar_t*, const wchar_t*> names[] = {
        {L"/w/plan.dxf", L"/w/plan.bak"},
        {L"/w/PLAN.DXF", L"/w/PLAN.bak"},
        {L"/w/一层.Dxf", L"/w/一层.bak"},
        {L"/w/plan.dwl", L"/w/plan.dwl.bak"},
        {L"/w/plan.tpg", L"/w/plan.tpg.bak"},
        {L"/w/plan.bak", L"/w/plan.bak.bak"},
        {L"/w/plan.dxf.old", L"/w/plan.dxf.old.bak"},
        {L"/w/plan", L"/w/plan.bak"},
        {L"/w/v1.dxf/plan", L"/w/v1.dxf/plan.bak"},
    };
    for (const auto& [file, backup] : names)
        EXPECT_EQ(DxfFile::backupPath(file), backup) << toUtf8(file);

    // Both files would share the name plan.bak if every extension were dropped, and the write
    // below would then destroy the drawing's backup.
    dxftest::writeFile(folder / "plan.bak", "the drawing's backup");
    dxftest::writeFile(folder / "plan.tpg", "replaced");
    std::wstring message;
    ASSERT_EQ(DxfFile::write(db, dxftest::wide(folder / "plan.tpg"), true, message), Status::ok) << toUtf8(message);
    EXPECT_EQ(dxftest::readFile(folder / "plan.tpg.bak"), "replaced");
    EXPECT_EQ(dxftest::readFile(folder / "plan.bak"), "the drawing's backup");
}

// backupOf names, before a write, the file that write keeps the replaced
// one as: a case twin of a drawing takes that drawing's backup, a link's
// backup lies beside the file it leads to, a backup name takes the letter
// case of a file that stands there; where nothing stands, nothing is kept.
TEST_F(DxfFileErrorTest, BackupOfNamesWhereAWriteKeepsTheReplacedFile)
{
    fs::create_directories(folder / "real");
    dxftest::writeFile(folder / "real" / "drawing.dxf", "linked");
    // A relative link target is resolved from the folder that holds the link, so this leads to
    // real/drawing.dxf inside the scratch folder.
    fs::create_symlink("real/drawing.dxf", folder / "link.dxf");
    dxftest::writeFile(folder / "plan.dxf", "the drawing");
    dxftest::writeFile(folder / "plan.bak", "plan.dxf's backup");
    // Needs a file system that tells letter case apart, because plan.dxf and plan.DXF must exist
    // side by side.
    dxftest::writeFile(folder / "plan.DXF", "case twin");
    dxftest::writeFile(folder / "OTHER.BAK", "OTHER.DXF's backup");
    dxftest::writeFile(folder / "Other.Dxf", "other twin");
    dxftest::writeFile(folder / "notes.txt", "notes");
    const struct {
        const char* sheet;
        std::string replaced;
        // Empty when nothing stands at the path, in which case the write has nothing to keep.
        std::optional<fs::path> backup;
    } cases[] = {
        {"plan.DXF", "case twin", folder / "plan.bak"},
        {"link.dxf", "linked", folder / "real" / "drawing.bak"},
        {"Other.Dxf", "other twin", folder / "OTHER.BAK"},
        {"notes.txt", "notes", folder / "notes.txt.bak"},
        {"new.dxf", "", std::nullopt},
    };
    // Lists the whole tree, so a backup put in the wrong folder, such as beside the link, would be
    // seen too.
    const auto entries = [&] {
        std::set<fs::path> all;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            all.insert(entry.path());
        return all;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        const fs::path sheet = folder / c.sheet;
        // Asked before the write, as the answer depends on what stands at the path at that moment;
        // afterwards new.dxf would exist and count as a file to be replaced.
        const std::optional<std::wstring> backup = DxfFile::backupOf(dxftest::wide(sheet));
        EXPECT_EQ(backup, c.backup ? std::optional(dxftest::wide(*c.backup)) : std::nullopt);
        // What is there before the write, plus the sheet itself, is all that may exist after a
        // write that keeps no backup.
        std::set<fs::path> expected = entries();
        expected.insert(sheet);
        std::wstring message;
        // A backup is requested in each case, so its absence for new.dxf comes from there being no
        // earlier file and not from the flag.
        ASSERT_EQ(DxfFile::write(db, dxftest::wide(sheet), true, message), Status::ok) << toUtf8(message);
        if (c.backup)
            EXPECT_EQ(dxftest::readFile(*c.backup), c.replaced);
        else
            EXPECT_EQ(entries(), expected) << "no backup is kept";
    }
    // Writing the case twin took over plan.bak but must not have touched the drawing whose name
    // differs only in case.
    EXPECT_EQ(dxftest::readFile(folder / "plan.dxf"), "the drawing");
}

TEST_F(DxfFileErrorTest, SavesThroughLinksNameTheReasonAndReadsRemoveKilledSavesTemporaries)
{
    fs::create_directories(folder / "real");
    const fs::path real = folder / "real" / "drawing.dxf";
    const fs::path link = folder / "drawing.dxf";
    ASSERT_EQ(db.saveAs(dxftest::wide(real)), Status::ok);
    fs::create_symlink("real/drawing.dxf", link);

    // Renaming a temporary over a file is governed by the folder's permissions and not by the
    // file's own, so the save has to check the read-only mode itself.
    fs::permissions(real, fs::perms::owner_read | fs::perms::group_read);
    const std::string before = dxftest::readFile(real);
    EXPECT_EQ(db.saveAs(dxftest::wide(link)), Status::fileAccessErr);
    // The message gives the link's path, the one the caller used, and not the file behind it.
    EXPECT_EQ(db.fileErrorMessage(), dxftest::wide(link) + L": file is read-only");
    EXPECT_TRUE(dxftest::readFile(real) == before);

    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Changes the contents, so that the backup can be told from the newly written file.
    addLayer(L"second");
    // Following the link matters here: a rename onto the link's own path would replace the link by
    // a plain file and leave the real drawing at its old state.
    ASSERT_EQ(db.saveAs(dxftest::wide(link), true), Status::ok);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(dxftest::readFile(folder / "real" / "drawing.bak") == before) << "the backup lies beside the file";
    // The new contents arrive in a new file, so the old file's mode has to be carried over to it.
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::mask,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // No process has the id pid_max; a temporary under it was left by a save killed half-way.
    std::ifstream pidMax("/proc/sys/kernel/pid_max");
    // Kept as text, because it only becomes the end of a file name.
    std::string noProcess;
    pidMax >> noProcess;
    // Lies beside the link's target, where a save through the link puts its temporary, and not
    // beside the link.
    const fs::path left = folder / "real" / ("drawing.dxf.tmp" + noProcess);
    dxftest::writeFile(left, "0\nSECTION\n");
    Database reader(false, true);
    // The read succeeds on the real drawing and clears the leftover on the way; the process id in
    // the name shows that no running save still needs it.
    ASSERT_EQ(reader.readDwgFile(dxftest::wide(link)), Status::ok);
    EXPECT_FALSE(fs::exists(left));
}

TEST_F(DxfFileErrorTest, OldAndPartialFilesBecomeCompleteDrawings)
{
    // No header, tables, blocks or objects, only one entity section. The group codes are padded
    // with blanks, which the reader has to accept.
    dxftest::writeFile(folder / "r12.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\nWALLS\n 10\n1\n 20\n2\n 30\n0\n"
                                           " 11\n3\n 21\n4\n 31\n0\n  0\nENDSEC\n  0\nEOF\n");
    Database old(false, true);
    ASSERT_EQ(old.readDwgFile(dxftest::wide(folder / "r12.dxf")), Status::ok);
    // None of these is in the file and the database began empty, so the reader must have made
    // them.
    EXPECT_FALSE(old.modelSpaceId().isNull());
    EXPECT_FALSE(old.paperSpaceId().isNull());
    EXPECT_FALSE(old.layoutDictionaryId().isNull());
    ObjectGuard<BlockTableRecord> space(old.modelSpaceId(), OpenMode::forRead);
    ASSERT_EQ(space->numEntities(), 1u);
    ObjectGuard<Entity> line(space->entityIds()[0], OpenMode::forRead);
    EXPECT_EQ(line->layer(), L"WALLS") << "a layer the file names but lacks is made";
    // The cast gives null for another class, and the end point is then not looked at.
    if (auto* l = Line::cast(line.object())) {
        EXPECT_EQ(l->endPoint(), Point3d(3, 4, 0));
    }
    // A completed drawing must also be fit for saving, with nothing left half set up.
    ASSERT_EQ(old.saveAs(dxftest::wide(folder / "r12_saved.dxf")), Status::ok);
}

TEST_F(DxfFileErrorTest, RecordsWithoutTheirCommonMarkerKeepTheirCommonGroups)
{
    // Subclass markers but not AcDbEntity: the groups before the first
    // marker are the common ones, for a known class and for a proxy.
    const std::string text = minimalFile("0\nLINE\n8\nWALLS\n62\n1\n100\nAcDbLine\n10\n1\n20\n2\n30\n0\n11\n3\n21\n4\n31\n0\n"
                                         "0\nTHING\n8\nWALLS\n62\n2\n100\nAcDbThing\n90\n7\n");
    dxftest::writeFile(folder / "markers.dxf", text);
    Database read(false, true);
    ASSERT_EQ(read.readDwgFile(dxftest::wide(folder / "markers.dxf")), Status::ok);
    ObjectGuard<BlockTableRecord> space(read.modelSpaceId(), OpenMode::forRead);
    // The unknown THING is kept as an entity as well, so the count is 2.
    ASSERT_EQ(space->numEntities(), 2u);
    for (int i : {0, 1}) {
        ObjectGuard<Entity> e(space->entityIds()[i], OpenMode::forRead);
        EXPECT_EQ(e->layer(), L"WALLS");
        // The file gives the LINE colour 1 and the THING colour 2, in that order, hence i + 1.
        EXPECT_EQ(e->colorIndex(), i + 1);
    }
    // An empty string means that no fault was found when the text was read, saved and read again.
    EXPECT_EQ(dxffuzz::roundTripFault(text), "");
}

TEST_F(DxfFileErrorTest, LayoutsTakeTheBlockRecordsThatNameThem)
{
    // Release 12 as one program writes it: block records without handles
    // that name their layouts, layouts that name block records the file
    // lacks.
    const fs::path file = dxftest::sourceDir() / "tests/data/dxf-fuzz/r12-layouts-naming-missing-block-records.dxf";
    Database read(false, true);
    ASSERT_EQ(read.readDwgFile(dxftest::wide(file)), Status::ok);
    // Goes from each space to its layout and back, so a link that is set on one side only is
    // caught. Both spaces are checked, since each has a layout of its own.
    for (const ObjectId space : {read.modelSpaceId(), read.paperSpaceId()}) {
        ObjectGuard<BlockTableRecord> block(space, OpenMode::forRead);
        ObjectGuard<Layout> layout(block->getLayoutId(), OpenMode::forRead);
        ASSERT_EQ(layout.openStatus(), Status::ok);
        EXPECT_EQ(layout->getBlockTableRecordId(), space) << std::string(block->getName().begin(), block->getName().end());
    }
}

TEST_F(DxfFileErrorTest, ReferencesToObjectsNotInTheFileAreWrittenAsNoneAndSaidOnce)
{
    // A layout whose block record is not in the drawing, as a reader leaves
    // a handle that names nothing.
    ObjectId missing;
    // Makes an id for the handle without any object behind it, which the layout below can then
    // refer to.
    ASSERT_EQ(db.getObjectId(missing, true, Handle(0xABCDE)), Status::ok);
    {
        ObjectGuard<BlockTableRecord> paper(db.paperSpaceId(), OpenMode::forRead);
        ObjectGuard<Layout> layout(paper->getLayoutId(), OpenMode::forWrite);
        ASSERT_EQ(layout->setBlockTableRecordId(missing), Status::ok);
    }
    // Writes to a string in memory, so the text and the warning can be checked without a file.
    DxfFileWriter writer(db);
    std::string saved;
    ASSERT_EQ(writer.write(saved), Status::ok);
    // The handle would appear in the file as these hexadecimal digits, so their absence shows that
    // no group still carries it.
    EXPECT_EQ(saved.find("ABCDE"), std::string::npos);
    EXPECT_EQ(dxffuzz::danglingReference(saved), "");
    // The save succeeds in spite of the lost reference, which makes the warning the only place
    // where it is told.
    EXPECT_NE(writer.warning().find(L"to ABCDE"), std::wstring::npos);
    // Said once per save, on standard error.
    testing::internal::CaptureStderr();
    ASSERT_EQ(db.saveAs(dxftest::wide(folder / "copy.dxf")), Status::ok);
    const std::string said = testing::internal::GetCapturedStderr();
    // Each message ends in a line break, so a single one means that the loss was reported once.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("1 reference(s) to objects not in the drawing written as 0"), std::string::npos) << said;
    // A real drawing whose viewport names a visual style (10020) it lacks;
    // the viewport writes none by leaving the group out, and the copy saves
    // to itself.
    const std::string real = dxftest::readFile(dxftest::sourceDir() / "tests/data/dxf-real/Minimal_DXF_AC1021.dxf");
    EXPECT_EQ(dxffuzz::roundTripFault(real), "");
}
