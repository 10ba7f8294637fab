#pragma once

struct DrawingDescription;
class FigurePainter;
class GeneratedFiles;

// Writes a drawing the content sources describe: its block definitions,
// then its model space, on its default layer and colour, with its base
// point, to each of its files.
class DescribedDrawingWriter {
public:
    static void write(const DrawingDescription& description, const FigurePainter& painter, GeneratedFiles& files);
};
