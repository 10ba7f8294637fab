#pragma once

class FigurePainter;
class GeneratedFiles;
class SeedCatalog;
class SymbolLibrary;

// Block/Device/<DeviceID>.dxf for every device of the seed that stands on
// the plan: its type's symbol around the origin (the base point), every
// entity on the catalog's layer (colour 7 in the file's layer table) with
// colour ByLayer. The information outlet (type 1002) adds the attribute
// definitions PARAM_TO and PARAM_TP, its data and voice ports, which the
// cabling system drawing's frame formulas add up.
class DeviceBlockWriter {
public:
    static void write(const SeedCatalog& seed, const SymbolLibrary& symbols, const FigurePainter& painter,
                      GeneratedFiles& files);
};
