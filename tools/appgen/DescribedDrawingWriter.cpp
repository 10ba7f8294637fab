/*
 * Builds a single in-memory drawing from a description and saves that same drawing under each
 * listed name, recording a name once its save has succeeded.
 */
#include "tools/appgen/DescribedDrawingWriter.h"

#include "host/geometry/Point3d.h"
#include "host/platform/CodePage.h"
#include "tools/appgen/ContentDrawing.h"
#include "tools/appgen/DrawingDescription.h"
#include "tools/appgen/FigurePainter.h"
#include "tools/appgen/GeneratedFiles.h"

#include <stdexcept>

void DescribedDrawingWriter::write(const DrawingDescription& description, const FigurePainter& painter,
                                   GeneratedFiles& files)
{
    ContentDrawing drawing;
    drawing.useLayer(description.layer, description.layerColor);
    drawing.useColor(description.color);
    // The block definitions come before model space so that its inserts find them, with their
    // attribute definitions, already drawn.
    for (const auto& [name, items] : description.blocks) {
        drawing.drawIntoBlock(name);
        painter.paint(drawing, items);
    }
    drawing.drawIntoModelSpace();
    painter.paint(drawing, description.entities);
    drawing.setBase(cad::Point3d(description.base.x, description.base.y, 0.0));
    for (const std::wstring& file : description.files) {
        if (!drawing.save(files.pathOf(file)))
            throw std::runtime_error("cannot write " + cad::toUtf8(file));
        files.record(file);
    }
}
