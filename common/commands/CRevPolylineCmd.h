#pragma once

#include "appcommon/CCommand.h"

// RevPolyline: reverses the vertex order of one lightweight polyline.
class CRevPolylineCmd : public CCommand {
public:
    void Execute() override;
};
