// The reader lays out the sections of a file by their ENDSEC lines and
// starts from the header's handle seed, checking both as it reads; a file
// that does not hold for them is read after a pass over every group. Both
// ways give the same drawing, the same handles and the same messages.
#include "DxfTestSupport.h"

#include "host/database/LayerTable.h"
#include "host/database/ObjectGuard.h"
#include "host/dxf/DxfFile.h"
#include "host/dxf/DxfFileReader.h"
#include "host/dxf/DxfFileWriter.h"
#include "host/dxf/DxfSectionIndex.h"
#include "host/platform/CodePage.h"

#include <set>

using namespace cad;
namespace fs = std::filesystem;

namespace {

struct ReadResult {
    Status status = Status::ok;
    std::wstring message;
    std::string saved;
};

ReadResult readAs(std::string_view text, DxfFileReader::SectionSearch search)
{
    Database db(false, true);
    DxfFileReader reader(db, search);
    ReadResult result{reader.read(text), reader.errorMessage(), std::string()};
    if (result.status == Status::ok)
        DxfFileWriter(db).write(result.saved);
    return result;
}

// A file of entities with the handles given, the header's $HANDSEED (none
// when empty) and no tables: the reader makes the tables, their records
// and the layouts.
std::string entitiesFile(const std::string& handseed, const std::vector<std::string>& handles)
{
    std::string text = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n";
    if (!handseed.empty())
        text += "9\n$HANDSEED\n5\n" + handseed + "\n";
    text += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    for (const std::string& handle : handles)
        text += "0\nLINE\n5\n" + handle + "\n8\nwalls\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n";
    return text + "0\nENDSEC\n0\nEOF\n";
}

std::string hostDrawing()
{
    Database db;
    {
        ObjectGuard<LayerTable> layers(db.layerTableId(), OpenMode::forWrite);
        auto* layer = new LayerTableRecord();
        layer->setName(L"walls");
        layers->add(layer);
        layer->close();
    }
    std::string text;
    DxfFileWriter(db).write(text);
    return text;
}

// The text with the value of $HANDSEED replaced.
std::string withHandseed(std::string text, const std::string& seed)
{
    const std::size_t name = text.find("$HANDSEED");
    const std::size_t value = text.find('\n', text.find('\n', name) + 1) + 1;
    const std::size_t end = text.find('\r', value);
    return text.replace(value, end - value, seed);
}

} // namespace

TEST(DxfSectionSearchTest, EndLinesGiveTheSectionsTheirPlaces)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> names;
        std::vector<std::size_t> begins, ends;
    };
    const std::string two = "0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nSECTION\n2\nentities\n0\nLINE\n0\nENDSEC\n0\nEOF\n";
    const std::string crlf = "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  0\r\nENDSEC \r\n  0\r\nEOF\r\n";
    const std::string textValue = "0\nSECTION\n2\nENTITIES\n0\nTEXT\n1\nENDSEC\n1\n XENDSEC\n0\nENDSEC\n";
    const std::string afterEof = "0\nSECTION\n2\nBLOCKS\n0\nENDSEC\n0\nEOF\n0\nSECTION\n2\nX\n0\nENDSEC\n";
    const Case cases[] = {
        // The second section begins after the first's six lines (19 + 9 bytes).
        {"two sections", two, {"HEADER", "ENTITIES"}, {0, 28}, {19, 56}},
        {"carriage returns and blanks", crlf, {"HEADER"}, {0}, {27}},
        {"byte-order mark", "\xEF\xBB\xBF" + two, {"HEADER", "ENTITIES"}, {3, 31}, {22, 59}},
        {"the word as a text", textValue, {"ENTITIES"}, {0}, {textValue.rfind("0\nENDSEC")}},
        {"no end of file", "0\nSECTION\n2\nHEADER\n0\nENDSEC\n", {"HEADER"}, {0}, {19}},
        {"a blank line at the end", "0\nSECTION\n2\nHEADER\n0\nENDSEC\n  ", {"HEADER"}, {0}, {19}},
        {"sections after the end of file", afterEof, {"BLOCKS"}, {0}, {19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DxfSectionIndex index;
        ASSERT_TRUE(index.find(c.text));
        ASSERT_EQ(index.sections().size(), c.names.size());
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            EXPECT_EQ(index.sections()[i].name, c.names[i]);
            EXPECT_EQ(index.sections()[i].mark.offset, c.begins[i]);
            EXPECT_EQ(index.sections()[i].end, c.ends[i]);
        }
    }
}

TEST(DxfSectionSearchTest, FilesTheEndLinesCannotLayOutAreLeftToTheFullPass)
{
    const char* const cases[] = {
        "AutoCAD Binary DXF\r\n\x1a",                                            // binary
        "0\nSECTION\n2\nHEADER\n0\nENDSEC\n999\nnote\n0\nSECTION\n2\nX\n0\nENDSEC\n", // a comment between
        "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n",                                  // no end
        "0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nLINE\n0\nEOF\n",                   // no section after an end
        "0\nSECTION\n9\nHEADER\n0\nENDSEC\n",                                    // no name
        "0\nLINE\n0\nEOF\n",                                                     // no section first
        "0\nSECTION\n2\nHEADER\n0\nXENDSEC\n",                                   // the word in a longer line
        "0\nSECTION\n2\nHEADER\n0\nENDSEC\n\n\n",                                // two blank lines at the end
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DxfSectionIndex().find(text));
    }
}

TEST(DxfSectionSearchTest, BothWaysReadTheSameDrawingAndRefuseWithTheSameMessage)
{
    const std::string host = hostDrawing();
    const std::string lines = entitiesFile("30", {"2A", "2F"});
    const std::string thumbnail = "0\nSECTION\n2\nTHUMBNAILIMAGE\n90\n3\n310\nABCDEF\n0\nENDSEC\n";
    const std::string withThumbnail = lines.substr(0, lines.size() - 6) + thumbnail + "0\nEOF\n";
    const std::string hugeHandle = "0\nSECTION\n2\nTHUMBNAILIMAGE\n5\n8000000000000000\n0\nENDSEC\n";
    auto replaced = [](std::string text, const std::string& what, const std::string& by) {
        return text.replace(text.find(what), what.size(), by);
    };
    const struct {
        const char* name;
        std::string text;
        bool reads;
    } cases[] = {
        {"a drawing the host wrote", host, true},
        {"its seed below its handles", withHandseed(host, "3"), true},
        {"its seed far above its handles", withHandseed(host, "FFFFF"), true},
        {"a seed the reader's objects would take", entitiesFile("30", {"2A", "2F"}), true},
        {"a seed below the handles", entitiesFile("10", {"2A", "2F"}), true},
        {"a seed above the handles", entitiesFile("500", {"2A", "2F"}), true},
        {"no seed", entitiesFile("", {"2A", "2F"}), true},
        {"a seed that is no handle", entitiesFile("XYZ", {"2A", "2F"}), true},
        {"an unknown section", withThumbnail, true},
        {"a comment before an end", replaced(lines, "0\nENDSEC\n0\nEOF", "999\nnote\n0\nENDSEC\n0\nEOF"), true},
        {"the word as a text", replaced(lines, "8\nwalls\n", "8\nwalls\n1\nENDSEC\n"), true},
        {"a byte-order mark and carriage returns", "\xEF\xBB\xBF" + host, true},
        // Damaged: a value "0" before a line ENDSEC, which is no group code.
        {"a false end", replaced(lines, "8\nwalls\n", "62\n0\nENDSEC\n8\nwalls\n"), false},
        {"a handle past the range in an unknown section",
         lines.substr(0, lines.size() - 6) + hugeHandle + "0\nEOF\n", false},
        {"an end of file inside a section", replaced(lines, "0\nENDSEC\n0\nEOF", "0\nEOF\n0\nENDSEC"), false},
        {"a section without its end", lines.substr(0, lines.size() - 15), false},
        {"a record between sections", replaced(lines, "0\nSECTION\n2\nENTITIES", "0\nLINE\n0\nSECTION\n2\nENTITIES"),
         false},
        {"a number that is none", replaced(lines, "10\n0\n", "10\nx\n"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult quick = readAs(c.text, DxfFileReader::SectionSearch::byEndLines);
        const ReadResult sure = readAs(c.text, DxfFileReader::SectionSearch::everyGroup);
        EXPECT_EQ(quick.status == Status::ok, c.reads) << toUtf8(quick.message);
        EXPECT_EQ(quick.status, sure.status);
        EXPECT_EQ(quick.message, sure.message);
        EXPECT_EQ(quick.saved, sure.saved);
    }
}

TEST(DxfSectionSearchTest, ObjectsTheReadMakesTakeHandlesAboveTheFilesWhateverItsSeed)
{
    // The file's handles are 2A and 2F; what the reader makes (tables,
    // their records, the layer "walls", the layouts) follows from 30 on,
    // one after another, whatever $HANDSEED says.
    for (const char* seed : {"30", "10", "2A", "500", ""}) {
        SCOPED_TRACE(seed);
        Database db(false, true);
        ASSERT_EQ(DxfFileReader(db).read(entitiesFile(seed, {"2A", "2F"})), Status::ok);
        std::set<std::uint64_t> made;
        for (const ObjectId& id : db.allObjectIds())
            if (const std::uint64_t h = id.handle().value(); h != 0x2A && h != 0x2F)
                made.insert(h);
        ASSERT_FALSE(made.empty());
        EXPECT_EQ(*made.begin(), 0x30u);
        EXPECT_EQ(*made.rbegin(), 0x30u + made.size() - 1);
        EXPECT_FALSE(db.idOf(Handle(0x2A)).isNull());
        EXPECT_FALSE(db.idOf(Handle(0x2F)).isNull());
    }
}

TEST(DxfSectionSearchTest, ALargeFileReadAgainAfterItsBytesWereGivenBack)
{
    // Megabytes of entities: the reader gives back the bytes of what it
    // has read as it goes. The seed below the handles shows only at the
    // end, and the file is read again from the disk.
    std::vector<std::string> handles;
    for (int i = 0; i < 120000; ++i) {
        char hex[17];
        std::snprintf(hex, sizeof hex, "%X", 0x100 + i);
        handles.emplace_back(hex);
    }
    const std::string text = entitiesFile("20", handles);
    ASSERT_GT(text.size(), std::size_t{5} << 20);
    const fs::path folder = dxftest::scratchDir("section_search");
    const fs::path path = folder / "large.dxf";
    dxftest::writeFile(path, text);
    Database db(false, true);
    std::wstring message;
    ASSERT_EQ(DxfFile::read(db, dxftest::wide(path), message), Status::ok) << toUtf8(message);
    std::string saved;
    DxfFileWriter(db).write(saved);
    EXPECT_EQ(saved, readAs(text, DxfFileReader::SectionSearch::everyGroup).saved);
    fs::remove_all(folder);
}
