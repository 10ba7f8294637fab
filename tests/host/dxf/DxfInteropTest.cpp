// Drawings written by another program (ezdxf fixtures, real-world files of
// several CAD programs) load, save, and read back in ezdxf with the same
// entities, records and objects.
#include "DxfTestMarker.h"
#include "DxfTestSupport.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/LayerTable.h"
#include "host/database/ObjectGuard.h"
#include "host/database/ProxyEntity.h"
#include "host/dxf/DxfFileReader.h"
#include "host/dxf/DxfFileWriter.h"

#include <vector>

using namespace cad;
namespace fs = std::filesystem;

class DxfInteropTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        DxfTestMarker::rxInit();
        folder = dxftest::scratchDir("interop");
        std::string out;
        checkerWorks = dxftest::runChecker("make " + folder.string(), out) == 0;
        makeOutput = out;
    }
    static void TearDownTestSuite() { fs::remove_all(folder); }

    void SetUp() override
    {
        if (!checkerWorks)
            GTEST_SKIP() << "ezdxf (python3-ezdxf) is not usable: " << makeOutput;
    }

    // Loads each drawing and saves it; ezdxf then compares every drawing with
    // its copy in one run, since starting it costs more than a comparison.
    void roundTrip(const std::vector<fs::path>& sources, bool strict)
    {
        std::string args = strict ? "compare --strict" : "compare";
        for (const fs::path& source : sources) {
            SCOPED_TRACE(source.filename().string());
            const fs::path copy = folder / ("copy_" + source.filename().string());
            if (!saveCopy(source, copy, strict))
                continue;
            for (const fs::path& file : {source, copy})
                args.append(" ").append(file.string());
        }
        std::string out;
        EXPECT_EQ(dxftest::runChecker(args, out), 0) << out;
    }

    static bool saveCopy(const fs::path& source, const fs::path& copy, bool strict)
    {
        Database db(false, true);
        const Status read = db.readDwgFile(dxftest::wide(source));
        EXPECT_EQ(read, Status::ok) << std::string(db.fileErrorMessage().begin(), db.fileErrorMessage().end());
        const Status saved = read == Status::ok ? db.saveAs(dxftest::wide(copy)) : read;
        EXPECT_EQ(saved, Status::ok);
        if (saved != Status::ok || !strict)
            return saved == Status::ok;
        // Saving what was read back writes the same file again.
        Database again(false, true);
        EXPECT_EQ(again.readDwgFile(dxftest::wide(copy)), Status::ok);
        const fs::path second = copy.parent_path() / ("second_" + source.filename().string());
        EXPECT_EQ(again.saveAs(dxftest::wide(second)), Status::ok);
        EXPECT_TRUE(dxftest::readFile(copy) == dxftest::readFile(second)) << "changed when saved again";
        return true;
    }

    static inline fs::path folder;
    static inline bool checkerWorks = false;
    static inline std::string makeOutput;
};

TEST_F(DxfInteropTest, FixturesOfEveryEncodingKeepEntitiesAndValues)
{
    roundTrip({folder / "r2000_gbk.dxf", folder / "r2000_escaped.dxf", folder / "r2010_utf8.dxf"}, true);
}

TEST_F(DxfInteropTest, ChineseTextsAreReadInTheFilesCodePage)
{
    for (const char* name : {"r2000_gbk.dxf", "r2000_escaped.dxf", "r2010_utf8.dxf"}) {
        Database db(false, true);
        ASSERT_EQ(db.readDwgFile(dxftest::wide(folder / name)), Status::ok);
        LayerTable* layers = nullptr;
        ASSERT_EQ(db.getLayerTable(layers, OpenMode::forRead), Status::ok);
        EXPECT_TRUE(layers->has(L"线缆")) << name;
        layers->close();
    }
}

TEST_F(DxfInteropTest, CustomEntitiesReadTheirFormAndUnknownOnesStayProxies)
{
    Database db(false, true);
    ASSERT_EQ(db.readDwgFile(dxftest::wide(folder / "r2000_gbk.dxf")), Status::ok);
    ObjectGuard<DxfTestMarker> marker(db.idOf(Handle(0xFFF1)), OpenMode::forRead);
    ASSERT_EQ(marker.openStatus(), Status::ok);
    EXPECT_EQ(marker->position, Point3d(1.5, 2.25, 0));
    EXPECT_EQ(marker->size, 0.75);
    EXPECT_EQ(marker->label, L"marker 标");
    EXPECT_EQ(marker->colorIndex(), 3);
    ObjectGuard<ProxyEntity> unknown(db.idOf(Handle(0xFFF2)), OpenMode::forRead);
    ASSERT_EQ(unknown.openStatus(), Status::ok);
    EXPECT_EQ(unknown->originalDxfName(), L"UNKNOWNTHING");
    EXPECT_EQ(unknown->originalClassName(), L"AcDbUnknownThing");
    EXPECT_EQ(unknown->applicationDescription(), L"OtherApp");
}

static fs::path realWorldFolder() { return dxftest::sourceDir() / "tests" / "data" / "dxf-real"; }

// What the host makes of a file, as the text it saves; "" when it does not read.
static std::string readAndSave(const std::string& file, std::string& message)
{
    Database db(false, true);
    DxfFileReader reader(db);
    const bool read = reader.read(file) == Status::ok;
    message = std::string(reader.errorMessage().begin(), reader.errorMessage().end());
    std::string saved;
    if (!read || DxfFileWriter(db).write(saved) != Status::ok)
        return std::string();
    return saved;
}

TEST_F(DxfInteropTest, BinaryFilesReadAsTheirAsciiTwins)
{
    // One-byte group codes (R12, with 255 before the codes of extended
    // data) and two-byte ones; every value kind; bytes after "0 EOF".
    for (const char* name : {"r12", "r2000", "r2010"}) {
        SCOPED_TRACE(name);
        std::string message;
        const std::string ascii = readAndSave(dxftest::readFile(folder / (std::string(name) + "_ascii.dxf")), message);
        ASSERT_FALSE(ascii.empty()) << message;
        const std::string binary = dxftest::readFile(folder / (std::string(name) + "_binary.dxf"));
        EXPECT_TRUE(readAndSave(binary, message) == ascii) << message;
        EXPECT_TRUE(readAndSave(binary + "\x1a\x00\xff mail gateway footer\n", message) == ascii) << message;
    }
}

TEST_F(DxfInteropTest, RealWorldDrawingsOfSeveralProgramsLoadAndSave)
{
    const fs::path dir = realWorldFolder();
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    std::vector<fs::path> drawings;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".dxf")
            drawings.push_back(entry.path());
    ASSERT_FALSE(drawings.empty());
    roundTrip(drawings, false);
}

TEST_F(DxfInteropTest, FoundFaultsSaveToFilesEzdxfOpens)
{
    // A record named like a section's end in mixed case, which was saved as
    // the end; a release-12 drawing whose layouts name block records it
    // lacks, whose copy ezdxf refused.
    const fs::path corpus = dxftest::sourceDir() / "tests" / "data" / "dxf-fuzz";
    roundTrip({corpus / "record-named-endsec-in-mixed-case.dxf", corpus / "r12-layouts-naming-missing-block-records.dxf"}, false);
}

TEST_F(DxfInteropTest, LibreCadConvertsTheHostsCopiesOfRealWorldDrawings)
{
    if (!dxftest::haveLibreCad())
        GTEST_SKIP() << "LibreCAD (librecad) is not installed";
    // Those LibreCAD converts in about a second (it takes minutes over the
    // large texts of others), non-ASCII names and texts among them.
    for (const char* name : {"3dface.dxf", "colors.dxf", "columns_R2018.dxf", "hatches_2.dxf",
                             "multi_insert_with_attribs.dxf", "text.dxf", "uncommon.dxf", "visibility.dxf",
                             "wipeout_door.dxf"}) {
        const fs::path copy = folder / (std::string("copy_") + name);
        EXPECT_TRUE(saveCopy(realWorldFolder() / name, copy, false) && !dxftest::libreCadPdf(copy, folder).empty())
            << name;
    }
}
