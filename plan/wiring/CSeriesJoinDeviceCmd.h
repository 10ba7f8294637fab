#pragma once

#include "appcommon/CCommand.h"
#include "host/geometry/Point3d.h"

namespace cad {
class Entity;
}

// Joins devices picked one by one into a chain: a straight pipe from each
// to the next, from outline to outline.
class CSeriesJoinDeviceCmd : public CCommand {
public:
    CSeriesJoinDeviceCmd();
    ~CSeriesJoinDeviceCmd() override;

    void Execute() override;

    // Start on the first device toward the second's position, end on the
    // second toward the first's.
    static void GetJoinPoints(const cad::Entity* pFirst, const cad::Entity* pSecond, cad::Point3d& ptStart,
                              cad::Point3d& ptEnd);
};
