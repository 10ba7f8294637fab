// Custom entities are saved with their proxy graphics, which an independent
// reader (ezdxf.proxygraphic) decodes into what the entity draws, where it
// draws it; proxies keep the graphics they were read with; PROXYGRAPHICS 0
// saves none.
#include "DecodedProxyGraphics.h"
#include "DxfTestSupport.h"
#include "ProxyKindRecorder.h"
#include "ProxyShapes.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/LayerTable.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/LinetypeTable.h"
#include "host/database/LinetypeTableRecord.h"
#include "host/database/ObjectGuard.h"
#include "host/database/ProxyConverter.h"
#include "host/database/ProxyEntity.h"

using namespace cad;
namespace fs = std::filesystem;

namespace {

// Table is given by the caller, while Record is deduced from the pointer. A failing ASSERT in here
// only leaves this helper: SetUp goes on, and the failure is reported as a fatal one.
template <class Table, class Record> void addTableRecord(ObjectId tableId, Record* record, const wchar_t* name)
{
    ObjectGuard<Table> table(tableId, OpenMode::forWrite);
    record->setName(name);
    ObjectId id;
    ASSERT_EQ(table->add(id, record), Status::ok);
    record->close();
}

// Replaces from left to right and goes on behind the inserted text, so a replacement that contains
// the searched text is not replaced again. The searched text must not be empty, since an empty one
// is found at each position and the loop would not end.
void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
}

// What one decoded primitive is drawn with.
struct ExpectedPrimitive {
    const char* kind;
    const wchar_t* layer;
    int color;
    const wchar_t* linetype;
    int lineWeight;
    // "-" where the primitive has no true colour; the one row that has one expects colour 256
    // beside it.
    const char* trueColor;
};

} // namespace

// Every test gets a new fixture object and so its own database with one ProxyShapes in model
// space, which it finds again through shapesId or its handle.
class DxfProxyGraphicsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip leaves SetUp here, and the test body does not run. TearDown still does, with an
        // empty folder path, for which remove_all has nothing to remove.
        if (!dxftest::haveChecker())
            GTEST_SKIP() << "ezdxf (python3-ezdxf) is not usable";
        ProxyShapes::rxInit();
        folder = dxftest::scratchDir("proxygraphics");
        setWorkingDatabase(&db);
        auto* dashed = new LinetypeTableRecord();
        // One dash of 0.5 and, as a negative length, one gap of 0.25; the pattern length is the
        // sum without signs, 0.75.
        dashed->setNumDashes(2);
        dashed->setDashLengthAt(0, 0.5);
        dashed->setDashLengthAt(1, -0.25);
        dashed->setPatternLength(0.75);
        addTableRecord<LinetypeTable>(db.linetypeTableId(), dashed, L"DASHED");
        // Both layers and the linetype are named by the primitives that the first test expects.
        addTableRecord<LayerTable>(db.layerTableId(), new LayerTableRecord(), L"设备");
        addTableRecord<LayerTable>(db.layerTableId(), new LayerTableRecord(), L"线缆");
        auto* shapes = new ProxyShapes();
        // The elevation 3.0 and the colour 5 below come back in the first test, as the third
        // number of the primitives and as the colour of the first one.
        shapes->position = Point3d(100.5, -20.25, 3.0);
        shapes->setColor(Color::fromIndex(5));
        shapes->setLayer(L"设备");
        ObjectGuard<BlockTableRecord> space(db.modelSpaceId(), OpenMode::forWrite);
        ASSERT_EQ(space->appendEntity(shapesId, shapes), Status::ok);
        // Ends the use of the entity without deleting it; the tests open it again through its id.
        shapes->close();
    }
    void TearDown() override
    {
        // The database is a member and is destroyed only after TearDown, so it stops being the
        // working one while it still exists.
        setWorkingDatabase(nullptr);
        fs::remove_all(folder);
    }

    fs::path save(const char* name)
    {
        const fs::path path = folder / name;
        // An EXPECT, because ASSERT macros need a function that returns nothing. The path is
        // returned even when saving failed.
        EXPECT_EQ(db.saveAs(dxftest::wide(path)), Status::ok);
        return path;
    }

    // The entities of the files as the reader decodes them, by handle.
    std::vector<std::map<std::string, proxytest::DecodedEntity>> decode(const std::vector<fs::path>& files)
    {
        proxytest::DecodedFiles decoded;
        std::string output;
        EXPECT_TRUE(proxytest::decodeProxyGraphics(files, decoded, output)) << output;
        // Keeps the order of the files given: result i belongs to files[i]. A file missing from
        // the decoded ones gives an empty map, so callers check count() before at().
        std::vector<std::map<std::string, proxytest::DecodedEntity>> byFile;
        for (const fs::path& file : files)
            byFile.push_back(decoded[file.string()]);
        return byFile;
    }

    std::string shapesHandle() const { return shapesId.handle().toAscii(); }

    // The drawing saved with the entity's class renamed to one no module
    // registers, so that reading it gives a proxy.
    fs::path saveUnderAnUnknownClass(const char* name, bool graphicsFirst)
    {
        std::string text = dxftest::readFile(save("known.dxf"));
        // The search minds case, so the two spellings take a pass each. Each occurrence is
        // replaced, so the places in the file that name the class still agree.
        replaceAll(text, "PROXYSHAPES", "OTHERSHAPES");
        replaceAll(text, "ProxyShapes", "OtherShapes");
        if (graphicsFirst) {
            // As some programs write them: right after the subclass marker.
            const std::size_t record = text.find("  5\r\n" + shapesHandle() + "\r\n");
            const std::string marker = "100\r\nAcDbEntity\r\n";
            // Searching from the entity's own handle passes over the markers of earlier records.
            // The result is the position just behind the marker's line.
            const std::size_t common = text.find(marker, record) + marker.size();
            const std::size_t from = text.find(" 92\r\n", common);
            // The block to move is group 92 with its value and the 310 groups that follow. " 92"
            // and its line end take 5 characters, so the search starts within the value and stops
            // behind its line. Each turn of the loop then passes one 310 code, also 5 characters
            // with its line end, and its data line.
            std::size_t to = text.find("\r\n", from + 6) + 2;
            while (text.compare(to, 5, "310\r\n") == 0)
                to = text.find("\r\n", to + 5) + 2;
            const std::string graphics = text.substr(from, to - from);
            // The insert position lies before the cut or at its start, so erasing does not shift
            // it.
            text.erase(from, to - from);
            text.insert(common, graphics);
        }
        const fs::path path = folder / name;
        dxftest::writeFile(path, text);
        return path;
    }

    Database db;
    ObjectId shapesId;
    fs::path folder;
};

TEST_F(DxfProxyGraphicsTest, EveryPrimitiveDecodesWhereTheEntityDrawsItWithItsProperties)
{
    const auto decoded = decode({save("shapes.dxf")});
    // Stops the test here if the entity is missing, as at() would throw.
    ASSERT_EQ(decoded[0].count(shapesHandle()), 1u);
    const proxytest::DecodedEntity& shapes = decoded[0].at(shapesHandle());
    ObjectGuard<ProxyShapes> entity(shapesId, OpenMode::forRead);
    Extents3d extents;
    ASSERT_EQ(entity->getGeomExtents(extents), Status::ok);
    EXPECT_TRUE(proxytest::samePlanExtents(proxytest::extentsOf(shapes), extents));
    // Takes the expected kinds from the live entity, so the file is held against what the entity
    // draws as well as against the list below.
    EXPECT_EQ(proxytest::kindsOf(shapes), ProxyKindRecorder::kindsDrawnBy(entity.object()));

    // In the order of drawing: the checks after the loop rely on ARC at index 4 and TEXT at index
    // 5. Names are compared with their case, so BYLAYER and ByLayer are different expectations.
    const ExpectedPrimitive expected[] = {
        {"POLYLINE", L"设备", 5, L"BYLAYER", -1, "-"},      // the entity's own properties
        {"POLYLINE", L"设备", 1, L"BYLAYER", -1, "-"},      // a polygon without fill
        {"HATCH", L"设备", 256, L"BYLAYER", -1, "706590"}, // filled, in a true colour
        {"CIRCLE", L"线缆", 3, L"DASHED", 50, "-"},
        {"ARC", L"线缆", 3, L"DASHED", 50, "-"},
        {"TEXT", L"线缆", 3, L"DASHED", 50, "-"},
        {"POLYFACE", L"线缆", 3, L"DASHED", 50, "-"},
        {"XLINE", L"线缆", 3, L"DASHED", 50, "-"},
        {"POLYLINE", L"设备", 5, L"ByLayer", -1, "-"}, // nested: ByBlock and layer 0 resolved
    };
    // Must be fatal, since the loop and the fixed indexes below would read past the end of a
    // shorter list.
    ASSERT_EQ(shapes.primitives.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const proxytest::Primitive& p = shapes.primitives[i];
        SCOPED_TRACE(std::to_string(i) + " " + p.kind);
        EXPECT_EQ(p.kind, expected[i].kind);
        EXPECT_EQ(p.layer, expected[i].layer);
        EXPECT_EQ(p.color, expected[i].color);
        EXPECT_EQ(p.linetype, expected[i].linetype);
        EXPECT_EQ(p.lineWeight, expected[i].lineWeight);
        EXPECT_EQ(p.trueColor, expected[i].trueColor);
    }
    // Where the entity draws them: at its elevation too (but the fill, which
    // the reader lays at 0).
    for (const proxytest::Primitive& p : shapes.primitives)
        EXPECT_TRUE(p.kind == "HATCH" || p.numbers.at(2) == 3.0) << p.kind;
    // The clockwise quarter runs counterclockwise from its end, about the
    // normal up; the text keeps its characters, height, width and slant.
    const proxytest::Primitive& arc = shapes.primitives[4];
    // Numbers 10 and 11 of an arc are its start and end angle. Comparing cosine and sine accepts
    // any whole turn of difference: -90 and 270 degrees both give 0 and -1. The arc runs from
    // there to 0 degrees, a quarter.
    EXPECT_NEAR(std::cos(arc.numbers[10]), 0.0, 1e-12);
    EXPECT_NEAR(std::sin(arc.numbers[10]), -1.0, 1e-12);
    EXPECT_NEAR(std::cos(arc.numbers[11]), 1.0, 1e-12);
    EXPECT_NEAR(std::sin(arc.numbers[11]), 0.0, 1e-12);
    const proxytest::Primitive& text = shapes.primitives[5];
    // The last character lies beyond U+FFFF, so it takes two units where wchar_t has 16 bits and
    // must come back whole.
    EXPECT_EQ(text.text, L"弱电 A\U0001D11E");
    // The meaning of a number depends on the kind: in a text, 9 to 11 are height, width and slant,
    // whereas 10 and 11 were angles in the arc.
    EXPECT_NEAR(text.numbers[9], 2.5, 1e-12);
    EXPECT_NEAR(text.numbers[10], 0.8, 1e-12);
    EXPECT_NEAR(text.numbers[11], 0.2, 1e-12);
}

TEST_F(DxfProxyGraphicsTest, ReadingBackRestoresTheEntityAndSavingAgainWritesTheSameFile)
{
    const fs::path first = save("first.dxf");
    Database back(false, true);
    ASSERT_EQ(back.readDwgFile(dxftest::wide(first)), Status::ok);
    // shapesId belongs to the fixture's database; in the one read back the entity is found by its
    // handle, which the file keeps.
    ObjectGuard<ProxyShapes> shapes(back.idOf(shapesId.handle()), OpenMode::forRead);
    ASSERT_EQ(shapes.openStatus(), Status::ok);
    EXPECT_EQ(shapes->position, Point3d(100.5, -20.25, 3.0));
    shapes.close();
    const fs::path second = folder / "second.dxf";
    ASSERT_EQ(back.saveAs(dxftest::wide(second)), Status::ok);
    // Compared as a bool, so a difference does not print both files in full.
    EXPECT_TRUE(dxftest::readFile(first) == dxftest::readFile(second));
}

TEST_F(DxfProxyGraphicsTest, UnknownEntitiesKeepTheGraphicsTheyWereReadWith)
{
    // Ours under a class no module registers, and a table another program
    // wrote in AC1027 (graphics after group 160).
    struct Case {
        fs::path original;
        std::string handle;
    };
    const Case cases[] = {{saveUnderAnUnknownClass("unknown.dxf", true), shapesHandle()},
                          {dxftest::sourceDir() / "tests/data/dxf-real/acad_table_simple.dxf", "9C"}};
    std::vector<fs::path> files;
    for (const Case& c : cases) {
        Database back(false, true);
        ASSERT_EQ(back.readDwgFile(dxftest::wide(c.original)), Status::ok);
        // A handle's text is hexadecimal digits, so widening it character by character is enough.
        ObjectGuard<ProxyEntity> proxy(back.idOf(Handle(std::wstring(c.handle.begin(), c.handle.end()))), OpenMode::forRead);
        ASSERT_EQ(proxy.openStatus(), Status::ok) << c.original;
        EXPECT_FALSE(proxy->proxyData().graphics.empty());
        proxy.close();
        const fs::path copy = folder / ("copy_" + c.original.filename().string());
        ASSERT_EQ(back.saveAs(dxftest::wide(copy)), Status::ok);
        // Each case adds its original and then its copy, so case i is decoded at 2 * i and 2 * i +
        // 1: the table's files are 2 and 3.
        files.insert(files.end(), {c.original, copy});
    }
    const auto decoded = decode(files);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].original.filename().string());
        const auto& original = decoded[2 * i];
        const auto& copy = decoded[2 * i + 1];
        ASSERT_EQ(copy.count(cases[i].handle), 1u);
        // "-" is the digest of an entity without graphics. Without this check, losing them on both
        // sides would pass as equal.
        EXPECT_NE(copy.at(cases[i].handle).digest, "-");
        EXPECT_EQ(copy.at(cases[i].handle).digest, original.at(cases[i].handle).digest);
    }
}

TEST_F(DxfProxyGraphicsTest, EntitiesOfAnUnloadedModuleKeepWhatTheyDrew)
{
    const fs::path loaded = save("loaded.dxf");
    // Converts the one ProxyShapes in place: its id now opens a ProxyEntity, and its handle finds
    // it in both files. The first file therefore has to be saved before this line.
    ASSERT_EQ(ProxyConverter::toProxies(ProxyShapes::desc()), 1);
    ASSERT_NE(ProxyEntity::cast(shapesId.object()), nullptr);
    const fs::path unloaded = save("unloaded.dxf");
    const auto decoded = decode({loaded, unloaded});
    ASSERT_EQ(decoded[1].count(shapesHandle()), 1u);
    EXPECT_EQ(decoded[1].at(shapesHandle()).digest, decoded[0].at(shapesHandle()).digest);
    // Turns the proxy back into its own class, and the count shows that it was the only one.
    EXPECT_EQ(ProxyConverter::fromProxies(), 1);
}

TEST_F(DxfProxyGraphicsTest, NoneAreSavedWhenProxyGraphicsIsOff)
{
    // A proxy read from a file drops its graphics too.
    Database both(false, true);
    // Brings in the proxy; the block below adds a live entity, so that both kinds are saved with
    // the setting off.
    ASSERT_EQ(both.readDwgFile(dxftest::wide(saveUnderAnUnknownClass("unknown.dxf", false))), Status::ok);
    ObjectId copyId;
    {
        ObjectGuard<BlockTableRecord> space(both.modelSpaceId(), OpenMode::forWrite);
        auto* shapes = new ProxyShapes();
        ASSERT_EQ(space->appendEntity(copyId, shapes), Status::ok);
        shapes->close();
    }
    ASSERT_EQ(both.setProxygraphics(0), Status::ok);
    const fs::path off = folder / "off.dxf";
    ASSERT_EQ(both.saveAs(dxftest::wide(off)), Status::ok);

    const auto decoded = decode({off});
    // The proxy and the added entity; the count also keeps the loop below from passing over an
    // empty file.
    ASSERT_EQ(decoded[0].size(), 2u);
    for (const auto& [handle, entity] : decoded[0])
        EXPECT_EQ(entity.digest, "-") << handle << " " << entity.type;
    Database back(false, true);
    ASSERT_EQ(back.readDwgFile(dxftest::wide(off)), Status::ok);
    // The setting is saved with the drawing, so the file read back has it off too.
    EXPECT_EQ(back.proxygraphics(), 0);
    EXPECT_EQ(back.setProxygraphics(2), Status::invalidInput);
}
