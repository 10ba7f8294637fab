#pragma once

#include "appcommon/CCommand.h"

namespace cad {
class Entity;
class Point3d;
}

// AlignDevice: device entities and block references given the X (or Y)
// coordinate of a reference, by insertion point or by centre.
class CAlignDeviceCmd : public CCommand {
public:
    CAlignDeviceCmd();
    ~CAlignDeviceCmd() override;
    void Execute() override;

    // The position of a device entity or a block reference; the centre of
    // its extents.
    static cad::Point3d GetPosition(const cad::Entity* pEnt);
    static void SetPosition(cad::Entity* pEnt, const cad::Point3d& pt);
    static cad::Point3d GetCenter(const cad::Entity* pEnt);
};
