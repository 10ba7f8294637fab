#pragma once

#include "main/topology/bim/CBimDrawingRows.h"
#include "main/topology/bim/CBimExportSummary.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Extents3d.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CBimConnection;
class CBimPositionDocument;
class CDeviceLink;
class CRoomJiGui;
class CStationModel;

// The work of BIMOutput: the rooms, cabinets with their equipment, field
// devices, tray runs with their fittings and joints, protection pipes and
// the cables of device links of the chosen entities, written into the BIM
// tables over the caller's open connection. It only inserts (a row whose
// key is present stays as it is, but for the position that a row of this
// drawing lacks) and only reads the drawing; the keys it wrote go to the
// record of the drawing's rows beside it (CBimDrawingRows), which tells its
// own rows from another drawing's. What the export has to tell goes to the
// caller's notes, in the order it happens, to the summary it returns and to
// the drawing's rows (DrawingRows).
class CBimExport {
public:
    struct Notes {
        // Each cabinet entry of a room, as the rooms are read (before any
        // room row is written).
        std::function<void(const CRoomJiGui&)> cabinetListed;
        // A link between devices the topology does not connect, as the
        // cables are made (before any cable row is written).
        std::function<void(const CDeviceLink&)> unreachable;
    };

    // The statement count starts anew.
    CBimExport(CBimConnection& connection, Notes notes);
    virtual ~CBimExport();

    // The railway, station, building and default-room rows (each found by
    // its name or inserted); the building's id names the rooms' building.
    void WritePlaceholders();
    // The rows of the entities, after the placeholders; the cables take the
    // links of the model's devices and their routes from the topology file
    // beside the drawing, loaded into the module's topology.
    CBimExportSummary WriteEntities(const cad::ObjectIdArray& ids, const CStationModel& model);
    // What the last WriteEntities found of the rows it met.
    const CBimDrawingRows& DrawingRows() const { return m_rows; }

private:
    void WriteRooms(const cad::ObjectIdArray& roomIds, CBimExportSummary& summary);
    void WriteCabinets(const cad::ObjectIdArray& cabinetIds, const cad::ObjectIdArray& roomIds,
                       CBimExportSummary& summary);
    void WriteDevices(const cad::ObjectIdArray& deviceIds, CBimExportSummary& summary);
    void WriteTrays(const cad::ObjectIdArray& trayIds, CBimExportSummary& summary);
    void WriteFittings(const cad::ObjectIdArray& fittingIds, const cad::ObjectIdArray& trayIds,
                       CBimExportSummary& summary);
    void WritePipes(const cad::ObjectIdArray& pipeIds, CBimExportSummary& summary);
    void WriteCables(const cad::ObjectIdArray& ids, const CStationModel& model, CBimExportSummary& summary);
    // The handle text of the last room (in the rooms' order) whose extents
    // contain the cabinet's, else the default room's id.
    static std::wstring FindCabinetRoom(const cad::Extents3d& cabinetExtents, const cad::ObjectIdArray& roomIds,
                                        const std::vector<cad::Extents3d>& roomExtents);

    CBimConnection& m_connection;
    Notes m_notes;
    std::wstring m_strBuildingId;
    // The drawing's rows of the rows record: read from the record file
    // before the rows are written, the keys written added to it after.
    void WriteRows(const cad::ObjectIdArray& ids, const CStationModel& model, CBimExportSummary& summary);
    // The drawing's rows as its record holds them: the file, or what the
    // session holds in its place (CDrawingFilesKeeper).
    CBimDrawingRows::Read LoadRecord(const std::wstring& record);
    // The record with the rows written now, through CDrawingFilesKeeper:
    // written, or held for a drawing open read-only; what became of it in
    // summary.
    void KeepRecord(const std::wstring& record, CBimExportSummary& summary) const;

    std::unique_ptr<CBimPositionDocument> m_pPositions;
    CBimDrawingRows m_rows;
};
