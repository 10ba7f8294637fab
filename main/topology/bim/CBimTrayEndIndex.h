#pragma once

#include "host/geometry/Point3d.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// The ends of the tray runs of one export, indexed by position, so that
// finding the runs joined to a fitting costs the same however many runs the
// drawing holds. Two points meet when each coordinate differs by less than
// 1e-7.
class CBimTrayEndIndex {
public:
    CBimTrayEndIndex() = default;
    virtual ~CBimTrayEndIndex();

    // Runs are numbered in the order they are added.
    void Add(const cad::Point3d& start, const cad::Point3d& end);
    // The numbers, ascending and each once, of the runs whose start or end
    // meets one of the points.
    std::vector<int> Joined(const cad::Point3dArray& points) const;

private:
    struct Cell {
        std::int64_t x, y, z;
        bool operator==(const Cell&) const = default;
    };
    struct CellHash {
        std::size_t operator()(const Cell& cell) const;
    };
    static Cell CellOf(const cad::Point3d& point);
    void AddEnd(const cad::Point3d& point, int nRun);

    std::vector<std::pair<cad::Point3d, cad::Point3d>> m_ends;
    std::unordered_map<Cell, std::vector<int>, CellHash> m_cells;
};
