/*
 * Renders drawings to bitmaps and writes them into the application folder. write paints a
 * picture's items into a temporary drawing and renders a fixed window of it, while renderFitted
 * takes a finished drawing and derives the height from its extents. Both give a bitmap that
 * writeBitmap can encode, save and record, and a failed render or write throws.
 */
#include "tools/appgen/PictureWriter.h"

#include "host/database/Database.h"
#include "host/geometry/Extents3d.h"
#include "host/graphics/Bitmap.h"
#include "host/graphics/DrawingRenderer.h"
#include "host/graphics/RenderOptions.h"
#include "host/platform/AtomicFile.h"
#include "host/platform/CodePage.h"
#include "tools/appgen/ContentDrawing.h"
#include "tools/appgen/FigurePainter.h"
#include "tools/appgen/GeneratedFiles.h"
#include "tools/appgen/PictureDescription.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

void PictureWriter::write(const PictureDescription& picture, const FigurePainter& painter, GeneratedFiles& files)
{
    ContentDrawing drawing;
    drawing.useLayer(L"0", 7);
    drawing.useColor(7);
    painter.paint(drawing, picture.items);
    cad::RenderOptions options;
    options.width = picture.width;
    options.height = picture.height;
    options.useWindow = true;
    options.window = cad::Extents2d(cad::Point2d(picture.window[0], picture.window[1]),
                                    cad::Point2d(picture.window[2], picture.window[3]));
    // A margin would shrink the window inside the image and spoil the match of drawing units to
    // pixels.
    options.margin = 0.0;
    cad::Bitmap image;
    if (cad::DrawingRenderer(&drawing.database()).renderModelSpace(options, image) != cad::Status::ok)
        throw std::runtime_error("cannot render " + cad::toUtf8(picture.file));
    writeBitmap(image, picture.file, files);
}

cad::Bitmap PictureWriter::renderFitted(ContentDrawing& drawing, int width)
{
    const cad::Extents3d all = cad::DrawingRenderer::blockExtents(drawing.database().modelSpaceId());
    cad::RenderOptions options;
    options.margin = 0.02;
    options.width = width;
    // The result is truncated: 16200 by 6000 units at width 720 give 266 pixels. The lower bounds
    // prevent a division by zero and an image without rows.
    options.height = std::max(1, static_cast<int>(width * (all.maxPoint().y - all.minPoint().y) /
                                                  std::max(all.maxPoint().x - all.minPoint().x, 1.0)));
    cad::Bitmap image;
    if (cad::DrawingRenderer(&drawing.database()).renderModelSpace(options, image) != cad::Status::ok)
        throw std::runtime_error("cannot render a picture");
    return image;
}

void PictureWriter::writeBitmap(const cad::Bitmap& image, const std::wstring& relative, GeneratedFiles& files)
{
    const std::wstring path = files.pathOf(relative);
    // The comparison is case-sensitive, so any other ending, ".ICO" included, is encoded as BMP.
    const bool icon = relative.size() > 4 && relative.compare(relative.size() - 4, 4, L".ico") == 0;
    const std::string bytes = icon ? image.encodeIco() : image.encodeBmp();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Empty bytes count as a failed encoding. Recording comes last, so the list never names a
    // picture that was not written.
    if (bytes.empty() || !cad::writeFileAtomically(path, bytes))
        throw std::runtime_error("cannot write " + cad::toUtf8(relative));
    files.record(relative);
}
