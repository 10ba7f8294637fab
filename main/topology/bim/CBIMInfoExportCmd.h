#pragma once

#include "appcommon/CCommand.h"

#include "host/base/ObjectId.h"

// BIMOutput: copies the rooms, cabinets with their equipment, field
// devices, tray runs with their fittings and joints, protection pipes and
// the cables of device links of the drawing (or of a chosen range) into the
// BIM tables of the database named by the BIM connection text (CBimExport
// does the work). It only inserts: a row whose key is present stays as it
// is. The drawing is only read.
class CBIMInfoExportCmd : public CCommand {
public:
    CBIMInfoExportCmd();
    ~CBIMInfoExportCmd() override;

    void Execute() override;

private:
    bool AskScope(cad::ObjectIdArray& ids) const;
};
