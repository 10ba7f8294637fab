/*
 * Checks how picture files become image definitions and image entities in a drawing. Pictures are
 * written to a temporary folder, passed to CRasterImageUtil by path, and the result is read back
 * from the drawing's image dictionary and the entities. An image points to its definition by id,
 * and the dictionary finds that definition by name, so the tests follow both ways. Broken and
 * missing files are used to show that a failed call adds no entry.
 */
#include "DrawingTestFixture.h"

#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CRasterImageUtil.h"

#include "host/database/Dictionary.h"
#include "host/database/entities/RasterImage.h"
#include "host/database/entities/RasterImageDef.h"
#include "host/graphics/Bitmap.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using cad::Point3d;

class CRasterImageUtilTest : public DrawingTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the folder exists within the
        // lifetime of the drawing. The process id keeps test programs running at the same time out
        // of each other's folder.
        DrawingTest::SetUp();
        folder_ = std::filesystem::temp_directory_path() / ("raster-util-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(folder_);
        DrawingTest::TearDown();
    }
    // A PNG file of the size.
    std::wstring picture(const std::string& name, int width, int height) const
    {
        // A picture that cannot be written is reported here, yet the path is still returned.
        const std::wstring path = (folder_ / name).wstring();
        EXPECT_EQ(cad::Bitmap(width, height).writePng(path), cad::Status::ok);
        return path;
    }
    std::wstring file(const std::string& name, const std::string& bytes) const
    {
        // The stream is a temporary and closes at the end of this statement, so the bytes are in
        // the file before the path is handed out.
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
        return (folder_ / name).wstring();
    }
    std::wstring missing() const { return (folder_ / "missing.png").wstring(); }
    cad::ObjectId definitionNamed(const wchar_t* name) const
    {
        // The dictionary may not exist before a first definition is added; a null id then stands
        // for not found.
        const auto* dictionary = cad::Dictionary::cast(cad::RasterImageDef::imageDictionary(db()).object());
        return dictionary ? dictionary->getAt(name) : cad::ObjectId();
    }
    static const cad::RasterImageDef* definition(cad::ObjectId id)
    {
        return cad::RasterImageDef::cast(id.object());
    }

    std::filesystem::path folder_;
};

TEST_F(CRasterImageUtilTest, AnImageCoversItsPixelsTimesTheScale)
{
    CLayerUtil::Add(L"PICTURES", 5, db());
    // The scale is the size of one pixel: 200 by 100 pixels at scale 2 give a width vector of 400
    // and a height vector of 200. The temporary path string lives until the call returns, so
    // passing its c_str() works.
    const cad::ObjectId id = CRasterImageUtil::Add(picture("plan.png", 200, 100).c_str(), L"plan",
                                                   Point3d(5, 6, 0), L"PICTURES", 2);
    const auto* image = cad::RasterImage::cast(id.object());
    ASSERT_NE(image, nullptr);
    Point3d origin;
    cad::Vector3d u, v;
    image->getOrientation(origin, u, v);
    EXPECT_EQ(origin, Point3d(5, 6, 0));
    EXPECT_EQ(u, cad::Vector3d(400, 0, 0));
    EXPECT_EQ(v, cad::Vector3d(0, 200, 0));
    EXPECT_EQ(image->layer(), L"PICTURES");
    EXPECT_EQ(image->imageDefId(), definitionNamed(L"plan"));
    EXPECT_TRUE(definition(image->imageDefId())->isLoaded());
    EXPECT_TRUE(isClosed(id));
    // Both the image and its definition must be closed after the call, or later code could not
    // open them for write.
    EXPECT_TRUE(isClosed(image->imageDefId()));

    // A scale of 0 would give an image of no size.
    EXPECT_TRUE(CRasterImageUtil::Add(picture("flat.png", 4, 4).c_str(), L"flat", Point3d(), nullptr, 0).isNull());
}

TEST_F(CRasterImageUtilTest, FilesThatCannotBeShownLeaveNothingBehind)
{
    struct Case {
        std::wstring path;
        const wchar_t* message;
        cad::Status status;
    };
    const Case cases[] = {
        {missing(), L"Error: Could not find the image file.\n", cad::Status::fileNotFound},
        {file("notes.png", "no picture"), L"Error: Could not open the image file.\n", cad::Status::invalidInput},
    };
    for (const Case& c : cases) {
        // The capture is made anew for each case, so the text compared below holds no message from
        // the case before.
        const CommandLineCapture printedText;
        EXPECT_TRUE(CRasterImageUtil::Add(c.path.c_str(), L"bad", Point3d(), nullptr, 1).isNull());
        EXPECT_EQ(printedText.Text(), c.message);
        cad::ObjectId id;
        // The same path goes through the lower call too, which returns the status that Add turns
        // into a message and a null id.
        EXPECT_EQ(CRasterImageUtil::AddImageDef(c.path.c_str(), L"bad", id), c.status);
        EXPECT_TRUE(id.isNull());
        EXPECT_TRUE(definitionNamed(L"bad").isNull());
    }
}

TEST_F(CRasterImageUtilTest, ANameHoldsTheLastDefinition)
{
    cad::ObjectId first, second;
    ASSERT_EQ(CRasterImageUtil::AddImageDef(picture("a.png", 10, 20).c_str(), L"logo", first), cad::Status::ok);
    ASSERT_EQ(CRasterImageUtil::AddImageDef(picture("b.png", 30, 40).c_str(), L"logo", second), cad::Status::ok);
    // The second definition is a new object and does not overwrite the first one; the name merely
    // leads to the new id from now on.
    EXPECT_NE(first, second);
    EXPECT_EQ(definitionNamed(L"logo"), second);
    EXPECT_EQ(definition(second)->size(), cad::Vector2d(30, 40));
    const auto* dictionary = cad::Dictionary::cast(cad::RasterImageDef::imageDictionary(db()).object());
    // Both definitions were added under the same name, so one entry remains.
    EXPECT_EQ(dictionary->numEntries(), 1u);
}

TEST_F(CRasterImageUtilTest, RepointingADefinitionReloadsIt)
{
    // The picture file exists, so the false comes from the absent image dictionary.
    EXPECT_FALSE(CRasterImageUtil::ModifyImageDef(L"logo", picture("b.png", 30, 40).c_str())); // no dictionary yet
    cad::ObjectId id;
    ASSERT_EQ(CRasterImageUtil::AddImageDef(picture("a.png", 10, 20).c_str(), L"logo", id), cad::Status::ok);

    // An unknown name still answers true once the dictionary exists, so the result does not tell
    // whether a definition was changed. The size of logo, still 10 by 20, shows that it was left
    // alone.
    EXPECT_TRUE(CRasterImageUtil::ModifyImageDef(L"other", picture("c.png", 5, 5).c_str()));
    EXPECT_EQ(definition(id)->size(), cad::Vector2d(10, 20));

    const std::wstring larger = picture("b.png", 30, 40);
    // The definition keeps its id while its file changes, so images that refer to it need no new
    // link. The size going from 10 by 20 to 30 by 40 shows that the new file was really read.
    EXPECT_TRUE(CRasterImageUtil::ModifyImageDef(L"logo", larger.c_str()));
    EXPECT_EQ(definition(id)->sourceFileName(), larger);
    EXPECT_TRUE(definition(id)->isLoaded());
    EXPECT_EQ(definition(id)->size(), cad::Vector2d(30, 40));
    EXPECT_TRUE(isClosed(id));
}
