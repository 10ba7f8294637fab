// Damaged files are refused with the line at fault and leave the drawing as
// it was; saves go through a temporary file, so a failed save keeps the old one.
#include "DxfTestSupport.h"

#include "host/base/RxClass.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/LayerTable.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Line.h"
#include "host/filer/DxfFiler.h"

using namespace cad;
namespace fs = std::filesystem;

// An entity whose drawing-file form cannot be written.
class UnwritableEntity : public Entity {
    CAD_RX_DECLARE_MEMBERS(UnwritableEntity)
public:
    static void rxInit()
    {
        rxInitClass<UnwritableEntity>(L"UnwritableEntity", L"Entity", 29, 6, 0, L"UNWRITABLE", L"HostTestApp");
    }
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
    const struct {
        const char* what;
        std::string text;
        int line;
        const wchar_t* words;
    } cases[] = {
        {"code not a number", minimalFile("0\nLINE\n8\n0\nxx\n1.0\n"), 19, L"group code"},
        {"number not a number", minimalFile("0\nLINE\n8\n0\n10\n1,5\n"), 19, L"needs a number"},
        {"value line missing", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10", 7, L"without its value"},
        {"truncated in a section", minimalFile("").substr(0, 60), 13, L"truncated"},
        {"no section", "0\nLINE\n0\nEOF\n", 1, L"SECTION"},
        {"binary file", "AutoCAD Binary DXF\r\n\x1a", 1, L"binary"},
        {"table without end", "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nA\n0\nENDSEC\n0\nEOF\n", 5,
         L"ENDTAB"},
    };
    const std::wstring name = db.filename();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dxftest::writeFile(folder / "bad.dxf", c.text);
        EXPECT_NE(db.readDwgFile(dxftest::wide(folder / "bad.dxf")), Status::ok);
        const std::wstring& message = db.fileErrorMessage();
        EXPECT_NE(message.find(L"line " + std::to_wstring(c.line) + L":"), std::wstring::npos)
            << std::string(message.begin(), message.end());
        EXPECT_NE(message.find(c.words), std::wstring::npos) << std::string(message.begin(), message.end());
        EXPECT_TRUE(hasLayer(L"keep")) << "the drawing is untouched";
        EXPECT_EQ(db.filename(), name);
    }
    EXPECT_EQ(db.readDwgFile(dxftest::wide(folder / "missing.dxf")), Status::fileNotFound);
    EXPECT_TRUE(hasLayer(L"keep"));
}

TEST_F(DxfFileErrorTest, FailedSaveKeepsThePreviousFile)
{
    UnwritableEntity::rxInit();
    const fs::path path = folder / "drawing.dxf";
    ASSERT_EQ(db.saveAs(dxftest::wide(path)), Status::ok);
    const std::string before = dxftest::readFile(path);
    {
        ObjectGuard<BlockTableRecord> space(db.modelSpaceId(), OpenMode::forWrite);
        auto* entity = new UnwritableEntity();
        space->appendEntity(entity);
        entity->close();
    }
    EXPECT_NE(db.saveAs(dxftest::wide(path)), Status::ok);
    EXPECT_NE(db.fileErrorMessage().find(L"UNWRITABLE"), std::wstring::npos);
    EXPECT_TRUE(dxftest::readFile(path) == before);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++files;
    EXPECT_EQ(files, 1) << "no temporary file is left";
    // A folder that does not exist cannot be written to either.
    EXPECT_EQ(db.saveAs(dxftest::wide(folder / "no" / "such.dxf")), Status::filerError);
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
    addLayer(L"second");
    ASSERT_EQ(db.saveAs(dxftest::wide(dwg), true, DwgVersion::ac1024), Status::ok);
    EXPECT_TRUE(dxftest::readFile(folder / "Block.bak") == first);
    EXPECT_NE(dxftest::readFile(folder / "Block.dxf").find("AC1015"), std::string::npos)
        << "every version writes the host's format";
    Database side(false, true);
    EXPECT_EQ(side.getFilename(name), Status::notApplicable);
    ASSERT_EQ(side.readDwgFile(dxftest::wide(dwg), FileShareMode::denyNone), Status::ok);
    ObjectGuard<LayerTable> layers(side.layerTableId(), OpenMode::forRead);
    EXPECT_TRUE(layers->has(L"second"));
}

TEST_F(DxfFileErrorTest, SavesThroughLinksNameTheReasonAndReadsRemoveKilledSavesTemporaries)
{
    fs::create_directories(folder / "real");
    const fs::path real = folder / "real" / "drawing.dxf";
    const fs::path link = folder / "drawing.dxf";
    ASSERT_EQ(db.saveAs(dxftest::wide(real)), Status::ok);
    fs::create_symlink("real/drawing.dxf", link);

    fs::permissions(real, fs::perms::owner_read | fs::perms::group_read);
    const std::string before = dxftest::readFile(real);
    EXPECT_EQ(db.saveAs(dxftest::wide(link)), Status::fileAccessErr);
    EXPECT_EQ(db.fileErrorMessage(), dxftest::wide(link) + L": file is read-only");
    EXPECT_TRUE(dxftest::readFile(real) == before);

    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    addLayer(L"second");
    ASSERT_EQ(db.saveAs(dxftest::wide(link), true), Status::ok);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(dxftest::readFile(folder / "real" / "drawing.bak") == before) << "the backup lies beside the file";
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::mask,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // No process has the id pid_max; a temporary under it was left by a save killed half-way.
    std::ifstream pidMax("/proc/sys/kernel/pid_max");
    std::string noProcess;
    pidMax >> noProcess;
    const fs::path left = folder / "real" / ("drawing.dxf.tmp" + noProcess);
    dxftest::writeFile(left, "0\nSECTION\n");
    Database reader(false, true);
    ASSERT_EQ(reader.readDwgFile(dxftest::wide(link)), Status::ok);
    EXPECT_FALSE(fs::exists(left));
}

TEST_F(DxfFileErrorTest, OldAndPartialFilesBecomeCompleteDrawings)
{
    dxftest::writeFile(folder / "r12.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\nWALLS\n 10\n1\n 20\n2\n 30\n0\n"
                                           " 11\n3\n 21\n4\n 31\n0\n  0\nENDSEC\n  0\nEOF\n");
    Database old(false, true);
    ASSERT_EQ(old.readDwgFile(dxftest::wide(folder / "r12.dxf")), Status::ok);
    EXPECT_FALSE(old.modelSpaceId().isNull());
    EXPECT_FALSE(old.paperSpaceId().isNull());
    EXPECT_FALSE(old.layoutDictionaryId().isNull());
    ObjectGuard<BlockTableRecord> space(old.modelSpaceId(), OpenMode::forRead);
    ASSERT_EQ(space->numEntities(), 1u);
    ObjectGuard<Entity> line(space->entityIds()[0], OpenMode::forRead);
    EXPECT_EQ(line->layer(), L"WALLS") << "a layer the file names but lacks is made";
    if (auto* l = Line::cast(line.object())) {
        EXPECT_EQ(l->endPoint(), Point3d(3, 4, 0));
    }
    ASSERT_EQ(old.saveAs(dxftest::wide(folder / "r12_saved.dxf")), Status::ok);
}
