#pragma once

#include "common/commands/ResultRow.h"

#include <string>
#include <vector>

// The searches of SearchDeviceByConditions over the working drawing's model
// space. Each appends one row per finding: its texts, its entities and the
// point to show.
class CDeviceSearch {
public:
    // Each device entity whose first device with that number (case ignored)
    // gives its identity.
    static void ByNumber(const std::wstring& number, std::vector<ResultRow>& rows);
    // Each device entity with a device not numbered.
    static void Unnumbered(std::vector<ResultRow>& rows);
    // Each device entity with a device without links.
    static void Unlinked(std::vector<ResultRow>& rows);
    // Groups of device entities closer than the tolerance (drawing units):
    // their count and least distance.
    static void Overlapping(double tolerance, std::vector<ResultRow>& rows);
    // The devices of every number that more than one device has, by number.
    static void DuplicateNumbers(std::vector<ResultRow>& rows);
    // Device entities that no tray or wire ends in, numbered from 1, with
    // their handles.
    static void Unreached(std::vector<ResultRow>& rows);

    // The view zoomed to the row's first entity, the row's entities selected.
    static void Locate(const ResultRow& row);
};
