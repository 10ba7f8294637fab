#pragma once

#include <filesystem>

class FigurePainter;
class GeneratedFiles;
class SeedCatalog;
class SymbolLibrary;

// The sample project Samples/office: its project file and drawing list
// (from samples/office), the ground-floor plan with plan.json, a legend
// table of five library devices (the input of BatchImportDevices, also
// rendered as Resource/Bitmap/BatchImportDeviceSample.bmp), the FAS port
// configuration of the seed's fire-alarm devices, and a copy of the
// project database.
class SampleProjectWriter {
public:
    static void write(const std::filesystem::path& sourceFolder, const std::filesystem::path& database,
                      const SeedCatalog& seed, const SymbolLibrary& symbols, const FigurePainter& painter,
                      GeneratedFiles& files);
};
