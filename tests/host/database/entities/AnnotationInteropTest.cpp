/*
 * Writes a drawing with one of each annotation entity and lets a separate program, a Python script
 * using ezdxf, read it back. The test builds the entities, saves them as DXF, runs the script on
 * the file and looks for the expected lines in its output. This way a mistake shared by the host's
 * own writer and reader would still show. Without ezdxf the test is skipped.
 */
#include "host/database/entities/EntityFixture.h"

#include "host/database/Dictionary.h"
#include "host/database/entities/Attribute.h"
#include "host/database/entities/AttributeDefinition.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/MText.h"
#include "host/database/entities/Mline.h"
#include "host/database/entities/RasterImage.h"
#include "host/database/entities/RasterImageDef.h"
#include "host/database/entities/Text.h"
#include "host/database/entities/Viewport.h"
#include "host/dxf/DxfFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace cad;

namespace {

// What an independent reader (ezdxf) finds in a drawing file: an audit
// count, then one line per annotation entity.
const char* const kReader = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print("errors", len(doc.audit().errors))
for e in doc.modelspace():
    t = e.dxftype()
    if t == "TEXT":
        print(t, e.dxf.text, e.dxf.halign, e.dxf.valign, "%.4f,%.4f" % tuple(e.dxf.align_point)[:2])
    elif t == "MTEXT":
        print(t, e.plain_text().replace("\n", "|"), e.dxf.attachment_point, e.dxf.style)
    elif t == "INSERT":
        print(t, e.dxf.name, "%.1f" % e.dxf.rotation, ",".join(a.dxf.tag + "=" + a.dxf.text for a in e.attribs))
    elif t == "MLINE":
        print(t, e.dxf.style_name, len(e.vertices), e.dxf.scale_factor, e.style.dxf.name)
    elif t == "IMAGE":
        print(t, e.image_def.dxf.filename.split("/")[-1], "%d,%d" % tuple(e.dxf.image_size)[:2])
for e in doc.blocks.get("SYMBOL").query("ATTDEF"):
    print("ATTDEF", e.dxf.tag, e.dxf.prompt, e.dxf.text)
for e in doc.layout("Layout1").query("VIEWPORT"):
    print("VIEWPORT", "%.0f,%.0f" % tuple(e.dxf.center)[:2], e.dxf.width, e.dxf.view_height)
)";

// Runs a shell command and returns what it prints to standard output, or an empty string if the
// pipe cannot be opened. The exit status is not looked at: a failed command shows up as missing
// lines in the result.
std::string run(const std::string& command)
{
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return out;
    // A line longer than the buffer arrives in pieces, which the loop joins again.
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    ::pclose(pipe);
    return out;
}

} // namespace

using AnnotationInteropTest = EntityFixture;

TEST_F(AnnotationInteropTest, AnIndependentReaderFindsEveryAnnotationEntity)
{
    // Tried before anything is created, so a skipped test leaves no folder behind.
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ezdxf is not installed";
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("annotation-interop-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);

    // Centre and top are read back as halign 1 and valign 3. The script prints the alignment point
    // (10, 20), not the position (1, 2).
    auto* text = new Text({1, 2, 0}, L"Centred", db->textstyle(), 2.5);
    text->setHorizontalMode(TextHorzMode::center);
    text->setVerticalMode(TextVertMode::top);
    text->setAlignmentPoint({10, 20, 0});
    post(text);

    auto* mtext = new MText();
    // The script gets the text without its formatting: the braces and the height code go, and \P
    // becomes a line break printed as a bar, giving "First line|second". Middle centre is
    // attachment 5.
    mtext->setContents(L"{\\H2x;First} line\\Psecond");
    mtext->setAttachment(MText::kMiddleCenter);
    post(mtext);

    auto* def = new AttributeDefinition({0, -1, 0}, L"1", L"NO", L"Number");
    // The block must exist before the reference can take its id.
    const ObjectId symbol = makeBlock(L"SYMBOL", {new Line({0, 0, 0}, {1, 0, 0}), def});
    auto* ref = new BlockReference({5, 5, 0}, symbol);
    // The angle is set in radians and read back in degrees, so a quarter turn prints as 90.0.
    ref->setRotation(kPi / 2);
    // The value 42 differs from the definition's default 1, so the output tells the attribute from
    // its definition.
    ref->appendAttribute(new Attribute({5, 4, 0}, L"42", L"NO"));
    post(ref);

    auto* mline = new Mline();
    for (const Point3d& p : {Point3d(0, 0, 0), Point3d(10, 0, 0), Point3d(10, 10, 0)})
        mline->appendSeg(p);
    mline->setScale(20);
    post(mline);

    // Two bytes are enough, as the script prints the file name from the definition and the size
    // from the entity and decodes no pixels.
    std::ofstream(folder / "logo.bmp", std::ios::binary) << std::string("BM", 2);
    auto* imageDef = new RasterImageDef();
    imageDef->setSourceFileName((folder / "logo.bmp").wstring());
    ObjectId dict, defId;
    RasterImageDef::createImageDictionary(db.get(), dict);
    // Fills defId, which the image needs below, so the definition goes into the dictionary first.
    ObjectGuard<Dictionary>(dict, OpenMode::forWrite)->setAt(L"logo", imageDef, defId);
    imageDef->close();
    auto* image = new RasterImage();
    image->setImageDefId(defId);
    image->setImageSize({40, 20});
    image->setOrientation({0, 0, 0}, {80, 0, 0}, {0, 40, 0});
    post(image);

    auto* vp = new Viewport();
    vp->setCenterPoint({150, 100, 0});
    vp->setWidth(200);
    vp->setHeight(120);
    vp->setViewHeight(12000);
    {
        // Not through post(), whose default is model space: the script looks for viewports in
        // Layout1. The inner block closes the guard before the drawing is written.
        ObjectGuard<BlockTableRecord> paper(db->paperSpaceId(), OpenMode::forWrite);
        ASSERT_EQ(paper->appendEntity(vp), Status::ok);
        vp->close();
    }

    const std::wstring file = (folder / "annotation.dxf").wstring();
    std::wstring message;
    ASSERT_EQ(DxfFile::write(*db, file, false, message), Status::ok) << std::string(message.begin(), message.end());
    // The temporary stream is closed at the end of the statement, so the script is complete on
    // disk before Python starts.
    std::ofstream(folder / "reader.py") << kReader;
    // Error output is merged in, so a Python traceback appears in the failure messages below.
    const std::string out = run("/usr/bin/python3 " + (folder / "reader.py").string() + " " +
                                (folder / "annotation.dxf").string() + " 2>&1");
    // The output is already in memory, so the folder can go before the checks.
    std::filesystem::remove_all(folder);

    // The line break in each expected string pins the end of the line: "NO=42" would not be
    // satisfied by "NO=421".
    EXPECT_NE(out.find("errors 0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("TEXT Centred 1 3 10.0000,20.0000\n"), std::string::npos) << out;
    EXPECT_NE(out.find("MTEXT First line|second 5 Standard\n"), std::string::npos) << out;
    EXPECT_NE(out.find("INSERT SYMBOL 90.0 NO=42\n"), std::string::npos) << out;
    EXPECT_NE(out.find("MLINE Standard 3 20.0 Standard\n"), std::string::npos) << out;
    EXPECT_NE(out.find("IMAGE logo.bmp 40,20\n"), std::string::npos) << out;
    EXPECT_NE(out.find("ATTDEF NO Number 1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("VIEWPORT 150,100 200.0 12000.0\n"), std::string::npos) << out;
}
