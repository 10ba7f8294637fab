#pragma once

#include <filesystem>

class FigurePainter;
class GeneratedFiles;
class SymbolLibrary;

// The contact sheet for review (contact-sheet.dxf and .png): every
// device-type symbol with its type code and name beneath, then every
// drawing of the block library, read back from its file as a block and
// fitted into its cell, with its file name beneath.
class ContactSheetWriter {
public:
    static void write(const SymbolLibrary& symbols, const FigurePainter& painter, const GeneratedFiles& files,
                      const std::filesystem::path& folder);
};
