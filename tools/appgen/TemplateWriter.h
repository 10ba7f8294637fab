#pragma once

class ContentSource;
class FigurePainter;
class GeneratedFiles;
class SeedCatalog;
class SymbolLibrary;

// Block/DrawingTemplate/<FileName> for every DrawingTemplate row: a
// ready-drawn system drawing of the row's kind on an A3 sheet at 100 units
// per paper millimetre, base at the sheet's lower-left corner. The sheet's
// frame is the A3 frame block as the frame commands make it (the metro
// title block with both borders), inserted with its title fields filled
// (DRAWINGNAME = the row's Name); above it the drawing's title, the
// sub-system's head-end symbols joined to a bus, and a legend of the
// sub-system's device types.
class TemplateWriter {
public:
    static void write(const SeedCatalog& seed, const ContentSource& source, const SymbolLibrary& symbols,
                      const FigurePainter& painter, GeneratedFiles& files);
};
