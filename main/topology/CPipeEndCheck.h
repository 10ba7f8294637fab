#pragma once

#include "common/commands/ResultRow.h"

#include <vector>

class CEntitySpatialIndex;

namespace cad {
class Database;
class Entity;
}

// The check of CheckIntPoint: every protection pipe end of a drawing that
// meets no tray, other pipe end, device, cabinet or lead-symbol end; block
// references do not count.
class CPipeEndCheck {
public:
    // A null database is the working one. Reads the drawing's information
    // scale (1 without one).
    explicit CPipeEndCheck(cad::Database* pDb = nullptr);

    // One row per open pipe end (sequence number of the pipe among the
    // pipes, handle; the pipe; the end as the place).
    std::vector<ResultRow> CollectOpenEnds() const;

private:
    bool IsConnected(const cad::Point3d& end, cad::ObjectId pipe, const CEntitySpatialIndex& index) const;
    bool Touches(const cad::Entity* other, const cad::Point3d& end) const;

    cad::Database* m_pDb;
    double m_tolerance = 0.0001;  // drawing units
    double m_infoScale = 1.0;
};
