#pragma once

#include "appcommon/CCommand.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <string>

class CDevice;
namespace cad {
class Extents3d;
}

// BlockRefToDevice (mode 0) and BlockRefToDeviceSimple (mode 1): block
// references drawn by other means become devices of the system, each
// replaced by a device entity showing the same block (or, with devices
// held as block references, given the device record as XData). The record
// comes from a library device edited in dialog 251, or from the four values
// of dialog 335 in simple mode; the full mode may also swap the drawn block
// for the library device's symbol.
class CBlockRefToDeviceCmd : public CCommand {
public:
    enum class Mode : int { full = 0, simple = 1 };

    void Execute() override;
    void SetMode(Mode mode) { m_mode = mode; }

    // Moves the definition's base point to the middle of its extents, and
    // every direct reference with it so that nothing moves on screen, unless
    // the base point lies within the extents grown by 0.1.
    static void MoveBlockBaseToCenter(const cad::ObjectId& blockId);
    // Where a reference switched to another block goes: the middle of its
    // drawn extents (keeping its z) when its insertion point lies outside
    // them in x or y, else where it stands.
    static cad::Point3d ReplacedPosition(const cad::Point3d& position, const cad::Extents3d& extents);
    // The block definitions of the references, each once, in the order first
    // met; references that do not open are left out.
    static cad::ObjectIdArray BlockDefinitionsOf(const cad::ObjectIdArray& references);
    // Every direct reference of the definitions, definition by definition.
    static cad::ObjectIdArray ReferencesOf(const cad::ObjectIdArray& blockIds);
    // The library symbol as the block Name_DeviceID: the drawing's block of
    // that name, else the file inserted under it; null when neither exists.
    static cad::ObjectId ReplacementBlock(const CDevice& device, const std::wstring& blockFile);
    // Converts one reference; false when it does not open or the device
    // cannot be added.
    static bool ConvertReference(const cad::ObjectId& referenceId, const CDevice& device,
                                 const cad::ObjectId& replacementId, bool useBlockDevice);

private:
    // The device record from the mode's dialog; false when it is cancelled.
    bool AskDevice(CDevice& device, std::wstring& blockFile) const;

    Mode m_mode = Mode::full;
};
