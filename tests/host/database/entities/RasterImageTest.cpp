#include "host/database/entities/EntityFixture.h"
#include "host/database/entities/RecordingDraw.h"

#include "host/database/Dictionary.h"
#include "host/database/entities/RasterImage.h"
#include "host/database/entities/RasterImageDef.h"

#include <filesystem>
#include <fstream>

using namespace cad;

namespace {

void put32(std::string& s, std::uint32_t v, bool bigEndian)
{
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (bigEndian ? 24 - 8 * i : 8 * i)) & 0xFF);
}

// The header an image reader needs: a PNG signature and IHDR chunk, or a
// BMP file and information header.
std::string pngHeader(std::uint32_t w, std::uint32_t h)
{
    std::string s("\x89PNG\r\n\x1a\n", 8);
    put32(s, 13, true);
    s += "IHDR";
    put32(s, w, true);
    put32(s, h, true);
    s += std::string("\x08\x02\x00\x00\x00", 5);
    put32(s, 0, true); // checksum (not checked when reading the header)
    return s;
}

std::string bmpHeader(std::uint32_t w, std::uint32_t h)
{
    std::string s = "BM";
    put32(s, 54 + w * h * 4, false);
    put32(s, 0, false);
    put32(s, 54, false);
    put32(s, 40, false);
    put32(s, w, false);
    put32(s, h, false);
    s += std::string("\x01\x00\x20\x00", 4); // planes, 32 bits
    for (int i = 0; i < 6; ++i)
        put32(s, 0, false);
    s += std::string(w * h * 4, '\0');
    return s;
}

} // namespace

class RasterImageTest : public EntityFixture {
protected:
    void SetUp() override
    {
        EntityFixture::SetUp();
        folder = std::filesystem::temp_directory_path() /
                 ("raster-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(folder);
        EntityFixture::TearDown();
    }
    std::wstring write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return (folder / name).wstring();
    }

    std::filesystem::path folder;
};

TEST_F(RasterImageTest, DefinitionReadsTheImageSizeAndLivesInTheImageDictionary)
{
    EXPECT_TRUE(RasterImageDef::imageDictionary(db.get()).isNull());
    ObjectId dict;
    ASSERT_EQ(RasterImageDef::createImageDictionary(db.get(), dict), Status::ok);
    EXPECT_EQ(RasterImageDef::imageDictionary(db.get()), dict);
    ObjectId again;
    RasterImageDef::createImageDictionary(db.get(), again);
    EXPECT_EQ(again, dict) << "made once";

    auto* def = new RasterImageDef();
    EXPECT_EQ(def->setSourceFileName((folder / "missing.png").wstring()), Status::fileNotFound);
    const std::wstring png = write("logo.png", pngHeader(200, 100));
    ASSERT_EQ(def->setSourceFileName(png), Status::ok);
    ASSERT_EQ(def->load(), Status::ok);
    EXPECT_TRUE(def->isLoaded());
    EXPECT_EQ(def->size().x, 200);
    EXPECT_EQ(def->size().y, 100);
    ObjectId defId;
    {
        ObjectGuard<Dictionary> d(dict, OpenMode::forWrite);
        ASSERT_EQ(d->setAt(RasterImageDef::suggestName(dict, png), def, defId), Status::ok);
        def->close();
    }
    EXPECT_EQ(RasterImageDef::suggestName(dict, png), L"logo_1");

    RasterImageDef bmp;
    bmp.setSourceFileName(write("pic.bmp", bmpHeader(3, 2)));
    ASSERT_EQ(bmp.load(), Status::ok);
    EXPECT_EQ(bmp.size().x, 3);
    EXPECT_EQ(bmp.size().y, 2);

    RasterImageDef notAnImage;
    notAnImage.setSourceFileName(write("notes.png", "plain text"));
    EXPECT_EQ(notAnImage.load(), Status::invalidInput);
    EXPECT_FALSE(notAnImage.isLoaded());
}

TEST_F(RasterImageTest, ImageTakesItsSizeFromTheDefinitionAndDrawsItsFrame)
{
    auto* def = new RasterImageDef();
    def->setSourceFileName(write("logo.png", pngHeader(200, 100)));
    def->load();
    ObjectId dict, defId;
    RasterImageDef::createImageDictionary(db.get(), dict);
    ObjectGuard<Dictionary>(dict, OpenMode::forWrite)->setAt(L"logo", def, defId);
    def->close();

    RasterImage image;
    ASSERT_EQ(image.setImageDefId(defId), Status::ok);
    EXPECT_EQ(image.imageSize().x, 200);
    ASSERT_EQ(image.setOrientation({5, 5, 0}, {400, 0, 0}, {0, 200, 0}), Status::ok);
    EXPECT_EQ(image.setOrientation({0, 0, 0}, {1, 0, 0}, {2, 0, 0}), Status::degenerateGeometry);
    EXPECT_EQ(image.setImageDefId(db->clayer()), Status::wrongObjectType);
    Extents3d e;
    ASSERT_EQ(image.getGeomExtents(e), Status::ok);
    expectPoint(e.minPoint(), {5, 5, 0});
    expectPoint(e.maxPoint(), {405, 205, 0});

    // Clipped to the left half of the upper half (pixel rows count down).
    ASSERT_EQ(image.setClipBoundary(RasterImage::kRect, {{-0.5, -0.5}, {99.5, 49.5}}), Status::ok);
    RecordingDraw draw;
    image.worldDraw(&draw);
    ASSERT_EQ(draw.polylines.size(), 1u);
    expectPoint(draw.polylines[0].points[0], {5, 205, 0});
    expectPoint(draw.polylines[0].points[2], {205, 105, 0});

    ASSERT_EQ(image.transformBy(Matrix3d::translation({1, 1, 0})), Status::ok);
    Point3d origin;
    Vector3d u, v;
    image.getOrientation(origin, u, v);
    expectPoint(origin, {6, 6, 0});
}

TEST_F(RasterImageTest, CloneAndDrawingFileFormRestoreEveryField)
{
    RasterImageDef def;
    def.setSourceFileName(write("logo.png", pngHeader(64, 32)));
    def.load();
    def.setResolutionUnits(RasterImageDef::kCentimeter);
    def.setPixelSize({0.5, 0.25});
    for (const auto& copy : {cloneOf(def), dxfRoundTrip(def)}) {
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->sourceFileName(), def.sourceFileName());
        EXPECT_TRUE(copy->isLoaded());
        EXPECT_EQ(copy->size().x, 64);
        EXPECT_EQ(copy->size().y, 32);
        EXPECT_EQ(copy->resolutionUnits(), RasterImageDef::kCentimeter);
        EXPECT_EQ(copy->pixelSize().x, 0.5);
    }

    auto* posted = new RasterImageDef();
    posted->setSourceFileName(def.sourceFileName());
    ObjectId dict, defId;
    RasterImageDef::createImageDictionary(db.get(), dict);
    ObjectGuard<Dictionary>(dict, OpenMode::forWrite)->setAt(L"logo", posted, defId);
    posted->close();
    RasterImage image;
    image.setImageDefId(defId);
    image.setImageSize({64, 32});
    image.setOrientation({1, 2, 3}, {128, 0, 0}, {0, 64, 0});
    image.setClipBoundary(RasterImage::kPoly, {{0, 0}, {10, 0}, {5, 8}});
    image.setBrightness(70);
    image.setContrast(20);
    image.setFade(5);
    image.setDisplayOpt(RasterImage::kTransparent, true);
    image.setLayer(L"0");
    for (const auto& copy : {cloneOf(image), dxfRoundTrip(image)}) {
        ASSERT_TRUE(copy);
        Point3d o;
        Vector3d u, v;
        copy->getOrientation(o, u, v);
        expectPoint(o, {1, 2, 3}, 0);
        expectPoint(Point3d() + u, {128, 0, 0}, 1e-12);
        expectPoint(Point3d() + v, {0, 64, 0}, 1e-12);
        EXPECT_EQ(copy->imageDefId(), defId);
        EXPECT_EQ(copy->imageSize().x, 64);
        EXPECT_TRUE(copy->isClipped());
        EXPECT_EQ(copy->clipBoundaryType(), RasterImage::kPoly);
        EXPECT_EQ(copy->clipBoundary().size(), 3u);
        EXPECT_EQ(copy->brightness(), 70);
        EXPECT_EQ(copy->contrast(), 20);
        EXPECT_EQ(copy->fade(), 5);
        EXPECT_TRUE(copy->isSetDisplayOpt(RasterImage::kTransparent));
        EXPECT_TRUE(copy->isSetDisplayOpt(RasterImage::kClip));
    }
}
