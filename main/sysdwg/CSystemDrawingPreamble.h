#pragma once

#include "host/base/ObjectId.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CDevice;

// What every system drawing checks and reads before it lays anything out:
// the drawing scale (asking for one when it is missing), the module's
// topology and the size of the largest symbol among the devices it draws.
class CSystemDrawingPreamble {
public:
    // Whether a stored scale below 1 counts as set.
    enum class ScaleRule { anyStored, positive };

    struct Size {
        double dWidth = 0.0;
        double dHeight = 0.0;
    };

    // The drawing's information scale; false, with the message on the
    // command line and SetDwgScale started, when the drawing has none (or,
    // under the positive rule, one below 1).
    static bool ReadDrawingScale(int& nScale, const wchar_t* szMissingMessage,
                                 ScaleRule rule = ScaleRule::anyStored);
    // Loads the module's topology; false, with the message on the command
    // line, when it cannot be loaded.
    static bool LoadTopology();
    // The box "请先完成所有连接关系中线缆的定义." of a plan whose link has no
    // cables, which ends the drawing.
    static void RefuseUndefinedCables();
    // A drawing of the block folder (path relative to it) as the definition
    // of that name, one already in the drawing used as it is; null, with the
    // message box of the format naming the file, when the file is missing.
    static cad::ObjectId LoadLibraryBlock(const std::wstring& relativePath, const std::wstring& blockName,
                                          const wchar_t* szMissingFormat);
    // Every device of the drawing, each with the name of the room it stands
    // in (empty in none).
    static std::vector<CDevice> ReadDevicesInRooms();
    // The largest width and the largest height of the symbols of the
    // devices that pass, each at the scale of its plan entity or at the one
    // scale given; devices without a symbol count for nothing.
    static Size MeasureLargestSymbol(const std::vector<CDevice>& devices,
                                     const std::function<bool(const CDevice&)>& isDrawn,
                                     std::optional<double> oneScale = std::nullopt);
};
