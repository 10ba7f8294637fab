#pragma once

#include "appcommon/CCommand.h"

#include "host/base/ObjectId.h"

#include <string>

struct CBIMBuilding;

// WemTest, a developer's aid: finds the model-space entity of a handle
// (typed in any case), highlights it and centres the view on it.
//
// The class also keeps its developers' checks, which no command runs; each
// says on the command line or in the drawing what it found.
class CWEMTestCmd : public CCommand {
public:
    CWEMTestCmd();
    ~CWEMTestCmd() override;

    void Execute() override;

    // "\n74   50": 60 written in base 8 and the number of the text "50".
    static void PrintNumberTexts();
    // "\n 1, 1, 0": the plan's file name ends with ".DWG" ignoring case, so
    // does the name with ".dwg" once more, and it does not end with "..DWG ".
    static void PrintSuffixChecks();
    // The other-item picker; on OK the chosen item's material name, spec,
    // unit, formula and remark. False on Cancel.
    static bool PrintOtherItem();
    // A polyline through (0, 0), (15, 0) and (0, 15) in model space.
    static cad::ObjectId DrawTestPolyline();
    // The block drawing of the file brought into the working drawing as the
    // definition named after the file, its entities' XData kept.
    static cad::ObjectId InsertXDataBlock(const std::wstring& strBlockFile);
    // The conduits and the cable length of the stored route of the link
    // key "-", with the drawing's topology loaded into the module's; false
    // when it does not load.
    static bool QueryEmptyKeyRoute(double& dCableLength);
    // The conduits along the route of the link 26B-A23, the first conduit
    // type printed; false when the drawing's topology does not load.
    static bool PrintFirstConduitType();

    // The BIM tables (texts: the column's name and "A", then "U" for the
    // update; keys keep "A"). True when every operation answered true.
    // Station building: insert, read back, update, delete.
    static bool CheckStationBuilding();
    // Station room: update, delete.
    static bool CheckStationRoom();
    // Cabinet and room equipment: insert, update, delete.
    static bool CheckCabinet();
    static bool CheckRoomEquipment();
    // The deletes by key: the cable core, the components of an equipment,
    // the terminals of a component, the core and terminal relations.
    static bool CheckCableCoreDelete();
    static bool CheckComponentDelete();
    static bool CheckTerminalDelete();
    static bool CheckCableTerminalDeletes();

private:
    static CBIMBuilding TestBuilding(const std::wstring& strSuffix);
};
