/*
 * Paints the symbol of each plan device of the seed into a drawing of its own and saves it under
 * the device's id. The seed supplies layer and type, the symbol library the figure items for that
 * type, and FigurePainter turns them into entities. A device without a known type or a failed save
 * ends the loop with an exception.
 */
#include "tools/appgen/DeviceBlockWriter.h"

#include "host/geometry/Point3d.h"
#include "tools/appgen/ContentDrawing.h"
#include "tools/appgen/FigurePainter.h"
#include "tools/appgen/GeneratedFiles.h"
#include "tools/appgen/SeedCatalog.h"
#include "tools/appgen/SymbolLibrary.h"

#include <stdexcept>
#include <string>

namespace {

constexpr int kInformationOutletType = 1002;
constexpr double kPortTextHeight = 120.0;
// Half the width of the outlet's square outline.
constexpr double kOutletHalfWidth = 225.0;

// The texts grow away from the outline: the left one ends at x = -225, the right one starts at x =
// 225, both centred on y = 0.
void addPortAttributes(ContentDrawing& drawing, const SeedDevice& device)
{
    drawing.attributeDefinition(L"PARAM_TO", L"数据端口数", device.property(L"数据端口数", L"0"),
                                cad::Point2d(-kOutletHalfWidth, 0.0), kPortTextHeight, L"mr", false);
    drawing.attributeDefinition(L"PARAM_TP", L"语音端口数", device.property(L"语音端口数", L"0"),
                                cad::Point2d(kOutletHalfWidth, 0.0), kPortTextHeight, L"ml", false);
}

} // namespace

void DeviceBlockWriter::write(const SeedCatalog& seed, const SymbolLibrary& symbols, const FigurePainter& painter,
                              GeneratedFiles& files)
{
    for (const SeedDevice& device : seed.devices()) {
        if (!device.standsOnPlan())
            continue;
        const SymbolLibrary::Entry* symbol = symbols.find(device.typeId);
        if (!symbol)
            throw std::runtime_error("device " + std::to_string(device.id) + " has no known device type");
        // A fresh drawing per device keeps one symbol's entities out of the next file.
        ContentDrawing drawing;
        drawing.useLayer(device.layer, 7);
        drawing.useColor(256);
        painter.paint(drawing, symbol->items);
        if (device.typeId == kInformationOutletType)
            addPortAttributes(drawing, device);
        drawing.setBase(cad::Point3d(0.0, 0.0, 0.0));
        const std::wstring relative = L"Block/Device/" + std::to_wstring(device.id) + L".dxf";
        if (!drawing.save(files.pathOf(relative)))
            throw std::runtime_error("cannot write the device symbols");
        files.record(relative);
    }
}
