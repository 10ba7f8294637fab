/*
 * Builds small test drawings, measures what a bitmap shows, and supplies a fixture that runs
 * dialogs from a script. RectangleDrawing makes a database in memory, WriteRectangleDrawing saves
 * one, and DrawnPixels reduces an image to the box around its drawn pixels. DwgDialogTest installs
 * a ProbingDriver before each test. A test loads its answers with Script, may set hooks through
 * probe_ to look at the dialog around them, and then searches the driver's transcript with Logged.
 */
#pragma once

#include "BaseTestSupport.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Solid.h"
#include "host/graphics/Bitmap.h"
#include "host/ui/Dialog.h"
#include "host/ui/ListBox.h"
#include "host/ui/Resources.h"
#include "host/ui/ScriptInput.h"
#include "host/ui/ScriptedDriver.h"

#include <functional>
#include <memory>

// A drawing whose model space holds one filled rectangle of a colour index.
inline std::unique_ptr<cad::Database> RectangleDrawing(double x0, double y0, double x1, double y1, int color = 1)
{
    auto db = std::make_unique<cad::Database>();
    // The corners zigzag, (x0, y0), (x1, y0), (x0, y1), (x1, y1), as a DWG solid takes them; going
    // round the outline would fill a bow tie.
    auto* solid = new cad::Solid(cad::Point3d(x0, y0, 0), cad::Point3d(x1, y0, 0), cad::Point3d(x0, y1, 0),
                                 cad::Point3d(x1, y1, 0));
    solid->setColorIndex(color);
    cad::ObjectGuard<cad::BlockTableRecord> modelSpace(db->modelSpaceId(), cad::OpenMode::forWrite);
    cad::ObjectId id;
    EXPECT_EQ(modelSpace->appendEntity(id, solid), cad::Status::ok);
    solid->close();
    return db;
}

inline void WriteRectangleDrawing(const std::wstring& path, double x0, double y0, double x1, double y1)
{
    // A failed ASSERT returns from this function alone; the calling test runs on.
    ASSERT_EQ(RectangleDrawing(x0, y0, x1, y1)->saveAs(path), cad::Status::ok) << cad::toUtf8(path);
}

// The box of the pixels that are not the background; width 0 when none.
struct PixelBox {
    int left = 0, top = 0, right = -1, bottom = -1;
    int width() const { return right - left + 1; }
};

inline PixelBox DrawnPixels(const cad::Bitmap& image, std::uint32_t background = 0x000000)
{
    // Starts inside out, so the first drawn pixel sets the four edges. The edges are inclusive:
    // columns 2 to 5 give width 4.
    PixelBox box{image.width(), image.height(), -1, -1};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
    // With nothing drawn, right is still -1; the default box then gives width -1 - 0 + 1 = 0.
    return box.right < 0 ? PixelBox{} : box;
}

// Runs code on a modal dialog before the script answers it and after it has
// ended (its controls are still there then).
class ProbingDriver : public cad::ScriptedDriver {
public:
    std::function<void(cad::Dialog&)> before;
    std::function<void(cad::Dialog&)> after;

    void runModal(cad::Dialog& dialog) override
    {
        if (before)
            before(dialog);
        cad::ScriptedDriver::runModal(dialog);
        if (after)
            after(dialog);
    }
};

// The library's dialogs from the source tree's resources, answered by a
// script through a probing driver.
class DwgDialogTest : public BaseFileTest {
protected:
    void SetUp() override
    {
        BaseFileTest::SetUp();
        const char* source = std::getenv("WCS_SOURCE_DIR");
        cad::Resources::instance().setFolder(std::filesystem::path(source ? source : ".") / "resources");
        auto driver = std::make_unique<ProbingDriver>();
        // Taken before the move gives the driver away; usable while that driver stays installed.
        probe_ = driver.get();
        cad::UiDriver::install(std::move(driver));
        cad::ScriptInput::setCurrent(nullptr);
    }
    void TearDown() override
    {
        // The current script points at input_, a member, so it is cleared before the fixture goes.
        cad::ScriptInput::setCurrent(nullptr);
        cad::UiDriver::install(nullptr);
        BaseFileTest::TearDown();
    }

    void Script(const std::wstring& text)
    {
        input_.loadText(text);
        cad::ScriptInput::setCurrent(&input_);
    }
    static bool Logged(const std::wstring& part)
    {
        for (const auto& line : cad::UiDriver::current().transcript())
            if (line.find(part) != std::wstring::npos)
                return true;
        return false;
    }

    ProbingDriver* probe_ = nullptr;
    cad::ScriptInput input_;
};
