#pragma once

#include <string>

class ContentDrawing;
class FigurePainter;
class GeneratedFiles;
struct PictureDescription;
namespace cad {
class Bitmap;
}

// Icons and bitmaps of the application folder: drawn through the host,
// rendered by its renderer and written as uncompressed BMP, or as an icon
// holding one BMP image, by the file's extension.
class PictureWriter {
public:
    static void write(const PictureDescription& picture, const FigurePainter& painter, GeneratedFiles& files);
    // The model space of a drawing rendered to a bitmap of that width, its
    // height following the drawing's proportions.
    static cad::Bitmap renderFitted(ContentDrawing& drawing, int width);
    static void writeBitmap(const cad::Bitmap& image, const std::wstring& relative, GeneratedFiles& files);
};
