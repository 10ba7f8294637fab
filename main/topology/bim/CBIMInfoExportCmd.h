#pragma once

#include "appcommon/CCommand.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Extents3d.h"
#include "host/geometry/Point3d.h"

#include <memory>
#include <string>
#include <vector>

class CBimPositionDocument;
class CBimCrossedTrays;

// BIMOutput: copies the rooms, cabinets with their equipment, field
// devices, tray runs with their fittings and joints, protection pipes and
// the cables of device links of the drawing (or of a chosen range) into the
// BIM tables of the database named by the BIM connection text. It only
// inserts: a row whose key is present stays as it is. The drawing is only
// read.
class CBIMInfoExportCmd : public CCommand {
public:
    CBIMInfoExportCmd();
    ~CBIMInfoExportCmd() override;

    void Execute() override;

    // The railway, station, building and default-room rows (each found by
    // its name or inserted); the building's id names the rooms' building.
    void ExportPlaceholders();
    // The steps over the chosen entities, after the placeholders (whose
    // building the rooms name).
    void ExportEntities(const cad::ObjectIdArray& ids);

private:
    void ExportRooms(const cad::ObjectIdArray& roomIds);
    void ExportCabinets(const cad::ObjectIdArray& cabinetIds, const cad::ObjectIdArray& roomIds);
    void ExportDevices(const cad::ObjectIdArray& deviceIds);
    void ExportTrays(const cad::ObjectIdArray& trayIds);
    void ExportFittings(const cad::ObjectIdArray& fittingIds, const cad::ObjectIdArray& trayIds);
    void ExportPipes(const cad::ObjectIdArray& pipeIds);
    void ExportCables(const cad::ObjectIdArray& ids);
    // The handle text of the last room (in the rooms' order) whose extents
    // contain the cabinet's, else the default room's id.
    static std::wstring FindCabinetRoom(const cad::Extents3d& cabinetExtents, const cad::ObjectIdArray& roomIds,
                                        const std::vector<cad::Extents3d>& roomExtents);
    bool AskScope(cad::ObjectIdArray& ids) const;

    std::wstring m_strBuildingId;
    std::unique_ptr<CBimPositionDocument> m_pPositions;
};
