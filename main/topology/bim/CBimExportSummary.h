#pragma once

#include <string>

// What one BIM export did: the rows it gave each table (a row whose key
// was present counts too), the links whose cables went without a route,
// whether the cables were left out for want of a topology file, the
// statements that failed since the export began, whether the drawing has
// no axis grid (no row gets a position), and what became of the record of
// the drawing's rows (CBimDrawingRows).
struct CBimExportSummary {
    int rooms = 0;
    int cabinets = 0;
    int roomEquipment = 0;
    int devices = 0;
    int trays = 0;
    int fittings = 0;
    int joints = 0;
    int pipes = 0;
    int cables = 0;
    int relations = 0;
    int unreachableLinks = 0;
    bool topologyMissing = false;
    int linksLeftOut = 0;
    int failedStatements = 0;
    bool axisGridMissing = false;
    // heldBack: the drawing is open read-only, the session keeps the record
    // for its save under another name.
    enum class RowsRecord { kept, unchanged, refused, noFile, unwritten, heldBack };
    RowsRecord rowsRecord = RowsRecord::unchanged;
    // Why the record could not be written.
    std::wstring rowsRecordWhy;
};
